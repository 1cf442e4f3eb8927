/*
 * Qt Test cases for the desktop side of the program: how start-up choices come from the settings
 * file and the command line, how the icon and minimize switches move each other, the tray icon and
 * the settings file, minimizing to the notification area, the skins' style sheets and text
 * contrast, and the login autostart entry. Most window tests build either a SwitchWindow, whose
 * recording desktop logs each icon move together with the settings file at that moment, or a
 * DesktopWindow, on the real SystemDesktop and ApplicationSkins with its autostart folder in a
 * temporary directory. ModalCatcher answers and records the message boxes a step raises, so tests
 * can count and inspect error reports. The application style sheet is process-wide, so skin tests
 * clear it with qApp->setStyleSheet before checking what a step sets.
 */
#include "app/MainWindow.h"
#include "app/StartupChoices.h"
#include "core/DatabaseFailures.h"
#include "core/Errors.h"
#include "core/Product.h"
#include "core/SettingsFile.h"
#include "desktop/AutostartEntry.h"
#include "desktop/Skins.h"
#include "desktop/SystemDesktop.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/ModalCatcher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <unistd.h>

using namespace quillbox;
using quillbox::test::ModalCatcher;
using quillbox::test::RecordingDesktop;

namespace {

// Returns the marker "(no file)" instead of an empty array, so comparisons can tell a missing file
// from an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// QVERIFY inside a void helper records a failure but returns only from this helper, so the calling
// test keeps running after a failed open.
void writeAll(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Relative luminance and contrast ratio as WCAG defines them.
double luminance(const QColor& colour) {
    // Linearises one sRGB channel given in 0..1: 0 maps to 0 and 1 maps to ((1 + 0.055) /
    // 1.055)^2.4 = 1.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black has 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so argument order does not matter; the ratio runs
    // from 1 (equal colours) to 21 (white on black, 1.05 / 0.05). Example: green (0, 128, 0) has
    // luminance about 0.154, so on white it gives 1.05 / 0.204 ≈ 5.1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The opaque colours of a skin value: a plain colour or every stop of a gradient.
QList<QColor> coloursOf(const QString& value) {
    // Only six-digit hex colours match, so a named colour, a three-digit form or rgba()
    // contributes nothing, and a value with none of these yields an empty list; each stop of a
    // gradient yields one entry.
    static const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{6}"));
    QList<QColor> colours;
    for (const auto& match : hex.globalMatch(value))
        colours.append(QColor(match.captured()));
    return colours;
}

// Parses the "@name: value;" definition lines of skin index's style sheet resource into a
// name-to-value map, or returns an empty map if the resource cannot be opened.
QHash<QString, QString> skinDefinitions(int index) {
    QFile file(
        QStringLiteral(":/quillbox/skins/%1.qss").arg(QLatin1StringView(kSkins[index].name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // MultilineOption makes ^ and $ match at each line; the lazy group with \s*;\s*$ trims spaces
    // before the last semicolon, so "@text : #112233 ;" gives ("text", "#112233").
    static const QRegularExpression definition(
        QStringLiteral(R"(^@([a-z0-9-]+)\s*:\s*(.*?)\s*;\s*$)"),
        QRegularExpression::MultilineOption);
    QHash<QString, QString> values;
    // QHash::insert replaces, so a name defined twice keeps its last value.
    for (const auto& match : definition.globalMatch(QString::fromUtf8(file.readAll())))
        values.insert(match.captured(1), match.captured(2));
    return values;
}

// A main window with a desktop that records the icon; each time the icon moves, the log
// also takes the settings file as it is then.
struct SwitchWindow {
    // Declared before form, so the settings folder exists when form is built and is removed only
    // after form is destroyed.
    QTemporaryDir folder;
    // Declared before the recorder and form that append to it, so it outlives both.
    QStringList log;
    // Non-owning; form owns the recorder after the move below and keeps it alive for as long as
    // form lives.
    RecordingDesktop* desktop = nullptr;
    std::unique_ptr<TForm1> form;
    QAction* iconSwitch = nullptr;
    QAction* minimizeSwitch = nullptr;

    SwitchWindow() {
        auto recorder = std::make_unique<RecordingDesktop>(log);
        desktop = recorder.get();
        form = std::make_unique<TForm1>(MainWindowSetup{folder.path(), {}, std::move(recorder)});
        iconSwitch = form->menuItem(QStringLiteral("N22"));
        minimizeSwitch = form->menuItem(QStringLiteral("N23"));
        // Set only after the window is built, so the constructor's own desktop calls take no
        // settings snapshot.
        desktop->onCall = [this] { log.append(QString::fromLatin1(settingsText())); };
    }
    // The marks and the icon as start-up leaves them.
    void restore(const QString& marks) {
        // marks[0] is the icon switch and marks[1] the minimize switch, so "10" means icon on and
        // minimize off.
        iconSwitch->setChecked(marks[0] == u'1');
        minimizeSwitch->setChecked(marks[1] == u'1');
        // setChecked emits no triggered signal, unlike the trigger() calls in the tests, so the
        // icon is set here by hand to match the marks.
        desktop->setTrayIconVisible(marks[0] == u'1');
        // Cleared last, so the icon move made by this restore, and its snapshot, stay out of what
        // the test compares.
        log.clear();
    }
    // QString::number of a bool gives "1" or "0", e.g. "10" for icon checked and minimize clear.
    QString marks() const {
        return QString::number(iconSwitch->isChecked()) +
               QString::number(minimizeSwitch->isChecked());
    }
    // "(no file)" until something has written the settings.
    QByteArray settingsText() const { return readAll(form->settingsFilePath()); }
};

// A main window on the real desktop integration and skins, made as the program makes
// them, its login entry in a temporary folder.
struct DesktopWindow {
    QTemporaryDir folder;
    // folder is declared above, so it is already built when this default initialiser runs.
    QString autostart = folder.filePath(QStringLiteral("autostart"));
    SystemDesktop* desktop = nullptr;
    std::unique_ptr<TForm1> form;

    // An empty argument keeps the folder inside folder; startAtLogin passes its own, possibly
    // unusable, folder.
    explicit DesktopWindow(QString autostartFolder = {}) {
        if (!autostartFolder.isEmpty())
            autostart = autostartFolder;
        // Built with index 0; storedSkinAppliedOnce shows that making ApplicationSkins sets the
        // application style sheet.
        auto skins = std::make_unique<ApplicationSkins>(0);
        auto made = std::make_unique<SystemDesktop>(
            SystemDesktopSetup{QIcon(QStringLiteral(":/quillbox/skins/check.png")), autostart,
                               QStringLiteral("/opt/Quill Box/quillbox")});
        desktop = made.get();
        // form takes both objects; the raw desktop pointer stays valid while form lives.
        form = std::make_unique<TForm1>(
            MainWindowSetup{folder.path(), {}, std::move(made), std::move(skins)});
    }
    QString entryPath() const {
        return QDir(autostart).filePath(QStringLiteral("Quill_Box.desktop"));
    }
};

} // namespace

// Each slot ending in _data fills the table that QtTest runs its same-named test over, once per
// row.
class DesktopTests : public QObject {
    Q_OBJECT
private slots:
    void startupChoicesFromSettings_data();
    void startupChoicesFromSettings();
    void switchRules_data();
    void switchRules();
    void refusedSwitchWriteStopsThere_data();
    void refusedSwitchWriteStopsThere();
    void trayStartIconStaysUntilASwitchIsChosen();
    void trayStartWithoutTrayHostShowsTheWindow();
    void minimizeHidesOnlyWithAWayBack_data();
    void minimizeHidesOnlyWithAWayBack();
    void iconClicksAndMenu();
    void skinsAreCompleteAndDistinct();
    void skinTextKeepsItsContrast_data();
    void skinTextKeepsItsContrast();
    void firstSkinFromTheWindowsCreation();
    void storedSkinAppliedOnce_data();
    void storedSkinAppliedOnce();
    void applySkinMarksStoresAndRestylesOpenDialogs();
    void treeSelectionShownOnlyWithTheKeys_data();
    void treeSelectionShownOnlyWithTheKeys();
    void execQuoting_data();
    void execQuoting();
    void startAtLogin_data();
    void startAtLogin();
};

// ---- start-up choices --------------------------------------------------------------------

void DesktopTests::startupChoicesFromSettings_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // RunStart iconSwitch minimizeSwitch skin trayStart
    const auto row = [](const char* name, const char* settings, QStringList arguments,
                        const char* expected) {
        QTest::newRow(name) << QByteArray(settings) << arguments << QString::fromLatin1(expected);
    };
    // With no file, both switches read as on, no login start, skin 0 and no tray start.
    row("no file", "", {}, "0 1 1 0 0");
    // Minimize on with icon off still reads as both switches on, just as a missing file does.
    row("icon off, min on", "[Setup]\r\nTrayIcon=0\r\nMin=1\r\n", {}, "0 1 1 0 0");
    row("both off", "[Setup]\r\nTrayIcon=0\r\nMin=0\r\n", {}, "0 0 0 0 0");
    row("icon on, min off", "[Setup]\r\nTrayIcon=1\r\nMin=0\r\n", {}, "0 1 0 0 0");
    row("run start", "[Option]\r\nRunStart=1\r\n", {}, "1 1 1 0 0");
    row("skin 4", "[Setup]\r\nSkin=4\r\n", {}, "0 1 1 4 0");
    // A number outside the skin range gives no skin ("-"), while a value that is not a number
    // reads as skin 0.
    row("skin 9", "[Setup]\r\nSkin=9\r\n", {}, "0 1 1 - 0");
    row("skin -1", "[Setup]\r\nSkin=-1\r\n", {}, "0 1 1 - 0");
    row("skin abc", "[Setup]\r\nSkin=abc\r\n", {}, "0 1 1 0 0");
    // Only an exact "/C" as the first argument sets trayStart; lowercase "/c" and a "/C" in second
    // place leave it clear.
    row("/C, both off", "[Setup]\r\nTrayIcon=0\r\nMin=0\r\n", {"/C"}, "0 0 0 0 1");
    row("/c", "", {"/c"}, "0 1 1 0 0");
    row("/C second", "", {"x", "/C"}, "0 1 1 0 0");
}

void DesktopTests::startupChoicesFromSettings() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    // A non-ASCII file name checks that the path reaches the settings reader intact.
    const QString path = folder.filePath(QStringLiteral("配置文件.ini"));
    // An empty row writes no file at all, so the "no file" case truly has none.
    if (!settings.isEmpty())
        writeAll(path, settings);
    const StartupChoices c = startupChoices(SettingsFile(path), arguments);
    // Fields follow the column order; the skin is optional, and its absence prints as "-".
    const QString got = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(int(c.startAtLogin))
                            .arg(int(c.iconSwitch))
                            .arg(int(c.minimizeSwitch))
                            .arg(c.skin ? QString::number(*c.skin) : QStringLiteral("-"))
                            .arg(int(c.trayStart));
    QCOMPARE(got, expected);
    // Deciding writes nothing.
    QCOMPARE(readAll(path), settings.isEmpty() ? QByteArray("(no file)") : settings);
}

// ---- the two switches --------------------------------------------------------------------

void DesktopTests::switchRules_data() {
    QTest::addColumn<QString>("before"); // marks of the icon and minimize switches
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<QByteArray>("file"); // the settings file afterwards, its writes in order
    // Across these rows, turning the icon off also clears minimize, and turning minimize on also
    // turns the icon on; each file lists its keys in the order the switch wrote them.
    QTest::newRow("both on, icon switch")
        << "11"
        << "icon"
        << "00" << false << QByteArray("[Setup]\r\nTrayIcon=0\r\nMin=0\r\n");
    QTest::newRow("both off, minimize switch")
        << "00"
        << "minimize"
        << "11" << true << QByteArray("[Setup]\r\nMin=1\r\nTrayIcon=1\r\n");
    QTest::newRow("both on, minimize switch")
        << "11"
        << "minimize"
        << "10" << true << QByteArray("[Setup]\r\nMin=0\r\nTrayIcon=1\r\n");
    QTest::newRow("both off, icon switch")
        << "00"
        << "icon"
        << "10" << true << QByteArray("[Setup]\r\nTrayIcon=1\r\nMin=0\r\n");
    QTest::newRow("icon only, icon switch")
        << "10"
        << "icon"
        << "00" << false << QByteArray("[Setup]\r\nTrayIcon=0\r\nMin=0\r\n");
}

void DesktopTests::switchRules() {
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    QFETCH(bool, iconShown);
    QFETCH(QByteArray, file);
    SwitchWindow w;
    // Puts the switches and the icon in the row's start state and empties the log.
    w.restore(before);
    QCOMPARE(w.marks(), before);
    QCOMPARE(w.desktop->isTrayIconVisible(), before[0] == u'1');

    // No message box is expected on a successful switch; the catcher counts any that appear.
    ModalCatcher catcher;
    (chosen == u"icon" ? w.iconSwitch : w.minimizeSwitch)->trigger();
    QCOMPARE(catcher.boxes().size(), 0);
    QCOMPARE(w.marks(), after);
    QCOMPARE(w.desktop->isTrayIconVisible(), iconShown);
    QCOMPARE(w.settingsText(), file);
    // The icon follows the marks before the icon switch writes; the minimize switch writes
    // "Min" before the icon moves.
    const QString icon = QStringLiteral("tray:%1").arg(int(iconShown));
    // For the icon switch the icon moves before any write, so the snapshot is "(no file)"; for
    // "both off, minimize switch" the log is {"tray:1", "[Setup]\r\nMin=1\r\n"}.
    const QByteArray atIcon =
        chosen == u"icon" ? QByteArray("(no file)")
                          : "[Setup]\r\nMin=" + QByteArray::number(after[1] == u'1') + "\r\n";
    QCOMPARE(w.log, QStringList({icon, QString::fromLatin1(atIcon)}));
}

void DesktopTests::refusedSwitchWriteStopsThere_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("icon"); // the icon's moves
    // The marks change before the refused write and stay so; the icon switch moves the
    // icon before it writes, the minimize switch's icon step never runs.
    QTest::newRow("minimize switch") << "00"
                                     << "minimize"
                                     << "11" << QStringList();
    QTest::newRow("icon switch") << "11"
                                 << "icon"
                                 << "00" << QStringList{"tray:0"};
}

void DesktopTests::refusedSwitchWriteStopsThere() {
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    QFETCH(QStringList, icon);
    SwitchWindow w;
    // The settings path is a folder: every write is refused.
    QVERIFY(QDir().mkpath(w.form->settingsFilePath()));
    // Without the snapshot hook the log holds only the icon moves.
    w.desktop->onCall = nullptr;
    w.restore(before);

    ModalCatcher catcher;
    (chosen == u"icon" ? w.iconSwitch : w.minimizeSwitch)->trigger();
    // Reported once, by the window's error report.
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes().at(0).caption, appTitle());
    QCOMPARE(catcher.boxes().at(0).icon, QMessageBox::Critical);
    QVERIFY(catcher.boxes().at(0).text.contains(
        QStringLiteral("Unable to write to %1")
            .arg(QDir::toNativeSeparators(w.form->settingsFilePath()))));
    // In both rows the icon ends hidden: the minimize row started with it hidden and never moves
    // it, the icon row moves it to 0 before the failed write.
    QCOMPARE(w.marks(), after);
    QCOMPARE(w.desktop->isTrayIconVisible(), false);
    QCOMPARE(w.log, icon);
}

void DesktopTests::trayStartIconStaysUntilASwitchIsChosen() {
    // Start-up with "/C" and both switches off: the icon is shown anyway, the marks stay
    // clear; the icon switch (N22) then marks itself and keeps the icon, and once more
    // removes it.
    QTemporaryDir folder;
    QStringList log;
    auto recorder = std::make_unique<RecordingDesktop>(log);
    RecordingDesktop* desktop = recorder.get();
    // "/C" asks for a tray start.
    TForm1 form(MainWindowSetup{folder.path(), {"/C"}, std::move(recorder)});
    // Written after construction but before FormCreate, so the start-up step reads both switches
    // as off.
    writeAll(form.settingsFilePath(), "[Setup]\r\nTrayIcon=0\r\nMin=0\r\n");
    {
        ModalCatcher catcher; // no database here: the error box is answered
        // FormCreate applies the start-up choices; the catcher is scoped so its boxes do not count
        // later.
        form.FormCreate();
    }
    QVERIFY(!form.showsOnStart());
    QVERIFY(desktop->isTrayIconVisible());
    QAction* iconSwitch = form.menuItem(QStringLiteral("N22"));
    QAction* minimizeSwitch = form.menuItem(QStringLiteral("N23"));
    QVERIFY(!iconSwitch->isChecked() && !minimizeSwitch->isChecked());

    // First trigger goes from clear to checked while the icon is already showing.
    iconSwitch->trigger();
    QVERIFY(iconSwitch->isChecked());
    QVERIFY(desktop->isTrayIconVisible());
    QVERIFY(!minimizeSwitch->isChecked());
    iconSwitch->trigger();
    QVERIFY(!iconSwitch->isChecked());
    QVERIFY(!desktop->isTrayIconVisible());
}

void DesktopTests::trayStartWithoutTrayHostShowsTheWindow() {
    QTemporaryDir folder;
    QStringList log;
    auto recorder = std::make_unique<RecordingDesktop>(log);
    // With no tray host a "/C" start would leave no icon to bring the window back, so the window
    // is expected to show.
    recorder->trayHostPresent = false;
    TForm1 form(MainWindowSetup{folder.path(), {"/C"}, std::move(recorder)});
    {
        ModalCatcher catcher; // no database here: the error box is answered
        form.FormCreate();
    }
    QVERIFY(form.showsOnStart());
}

// ---- minimize to the notification area --------------------------------------------------

void DesktopTests::minimizeHidesOnlyWithAWayBack_data() {
    QTest::addColumn<bool>("minimizeSwitch");
    QTest::addColumn<bool>("trayHost");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("minimize switch, tray host") << true << true << true;
    QTest::newRow("minimize switch, no tray host") << true << false << false;
    QTest::newRow("no minimize switch") << false << true << false;
}

void DesktopTests::minimizeHidesOnlyWithAWayBack() {
    QFETCH(bool, minimizeSwitch);
    QFETCH(bool, trayHost);
    QFETCH(bool, hidden);
    QTemporaryDir folder;
    QStringList log;
    auto recorder = std::make_unique<RecordingDesktop>(log);
    RecordingDesktop* desktop = recorder.get();
    desktop->trayHostPresent = trayHost;
    TForm1 form(MainWindowSetup{folder.path(), {}, std::move(recorder)});
    // Only the marks are set; setChecked runs no switch handler, so the icon is shown by hand two
    // lines below.
    form.menuItem(QStringLiteral("N22"))->setChecked(true);
    form.menuItem(QStringLiteral("N23"))->setChecked(minimizeSwitch);
    desktop->setTrayIconVisible(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Set after exposure, so before is the geometry the click on the icon must restore.
    form.move(40, 30);
    form.resize(820, 600);
    const QRect before = form.geometry();

    form.showMinimized();
    // Hiding may happen after the minimize is processed, so QTRY_VERIFY polls; in the other rows
    // the 50 ms wait gives a late hide the chance to show up before the window is checked.
    if (hidden) {
        QTRY_VERIFY(!form.isVisible());
    } else {
        QTest::qWait(50);
        QVERIFY(form.isVisible());
        QVERIFY(form.isMinimized());
    }
    // Minimizing never changes the icon.
    QVERIFY(desktop->isTrayIconVisible());

    // A left click on the icon brings the window back as it was.
    desktop->clickIcon();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QCOMPARE(form.geometry(), before);
}

void DesktopTests::iconClicksAndMenu() {
    DesktopWindow w;
    QSystemTrayIcon& icon = w.desktop->trayIcon();
    // The icon must carry the window's popup menu and the program title as its tool tip.
    QCOMPARE(icon.objectName(), QStringLiteral("CoolTrayIcon1"));
    QCOMPARE(icon.toolTip(), appTitle());
    QCOMPARE(icon.contextMenu(), w.form->PopupMenu2());
    QVERIFY(!icon.isVisible()); // until start-up decides
    QMenu* menu = w.form->PopupMenu2();
    // The default item of the popup is drawn bold.
    QCOMPARE(menu->defaultAction(), w.form->menuItem(QStringLiteral("N24")));
    QVERIFY(menu->defaultAction()->font().bold());

    w.form->showMinimized();
    // Emitting activated stands in for a real click, so no tray host is needed.
    emit icon.activated(QSystemTrayIcon::Trigger);
    QVERIFY(w.form->isVisible());
    QVERIFY(!w.form->isMinimized());

    int opened = 0;
    QObject::connect(w.form->menuItem(QStringLiteral("N24")), &QAction::triggered,
                     [&] { ++opened; });
    // A double click runs the default item once, and the lambda counts it.
    emit icon.activated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(opened, 1);
    w.form->hide();
    // A double click on a hidden window shows it again.
    emit icon.activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(w.form->isVisible());

    // setTrayIconVisible maps straight onto the icon's own visibility.
    w.desktop->setTrayIconVisible(true);
    QVERIFY(icon.isVisible());
    w.desktop->setTrayIconVisible(false);
    QVERIFY(!icon.isVisible());
}

// ---- skins -------------------------------------------------------------------------------

void DesktopTests::skinsAreCompleteAndDistinct() {
    QSet<QString> sheets;
    for (int i = 0; i < kSkinCount; ++i) {
        // Checked first for being non-empty; the index is in range for every loop pass.
        const QString sheet = skinStyleSheet(i);
        QVERIFY2(!sheet.isEmpty(), kSkins[i].name);
        // Every @name of the shared rules has a value in this skin.
        static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression leftOver(QStringLiteral("@[a-z]"));
        QVERIFY2(!QString(sheet).remove(comments).contains(leftOver), kSkins[i].name);
        // Each of these selectors must appear in every skin's sheet.
        for (const char* kind : {"QMenuBar", "QMenu::item:selected", "QToolBar", "QPushButton",
                                 "QGroupBox", "QComboBox", "QScrollBar", "QProgressBar::chunk",
                                 "QStatusBar", "QTextEdit#RichEdit1", "QAbstractItemView"})
            QVERIFY2(sheet.contains(QLatin1StringView(kind)), kind);
        // Equal sheets collapse in the set, so its size matches kSkinCount only if every sheet
        // differs.
        sheets.insert(sheet);
    }
    QCOMPARE(sheets.size(), kSkinCount);
    // An index just past either end gives an empty sheet.
    QVERIFY(skinStyleSheet(kSkinCount).isEmpty());
    QVERIFY(skinStyleSheet(-1).isEmpty());
    // Only names defined in the second argument are replaced; "@other" stays as written.
    QCOMPARE(fillSkinTemplate(QStringLiteral("a { color: @text; b: @other }"),
                              QStringLiteral("@text: #123456;\n")),
             QStringLiteral("a { color: #123456; b: @other }"));
}

void DesktopTests::skinTextKeepsItsContrast_data() {
    QTest::addColumn<int>("skin");
    for (int i = 0; i < kSkinCount; ++i)
        QTest::newRow(kSkins[i].name) << i;
}

void DesktopTests::skinTextKeepsItsContrast() {
    QFETCH(int, skin);
    const QHash<QString, QString> v = skinDefinitions(skin);
    // Empty means the skin's resource is missing or has no definitions.
    QVERIFY(!v.isEmpty());
    // Each text against every colour it can stand on.
    const std::pair<const char*, const char*> pairs[] = {
        {"text", "window"},
        {"text", "panel"},
        {"base-text", "base"},
        {"paper-text", "paper"},
        {"menubar-text", "menubar"},
        {"menubar-hover-text", "menubar-hover"},
        {"menu-text", "menu"},
        {"menu-selected-text", "menu-selected"},
        {"disabled-text", "menu"},
        {"toolbar-text", "toolbar"},
        {"tool-hover-text", "tool-hover"},
        {"button-text", "button"},
        {"button-text", "button-hover"},
        {"button-text", "button-pressed"},
        {"accent-text", "accent"},
        {"accent-inactive-text", "accent-inactive"},
        {"base-text", "item-hover"},
        {"group-title", "group-title-back"},
        {"status-text", "status"},
    };
    for (const auto& [fore, back] : pairs) {
        const QList<QColor> text = coloursOf(v.value(QLatin1StringView(fore)));
        const QList<QColor> ground = coloursOf(v.value(QLatin1StringView(back)));
        // A text colour must be exactly one colour; a background may be a gradient, and each of
        // its stops is checked.
        QVERIFY2(text.size() == 1 && !ground.isEmpty(), fore);
        for (const QColor& colour : ground) {
            // 4.5:1 is the WCAG minimum contrast for normal-size text.
            const double ratio = contrast(text.first(), colour);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2 (%3): %4")
                                                  .arg(QLatin1StringView(fore),
                                                       QLatin1StringView(back), colour.name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
    }
    // The entry view's green labels on its paper.
    for (const QColor& paper : coloursOf(v.value(QStringLiteral("paper"))))
        QVERIFY(contrast(QColor(0, 128, 0), paper) >= 4.5);
}

void DesktopTests::firstSkinFromTheWindowsCreation() {
    // Cleared so the check sees only what making the window sets.
    qApp->setStyleSheet(QString());
    DesktopWindow w;
    // Before the creation step and before any skin is chosen: skin 0's look, no item marked.
    QCOMPARE(qApp->styleSheet(), skinStyleSheet(0));
    // The button's style being QStyleSheetStyle shows that the sheet is in effect on widgets.
    QCOMPARE(w.form->Button1()->style()->metaObject()->className(), "QStyleSheetStyle");
    // No skin item is marked, even though skin 0's look is in effect.
    for (const SkinMenuItem& skin : kSkinMenu)
        QVERIFY(!w.form->menuItem(QLatin1StringView(skin.name))->isChecked());
}

void DesktopTests::storedSkinAppliedOnce_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("applied");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("fourth") << 3 << 3;
    QTest::newRow("last") << kSkinCount - 1 << kSkinCount - 1;
    QTest::newRow("below the range") << -1 << 0;
    QTest::newRow("above the range") << kSkinCount << 0;
}

// The stored skin is the look from the start: no other sheet is set before it.
void DesktopTests::storedSkinAppliedOnce() {
    QFETCH(int, stored);
    QFETCH(int, applied);
    qApp->setStyleSheet(QString());
    const ApplicationSkins skins(stored);
    QCOMPARE(qApp->styleSheet(), skinStyleSheet(applied));
}

void DesktopTests::applySkinMarksStoresAndRestylesOpenDialogs() {
    DesktopWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QDialog dialog(w.form.get());
    // The button lives in a dialog that is open before any skin is chosen, to check that a switch
    // restyles open windows.
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage before = ok->grab().toImage();
    const QColor textBefore = ok->palette().color(QPalette::ButtonText);

    // Choosing 1 twice checks that picking the already-marked skin still leaves one mark and the
    // same file.
    for (int i : {3, 1, 1}) {
        w.form->menuItem(QLatin1StringView(kSkinMenu[i].name))->trigger();
        QCOMPARE(qApp->styleSheet(), skinStyleSheet(i));
        QString marks;
        for (const SkinMenuItem& skin : kSkinMenu)
            marks += QString::number(w.form->menuItem(QLatin1StringView(skin.name))->isChecked());
        // Exactly one mark, at position i: for i = 3 the string is "00010".
        QCOMPARE(marks, QStringLiteral("00000").replace(i, 1, u'1'));
        // The settings file holds only the Skin key, rewritten on each choice.
        QCOMPARE(readAll(w.form->settingsFilePath()),
                 QStringLiteral("[Setup]\r\nSkin=%1\r\n").arg(i).toLatin1());
        if (i == 3) {
            // The open dialog took the festive red button with white text at once.
            QCOMPARE(ok->palette().color(QPalette::ButtonText), QColor(Qt::white));
            QVERIFY(ok->palette().color(QPalette::ButtonText) != textBefore);
            // Comparing grabs checks that the drawing changed, not just the palette.
            QVERIFY(ok->grab().toImage() != before);
        }
    }
}

void DesktopTests::treeSelectionShownOnlyWithTheKeys_data() {
    QTest::addColumn<int>("skin");
    // Rows count kSkins but take their names from kSkinMenu.
    for (int i = 0; i < int(std::size(kSkins)); ++i)
        QTest::newRow(kSkinMenu[i].name) << i;
}

// Every skin draws the browse tree's selection while the tree has the keys and hides it
// while another control has them, as the tree is set up to do.
void DesktopTests::treeSelectionShownOnlyWithTheKeys() {
    QFETCH(int, skin);
    DesktopWindow w;
    w.form->menuItem(QLatin1StringView(kSkinMenu[skin].name))->trigger();
    QTreeWidget* tree = w.form->TreeView1();
    auto* letter = new QTreeWidgetItem(tree, QStringList(QStringLiteral("A")));
    auto* chosen = new QTreeWidgetItem(letter, QStringList(QStringLiteral("哀兵必胜")));
    auto* other = new QTreeWidgetItem(letter, QStringList(QStringLiteral("爱不释手")));
    tree->expandItem(letter);
    w.form->show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    // The tree must hold the keys before the selection is made, so the first grab shows a focused
    // selection.
    tree->setFocus(Qt::TabFocusReason);
    {
        // Without the tree's change handler, which would show the entry from a database.
        const QSignalBlocker quiet(tree);
        tree->setCurrentItem(chosen);
    }

    // Right of the text, where only the row's background is drawn.
    const auto background = [tree](QTreeWidgetItem* item) {
        const QRect row = tree->visualItemRect(item);
        return tree->viewport()->grab().toImage().pixelColor(tree->viewport()->width() - 4,
                                                             row.center().y());
    };
    // While the tree has the keys, the chosen row's background differs from its sibling's.
    QVERIFY(background(chosen) != background(other));
    w.form->Memo1()->setFocus(Qt::TabFocusReason);
    // Focus can move after the call returns, so QTRY_VERIFY polls.
    QTRY_VERIFY(!tree->hasFocus());
    // With the keys elsewhere the row looks unselected, yet the selection below is unchanged.
    QCOMPARE(background(chosen), background(other));
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{chosen});
}

// ---- start at login ----------------------------------------------------------------------

void DesktopTests::execQuoting_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("exec");
    // Each value is the path in double quotes followed by " /C".
    QTest::newRow("plain") << "/opt/qb/quillbox"
                           << R"("/opt/qb/quillbox" /C)";
    QTest::newRow("blank and Chinese") << "/opt/成语 词典/quillbox"
                                       << R"("/opt/成语 词典/quillbox" /C)";
    // Within the quotes ", $ and ` take a backslash, and the whole value then doubles every
    // backslash, as the Desktop Entry format asks; so /a"b becomes "/a\\"b".
    QTest::newRow("quote, dollar, backtick") << R"(/a"b/$c/`d)"
                                             << R"("/a\\"b/\\$c/\\`d" /C)";
    // The same two steps turn one backslash into four.
    QTest::newRow("backslash") << R"(/a\b)"
                               << R"("/a\\\\b" /C)";
    // "%" is doubled, so the launcher does not read "%u" as a field code.
    QTest::newRow("percent") << "/a%u/q"
                             << R"("/a%%u/q" /C)";
    // The newline becomes the two characters backslash and n.
    QTest::newRow("new line") << "/a\nb"
                              << R"("/a\nb" /C)";
}

void DesktopTests::execQuoting() {
    QFETCH(QString, executable);
    QFETCH(QString, exec);
    QCOMPARE(AutostartEntry::execValue(executable), exec);
}

void DesktopTests::startAtLogin_data() {
    QTest::addColumn<QString>("folder"); // "ok", "missing entry", "read-only", "blocked"
    QTest::addColumn<bool>("on");        // the switch chosen from off (true) or on (false)
    QTest::addColumn<bool>("entryAfter");
    QTest::addColumn<QString>("box");
    QTest::newRow("on") << "ok" << true << true << QString();
    QTest::newRow("off") << "ok" << false << false << QString();
    QTest::newRow("off, entry missing") << "missing entry" << false << false << QString();
    // The program's own text after the plain sentence of what kept the entry out.
    const QString refused = QStringLiteral("\nFailed to set data for 'Quill_Box'");
    // A failed write gives one box: the plain account of the failure followed by the program's own
    // line.
    QTest::newRow("on, read-only folder")
        << "read-only" << true << false << plainFileAccount(FileFailure::NoPermission) + refused;
    QTest::newRow("on, folder cannot be made")
        << "blocked" << true << false << plainFileAccount(FileFailure::FolderMissing) + refused;
    // Turning off in a read-only folder leaves the entry in place and raises no box.
    QTest::newRow("off, read-only folder") << "read-only" << false << true << QString();
}

void DesktopTests::startAtLogin() {
    QFETCH(QString, folder);
    QFETCH(bool, on);
    QFETCH(bool, entryAfter);
    QFETCH(QString, box);
    QTemporaryDir root;
    QString autostart = root.filePath(QStringLiteral("autostart"));
    QVERIFY(QDir().mkpath(autostart));
    const QString entry = QDir(autostart).filePath(QStringLiteral("Quill_Box.desktop"));
    // Switching off starts from an existing entry, except in the row where the entry is missing.
    if (!on && folder != u"missing entry")
        writeAll(entry, "[Desktop Entry]\n");
    if (folder == u"read-only") {
        if (geteuid() == 0)
            QSKIP("the administrator writes into read-only folders");
        // Read and search only, so no entry can be created or removed inside.
        QFile::setPermissions(autostart, QFile::ReadOwner | QFile::ExeOwner);
    }
    if (folder == u"blocked") {
        // A regular file named "file" means "file/autostart" can never be created as a folder.
        writeAll(root.filePath(QStringLiteral("file")), "x");
        autostart = root.filePath(QStringLiteral("file/autostart"));
    }

    DesktopWindow w(autostart);
    QAction* loginSwitch = w.form->menuItem(QStringLiteral("N28"));
    // The mark starts at the opposite of the row's choice, so trigger() flips it to on.
    loginSwitch->setChecked(!on);
    ModalCatcher catcher;
    loginSwitch->trigger();
    // Write permission comes back so QTemporaryDir can remove the folder; this also runs
    // harmlessly for rows where it was never taken away.
    QFile::setPermissions(QDir(root.path()).filePath(QStringLiteral("autostart")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The mark and "RunStart" follow the choice even when the entry could not be written.
    QCOMPARE(loginSwitch->isChecked(), on);
    QCOMPARE(readAll(w.form->settingsFilePath()),
             QStringLiteral("[Option]\r\nRunStart=%1\r\n").arg(int(on)).toLatin1());
    QCOMPARE(QFile::exists(w.entryPath()), entryAfter);
    if (box.isEmpty()) {
        QCOMPARE(catcher.boxes().size(), 0);
    } else {
        QCOMPARE(catcher.boxes().size(), 1);
        // Compares text, caption and icon of the first caught box.
        QUILLBOX_COMPARE_BOX(catcher, 0, box, appTitle(), QMessageBox::Critical);
    }
    // The written entry must hold the type, the name and the quoted Exec line built from
    // DesktopWindow's executable path.
    if (on && entryAfter) {
        const QByteArray content = readAll(w.entryPath());
        QVERIFY(content.startsWith("[Desktop Entry]\n"));
        QVERIFY(content.contains("\nType=Application\n"));
        QVERIFY(content.contains("\nName=Quill_Box\n"));
        QVERIFY(content.contains("\nExec=\"/opt/Quill Box/quillbox\" /C\n"));
    }
}

QTEST_MAIN(DesktopTests)
#include "DesktopTests.moc"
