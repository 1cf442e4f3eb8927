#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <array>

namespace quillbox {

// The 20 x 20 pictures of the toolbar, the main menu and the browse tree,
// addressed by index. Only the indexes in use carry a picture; the others are empty
// (fully transparent). Pictures are drawn on first use, so start-up pays for the few it
// shows.
class ImageList : public QObject {
public:
    static constexpr int kCount = 87;
    static constexpr int kSize = 20;

    // The indexes in use.
    enum Index : int {
        Book = 0,       // letter node of the browse tree; any selected node
        Disk = 12,      // save the notes
        Info = 31,      // About
        Copy = 43,      // copy the selection
        RichText = 44,  // export for WordPad
        PlainText = 45, // export for Notepad
        Scroll = 46,    // idiom node of the browse tree; clear the search histories
        Output = 47,    // print, copy everything, quit
        Printer = 60,   // print (menu)
    };

    explicit ImageList(QObject* parent = nullptr);

    int count() const { return kCount; }
    // A null pixmap for an index outside 0..count()-1.
    QPixmap pixmap(int index) const;
    QIcon icon(int index) const;

private:
    mutable std::array<QPixmap, kCount> pixmaps_;
};

} // namespace quillbox
