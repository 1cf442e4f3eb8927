#include "app/Program.h"

#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/StartupChoices.h"
#include "artwork/Artwork.h"
#include "core/Product.h"
#include "desktop/Skins.h"
#include "desktop/SystemDesktop.h"
#include "widgets/Dialogs.h"
#include "widgets/ErrorReport.h"

#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <future>

namespace quillbox {
namespace {

// Calls back once, after the first paint of the watched window.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> callback)
        : QObject(&window), callback_(std::move(callback)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && callback_) {
            watched->removeEventFilter(this);
            // After the paint has reached the window's backing store.
            QTimer::singleShot(0, this, [callback = std::move(callback_)] { callback(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> callback_;
};

} // namespace

QuillboxApplication::QuillboxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuillboxApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& error) {
        reportError(activeWindow(), error);
    } catch (const std::exception& error) {
        reportError(activeWindow(), QString::fromLocal8Bit(error.what()));
    }
    return false;
}

bool loadQtChineseTexts(QTranslator& translator) {
    return translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                           QStringLiteral("_"), qtTranslationsFolder());
}

int runProgram(int argc, char** argv, ProgramOptions options) {
    // Only the first argument as the system passed it counts; Qt removes the options it
    // knows from argv, so the arguments are taken before it does.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QuillboxApplication app(argc, argv);
    // The first use of a font reads the whole system font configuration, a fifth of the
    // start-up's work; a worker reads it while the window is being made (the font
    // database is thread-safe). Waited for before the application object goes.
    const std::future<void> fontsRead =
        std::async(std::launch::async, [] { QFontDatabase::families(); });
    QTranslator qtTexts;
    if (loadQtChineseTexts(qtTexts))
        QCoreApplication::installTranslator(&qtTexts);
    // The window captions stay exactly as the forms set them, so only the application
    // name carries the title.
    QCoreApplication::setApplicationName(appTitle());
    QGuiApplication::setWindowIcon(applicationIcon());
    // Only the main window's closing ends the program; a message box closing while the
    // main window is hidden in the notification area must not.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (options.programFolder.isEmpty())
        options.programFolder = QCoreApplication::applicationDirPath();
    if (options.lockFolder.isEmpty())
        options.lockFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Never relative to the current folder: copies started from two folders must meet.
    if (options.lockFolder.isEmpty())
        options.lockFolder = QDir::tempPath();

    SingleInstanceLock instance(options.lockFolder);
    if (!instance.tryAcquire()) {
        showMessage(nullptr, secondCopyText(), secondCopyCaption(), QMessageBox::Warning);
        return 0;
    }

    // The skins are made before the main window, so that every window has the stored
    // skin's look from its creation.
    const SettingsFile settings(QDir(options.programFolder).filePath(settingsFileName()));
    auto skins =
        std::make_unique<ApplicationSkins>(startupChoices(settings, arguments).skin.value_or(0));
    auto desktop = std::make_unique<SystemDesktop>(
        SystemDesktopSetup{QGuiApplication::windowIcon(), systemAutostartFolder(),
                           QCoreApplication::applicationFilePath()});
    TForm1 form1(MainWindowSetup{options.programFolder, arguments, std::move(desktop),
                                 std::move(skins), /*openDatabaseEarly=*/true});
    QObject::connect(&form1, &TForm1::closed, &app, &QCoreApplication::quit);
    form1.FormCreate();
    // A close request accepted while start-up was still running ends the program here.
    if (form1.hasClosed())
        return 0;

    if (options.whenShown)
        new FirstPaint(form1, std::move(options.whenShown));
    if (form1.showsOnStart())
        form1.show();
    return QCoreApplication::exec();
}

} // namespace quillbox
