/*
 * Tests the keyword and initials idiom searches of IdiomSearch against a copy of the fixture
 * database. They drive the searches through real Qt combo boxes, buttons and list widgets held by
 * SearchWindow. Each test builds a fresh SearchWindow, types into a box through the typing helper,
 * and runs a search either directly or through key, wheel and mouse events. It then checks the
 * result list, its selection, the status text, the box history and the record kept at each display
 * call. ModalCatcher collects the message boxes a search raises, so warnings can be asserted on
 * without blocking the test. The last two tests check which hit is selected first when an idiom
 * was named whole.
 */
#include "core/Blanks.h"
#include "core/Errors.h"
#include "lookup/IdiomSearch.h"
#include "store/IdiomStore.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>

using namespace quillbox;
using quillbox::test::ModalCatcher;

namespace {

// The warning text expected when a search finds no idiom. noHitKeepsEverythingButTheList compares
// it with the caught message box.
const QString kNoHit = QStringLiteral("抱歉，没有找到符合的成语，请重新查询");

// Sets a combo box up like the main window's search boxes: editable, with no completer, and with
// NoInsert so that Enter never adds the typed text as an item by itself. The box belongs to parent
// through Qt's parent-child ownership.
QComboBox* searchBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Returns the box's item texts in row order, so a search history can be compared with an expected
// QStringList.
QStringList items(const QComboBox& box) {
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result.append(box.itemText(i));
    return result;
}

// Returns the list widget's row texts in row order. It dereferences every item, so each row must
// hold an item.
QStringList items(const QListWidget& list) {
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result.append(list.item(i)->text());
    return result;
}

// The search part of the main window (its edit1, Button1, edit2, Button2, ListBox1 and
// ListBox2) on a fresh copy of the fixture database, wired as the window wires it. The
// display of the selected result is recorded, not performed (the entry view has its own
// tests): what matters here is when it runs and what is selected then.
struct SearchWindow {
    // Declared first because databasePath and store are initialised from its path, and members
    // initialise in declaration order.
    QTemporaryDir dir;
    // Copies the fixture database into the temporary directory. failingStoreKeepsOldResults
    // deletes this file, and idiomTypedWholeIsShown rebuilds it at the same path.
    QString databasePath = test::buildFixtureDatabase(dir.path());
    // A dialog, so Enter that a box leaves alone presses the default button, the keyword
    // button first while both are, as the main window does.
    QDialog form;
    // The widgets are created with form as parent and held by reference, so form deletes them.
    // search is declared after them and is therefore destroyed before form.
    QComboBox& keywordBox = *searchBox(&form);
    // The starting caption. The tests expect 浏览全部 while the keyword box is empty and 查询 once any
    // text is typed.
    QPushButton& keywordButton = *new QPushButton(QStringLiteral("浏览全部"), &form);
    QComboBox& initialsBox = *searchBox(&form);
    QPushButton& initialsButton = *new QPushButton(QStringLiteral("查询"), &form);
    // resultList receives the hits. scratchList is hidden in the constructor and no test inspects
    // it.
    QListWidget& resultList = *new QListWidget(&form);
    QListWidget& scratchList = *new QListWidget(&form);
    // The last text handed to the status callback. It stays empty until a search reports.
    QString status;
    QStringList displayed;       // the selected item's text at each display
    QStringList statusAtDisplay; // the status text at each display
    // When set, display throws DatabaseError after recording. This lets
    // failingDisplayEndsTheSearch see how far the search got before the display failed.
    bool displayThrows = false;
    // The store opens its own connection to the copied database in dir.
    IdiomStore store{test::fixtureConnection(dir.path())};
    // Declared last of the data members, so the widgets, the store and the members its callbacks
    // touch already exist when it is built. Display requests go to display(), and status text goes
    // to status.
    IdiomSearch search{
        {keywordBox, keywordButton, initialsBox, initialsButton, resultList, scratchList},
        store,
        &form,
        [this] { display(); },
        [this](const QString& text) { status = text; }};

    // Wires the boxes and buttons the way the main window does. Edit-text changes update the
    // keyword caption, activating a history entry searches, and each button runs its own search.
    // Both buttons are made default, and the dialog then lets the keyword button take Enter first.
    SearchWindow() {
        scratchList.hide();
        keywordButton.setDefault(true);
        initialsButton.setDefault(true);
        QObject::connect(&keywordBox, &QComboBox::editTextChanged,
                         [this] { search.applyCaptionRule(); });
        QObject::connect(&keywordBox, &QComboBox::activated, [this] { search.keywordSelected(); });
        QObject::connect(&initialsBox, &QComboBox::activated, [this] { search.initialsSearch(); });
        // Gets the same search callbacks as activated. The open-list tests expect exactly one
        // search for each arrow step.
        selectOnEveryStep(keywordBox, [this] { search.keywordSelected(); });
        selectOnEveryStep(initialsBox, [this] { search.initialsSearch(); });
        QObject::connect(&keywordButton, &QPushButton::clicked, [this] { search.keywordSearch(); });
        QObject::connect(&initialsButton, &QPushButton::clicked,
                         [this] { search.initialsSearch(); });
    }

