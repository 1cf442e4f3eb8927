#pragma once

#include <QByteArray>
#include <QString>

namespace quillbox {

// Where the system-wide login entries are: $QUILLBOX_AUTOSTART_DIR when set (tests), else
// on Linux the folder /etc/xdg/autostart, which every freedesktop session reads for every
// user, and on Windows the registry key
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run (a key under
// HKEY_CURRENT_USER names a per-user one).
QString systemAutostartFolder();

// The entry that starts the program at login, hidden in the notification area ("/C"): on
// Linux the desktop entry "Quill_Box.desktop" in the folder, on Windows the value
// "Quill_Box" under the key.
class AutostartEntry {
public:
    AutostartEntry(QString folder, QString executable);

    // The file, or the registry value as "<key>\Quill_Box".
    QString filePath() const;
    // The file's content: an application entry whose Exec is the quoted executable + " /C";
    // on Windows the value's text in UTF-8, the quoted native path + " /C".
    QByteArray contents() const;

    // Writes the entry (an existing one is replaced), making the folder when it is
    // missing. Throws FileWriteError("Failed to set data for 'Quill_Box'") when it
    // cannot.
    void add() const;
    // Removes the entry; a missing entry or one that cannot be removed is no error.
    void remove() const;

    // The Exec value for running executable with "/C" (on Windows the value's text, the
    // native path in double quotes + " /C"): the path as one quoted argument
    // (`"`, `` ` ``, `$` and `\` escaped inside the quotes, `%` doubled), then the string
    // escapes of a desktop entry value.
    static QString execValue(const QString& executable);

private:
    QString folder_;
    QString executable_;
};

} // namespace quillbox
