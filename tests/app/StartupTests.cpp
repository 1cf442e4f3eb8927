/*
 * Tests the main window's start-up sequence and how it handles failures. Each test builds a
 * Startup, which creates a RecordingForm in a temporary folder and clears the log. Startup then
 * hooks the tree model and the entry view, and on the first desktop call it hooks the splash's
 * progress bar, so one string list shows every step in order. Tests usually build the fixture
 * database, may write a settings file, and run FormCreate under a ModalCatcher. They then compare
 * the log, the captured message boxes, the menu marks and the settings file. main uses the
 * program's own QuillboxApplication so that errors escaping event handlers reach its reporting.
 */
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SplashForm.h"
#include "artwork/ImageList.h"
#include "core/DatabaseFailures.h"
#include "core/Gb18030.h"
#include "core/Product.h"
#include "store/IdiomStore.h"
#include "store/Sqlite.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"
#include "widgets/ErrorReport.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>
#include <optional>

using namespace quillbox;
using quillbox::test::ModalCatcher;
using quillbox::test::RecordingDesktop;
using quillbox::test::RecordingForm;

namespace {

// Returns the first top-level TForm4, visible or not. nullptr means none exists, which the tests
// take as the splash being gone after start-up.
TForm4* findSplash() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<TForm4*>(widget))
            return splash;
    return nullptr;
}

// A main window in a temporary program folder whose start-up is written down step by
// step: the desktop calls, the handlers, the emptying of the entry view and the tree, the
// splash's progress bar and every letter node as it goes into the tree.
struct Startup {
    QTemporaryDir folder;
    QStringList log;
    RecordingDesktop* desktop = nullptr;
    std::unique_ptr<RecordingForm> form;
    // Turned false by watchSplash the first time a desktop call finds the splash missing or
    // hidden, and it never turns back.
    bool splashUpAtEveryCall = true;

    explicit Startup(QStringList arguments = {}) { make(std::move(arguments)); }

    // The log is cleared after the form is built, dropping anything logged during construction
    // such as attach. Only FormCreate and later calls are then recorded.
    void make(QStringList arguments) {
        auto recorder = std::make_unique<RecordingDesktop>(log);
        desktop = recorder.get();
        form =
            std::make_unique<RecordingForm>(MainWindowSetup{folder.path(), std::move(arguments),
                                                            std::move(recorder), desktop->skins()},
                                            log);
        log.clear();
        desktop->onCall = [this] { watchSplash(); };

        // A model reset is how clearing the tree shows up, so it is logged as tree emptied.
        QTreeWidget* tree = form->TreeView1();
        QObject::connect(tree->model(), &QAbstractItemModel::modelReset, form.get(),
                         [this] { log.append(QStringLiteral("tree emptied")); });
        QObject::connect(tree->model(), &QAbstractItemModel::rowsInserted, form.get(),
                         [this, tree](const QModelIndex& parent, int first, int last) {
                             // Only top-level rows are letters. Children inserted when a letter
                             // expands are not logged.
                             if (parent.isValid())
                                 return;
                             for (int row = first; row <= last; ++row)
                                 log.append(QStringLiteral("branch:") +
                                            tree->topLevelItem(row)->text(0));
                         });
        // textChanged fires on every edit, so only a change that leaves the view empty is logged.
        QObject::connect(form->RichEdit1(), &QTextEdit::textChanged, form.get(), [this] {
            if (form->RichEdit1()->toPlainText().isEmpty())
                log.append(QStringLiteral("entry emptied"));
        });
    }

    // Runs on each desktop call. It records whether the splash was up at that moment, and the
    // first time the splash is found it hooks the bar. The watched property stops later calls from
    // connecting again, which would log each value twice.
    void watchSplash() {
        TForm4* splash = findSplash();
        splashUpAtEveryCall = splashUpAtEveryCall && splash && splash->isVisible();
        if (!splash || splash->property("watched").toBool())
            return;
        splash->setProperty("watched", true);
        QProgressBar* bar = splash->ProgressBar1();
        QObject::connect(bar, &QProgressBar::valueChanged, form.get(), [this, bar](int value) {
            // The first value equal to the bar's minimum is preceded by a range entry, and every
            // later value logs only progress:N. For example, a bar set to 0..26 that first emits 0
            // logs range:0-26 and then progress:0.
            if (!only(QStringLiteral("progress:")).isEmpty() || value != bar->minimum())
                log.append(QStringLiteral("progress:%1").arg(value));
            else
                log << QStringLiteral("range:%1-%2").arg(bar->minimum()).arg(bar->maximum())
                    << QStringLiteral("progress:%1").arg(value);
        });
    }