    // Records the selected item's text, or ? when zero or several items are selected, together
    // with the status at that moment. Both are appended before the optional throw, so a failing
    // display still leaves its record.
    void display() {
        const QList<QListWidgetItem*> selected = resultList.selectedItems();
        displayed.append(selected.size() == 1 ? selected.first()->text() : QStringLiteral("?"));
        statusAtDisplay.append(status);
        if (displayThrows)
            throw DatabaseError(QStringLiteral("display failed"));
    }

    // Clears the edit text first, so the new text replaces the old rather than being appended.
    // Typing goes through the line edit, so editTextChanged and the caption rule run as they would
    // for real keys.
    void type(QComboBox& box, const QString& text) {
        box.clearEditText();
        test::typeText(box.lineEdit(), text);
    }

    // The box of the initials search or of the keyword search.
    QComboBox& box(bool initials) { return initials ? initialsBox : keywordBox; }
    // Runs that search, as its button does.
    void run(bool initials) { initials ? search.initialsSearch() : search.keywordSearch(); }
};

// One row for the keyword search, one for the initials search.
void bothSearches() {
    // Feeds the _data functions whose tests behave alike for both searches; each test reads the
    // column initials.
    QTest::addColumn<bool>("initials");
    QTest::newRow("keyword") << false;
    QTest::newRow("initials") << true;
}

} // namespace

class SearchTests : public QObject {
    Q_OBJECT
private slots:
    void searchWithHits_data();
    void searchWithHits();
    void emptyKeywordListsEveryIdiom_data();
    void emptyKeywordListsEveryIdiom();
    void noHitKeepsEverythingButTheList_data();
    void noHitKeepsEverythingButTheList();
    void blankInitialsAskForInput_data();
    void blankInitialsAskForInput();
    void initialsIgnoreCaseAndMatchInside();
    void failingStoreKeepsOldResults_data();
    void failingStoreKeepsOldResults();
    void failingDisplayEndsTheSearch();
    void captionFollowsTheKeywordBox();
    void selectionFromTheKeywordList();
    void stepsThroughTheOpenListAreSelections();
    void walkingTheWholeOpenList_data();
    void walkingTheWholeOpenList();
    void wheelSelectsOnlyInTheFocusedBox();
    void enterStartsTheSearchOfTheFocusedBox();
    void typedTextEqualToAnEntryIsNoSelection();
    void setsUpPlainComboBoxes();
    void rowShownFirst_data();
    void rowShownFirst();
    void idiomTypedWholeIsShown_data();
    void idiomTypedWholeIsShown();
};

// The keyword rows cover trimming, _ as a single-character wildcard (大_晚 matches 大器晚成), % as a
// wildcard for any run, and a literal apostrophe. 大器晚成 appears twice, so duplicate rows stay in
// the list rather than being merged.
void SearchTests::searchWithHits_data() {
    QTest::addColumn<bool>("initials");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("keyword") << false << "长" << QStringList{"长年累月", "长治久安"};
    QTest::newRow("keyword with blanks around")
        << false << " 长 " << QStringList{"长年累月", "长治久安"};
    QTest::newRow("keyword: underscore is a wildcard")
        << false << "大_晚" << QStringList{"大器晚成", "大器晚成"};
    QTest::newRow("keyword: percent is a wildcard") << false << "画%足" << QStringList{"画蛇添足"};
    QTest::newRow("keyword: apostrophe is literal") << false << "试'" << QStringList{"测试'%_"};
    QTest::newRow("initials") << true << "CNLY" << QStringList{"长年累月"};
    QTest::newRow("initials: wildcard") << true << "C_LY" << QStringList{"长年累月"};
}

