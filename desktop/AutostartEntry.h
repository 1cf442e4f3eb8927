#pragma once

#include <QByteArray>
#include <QString>

namespace quillbox {

// The system-wide login autostart folder: $QUILLBOX_AUTOSTART_DIR when set (tests), else
// /etc/xdg/autostart, which every freedesktop session reads for every user.
QString systemAutostartFolder();

// The desktop entry "Quill_Box.desktop" that starts the program at login, hidden in the
// notification area ("/C").
class AutostartEntry {
public:
    AutostartEntry(QString folder, QString executable);

    QString filePath() const;
    // The file's content: an application entry whose Exec is the quoted executable + " /C".
    QByteArray contents() const;

    // Writes the entry (an existing one is replaced), making the folder when it is
    // missing. Throws FileWriteError("Failed to set data for 'Quill_Box'") when it
    // cannot.
    void add() const;
    // Removes the entry; a missing entry or one that cannot be removed is no error.
    void remove() const;

    // The Exec value for running executable with "/C": the path as one quoted argument
    // (`"`, `` ` ``, `$` and `\` escaped inside the quotes, `%` doubled), then the string
    // escapes of a desktop entry value.
    static QString execValue(const QString& executable);

private:
    QString folder_;
    QString executable_;
};

} // namespace quillbox