    // A failing QVERIFY here returns from this helper only; the failure is still recorded for the
    // test.
    void writeSettings(const QByteArray& content) {
        QFile file(form->settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Writes the fixture database into the temporary folder and returns its path. Calling it again
    // restores a removed file, as letterReadOnFirstExpansion does.
    QString database() { return test::buildFixtureDatabase(folder.path()); }

    // The marker text makes a missing file compare unequal to any expected content.
    QByteArray settingsText() const {
        QFile file(form->settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    bool checked(const char* item) const {
        return form->menuItem(QLatin1StringView(item))->isChecked();
    }

    // The log entries of one kind.
    QStringList only(const QString& prefix) const {
        QStringList entries;
        for (const QString& entry : log)
            if (entry.startsWith(prefix))
                entries.append(entry);
        return entries;
    }
};

// The fill of the tree as the log shows it: per letter A..Z the bar's position, then the
// letter's node unless it is I, U or V.
QStringList expectedFill() {
    // The bar runs 0..26 and reports i before letter i goes in. Dropping I, U and V leaves the 23
    // letters the tree counts check for elsewhere.
    QStringList fill{QStringLiteral("range:0-26")};
    for (int i = 0; i < 26; ++i) {
        const QChar letter(u'A' + i);
        fill.append(QStringLiteral("progress:%1").arg(i));
        if (letter != u'I' && letter != u'U' && letter != u'V')
            fill.append(QStringLiteral("branch:") + letter);
    }
    return fill;
}

// Opens the store outside the window to produce the exact text the window should report for the
// same failure; an empty result means nothing was thrown. listLetterA also runs the letter-A
// query, for failures that only appear once the idiom table is read.
QString storeError(const ConnectionString& connection, bool listLetterA) {
    IdiomStore store(connection);
    try {
        store.OpenConnection();
        if (listLetterA)
            store.ListByLetter(u'A');
    } catch (const DatabaseError& error) {
        return reportedText(error);
    }
    return QString();
}

// Sets the password variable for the object's lifetime; the destructor unsets it rather than
// restoring an earlier value.
class PasswordOverride {
public:
    explicit PasswordOverride(const QByteArray& password) {
        qputenv("QUILLBOX_DB_PASSWORD", password);
    }
    ~PasswordOverride() { qunsetenv("QUILLBOX_DB_PASSWORD"); }
};

// Throws out of its event handler.
class Thrower : public QObject {
public:
    bool standard = false;

protected:
    // A User event throws either a DatabaseError or, with standard set, a std::runtime_error. This
    // exercises the application's safety net for both kinds; other events pass through.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            if (standard)
                throw std::runtime_error("out of range");
            throw DatabaseError(QStringLiteral("磁盘已满"));
        }
        return QObject::event(event);
    }
};

// Both images are converted to one format first, so pixmaps that show the same pixels compare
// equal even when their formats differ.
bool sameImage(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class StartupTests : public QObject {
    Q_OBJECT
private slots:
    void trayStartSwitch_data();
    void trayStartSwitch();
    void stepsInOrder();
    void switchesFromSettings_data();
    void switchesFromSettings();
    void trayStartShowsOnlyTheIcon_data();
    void trayStartShowsOnlyTheIcon();
    void historySlotFollowsTheSkin();
    void browseTreeShape();
    void browseTreePictures();
    void letterReadOnFirstExpansion();
    void selectionHiddenWithoutFocus();
    void missingDatabaseIsReportedAndStartupGoesOn();
    void wrongPasswordIsReported();
    void browseTreeDrawsLines();
    void failingQueryStopsTheFill();
    void errorBeforeTheFillEndsTheStep();
    void skinErrorIsReportedAndStartupGoesOn();
    void readOnlySettingsFile_data();
    void readOnlySettingsFile();
    void safetyNetReportsEscapingErrors();
    void qtTextsInChinese();
};

// Only an exact /C as the first argument counts. Lower case, a later position, padding, a doubled
// letter, a dash prefix and an empty first argument all fail.
void StartupTests::trayStartSwitch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("trayStart");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("/C") << QStringList{"/C"} << true;
    QTest::newRow("/C then more") << QStringList{"/C", "x"} << true;
    QTest::newRow("/c") << QStringList{"/c"} << false;
    QTest::newRow("/C second") << QStringList{"x", "/C"} << false;
    QTest::newRow("/C with blank") << QStringList{"/C "} << false;
    QTest::newRow("blank /C") << QStringList{" /C"} << false;
    QTest::newRow("/CC") << QStringList{"/CC"} << false;
    QTest::newRow("-C") << QStringList{"-C"} << false;
    QTest::newRow("empty first") << QStringList{"", "/C"} << false;
}

void StartupTests::trayStartSwitch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, trayStart);
    QCOMPARE(isTrayStart(arguments), trayStart);
}