// The keyword history starts as 旧 then 长, with no current item, so each keyword row can show where
// its searched text lands.
void SearchTests::searchWithHits() {
    QFETCH(bool, initials);
    QFETCH(QString, typed);
    QFETCH(QStringList, hits);
    SearchWindow w;
    w.keywordBox.addItems({QStringLiteral("旧"), QStringLiteral("长")});
    w.keywordBox.setCurrentIndex(-1);
    QComboBox& box = w.box(initials);
    w.type(box, typed);
    // Counts clicks, so the test can show the display came from the search itself and not from a
    // click on the list.
    QSignalSpy clicks(&w.resultList, &QListWidget::itemClicked);

    // Created just before the search, so only boxes raised by this search are counted. An empty
    // result means no warning appeared.
    ModalCatcher catcher;
    w.run(initials);
    QVERIFY(catcher.boxes().isEmpty());
    QCOMPARE(items(w.resultList), hits);
    // Exactly the first row is selected, and nothing else.
    QCOMPARE(w.resultList.selectedItems(), QList<QListWidgetItem*>{w.resultList.item(0)});
    // Not made current: the keys, and so the focus assistive software reports, stay in
    // the search box.
    QCOMPARE(w.resultList.currentRow(), -1);
    // One display, of the first hit, raised by the search itself and not by a click;
    // the status follows it.
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(w.displayed, QStringList{hits.first()});
    QCOMPARE(w.statusAtDisplay, QStringList{QString()});
    // countText produces the status line; the next check pins its exact wording for the count.
    QCOMPARE(w.status, IdiomSearch::countText(hits.size()));
    QCOMPARE(w.status, QStringLiteral("查询结果：%1 条成语符合").arg(hits.size()));
    // The searched text heads the history, trimmed, and is the box's text.
    const QString trimmed = trimBlanks(typed);
    // typed may carry blanks, such as " 长 ", but the history and the box hold the trimmed 长.
    QCOMPARE(box.itemText(0), trimmed);
    QCOMPARE(box.currentText(), trimmed);
    // A text already in the history moves to the top instead of being added twice, so 长, with or
    // without blanks, gives 长 then 旧. Any other text is inserted ahead of 旧 and 长. The initials
    // box starts empty, so only its first item is checked.
    if (!initials)
        QCOMPARE(items(w.keywordBox), trimmed == QStringLiteral("长")
                                          ? (QStringList{"长", "旧"})
                                          : (QStringList{trimmed, "旧", "长"}));
}

// The caption follows the untrimmed text: blanks alone already show 查询, yet the search treats them
// as an empty keyword.
void SearchTests::emptyKeywordListsEveryIdiom_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << ""
                           << "浏览全部";
    QTest::newRow("blanks only") << "   "
                                 << "查询";
}

// An empty or blank keyword lists every idiom. The expected list is the store's own keyword lookup
// with an empty string, and the fixture holds 28 rows.
void SearchTests::emptyKeywordListsEveryIdiom() {
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    SearchWindow w;
    w.keywordBox.addItems({QStringLiteral("乙"), QStringLiteral("甲")});
    w.keywordBox.setCurrentIndex(-1);
    w.type(w.keywordBox, typed);
    QCOMPARE(w.keywordButton.text(), caption);
    w.search.keywordSearch();
    const QStringList all = w.store.FindByKeyword(QString());
    QCOMPARE(all.size(), 28);
    QCOMPARE(items(w.resultList), all);
    QCOMPARE(w.resultList.count(), 28);
    QCOMPARE(w.displayed, QStringList{all.first()});
    QCOMPARE(w.status, QStringLiteral("查询结果：28 条成语符合"));
    // Nothing is added to the history, and the box is left empty.
    QCOMPARE(items(w.keywordBox), (QStringList{"乙", "甲"}));
    QCOMPARE(w.keywordBox.currentText(), QString());
    // Once the search leaves the box empty, the caption goes back to 浏览全部.
    QCOMPARE(w.keywordButton.text(), QStringLiteral("浏览全部"));
}

void SearchTests::noHitKeepsEverythingButTheList_data() {
    bothSearches();
}

// A first keyword search for 长 fills the list and records one display. The test can then show that
// a search without hits empties the list but keeps the history and the typed text.
void SearchTests::noHitKeepsEverythingButTheList() {
    QFETCH(bool, initials);
    SearchWindow w;
    w.type(w.keywordBox, QStringLiteral("长"));
    w.search.keywordSearch();
    QComboBox& box = w.box(initials);
    const QStringList history = items(box);
    w.type(box, initials ? QStringLiteral("QQQ") : QStringLiteral("不存在"));

    ModalCatcher catcher;
    w.run(initials);
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, kNoHit, "确认", QMessageBox::Warning);
    // The list is emptied and the status reports 0, yet displayed stays at 1: a search without
    // hits runs no display.
    QCOMPARE(w.resultList.count(), 0);
    QCOMPARE(w.status, QStringLiteral("查询结果：0 条成语符合"));
    QCOMPARE(w.displayed.size(), 1);
    QCOMPARE(items(box), history);
    QCOMPARE(box.currentText(), initials ? QStringLiteral("QQQ") : QStringLiteral("不存在"));
}

