// 学习 → 释义查询 / 拼音查询 through the real main window on the fixture database: the
// menu, the search window, and a chosen result shown as a click in the result list shows it.
#include "app/MainWindow.h"
#include "core/SettingsFile.h"
#include "core/SettingsKeys.h"
#include "lookup/StudySearchWindow.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/Typing.h"
#include "tests/support/WindowSession.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace quillbox;

namespace {

// Adds two helpers to the shared window session: one opens the study search window from a menu
// item, and one runs a query through it the way a user would.
struct Session : quillbox::test::WindowSession {
    // Fires the main window's menu action with this object name, then returns whatever study
    // search window the main window now holds; the menu test relies on a second call returning the
    // same pointer.
    StudySearchWindow* open(const char* item) {
        form->menuItem(QLatin1StringView(item))->trigger();
        return form->studySearchWindow();
    }

    // Types the query as a student does and waits for the list the pause brings.
    static void search(StudySearchWindow* window, const QString& query) {
        // Clearing first makes the typed text replace the previous query instead of adding to it;
        // the spy is created only after the clear.
        window->queryBox()->clear();
        QSignalSpy searched(window, &StudySearchWindow::searchRequested);
        quillbox::test::typeText(window->queryBox(), query);
        // Checked straight after the last key, a count of zero shows the window does not search on
        // each keystroke; QTRY_COMPARE then runs the event loop until exactly one request arrives
        // for the whole query.
        QCOMPARE(searched.count(), 0); // none per key
        QTRY_COMPARE(searched.count(), 1);
    }

    static QStringList listed(const StudySearchWindow* window) {
        QStringList idioms;
        for (int row = 0; row < window->resultList()->count(); ++row)
            idioms.append(StudySearchWindow::idiomOf(row, *window->resultList()));
        return idioms;
    }
};

} // namespace

class StudySearchTests : public QObject {
    Q_OBJECT
private slots:
    void menuSitsBetweenSkinsAndHelp();
    void meaningSearchShowsTheChosenEntry();
    void soundSearchAndEnterOnARow();
    void refusedMoveWarnsOnceAndStays();
    void keyboardOnly();
    void placeSurvivesARestart();
};

void StudySearchTests::menuSitsBetweenSkinsAndHelp() {
    Session s;
    s.start();
    QStringList titles;
    for (QAction* menu : s.form->MainMenu1()->actions())
        titles.append(menu->text());
    // Takes three titles starting at "换肤", so the comparison passes only if 学习 comes directly
    // after it and 帮助 directly after that.
    QCOMPARE(titles.mid(titles.indexOf(QStringLiteral("换肤")), 3),
             (QStringList{"换肤", "学习", "帮助"}));
    QAction* meaning = s.form->menuItem(QStringLiteral("StudyMeaningSearch"));
    QAction* sound = s.form->menuItem(QStringLiteral("StudySoundSearch"));
    QCOMPARE(meaning->text(), QStringLiteral("释义查询"));
    QCOMPARE(sound->text(), QStringLiteral("拼音查询"));
    QCOMPARE(meaning->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(sound->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));

    // One window, its own and not modal, in the mode of the item chosen.
    StudySearchWindow* window = s.open("StudySoundSearch");
    QVERIFY(window && window->isVisible() && window->isWindow());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->mode(), StudySearchWindow::Mode::Sound);
    QCOMPARE(window->windowTitle(), QStringLiteral("拼音查询"));
    QVERIFY(window->regionalBox()->isEnabled());
    QVERIFY(!window->regionalBox()->isChecked());
    // Opening the other item reuses the same window and only switches its mode; the regional
    // switch is disabled in meaning mode.
    QCOMPARE(s.open("StudyMeaningSearch"), window);
    QCOMPARE(window->mode(), StudySearchWindow::Mode::Meaning);
    QVERIFY(!window->regionalBox()->isEnabled());
    // No message box may appear anywhere in the flow.
    QVERIFY(s.boxes.boxes().isEmpty());
}

void StudySearchTests::meaningSearchShowsTheChosenEntry() {
    Session s;
    s.start();
    StudySearchWindow* window = s.open("StudyMeaningSearch");
    Session::search(window, QStringLiteral("见识"));
    QCOMPARE(Session::listed(window), QStringList{"井底之蛙"});
    QCOMPARE(window->statusLine()->text(), QStringLiteral("找到 1 个成语"));
    // The row reads the idiom and the phrase that matched.
    QCOMPARE(window->resultList()->item(0)->text(), QStringLiteral("井底之蛙　比喻见识狭窄的人。"));

    // A click on a row is what shows the entry in the main window; the first line there then holds
    // the idiom.
    Session::clickRow(window->resultList(), 0);
    QCOMPARE(s.firstLine(), QStringLiteral("井底之蛙"));
    QVERIFY(s.boxes.boxes().isEmpty());

    Session::search(window, QStringLiteral("飞机"));
    // A query with no match empties the list and the status line says so, instead of keeping the
    // earlier results.
    QCOMPARE(window->resultList()->count(), 0);
    QCOMPARE(window->statusLine()->text(), QStringLiteral("没有找到"));
}