void StartupTests::stepsInOrder() {
    Startup s;
    s.database();
    // Left over from before: gone by steps 5 and 10.
    s.form->RichEdit1()->setPlainText(QStringLiteral("旧的内容"));
    new QTreeWidgetItem(s.form->TreeView1(), QStringList(QStringLiteral("old")));
    s.log.clear();
    ModalCatcher catcher;
    // Because of the leftovers, the log must start with entry emptied and include tree emptied. In
    // between come the tray call, the skin handler N3Click with its skin:0 load, and then the
    // whole fill.
    s.form->FormCreate();

    QCOMPARE(catcher.boxes().size(), 0);
    const QStringList expected =
        QStringList{"entry emptied", "tray:1", "N3Click", "skin:0", "tree emptied"} +
        expectedFill();
    QCOMPARE(s.log, expected);
    QVERIFY(s.splashUpAtEveryCall);
    QCOMPARE(findSplash(), nullptr);
    // Without /C the window is set to show, but FormCreate itself leaves it hidden.
    QVERIFY(s.form->showsOnStart());
    QVERIFY(!s.form->isVisible());
    QCOMPARE(s.form->TreeView1()->topLevelItemCount(), 23);
    QVERIFY(s.form->Memo1()->toPlainText().isEmpty());
    QVERIFY(s.form->RichEdit1()->toPlainText().isEmpty());
    // Start-up writes nothing itself; the skin operation stores the index.
    QCOMPARE(s.settingsText(), QByteArray("[Setup]\r\nSkin=0\r\n"));
}

void StartupTests::switchesFromSettings_data() {
    QTest::addColumn<QByteArray>("settings"); // empty: no file
    QTest::addColumn<QString>("marks");       // N28 N22 N23
    QTest::addColumn<QStringList>("calls");   // tray and skin calls, with the handlers
    QTest::addColumn<QByteArray>("after");    // the file when start-up is done
    const QByteArray skin0 = "[Setup]\r\nSkin=0\r\n";
    QTest::newRow("no file") << QByteArray() << "011" << QStringList{"tray:1", "N3Click", "skin:0"}
                             << skin0;
    QTest::newRow("icon off, min on") << QByteArray("[Setup]\r\nTrayIcon=0\r\nMin=1\r\n") << "011"
                                      << QStringList{"tray:1", "N3Click", "skin:0"}
                                      << QByteArray("[Setup]\r\nTrayIcon=0\r\nMin=1\r\nSkin=0\r\n");
    QTest::newRow("both off") << QByteArray("[Setup]\r\nTrayIcon=0\r\nMin=0\r\n") << "000"
                              << QStringList{"tray:0", "N3Click", "skin:0"}
                              << QByteArray("[Setup]\r\nTrayIcon=0\r\nMin=0\r\nSkin=0\r\n");
    QTest::newRow("icon only") << QByteArray("[Setup]\r\nTrayIcon=1\r\nMin=0\r\n") << "010"
                               << QStringList{"tray:1", "N3Click", "skin:0"}
                               << QByteArray("[Setup]\r\nTrayIcon=1\r\nMin=0\r\nSkin=0\r\n");
    // RunStart=1 under Option marks N28. The skin key goes into a new Setup section after a blank
    // line.
    QTest::newRow("run start") << QByteArray("[Option]\r\nRunStart=1\r\n") << "111"
                               << QStringList{"tray:1", "N3Click", "skin:0"}
                               << QByteArray("[Option]\r\nRunStart=1\r\n\r\n") + skin0;
    QTest::newRow("skin 3") << QByteArray("[Setup]\r\nSkin=3\r\n") << "011"
                            << QStringList{"tray:1", "N5Click", "skin:3"}
                            << QByteArray("[Setup]\r\nSkin=3\r\n");
    QTest::newRow("skin 1") << QByteArray("[Setup]\r\nSkin=1\r\n") << "011"
                            << QStringList{"tray:1", "WindowsXP1Click", "skin:1"}
                            << QByteArray("[Setup]\r\nSkin=1\r\n");
    // Section and key names match regardless of case, and 0x4 is read as 4; the value is written
    // back in decimal.
    QTest::newRow("skin 0x4") << QByteArray("[setup]\r\nskin=0x4\r\n") << "011"
                              << QStringList{"tray:1", "WindowsVista1Click", "skin:4"}
                              << QByteArray("[setup]\r\nskin=4\r\n");
    QTest::newRow("skin 2") << QByteArray("[Setup]\r\nSkin=2\r\n") << "011"
                            << QStringList{"tray:1", "N4Click", "skin:2"}
                            << QByteArray("[Setup]\r\nSkin=2\r\n");
    // Out-of-range values 9 and -1 run no skin handler and leave the file untouched. The
    // non-number abc falls back to skin 0 and is overwritten.
    QTest::newRow("skin 9") << QByteArray("[Setup]\r\nSkin=9\r\n") << "011" << QStringList{"tray:1"}
                            << QByteArray("[Setup]\r\nSkin=9\r\n");
    QTest::newRow("skin -1") << QByteArray("[Setup]\r\nSkin=-1\r\n") << "011"
                             << QStringList{"tray:1"} << QByteArray("[Setup]\r\nSkin=-1\r\n");
    QTest::newRow("skin abc") << QByteArray("[Setup]\r\nSkin=abc\r\n") << "011"
                              << QStringList{"tray:1", "N3Click", "skin:0"}
                              << QByteArray("[Setup]\r\nSkin=0\r\n");
}