void SearchTests::blankInitialsAskForInput_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  ";
}

// Empty or blank initials raise the 请输入首字母 warning. The earlier results, the status and the
// initials history are left unchanged, and the blanks stay in the box untrimmed.
void SearchTests::blankInitialsAskForInput() {
    QFETCH(QString, typed);
    SearchWindow w;
    w.type(w.keywordBox, QStringLiteral("长"));
    w.search.keywordSearch();
    w.initialsBox.addItem(QStringLiteral("ABBS"));
    w.type(w.initialsBox, typed);

    ModalCatcher catcher;
    w.search.initialsSearch();
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, "请输入首字母", "确认", QMessageBox::Warning);
    QCOMPARE(items(w.resultList), (QStringList{"长年累月", "长治久安"}));
    QCOMPARE(w.status, QStringLiteral("查询结果：2 条成语符合"));
    QCOMPARE(w.displayed.size(), 1);
    QCOMPARE(items(w.initialsBox), QStringList{"ABBS"});
    QCOMPARE(w.initialsBox.currentText(), typed);
}

// Initials match regardless of case, yet the history keeps ABBS and abbs as separate entries,
// newest first.
void SearchTests::initialsIgnoreCaseAndMatchInside() {
    SearchWindow w;
    w.type(w.initialsBox, QStringLiteral("abbs"));
    w.search.initialsSearch();
    const QStringList lower = items(w.resultList);
    QCOMPARE(lower, QStringList{"哀兵必胜"});
    w.type(w.initialsBox, QStringLiteral("ABBS"));
    w.search.initialsSearch();
    QCOMPARE(items(w.resultList), lower);
    // Both spellings stay in the history, as two entries.
    QCOMPARE(items(w.initialsBox), (QStringList{"ABBS", "abbs"}));

    // Inside the initials, and stored in lower case (abjb).
    w.type(w.initialsBox, QStringLiteral("BJ"));
    w.search.initialsSearch();
    QCOMPARE(items(w.resultList), QStringList{"按部就班"});
    // Lower-case input that matches inside an idiom's initials.
    w.type(w.initialsBox, QStringLiteral("mj"));
    w.search.initialsSearch();
    QCOMPARE(items(w.resultList), QStringList{"草木皆兵"});
}

void SearchTests::failingStoreKeepsOldResults_data() {
    bothSearches();
}

// The two successful searches leave a list selected on its first row and two displays recorded.
// The database file is then removed, so the next search throws DatabaseError.
void SearchTests::failingStoreKeepsOldResults() {
    QFETCH(bool, initials);
    SearchWindow w;
    w.type(w.keywordBox, QStringLiteral("长"));
    w.search.keywordSearch();
    w.type(w.initialsBox, QStringLiteral("ABBS"));
    w.search.initialsSearch();
    const QStringList list = items(w.resultList);
    const QString status = w.status;
    const QStringList keywords = items(w.keywordBox);
    const QStringList initialsHistory = items(w.initialsBox);
    // QFile::remove returns false on failure, so this guarantees the file is gone before the
    // failing search.
    QVERIFY(QFile::remove(w.databasePath));

    w.type(w.box(initials), QStringLiteral("CS"));
    ModalCatcher catcher;
    // The exception reaches the caller with no message box shown. The list, the selection, the
    // status and both histories match the snapshot, and no third display runs.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, w.run(initials));
    QVERIFY(catcher.boxes().isEmpty());
    QCOMPARE(items(w.resultList), list);
    QCOMPARE(w.resultList.selectedItems(), QList<QListWidgetItem*>{w.resultList.item(0)});
    QCOMPARE(w.status, status);
    QCOMPARE(items(w.keywordBox), keywords);
    QCOMPARE(items(w.initialsBox), initialsHistory);
    QCOMPARE(w.displayed.size(), 2);
}

void SearchTests::failingDisplayEndsTheSearch() {
    SearchWindow w;
    w.type(w.keywordBox, QStringLiteral("长"));
    w.displayThrows = true;
    // display throws after the list is filled and its first row selected. The exception leaves
    // keywordSearch before the status and history are updated.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, w.search.keywordSearch());
    // The list is filled and its first item selected; status and history are not reached.
    QCOMPARE(items(w.resultList), (QStringList{"长年累月", "长治久安"}));
    QCOMPARE(w.status, QString());
    // The keyword box started with no items, so a count of 0 shows the text never reached the
    // history.
    QCOMPARE(w.keywordBox.count(), 0);
}

