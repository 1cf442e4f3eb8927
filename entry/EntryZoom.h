#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <functional>

class QPlainTextEdit;
class QTextEdit;

namespace quillbox {

// The zoom levels of the entry view and the notes box, in percent. 100 % is the designed
// 12-pixel text, already the smallest size at which the Ming typeface's strokes stay apart,
// so there is nothing below it. Steps of a quarter up to twice the size, then of a half:
// each step is plainly visible. 300 % puts the entry's 9-point text at 36 pixels, about
// nine characters on a line of the view as designed; beyond that a line holds too little
// to read a sentence.
inline constexpr std::array<int, 7> kZoomLevels{100, 125, 150, 175, 200, 250, 300};

// The level a stored value stands for: itself when it is a level, else 100.
int zoomLevelOf(int stored);
// The next level up or down; the largest or smallest level stays where it is.
int zoomedIn(int percent);
int zoomedOut(int percent);

// Zooms the entry view and the notes box together. Only what the screen shows grows: the
// entry view's document keeps its content, formats and base size, so copying, exporting
// and printing it give exactly what they give unzoomed. The view lays its text out at a
// resolution raised by the zoom (the layout's paint device), its base font given in points
// (the 12 pixels of the design, as pointSizeOf reads them) so that it grows with the rest;
// the notes box, plain text that is only ever saved as text, takes a larger font. At 100 %
// both widgets are exactly as they were made. Both must outlive this.
//
// Ctrl with the mouse wheel over either widget, which Qt's text widgets take as a zoom of
// their own font (and so of the document's), is one zoom step of this one instead: the
// step callback gets +1 or -1, and whoever zooms stores the level.
class EntryZoom final : public QObject {
public:
    using Step = std::function<void(int direction)>;
    EntryZoom(QTextEdit& view, QPlainTextEdit& notes, Step wheelStep = {});

    int percent() const { return percent_; }
    // Applies a level (a value that is none reads as zoomLevelOf says).
    void setPercent(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit& view_;
    QPlainTextEdit& notes_;
    int percent_ = 100;
    QImage device_; // 1x1; only its resolution matters
    Step wheelStep_;
};

} // namespace quillbox