void StartupTests::switchesFromSettings() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, marks);
    QFETCH(QStringList, calls);
    QFETCH(QByteArray, after);
    Startup s;
    s.database();
    if (!settings.isEmpty())
        s.writeSettings(settings);
    ModalCatcher catcher;
    s.form->FormCreate();
    QCOMPARE(catcher.boxes().size(), 0);

    // Keeps only the tray, skin and handler entries; the fill and emptying entries are left out of
    // this comparison.
    QStringList made;
    for (const QString& entry : s.log)
        if (entry.startsWith(u"tray:") || entry.startsWith(u"skin:") || entry.endsWith(u"Click"))
            made.append(entry);
    QCOMPARE(made, calls);
    const QString shown = QString::number(s.checked("N28")) + QString::number(s.checked("N22")) +
                          QString::number(s.checked("N23"));
    QCOMPARE(shown, marks);
    // The skin handler marks its item alone; without one no skin item is marked.
    QString skinMarks;
    for (const char* item : {"N3", "WindowsXP1", "N4", "N5", "WindowsVista1"})
        skinMarks += QString::number(s.checked(item));
    // Skin index n marks the n-th item of N3, WindowsXP1, N4, N5, WindowsVista1. For example,
    // skin:3 gives 00010, and with no skin call all five stay 0.
    const QString applied = calls.filter(QStringLiteral("skin:")).value(0);
    const QString expectedMarks =
        applied.isEmpty() ? QStringLiteral("00000")
                          : QStringLiteral("00000").replace(applied.mid(5).toInt(), 1, u'1');
    QCOMPARE(skinMarks, expectedMarks);
    // Only the skin operation writes, and only its own key.
    QCOMPARE(s.settingsText(), after);
}

void StartupTests::trayStartShowsOnlyTheIcon_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");
    QTest::newRow("/C") << QStringList{"/C"} << false;
    QTest::newRow("/c") << QStringList{"/c"} << true;
    QTest::newRow("/C second") << QStringList{"-x", "/C"} << true;
}

void StartupTests::trayStartShowsOnlyTheIcon() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    Startup s(arguments);
    s.database();
    s.writeSettings("[Setup]\r\nTrayIcon=0\r\nMin=0\r\n");
    s.form->FormCreate();
    QCOMPARE(s.form->showsOnStart(), shown);
    // The icon comes up after the fill, whatever the switch says; the switch keeps its mark.
    const QStringList trayCalls = shown ? QStringList{"tray:0"} : QStringList{"tray:0", "tray:1"};
    QCOMPARE(s.only(QStringLiteral("tray:")), trayCalls);
    // With /C the icon is the last thing switched on, after the fill.
    if (!shown)
        QCOMPARE(s.log.last(), QStringLiteral("tray:1"));
    QVERIFY(!s.checked("N22"));
    QVERIFY(!s.checked("N23"));
    QCOMPARE(findSplash(), nullptr);
}

void StartupTests::historySlotFollowsTheSkin() {
    Startup s;
    s.database();
    s.writeSettings("[KeyWord_List]\r\nItem1=\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3\r\n"
                    "[S_List]\r\nItem1=HSTZ\r\nItem2=ABBS\r\n");
    // Records the keyword history count at the skin call. It is 0 then and 1 after start-up, so
    // the histories load after the skin.
    int keywordsAtSkin = -1;
    s.desktop->onCall = [&] {
        if (s.log.last().startsWith(u"skin:"))
            keywordsAtSkin = s.form->edit1()->count();
    };
    s.form->FormCreate();
    QCOMPARE(keywordsAtSkin, 0);
    QCOMPARE(s.form->edit1()->count(), 1);
    QCOMPARE(s.form->edit1()->itemText(0), QStringLiteral("画蛇添足"));
    QCOMPARE(s.form->edit2()->count(), 2);
}