// The caption follows the raw edit text: any character, even a lone space, gives 查询, and empty
// text gives 浏览全部.
void SearchTests::captionFollowsTheKeywordBox() {
    SearchWindow w;
    QCOMPARE(w.keywordButton.text(), QStringLiteral("浏览全部"));
    QTest::keyClick(w.keywordBox.lineEdit(), 'a');
    QCOMPARE(w.keywordButton.text(), QStringLiteral("查询"));
    QTest::keyClick(w.keywordBox.lineEdit(), Qt::Key_Backspace);
    QCOMPARE(w.keywordButton.text(), QStringLiteral("浏览全部"));
    QTest::keyClick(w.keywordBox.lineEdit(), ' ');
    QCOMPARE(w.keywordButton.text(), QStringLiteral("查询"));
    // Typing alone searches nothing.
    QCOMPARE(w.resultList.count(), 0);
    QVERIFY(w.displayed.isEmpty());
    // The initials button keeps its caption.
    w.type(w.initialsBox, QStringLiteral("AB"));
    w.search.initialsSearch();
    QCOMPARE(w.initialsButton.text(), QStringLiteral("查询"));
}

// Three searches leave the history as 爱, 安, 长, with 爱 current at row 0.
void SearchTests::selectionFromTheKeywordList() {
    SearchWindow w;
    for (const QString& keyword :
         {QStringLiteral("长"), QStringLiteral("安"), QStringLiteral("爱")}) {
        w.type(w.keywordBox, keyword);
        w.search.keywordSearch();
    }
    QCOMPARE(items(w.keywordBox), (QStringList{"爱", "安", "长"}));
    QCOMPARE(w.keywordBox.currentIndex(), 0);
    w.displayed.clear();

    // One arrow press is one selection, and one search at once.
    QTest::keyClick(&w.keywordBox, Qt::Key_Down);
    QCOMPARE(w.displayed.size(), 1);
    QCOMPARE(items(w.resultList), (QStringList{"安居乐业", "长治久安"}));
    // The selected entry moves to the top right after its search. With 安 now at row 0, the next
    // Down reaches row 1, which is 爱.
    QCOMPARE(items(w.keywordBox), (QStringList{"安", "爱", "长"}));
    QCOMPARE(w.keywordBox.currentText(), QStringLiteral("安"));
    QCOMPARE(w.keywordButton.text(), QStringLiteral("查询"));

    // The second Down selects row 1 of 安, 爱, 长, which is 爱. That entry then moves to the top and
    // the result list shows its hits.
    QTest::keyClick(&w.keywordBox, Qt::Key_Down);
    QCOMPARE(w.displayed.size(), 2);
    QCOMPARE(w.keywordBox.currentText(), QStringLiteral("爱"));
    QCOMPARE(items(w.resultList), QStringList{"爱不释手"});
}

// Unlike the closed box, the open popup keeps its rows in place while stepping. The selected entry
// only moves to the top once the popup closes.
void SearchTests::stepsThroughTheOpenListAreSelections() {
    SearchWindow w;
    // The form must be shown and exposed for the popup to open as a real window that can take key
    // events.
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    for (const QString& keyword :
         {QStringLiteral("长"), QStringLiteral("安"), QStringLiteral("爱")}) {
        w.type(w.keywordBox, keyword);
        w.search.keywordSearch();
    }
    w.displayed.clear();
    w.keywordBox.showPopup();
    QAbstractItemView* list = w.keywordBox.view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));

    // One press in the open list: one selection and one search, as with the list closed;
    // the rows stay where they are while the list is open.
    QTest::keyClick(list, Qt::Key_Down);
    // QTRY_COMPARE keeps running the event loop until the display is recorded or a timeout is
    // reached.
    QTRY_COMPARE(w.displayed.size(), 1);
    QCOMPARE(w.keywordBox.currentText(), QStringLiteral("安"));
    QCOMPARE(items(w.resultList), (QStringList{"安居乐业", "长治久安"}));
    QCOMPARE(items(w.keywordBox), (QStringList{"爱", "安", "长"}));
    QCOMPARE(list->currentIndex().row(), 1);

    // Pointing at an entry selects nothing.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
    QTest::qWait(20);
    QCOMPARE(w.displayed.size(), 1);
    w.keywordBox.hidePopup();
    // After the popup closes, the last selected entry 安 moves to the top.
    QTRY_COMPARE(items(w.keywordBox), (QStringList{"安", "爱", "长"}));
    QCOMPARE(w.keywordBox.currentText(), QStringLiteral("安"));
}

