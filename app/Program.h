#pragma once

#include <QApplication>
#include <QString>
#include <functional>

class QTranslator;

namespace quillbox {

// The QApplication of the program: an exception that escapes an event handler is shown by
// the application's error report instead of crossing the event loop.
class QuillboxApplication : public QApplication {
public:
    QuillboxApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

struct ProgramOptions {
    // Folder of the database and the settings file; empty: the folder of the executable
    // (never the current directory).
    QString programFolder;
    // Folder of the single-instance lock; empty: the per-login runtime folder.
    QString lockFolder;
    // Runs once the main window has been painted for the first time (start-up
    // measurement); it may end the message loop.
    std::function<void()> whenShown;
};

// Where Qt's own translations are: Qt's installed folder on Linux; on Windows, where the
// program is one file, its resources (the Chinese texts only).
QString qtTranslationsFolder();

// Loads Qt's own texts (the OK of message boxes, the context menus of edit boxes) in
// Simplified Chinese, like every other text of the program. False where the system has no
// such translation; Qt's English texts stay then.
bool loadQtChineseTexts(QTranslator& translator);

// The program: single-instance guard, main window with its creation step, About dialog,
// message loop. Returns the program's exit status.
int runProgram(int argc, char** argv, ProgramOptions options = {});

} // namespace quillbox