void StartupTests::browseTreeShape() {
    Startup s;
    s.database();
    s.form->FormCreate();
    QTreeWidget* tree = s.form->TreeView1();

    // D lists one idiom twice: a duplicate row in the store becomes two leaves.
    const QHash<QString, QStringList> idioms{
        {"A", {"哀兵必胜", "爱不释手", "安居乐业", "按部就班"}},
        {"B", {"百发百中", "半途而废"}},
        {"C", {"才高八斗", "沧海一粟", "草木皆兵", "缠绵悱恻", "长年累月", "长治久安", "车水马龙"}},
        {"D", {"大器晚成", "大器晚成"}},
        {"H", {"画蛇添足"}},
        {"J", {"井底之蛙"}},
        {"L", {"狼吞虎咽", "绿草如茵"}},
        {"S", {"守株待兔"}},
        {"X", {"胸有成竹"}},
        {"Y", {"一心一意"}},
        {"Z", {"张冠李戴", "掌上明珠"}},
    };
    // All collapsed, with an expand button exactly on the letters that have idioms.
    QStringList letters;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* letter = tree->topLevelItem(i);
        letters.append(letter->text(0));
        QVERIFY(!letter->isExpanded());
        QCOMPARE(letter->childIndicatorPolicy(),
                 idioms.contains(letter->text(0))
                     ? QTreeWidgetItem::ShowIndicator
                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    // I, U and V get no node at all.
    QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ"));

    // Expanded the way a student does it (the first by the keyboard), each letter shows its
    // idioms in store order, trimmed, as leaves.
    s.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    // Right arrow expands the current item as a user would; the remaining letters are expanded by
    // code.
    QTest::keyClick(tree, Qt::Key_Right);
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* letter = tree->topLevelItem(i);
        // Expanding reads the letter's idioms. Afterwards the indicator policy becomes childless,
        // so a letter without idioms loses its button.
        tree->expandItem(letter);
        QStringList children;
        for (int c = 0; c < letter->childCount(); ++c) {
            QCOMPARE(letter->child(c)->childCount(), 0);
            children.append(letter->child(c)->text(0));
        }
        QCOMPARE(children, idioms.value(letter->text(0)));
        QCOMPARE(letter->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // Expanding again adds nothing.
        tree->collapseItem(letter);
        tree->expandItem(letter);
        QCOMPARE(letter->childCount(), children.size());
    }
    // Three, five and six initials are not four-syllable idioms; the test row with "'" in
    // its initials has three.
    for (const char* text : {"莫须有", "桃李满天下", "五十步笑百步", "测试'%_"})
        QVERIFY2(tree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive)
                     .isEmpty(),
                 text);
}