// Each list holds ten texts, and every one must find at least one idiom in the fixture. A search
// without hits records no display, so the walk's counts would fall short.
void SearchTests::walkingTheWholeOpenList_data() {
    QTest::addColumn<bool>("initials");
    QTest::addColumn<QStringList>("searched"); // oldest first: the list shows them reversed
    QTest::addColumn<QString>("closing");      // how the list is closed after the walk
    const QStringList keywords{"一", "五", "十", "大", "长", "安", "爱", "草", "才", "百"};
    const QStringList initials{"A", "B", "C", "D", "H", "J", "L", "M", "T", "W"};
    QTest::newRow("keywords, Escape") << false << keywords << "escape";
    QTest::newRow("keywords, Enter") << false << keywords << "enter";
    QTest::newRow("initials, Escape") << true << initials << "escape";
    QTest::newRow("initials, click on the last row") << true << initials << "click";
}

void SearchTests::walkingTheWholeOpenList() {
    QFETCH(bool, initials);
    QFETCH(QStringList, searched);
    QFETCH(QString, closing);
    SearchWindow w;
    QComboBox& box = w.box(initials);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    for (const QString& text : searched) {
        w.type(box, text);
        w.run(initials);
    }
    // The history shows newest first, so shown is searched reversed. After ten keyword searches
    // ending with 百, shown[0] is 百 and shown[9] is 一.
    QStringList shown = searched;
    std::reverse(shown.begin(), shown.end());
    QCOMPARE(items(box), shown);
    w.displayed.clear();

    box.setFocus();
    // Alt+Down opens the popup with the current row 0 highlighted.
    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box.view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));

    // Every step down is one search of the next row; no row moves, so the walk reaches
    // the tenth entry.
    for (int row = 1; row < shown.size(); ++row) {
        QTest::keyClick(list, Qt::Key_Down);
        // displayed was cleared before the walk, so after the step to row r exactly r displays are
        // recorded.
        QTRY_COMPARE(w.displayed.size(), row);
        QCOMPARE(box.currentText(), shown[row]);
        QCOMPARE(list->currentIndex().row(), row);
        QCOMPARE(items(box), shown);
    }

    // Closed, the history shows each searched entry moved to the top in turn.
    if (closing == u"escape")
        QTest::keyClick(list, Qt::Key_Escape);
    else if (closing == u"enter")
        QTest::keyClick(list, Qt::Key_Return);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(shown.size() - 1, 0)).center());
    QTRY_VERIFY(!list->isVisible());
    // Write searched as a0..a9, so shown is a9..a0. Moving a8, then a7, and so on down to a0 to
    // the top leaves a0, a1, …, a9, which is searched itself, with a0 current.
    QTRY_COMPARE(items(box), searched);
    QCOMPARE(box.currentText(), searched.first());
    QCOMPARE(box.currentIndex(), 0);
}

// A wheel turn over an unfocused box must neither change its text nor search. Once the box has
// focus, the same turn selects an entry and searches once.
void SearchTests::wheelSelectsOnlyInTheFocusedBox() {
    SearchWindow w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.type(w.initialsBox, QStringLiteral("AB"));
    w.search.initialsSearch();
    w.type(w.initialsBox, QStringLiteral("CM"));
    w.search.initialsSearch();
    // Clearing the edit text lets the check below show that the unfocused wheel turn left it
    // unchanged.
    w.initialsBox.clearEditText();
    w.displayed.clear();
    w.keywordButton.setFocus();

    const auto wheel = [&](QComboBox& box) {
        // One downward wheel notch (angle delta -120) at a point inside the box, sent straight to
        // the box.
        QWheelEvent event(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &event);
    };
    wheel(w.initialsBox);
    QVERIFY(!w.initialsBox.hasFocus());
    QVERIFY(w.displayed.isEmpty());
    QCOMPARE(w.initialsBox.currentText(), QString());

    w.initialsBox.setFocus();
    wheel(w.initialsBox);
    QCOMPARE(w.displayed.size(), 1);
}

// keywordBoxEntered and initialsBoxEntered each make their own button the only default one. Enter
// in either box then presses that box's button through the dialog.
void SearchTests::enterStartsTheSearchOfTheFocusedBox() {
    SearchWindow w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.type(w.keywordBox, QStringLiteral("长"));
    w.type(w.initialsBox, QStringLiteral("ABBS"));

    w.search.keywordBoxEntered();
    QVERIFY(w.keywordButton.isDefault());
    QVERIFY(!w.initialsButton.isDefault());
    w.search.initialsBoxEntered();
    QVERIFY(w.initialsButton.isDefault());
    QVERIFY(!w.keywordButton.isDefault());

    // Enter in the initials box after working in the keyword box: the initials search,
    // once. (Keys go to the combo box, the focus widget, which hands them to its line edit.)
    QTest::keyClick(&w.initialsBox, Qt::Key_Return);
    QCOMPARE(w.displayed, QStringList{"哀兵必胜"});
    // The keyword history is still empty, so Enter did not also run the keyword search.
    QCOMPARE(items(w.keywordBox), QStringList{});

    w.search.keywordBoxEntered();
    QTest::keyClick(&w.keywordBox, Qt::Key_Return);
    // The second display is the keyword search's first hit, added after the initials hit.
    QCOMPARE(w.displayed, (QStringList{"哀兵必胜", "长年累月"}));
    QCOMPARE(items(w.resultList), (QStringList{"长年累月", "长治久安"}));
    QCOMPARE(items(w.keywordBox), QStringList{"长"});
}