void StudySearchTests::soundSearchAndEnterOnARow() {
    Session s;
    s.start();
    StudySearchWindow* window = s.open("StudySoundSearch");
    Session::search(window, QStringLiteral("shou zhu dai tu"));
    QCOMPARE(Session::listed(window), QStringList{"守株待兔"});
    window->resultList()->setFocus();
    window->resultList()->setCurrentRow(0);
    // Making a row current by itself loads nothing; only the Return key below does.
    QCOMPARE(s.firstLine(), QString()); // moving onto a row shows nothing yet
    QTest::keyClick(window->resultList(), Qt::Key_Return);
    QCOMPARE(s.firstLine(), QStringLiteral("守株待兔"));

    // The regional confusions only when asked for.
    Session::search(window, QStringLiteral("sou zu"));
    // Without the regional switch, "sou zu" matches no idiom; checking it reruns the search, and
    // QTRY waits for the new list to arrive.
    QCOMPARE(Session::listed(window), QStringList{});
    window->regionalBox()->click();
    QTRY_COMPARE(Session::listed(window), QStringList{"守株待兔"});

    Session::search(window, QStringLiteral("画蛇"));
    // Chinese characters typed in sound mode are rejected with a status message instead of a list.
    QVERIFY(window->statusLine()->text().startsWith(QStringLiteral("不是拼音")));
}

void StudySearchTests::refusedMoveWarnsOnceAndStays() {
    Session s;
    s.start();
    StudySearchWindow* window = s.open("StudySoundSearch");
    Session::search(window, QStringLiteral("zhang"));
    QCOMPARE(Session::listed(window), (QStringList{"张冠李戴", "掌上明珠"}));
    Session::clickRow(window->resultList(), 0);
    QCOMPARE(s.firstLine(), QStringLiteral("张冠李戴"));

    // Editing the note makes the shown entry unsaved, so moving to another row must be refused.
    s.form->Memo1()->setPlainText(QStringLiteral("没保存的笔记"));
    Session::clickRow(window->resultList(), 1);
    // The refusal shows exactly one box naming the idiom still shown, and the entry, the note text
    // and the selected row all stay as they were.
    QCOMPARE(s.boxes.boxes().size(), 1);
    QCOMPARE(s.boxes.boxes()[0].text, QStringLiteral("张冠李戴 的个人见解已改动，请先保存"));
    QCOMPARE(s.firstLine(), QStringLiteral("张冠李戴"));
    QCOMPARE(s.form->Memo1()->toPlainText(), QStringLiteral("没保存的笔记"));
    QCOMPARE(window->resultList()->currentRow(), 0);
}

void StudySearchTests::keyboardOnly() {
    Session s;
    s.start();
    // The shortcut alone opens the window in meaning mode with keyboard focus already in the query
    // box.
    QTest::keySequence(s.form.get(), QKeySequence(QStringLiteral("Ctrl+F")));
    StudySearchWindow* window = s.form->studySearchWindow();
    QVERIFY(window && window->isVisible());
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), window->queryBox());
    // Tab goes from the query to the modes, the switch (in the sound mode) and the results.
    window->soundButton()->setChecked(true);
    window->queryBox()->setFocus();
    QList<QWidget*> visited{QApplication::focusWidget()};
    // Four Tabs cover mode, switch and results, and the fourth wraps back to the query box.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    // The two modes are one stop; the arrow keys choose between them.
    QCOMPARE(visited,
             (QList<QWidget*>{window->queryBox(), window->meaningButton(), window->regionalBox(),
                              window->resultList(), window->queryBox()}));
    window->meaningButton()->setChecked(true);
    QTest::keyClick(window->queryBox(), Qt::Key_Tab);
    // Right arrow on the meaning button checks the sound button and moves focus to it, so both
    // modes stay one Tab stop.
    QTest::keyClick(window->meaningButton(), Qt::Key_Right);
    QVERIFY(window->soundButton()->isChecked() && window->soundButton()->hasFocus());
    for (QWidget* control : visited + QList<QWidget*>{window->soundButton()})
        QVERIFY(!control->accessibleName().isEmpty());
    window->meaningButton()->setChecked(true);
    window->queryBox()->setFocus();

    quillbox::test::typeText(window->queryBox(), QStringLiteral("见识"));
    // Return searches at once, which is why the list is checked below without QTRY.
    QTest::keyClick(window->queryBox(), Qt::Key_Return); // at once, no pause
    QCOMPARE(Session::listed(window), QStringList{"井底之蛙"});
    // Down from the query box hands focus to the result list, and Enter there shows the entry just
    // as Return does.
    QTest::keyClick(window->queryBox(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), window->resultList());
    QTest::keyClick(window->resultList(), Qt::Key_Enter);
    QCOMPARE(s.firstLine(), QStringLiteral("井底之蛙"));
    QTest::keyClick(window->resultList(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void StudySearchTests::placeSurvivesARestart() {
    Session s;
    s.start();
    StudySearchWindow* window = s.open("StudyMeaningSearch");
    window->setGeometry(123, 145, 500, 380);
    const QRect placed = window->geometry();
    window->close();
    // Reading the settings file after close shows the geometry was written on closing, not only at
    // shutdown.
    const SettingsFile settings(s.form->settingsFilePath());
    QVERIFY(
        !settings.ReadString(settings::studySearchSection(), settings::studySearchGeometryKey(), {})
             .isEmpty());
    // Destroying the main window and starting the session again simulates a restart; the reopened
    // window must come back at the same rectangle.
    s.form.reset();

    s.start();
    window = s.open("StudyMeaningSearch");
    QCOMPARE(window->geometry(), placed);
}

QTEST_MAIN(StudySearchTests)
#include "StudySearchTests.moc"