void StartupTests::letterReadOnFirstExpansion() {
    Startup s;
    const QString database = s.database();
    s.form->FormCreate();
    s.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
    QTreeWidget* tree = s.form->TreeView1();
    QTreeWidgetItem* letterA = tree->topLevelItem(0);
    QCOMPARE(letterA->childCount(), 0);

    // The idioms are read as the letter opens: with the file gone that fails, is reported
    // once, and leaves the letter closed, still offering to open.
    QVERIFY(QFile::remove(database));
    // The expected text comes from reproducing the missing-file failure outside the window.
    const QString expected = storeError(test::fixtureConnection(s.folder.path()), false);
    QVERIFY(!expected.isEmpty());
    {
        ModalCatcher catcher;
        // The failed expansion is reported in one box, and the letter stays closed with its button
        // kept for another try.
        tree->expandItem(letterA);
        QCOMPARE(catcher.boxes().size(), 1);
        QUILLBOX_COMPARE_BOX(catcher, 0, errorReportText(expected), appTitle(),
                             QMessageBox::Critical);
    }
    QVERIFY(!letterA->isExpanded());
    QCOMPARE(letterA->childCount(), 0);
    QCOMPARE(letterA->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // Back in place, the letter opens by its key with the idioms the file holds now.
    s.database();
    // After restoring the file, the same letter opens by keyboard, proving the earlier failure
    // left nothing behind.
    tree->setFocus();
    tree->setCurrentItem(letterA);
    QTest::keyClick(tree, Qt::Key_Right);
    QVERIFY(letterA->isExpanded());
    QStringList children;
    for (int c = 0; c < letterA->childCount(); ++c)
        children.append(letterA->child(c)->text(0));
    QCOMPARE(children, QStringList({"哀兵必胜", "爱不释手", "安居乐业", "按部就班"}));
    // Down the opened letter to its first idiom: its entry shows, as after a click.
    QTest::keyClick(tree, Qt::Key_Down);
    // Moving down onto an idiom shows its entry as a click would. QTRY_VERIFY waits in case the
    // entry is filled through the event loop.
    QCOMPARE(tree->currentItem(), letterA->child(0));
    QTRY_VERIFY(s.form->RichEdit1()->toPlainText().startsWith(QStringLiteral("哀兵必胜")));
}

void StartupTests::browseTreePictures() {
    Startup s;
    s.database();
    s.form->FormCreate();
    const ImageList& images = s.form->Imlist_menu();
    QTreeWidget* tree = s.form->TreeView1();
    // Pictures are compared at the image list's own square size.
    const QSize size(ImageList::kSize, ImageList::kSize);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* letter = tree->topLevelItem(i);
        tree->expandItem(letter);
        // Letters use picture 0 in both states; idioms use 46 when normal and 0 when selected.
        QVERIFY(sameImage(letter->icon(0).pixmap(size, QIcon::Normal), images.pixmap(0)));
        QVERIFY(sameImage(letter->icon(0).pixmap(size, QIcon::Selected), images.pixmap(0)));
        for (int c = 0; c < letter->childCount(); ++c) {
            const QIcon icon = letter->child(c)->icon(0);
            QVERIFY(sameImage(icon.pixmap(size, QIcon::Normal), images.pixmap(46)));
            QVERIFY(sameImage(icon.pixmap(size, QIcon::Selected), images.pixmap(0)));
        }
    }
}

void StartupTests::selectionHiddenWithoutFocus() {
    Startup s;
    s.database();
    s.form->FormCreate();
    s.form->show();
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    QTreeWidget* tree = s.form->TreeView1();
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->setCurrentItem(tree->topLevelItem(0));
    // With focus, the highlight colour differs from the background.
    const QPalette focused = tree->palette();
    QVERIFY(focused.color(QPalette::Highlight) != focused.color(QPalette::Base));

    s.form->Memo1()->setFocus();
    QTRY_VERIFY(!tree->hasFocus());
    const QPalette unfocused = tree->palette();
    // Without focus, both palette groups paint the highlight as the base colour and highlighted
    // text as plain text, so the selection is invisible.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(unfocused.color(group, QPalette::Highlight),
                 unfocused.color(group, QPalette::Base));
        QCOMPARE(unfocused.color(group, QPalette::HighlightedText),
                 unfocused.color(group, QPalette::Text));
    }
    // The selection stays; it is only not drawn.
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->topLevelItem(0)});
    tree->setFocus();
    QTRY_VERIFY(tree->palette().color(QPalette::Highlight) !=
                tree->palette().color(QPalette::Base));
}

void StartupTests::missingDatabaseIsReportedAndStartupGoesOn() {
    // No database is built, so the store fails at connection, before the first letter.
    Startup s({QStringLiteral("/C")});
    const QString expected =
        storeError(test::fixtureConnection(s.folder.path()), /*listLetterA=*/false);
    QVERIFY(!expected.isEmpty());
    bool splashUpAtBox = false;
    ModalCatcher catcher;
    // Records whether the splash was still visible when the report box came up.
    catcher.onEachBox([&](const test::CapturedBox&) {
        splashUpAtBox = findSplash() && findSplash()->isVisible();
    });
    s.form->FormCreate();

    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, errorReportText(expected), appTitle(), QMessageBox::Critical);
    QVERIFY(splashUpAtBox);
    QCOMPARE(findSplash(), nullptr);
    QCOMPARE(s.form->TreeView1()->topLevelItemCount(), 0);
    // The fill stopped before its first letter; the steps after it still ran.
    QVERIFY(!s.log.contains(QStringLiteral("progress:0")));
    // The tray icon still comes on after the failed fill, and /C keeps the window from showing.
    QCOMPARE(s.log.last(), QStringLiteral("tray:1"));
    QVERIFY(!s.form->showsOnStart());
}

void StartupTests::wrongPasswordIsReported() {
    Startup s;
    s.database();
    // The file exists and only the password differs. The override lasts to the end of the test, so
    // FormCreate sees it too.
    const PasswordOverride wrong("Wrong");
    const QString expected = storeError(test::fixtureConnection(s.folder.path()), false);
    QVERIFY(!expected.isEmpty());
    ModalCatcher catcher;
    s.form->FormCreate();
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, errorReportText(expected), appTitle(), QMessageBox::Critical);
    QCOMPARE(s.form->TreeView1()->topLevelItemCount(), 0);
    QCOMPARE(findSplash(), nullptr);
}