// Typing text equal to an older entry must not count as picking that entry. Only Enter searches,
// once, and only then does 长 move to the top.
void SearchTests::typedTextEqualToAnEntryIsNoSelection() {
    SearchWindow w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    for (const QString& keyword : {QStringLiteral("长"), QStringLiteral("安")}) {
        w.type(w.keywordBox, keyword);
        w.search.keywordSearch();
    }
    QCOMPARE(items(w.keywordBox), (QStringList{"安", "长"}));
    w.displayed.clear();

    // The typed text is an older entry: finishing the edit (the focus leaving) selects
    // nothing and searches nothing.
    w.type(w.keywordBox, QStringLiteral("长"));
    // Emitting editingFinished directly has the same effect here as the focus leaving the line
    // edit.
    emit w.keywordBox.lineEdit()->editingFinished();
    QVERIFY(w.displayed.isEmpty());
    // The current index stays on 安 at row 0 and does not jump to 长's row.
    QCOMPARE(w.keywordBox.currentIndex(), 0);

    // Enter searches exactly once.
    w.search.keywordBoxEntered();
    QTest::keyClick(&w.keywordBox, Qt::Key_Return);
    QCOMPARE(w.displayed, QStringList{"长年累月"});
    QCOMPARE(items(w.keywordBox), (QStringList{"长", "安"}));
}

// The IdiomSearch constructor sets up plain combo boxes itself: editable, no completer, NoInsert,
// and the keyword caption. Typing five characters shows each box keeps only four.
void SearchTests::setsUpPlainComboBoxes() {
    // Boxes not yet made editable, as a window's member initialisation may hand them over.
    QWidget form;
    QComboBox keywordBox(&form), initialsBox(&form);
    QPushButton keywordButton(&form), initialsButton(&form);
    QListWidget resultList(&form), scratchList(&form);
    // A default-constructed store; no search runs in this test.
    IdiomStore store;
    const IdiomSearch search(
        {keywordBox, keywordButton, initialsBox, initialsButton, resultList, scratchList}, store,
        &form, [] {}, [](const QString&) {});
    for (QComboBox* box : {&keywordBox, &initialsBox}) {
        QVERIFY(box->isEditable());
        QCOMPARE(box->completer(), nullptr);
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
    }
    QCOMPARE(keywordButton.text(), QStringLiteral("浏览全部"));
    test::typeText(keywordBox.lineEdit(), QStringLiteral("一二三四五"));
    test::typeText(initialsBox.lineEdit(), QStringLiteral("abcde"));
    QCOMPARE(keywordBox.currentText(), QStringLiteral("一二三四"));
    QCOMPARE(initialsBox.currentText(), QStringLiteral("abcd"));

    // Setting the edit text to an existing entry and finishing the edit emits no activated signal.
    // An arrow key on the closed box emits it once.
    initialsBox.addItems({QStringLiteral("AB"), QStringLiteral("CD")});
    initialsBox.setCurrentIndex(0);
    QSignalSpy activated(&initialsBox, &QComboBox::activated);
    initialsBox.setEditText(QStringLiteral("CD"));
    emit initialsBox.lineEdit()->editingFinished();
    QCOMPARE(activated.count(), 0);
    QTest::keyClick(&initialsBox, Qt::Key_Down);
    QCOMPARE(activated.count(), 1);
}