void StartupTests::browseTreeDrawsLines() {
    Startup s;
    const QTreeWidget* tree = s.form->TreeView1();
    // The branch of a node with a sibling below it and no children is a line, nothing else.
    QImage image(23, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOption option;
    option.initFrom(tree);
    option.rect = image.rect();
    option.state = QStyle::State_Sibling | QStyle::State_Item;
    QPainter painter(&image);
    tree->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, tree);
    painter.end();
    // The width is odd, so width / 2 is the single centre column. At least 20 / 3 = 6 of its 20
    // pixels must be non-white.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        drawn += image.pixel(image.width() / 2, y) != qRgb(255, 255, 255) ? 1 : 0;
    QVERIFY2(drawn >= image.height() / 3, "no vertical line");
}

void StartupTests::failingQueryStopsTheFill() {
    Startup s;
    {
        // A database file that opens but has no idiom table.
        const sqlite::Database db = sqlite::Database::createNew(
            test::fixtureConnection(s.folder.path()).databasePath,
            sqlite::deriveRawKey(test::fixtureConnection(s.folder.path()).password));
        // The file opens with the fixture's key but holds no idiom table. The block's end closes
        // it before start-up opens it.
        db.exec("CREATE TABLE Other (x TEXT)");
    }
    // listLetterA is set because this failure only appears once the first letter is queried.
    const QString expected = storeError(test::fixtureConnection(s.folder.path()), true);
    QVERIFY(!expected.isEmpty());
    ModalCatcher catcher;
    s.form->FormCreate();
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, errorReportText(expected), appTitle(), QMessageBox::Critical);
    // The letter node went in before its query failed; nothing after it.
    QTreeWidget* tree = s.form->TreeView1();
    // Letter A went in before its query failed, so exactly one node stays. It has no idioms and no
    // button after expansion.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("A"));
    tree->expandItem(tree->topLevelItem(0));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QCOMPARE(tree->topLevelItem(0)->childIndicatorPolicy(),
             QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Only progress:0 was logged: the bar moved for A, then the fill stopped.
    QCOMPARE(s.only(QStringLiteral("progress:")), QStringList{"progress:0"});
    QCOMPARE(findSplash(), nullptr);
}

void StartupTests::errorBeforeTheFillEndsTheStep() {
    Startup s({QStringLiteral("/C")});
    s.database();
    // The malformed password value fails early; the box must name the variable rather than show a
    // store error.
    const PasswordOverride malformed("abc");
    ModalCatcher catcher;
    s.form->FormCreate();
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes().at(0).caption, appTitle());
    QCOMPARE(catcher.boxes().at(0).icon, QMessageBox::Critical);
    QVERIFY(catcher.boxes().at(0).text.contains(QStringLiteral("QUILLBOX_DB_PASSWORD")));
    // The rest of the creation step did not run, and the splash is gone all the same.
    QCOMPARE(s.log, QStringList());
    // The window stays set to show despite /C, because the steps that follow in FormCreate never
    // ran.
    QVERIFY(s.form->showsOnStart());
    QCOMPARE(findSplash(), nullptr);
}

void StartupTests::skinErrorIsReportedAndStartupGoesOn() {
    Startup s;
    s.database();
    // Keeps the splash watching from the default hook, then throws from inside the skin call as a
    // refused write would.
    s.desktop->onCall = [&] {
        s.watchSplash();
        if (s.log.last().startsWith(QStringLiteral("skin:")))
            throw SettingsWriteError(QStringLiteral("Unable to write to skin"),
                                     FileFailure::ReadOnlyMedium);
    };
    bool splashUpAtBox = false;
    ModalCatcher catcher;
    catcher.onEachBox([&](const test::CapturedBox&) {
        splashUpAtBox = findSplash() && findSplash()->isVisible();
    });
    s.form->FormCreate();
    // One report, in front of the splash; the steps after the skin still run.
    QCOMPARE(catcher.boxes().size(), 1);
    // The report is the plain account of the failure followed by the message with a full stop
    // added.
    QUILLBOX_COMPARE_BOX(catcher, 0,
                         plainFileAccount(FileFailure::ReadOnlyMedium) +
                             QStringLiteral("\nUnable to write to skin."),
                         appTitle(), QMessageBox::Critical);
    QVERIFY(splashUpAtBox);
    // The log matches the error-free run, so the skin failure skipped no later step.
    QCOMPARE(s.log, QStringList({"entry emptied", "tray:1", "N3Click", "skin:0", "tree emptied"}) +
                        expectedFill());
    QCOMPARE(s.form->TreeView1()->topLevelItemCount(), 23);
    QCOMPARE(findSplash(), nullptr);
}