// Expected rule: trim hits and names, and keep the distinct names found among the hits. If exactly
// one remains, return the first row holding it; otherwise return 0. For example, {量力而行, 量体裁衣}
// leaves only 量体裁衣, which is row 2.
void SearchTests::rowShownFirst_data() {
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QStringList>("whole");
    QTest::addColumn<int>("row");
    const QStringList hits{"看菜吃饭，量体裁衣", "蓝天彩云", "量体裁衣"};
    QTest::newRow("named whole, not first") << hits << QStringList{"量体裁衣"} << 2;
    QTest::newRow("named whole, first") << hits << QStringList{"看菜吃饭，量体裁衣"} << 0;
    QTest::newRow("nothing named whole") << hits << QStringList{"体裁"} << 0;
    QTest::newRow("nothing given") << hits << QStringList{} << 0;
    QTest::newRow("empty keyword") << hits << QStringList{""} << 0;
    QTest::newRow("two idioms named whole") << hits << QStringList{"蓝天彩云", "量体裁衣"} << 0;
    QTest::newRow("one named whole is no hit") << hits << QStringList{"量力而行", "量体裁衣"} << 2;
    QTest::newRow("one idiom in two rows: its first row")
        << QStringList{"大器晚成是也", "大器晚成", "大器晚成"}
        << QStringList{"大器晚成", "大器晚成"} << 1;
    QTest::newRow("blanks at the ends do not count")
        << QStringList{"看菜吃饭，量体裁衣", " 量体裁衣  "} << QStringList{"量体裁衣 "} << 1;
    QTest::newRow("no hits") << QStringList{} << QStringList{"量体裁衣"} << 0;
}

void SearchTests::rowShownFirst() {
    QFETCH(QStringList, hits);
    QFETCH(QStringList, whole);
    QFETCH(int, row);
    // Calls the free function directly, with no window or database.
    QCOMPARE(quillbox::rowShownFirst(hits, whole), row);
}

// Rebuilds the database with the rows below. A keyword, or initials in either case, that name one
// idiom whole select that idiom even though the combined idiom is listed first. When two idioms
// share LTCY, the first hit is selected.
void SearchTests::idiomTypedWholeIsShown_data() {
    QTest::addColumn<bool>("initials");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("twoOfTheInitials");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QString>("shown");
    const QString both = QStringLiteral("看菜吃饭，量体裁衣");
    const QString whole = QStringLiteral("量体裁衣");
    QTest::newRow("keyword is an idiom")
        << false << whole << false << QStringList{both, whole} << whole;
    QTest::newRow("keyword inside idioms")
        << false << "体裁" << false << QStringList{both, whole} << both;
    QTest::newRow("initials of one idiom")
        << true << "LTCY" << false << QStringList{both, whole} << whole;
    QTest::newRow("initials of one idiom, lower case")
        << true << "ltcy" << false << QStringList{both, whole} << whole;
    QTest::newRow("initials inside only")
        << true << "TCY" << false << QStringList{both, whole} << both;
    QTest::newRow("initials of two idioms: the first hit")
        << true << "LTCY" << true << QStringList{both, "蓝天彩云", whole} << both;
}

void SearchTests::idiomTypedWholeIsShown() {
    QFETCH(bool, initials);
    QFETCH(QString, typed);
    QFETCH(bool, twoOfTheInitials);
    QFETCH(QStringList, hits);
    QFETCH(QString, shown);
    SearchWindow w;
    // Builds a stored row with idiom, initials and pinyin set, and every other field empty or
    // unset.
    const auto row = [](const char* idiom, const char* initials, const char* pinyin) {
        return StoredIdiomRow{QString::fromUtf8(idiom),
                              QString::fromUtf8(initials),
                              QString::fromUtf8(pinyin),
                              QString(),
                              QString(),
                              QString(),
                              std::nullopt};
    };
    QList<StoredIdiomRow> rows{
        row("量体裁衣", "LTCY", "liàng tǐ cái yī"),
        row("看菜吃饭，量体裁衣", "KCCFLTCY", "kàn cài chī fàn ， liàng tǐ cái yī")};
    if (twoOfTheInitials)
        rows.append(row("蓝天彩云", "LTCY", "lán tiān cǎi yún"));
    // Writes the rows to the same directory. The returned path must be the one the window's store
    // already uses, so that store searches these rows.
    QCOMPARE(test::buildDatabase(w.dir.path(), rows), w.databasePath);
    QComboBox& box = w.box(initials);
    w.type(box, typed);

    ModalCatcher catcher;
    w.run(initials);
    QVERIFY(catcher.boxes().isEmpty());
    // The list keeps its order and count; only the row shown differs.
    QCOMPARE(items(w.resultList), hits);
    QCOMPARE(w.resultList.selectedItems().size(), 1);
    QCOMPARE(w.resultList.selectedItems().first()->text(), shown);
    QCOMPARE(w.displayed, QStringList{shown});
    QCOMPARE(w.status, IdiomSearch::countText(hits.size()));
    // The typed text has no blanks, so it heads the history exactly as typed, lower-case initials
    // included.
    QCOMPARE(box.itemText(0), typed);
}

// QTEST_MAIN creates the QApplication that the widgets need. The moc include supplies the
// meta-object code for the Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(SearchTests)
#include "SearchTests.moc"