void StartupTests::readOnlySettingsFile_data() {
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("read-only file") << true << false << true;
    QTest::newRow("read-only folder, no file yet") << false << true << false;
    QTest::newRow("read-only folder and file") << true << true << true;
}

void StartupTests::readOnlySettingsFile() {
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    QFETCH(bool, fileThere);
    Startup s;
    s.database();
    const QByteArray stored = "[Setup]\r\nSkin=2\r\nMin=0\r\n[KeyWord_List]\r\nItem1=一心\r\n"
                              "Item2=爱\r\n[S_List]\r\nItem1=YXYY\r\n";
    // The file is stored GB18030-encoded, converted from the UTF-8 literal above.
    if (fileThere)
        s.writeSettings(QByteArray(gb18030::encode(QString::fromUtf8(stored))));
    const QByteArray before = s.settingsText();
    std::optional<test::ReadOnlyFile> file, folder;
    if (fileReadOnly)
        file.emplace(s.form->settingsFilePath());
    if (folderReadOnly)
        folder.emplace(s.folder.path());
    // If permissions cannot take effect for this user, the guard is inactive and the case is
    // skipped.
    if ((file && !file->active()) || (folder && !folder->active()))
        QSKIP("This file system cannot make a file read-only for this user");

    ModalCatcher catcher;
    s.form->FormCreate();
    // The skin restore's write is refused: reported once, in plain words first, and the
    // rest of start-up runs: the histories, the database, the whole tree.
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0,
                         plainFileAccount(FileFailure::NoPermission) +
                             QStringLiteral("\nUnable to write to %1.")
                                 .arg(QDir::toNativeSeparators(s.form->settingsFilePath())),
                         appTitle(), QMessageBox::Critical);
    QCOMPARE(s.form->TreeView1()->topLevelItemCount(), 23);
    // With the file, the histories hold two keywords and one S_List item, Skin=2 marks N4, and
    // Min=0 clears N23. Without it, the defaults mark N3 and N23.
    QCOMPARE(s.form->edit1()->count(), fileThere ? 2 : 0);
    QCOMPARE(s.form->edit2()->count(), fileThere ? 1 : 0);
    QCOMPARE(s.checked(fileThere ? "N4" : "N3"), true);
    QCOMPARE(s.checked("N23"), !fileThere);
    QCOMPARE(findSplash(), nullptr);

    // Later writes are refused as well, without a report each time: a switch, a skin, and
    // the histories as the window closes. The file keeps what it held.
    s.form->menuItem(QStringLiteral("N23"))->trigger();
    // N5 triggers a skin change, which tries another settings write.
    s.form->menuItem(QStringLiteral("N5"))->trigger();
    s.form->show();
    QVERIFY(s.form->close());
    // Still one box: later refused writes are silent.
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(s.settingsText(), before);
}

void StartupTests::safetyNetReportsEscapingErrors() {
    // The safety net exists only on the program's own application class, which main created.
    QVERIFY(dynamic_cast<QuillboxApplication*>(QCoreApplication::instance()));
    Thrower thrower;
    ModalCatcher catcher;
    QEvent event(QEvent::User);
    // The DatabaseError is caught and reported instead of escaping, and sendEvent returns false.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &event), false);
    thrower.standard = true;
    QCoreApplication::sendEvent(&thrower, &event);
    QCOMPARE(catcher.boxes().size(), 2);
    QUILLBOX_COMPARE_BOX(catcher, 0,
                         errorReportText(reportedText(DatabaseError(QStringLiteral("磁盘已满")))),
                         appTitle(), QMessageBox::Critical);
    // A standard exception is reported by its message text with a full stop added.
    QUILLBOX_COMPARE_BOX(catcher, 1, QStringLiteral("out of range."), appTitle(),
                         QMessageBox::Critical);
}

void StartupTests::qtTextsInChinese() {
    QTranslator translator;
    // Loads Qt's own Chinese texts; the Ok button's text shows they took effect. The translator is
    // removed afterwards so later text is unaffected.
    QVERIFY(loadQtChineseTexts(translator));
    QCoreApplication::installTranslator(&translator);
    QMessageBox box(QMessageBox::NoIcon, appTitle(), QStringLiteral("密文错误！"), QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCoreApplication::removeTranslator(&translator);
}

int main(int argc, char** argv) {
    // The program's own application object, with its safety net.
    QuillboxApplication app(argc, argv);
    StartupTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "StartupTests.moc"
