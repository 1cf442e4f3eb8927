/*
 * Tests EntryView and PersonalNotes together, on widgets wired as in the main window and backed by
 * a fresh fixture database for each test. EntryView fills the read-only QTextEdit from IdiomStore
 * rows deciphered by FieldCipher. It also loads the row's notes, trimmed, into the notes box, and
 * PersonalNotes keeps a baseline copy of them. Choosing an idiom in the list or tree is refused
 * with a confirmation box while the box differs from that baseline; calling ShowEntry directly
 * skips this check. ModalCatcher records every message box. A DatabaseError leaves view, box and
 * baseline unchanged, while a ConversionError leaves a partly built entry.
 */
#include "core/Deployment.h"
#include "core/Errors.h"
#include "core/Product.h"
#include "entry/CipherMessage.h"
#include "entry/EntryDocument.h"
#include "entry/EntryView.h"
#include "entry/PersonalNotes.h"
#include "store/IdiomDatabaseWriter.h"
#include "store/IdiomStore.h"
#include "store/Sqlite.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace quillbox;
using quillbox::test::ModalCatcher;

namespace {

// The refusal message appends this to the idiom currently shown; before any display it appears on
// its own, leading space included.
const QString kChanged = QStringLiteral(" 的个人见解已改动，请先保存");

// The part of the main window the entry view works on (its RichEdit1, Memo1, ListBox1 and
// TreeView1), on a fresh copy of the fixture database, with the handlers wired to the
// widgets' signals as the window wires them.
struct EntryWindow {
    // Members are built in declaration order. The folder exists before the database is built in
    // it, the widgets exist before notes and entry take references to them, and the cipher exists
    // before entry. Destruction runs in reverse, so entry and notes go before the widgets they
    // use.
    QTemporaryDir dir;
    QString databasePath = test::buildFixtureDatabase(dir.path());
    QWidget form;
    QTextEdit entryView{&form};
    QPlainTextEdit notesBox{&form};
    QListWidget resultList{&form};
    QTreeWidget browseTree{&form};
    IdiomStore store{test::fixtureConnection(dir.path())};
    // Decipher errors are reported through a dialog parented to the form; the odd-length test
    // expects exactly one such box per display.
    FieldCipher cipher{deployment::cipherKey(), cipherErrorDialog(&form)};
    PersonalNotes notes{notesBox, entryView, store, &form};
    EntryView entry{entryView, notes, store, cipher};

    EntryWindow() {
        entryView.setReadOnly(true);
        resultList.setSelectionMode(QAbstractItemView::SingleSelection);
        resultList.setUniformItemSizes(true);
        browseTree.setHeaderHidden(true);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* widget :
             {static_cast<QWidget*>(&browseTree), static_cast<QWidget*>(&resultList),
              static_cast<QWidget*>(&entryView), static_cast<QWidget*>(&notesBox)})
            layout->addWidget(widget);
        // The handler reads the list's selection rather than the clicked item, so
        // showSelectedResult sees the same state a user click leaves behind.
        QObject::connect(&resultList, &QListWidget::itemClicked,
                         [this] { entry.showSelectedResult(resultList); });
        // currentItemChanged also fires on arrow keys and when the current item is cleared, so
        // showNode must cope with letter nodes and nullptr.
        QObject::connect(&browseTree, &QTreeWidget::currentItemChanged,
                         [this] { entry.showNode(browseTree.currentItem()); });
        form.resize(400, 800);
        form.show();
        // Only warns when the window is not exposed; the clicks further on need real item
        // rectangles.
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("window not exposed");
    }

    // The idiom that the current document names, used to check which entry a click actually
    // displayed.
    QString shown() const { return shownIdiom(*entryView.document()); }
    QString viewText() const { return entryView.toPlainText(); }
    QStringList lines() const {
        QStringList result;
        // One string per block, so the blank lines between parts show up as empty strings in the
        // expected lists.
        for (QTextBlock b = entryView.document()->begin(); b.isValid(); b = b.next())
            result.append(b.text());
        return result;
    }

    // A click on the item, as the user makes it.
    void click(QListWidgetItem* item) {
        // Scrolling first keeps the item's rectangle inside the viewport, so the click at its
        // centre lands on it.
        resultList.scrollToItem(item);
        QTest::mouseClick(resultList.viewport(), Qt::LeftButton, {},
                          resultList.visualItemRect(item).center());
    }
    void click(QTreeWidgetItem* node) {
        browseTree.scrollToItem(node);
        QTest::mouseClick(browseTree.viewport(), Qt::LeftButton, {},
                          browseTree.visualItemRect(node).center());
    }

    // The list and the tree with the same idioms; the tree under letter nodes.
    void fillListAndTree(const QStringList& idioms) {
        // The list gets the strings unchanged, spaces included, so tests can check that the
        // display trims them.
        resultList.addItems(idioms);
        for (const QString& idiom : idioms) {
            // Every idiom goes under one node "A", created for the first idiom and found for the
            // others. So letterNode() is top-level item 0 and idiomNode(i) is the i-th idiom
            // passed in.
            const QString letter = QStringLiteral("A");
            QList<QTreeWidgetItem*> found = browseTree.findItems(letter, Qt::MatchExactly);
            QTreeWidgetItem* letterNode =
                found.isEmpty() ? new QTreeWidgetItem(&browseTree, QStringList{letter})
                                : found.first();
            new QTreeWidgetItem(letterNode, QStringList{idiom});
        }
        // Expanding the tree gives the children visible rectangles for clicks and makes them
        // reachable with Up and Down.
        browseTree.expandAll();
    }
    QTreeWidgetItem* letterNode() const { return browseTree.topLevelItem(0); }
    QTreeWidgetItem* idiomNode(int i) const { return browseTree.topLevelItem(0)->child(i); }

    // Reads the row straight from the store, bypassing the view, to see what SaveNotes actually
    // wrote.
    std::optional<IdiomRecord> stored(const QString& idiom) { return store.GetEntry(idiom); }
};

// Holds the database's write lock, as another program writing to it would.
class WriteLock {
public:
    // Opens a second connection with the same derived key. BEGIN IMMEDIATE takes the write lock at
    // once, so the view's save fails while reads still succeed.
    explicit WriteLock(const QString& path)
        : db_(sqlite::Database::openExisting(
              path, sqlite::deriveRawKey(deployment::databasePassword()))) {
        db_.exec("BEGIN IMMEDIATE");
    }
    // Rolling back releases the lock and leaves the file exactly as it was.
    ~WriteLock() { db_.exec("ROLLBACK"); }

private:
    sqlite::Database db_;
};

} // namespace

class EntryViewTests : public QObject {
    Q_OBJECT
private slots:
    void showEntryBuildsEntryAndLoadsNotes_data();
    void showEntryBuildsEntryAndLoadsNotes();
    void showEntryShowsTheTopWithNothingSelected();
    void oddLengthFieldShowsTheMessageOnceAndTheRest();
    void nonHexadecimalFieldKeepsViewAndNotesTogether();
    void missingRowOrFailingStoreChangesNothing_data();
    void missingRowOrFailingStoreChangesNothing();

    void changedNotesStopTheDisplay_data();
    void changedNotesStopTheDisplay();
    void treeFollowsMouseAndKeyboard();
    void letterNodeAndNoSelectionDoNothing();
    void notesTypedBeforeAnyDisplay();

    void saveWritesTheBoxExactly();
    void saveTwiceAndSaveEmpty();
    void saveWithoutRowKeepsNotesUnsaved_data();
    void saveWithoutRowKeepsNotesUnsaved();
    void saveFailureWritesNothing_data();
    void saveFailureWritesNothing();
};

void EntryViewTests::showEntryBuildsEntryAndLoadsNotes_data() {
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("notes");
    // Notes are stored with blanks around them in this row, and the box is expected to show them
    // trimmed.
    QTest::newRow("all parts, notes with blanks around")
        << "爱不释手"
        << QStringList{"爱不释手",
                       "首字母：ABSS",
                       "注音：ài bù shì shǒu",
                       "",
                       "典故：释：放下。喜爱得舍不得放手。",
                       "",
                       "出处：南朝梁·萧统《陶渊明集序》：“余爱嗜其文，不能释手。”",
                       "",
                       "例子：这本书写得太精彩了，我读得爱不释手。"}
        << "我最喜欢的成语。\n第二行";
    QTest::newRow("no optional part, null notes")
        << "哀兵必胜" << QStringList{"哀兵必胜", "首字母：ABBS", "注音：āi bīng bì shèng"} << "";
    QTest::newRow("lower-case initials")
        << "按部就班"
        << QStringList{"按部就班",
                       "首字母：ABJB",
                       "注音：àn bù jiù bān",
                       "",
                       "典故：按照一定的步骤、顺序进行。",
                       "",
                       "出处：晋·陆机《文赋》：“然后选义按部，考辞就班。”",
                       "",
                       "例子：学习要按部就班，不能急于求成。"}
        << "";
    QTest::newRow("no source") << "安居乐业"
                               << QStringList{"安居乐业",
                                              "首字母：AJLY",
                                              "注音：ān jū lè yè",
                                              "",
                                              "典故：指安定地生活，愉快地从事自己的职业。",
                                              "",
                                              "例子：人民安居乐业，社会繁荣稳定。"}
                               << "";
    QTest::newRow("empty notes (not null)") << "守株待兔"
                                            << QStringList{"守株待兔",
                                                           "首字母：SZDT",
                                                           "注音：shǒu zhū dài tù",
                                                           "",
                                                           "典故：比喻死守狭隘经验，不知变通。",
                                                           "",
                                                           "出处：《韩非子·五蠹》",
                                                           "",
                                                           "例子：学习要主动，不能守株待兔。"}
                                            << "";
    // The fixture holds two rows for this idiom, and the first row's parts and notes are the ones
    // shown.
    QTest::newRow("two rows of one idiom: the first")
        << "大器晚成"
        << QStringList{"大器晚成",
                       "首字母：DQWC",
                       "注音：dà qì wǎn chéng",
                       "",
                       "典故：指能担当重任的人物要经过长期的锻炼，所以成就较晚。",
                       "",
                       "出处：《老子》：“大方无隅，大器晚成。”",
                       "",
                       "例子：他四十岁才成名，真是大器晚成。"}
        << "第一行的笔记";
}

void EntryViewTests::showEntryBuildsEntryAndLoadsNotes() {
    QFETCH(QString, idiom);
    QFETCH(QStringList, lines);
    QFETCH(QString, notes);
    EntryWindow w;
    ModalCatcher catcher;
    // Stale text proves that ShowEntry replaces the box even when the new notes are empty; because
    // ShowEntry skips the unsaved check, this raises no box.
    w.notesBox.setPlainText(QStringLiteral("left over"));
    w.entry.ShowEntry(idiom);
    QCOMPARE(w.lines(), lines);
    QCOMPARE(w.notesBox.toPlainText(), notes);
    QCOMPARE(w.notes.NoteBaseline(), notes);
    QVERIFY(catcher.boxes().isEmpty());
}

void EntryViewTests::showEntryShowsTheTopWithNothingSelected() {
    EntryWindow w;
    // A view too small for the entry, so position 0 with no selection means the display starts at
    // the top.
    w.entryView.resize(200, 60);
    w.entry.ShowEntry(QStringLiteral("爱不释手"));
    QVERIFY(!w.entryView.textCursor().hasSelection());
    QCOMPARE(w.entryView.textCursor().position(), 0);
}

void EntryViewTests::oddLengthFieldShowsTheMessageOnceAndTheRest() {
    EntryWindow w;
    ModalCatcher catcher;
    // One field of this row has an odd length, so the allusion line and the blank line after it
    // are dropped. Only the message appears, and the rest is shown.
    w.entry.ShowEntry(QStringLiteral("半途而废"));
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, "密文错误！", appTitle(), QMessageBox::NoIcon);
    QCOMPARE(w.lines(), (QStringList{"半途而废", "首字母：BTEF", "注音：bàn tú ér fèi", "",
                                     "出处：《礼记·中庸》：“君子遵道而行，半途而废，吾弗能已矣。”",
                                     "", "例子：做事不能半途而废。"}));
}

void EntryViewTests::nonHexadecimalFieldKeepsViewAndNotesTogether() {
    EntryWindow w;
    w.entry.ShowEntry(QStringLiteral("爱不释手"));
    QVERIFY(!w.notesBox.toPlainText().isEmpty());

    // The source field is not hexadecimal. The display throws after writing the allusion and its
    // blank line, so the lines below end there.
    QVERIFY_THROWS_EXCEPTION(ConversionError, w.entry.ShowEntry(QStringLiteral("车水马龙")));
    // The display stopped at the source; the view names the new idiom, so the box and
    // the baseline hold the new idiom's (empty) notes, not the old ones.
    QCOMPARE(w.lines(),
             (QStringList{"车水马龙", "首字母：CSML", "注音：chē shuǐ mǎ lóng", "",
                          "典故：车像流水，马像游龙。形容来往车马很多，连续不断的热闹情景。", ""}));
    QCOMPARE(w.notesBox.toPlainText(), QString());
    QCOMPARE(w.notes.NoteBaseline(), QString());

    // Nothing is left half-changed: the next display goes ahead without a warning.
    ModalCatcher catcher;
    // The box still equals the baseline that the failed display set, so this click passes the
    // check.
    w.fillListAndTree({QStringLiteral("安居乐业")});
    w.click(w.resultList.item(0));
    QVERIFY(catcher.boxes().isEmpty());
    QCOMPARE(w.shown(), QStringLiteral("安居乐业"));
}

void EntryViewTests::missingRowOrFailingStoreChangesNothing_data() {
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<bool>("removeDatabase");
    QTest::addColumn<bool>("throws");
    QTest::newRow("no row") << "不存在的成语" << false << false;
    // The stored idiom has blanks around it, so an exact lookup finds no row and nothing changes.
    QTest::newRow("text stored with blanks around") << "百发百中" << false << false;
    QTest::newRow("null column (data error)") << "画蛇添足" << false << true;
    QTest::newRow("database file gone") << "安居乐业" << true << true;
}

void EntryViewTests::missingRowOrFailingStoreChangesNothing() {
    QFETCH(QString, idiom);
    QFETCH(bool, removeDatabase);
    QFETCH(bool, throws);
    EntryWindow w;
    w.entry.ShowEntry(QStringLiteral("爱不释手"));
    // Edited and unsaved: the edits must survive, and stay marked as unsaved.
    w.notesBox.setPlainText(w.notesBox.toPlainText() + QStringLiteral("\n新写的"));
    const QString view = w.viewText();
    const QString box = w.notesBox.toPlainText();
    const QString baseline = w.notes.NoteBaseline();
    // The file is deleted under the open store, so the lookup fails with a DatabaseError.
    if (removeDatabase)
        QVERIFY(QFile::remove(w.databasePath));

    ModalCatcher catcher;
    if (throws)
        QVERIFY_THROWS_EXCEPTION(DatabaseError, w.entry.ShowEntry(idiom));
    else
        w.entry.ShowEntry(idiom);
    // Neither a missing row nor a store failure shows a message box, even with unsaved notes in
    // the box.
    QVERIFY(catcher.boxes().isEmpty());
    QCOMPARE(w.viewText(), view);
    QCOMPARE(w.notesBox.toPlainText(), box);
    QCOMPARE(w.notes.NoteBaseline(), baseline);
    QCOMPARE(w.shown(), QStringLiteral("爱不释手"));
}

void EntryViewTests::changedNotesStopTheDisplay_data() {
    QTest::addColumn<bool>("fromTree");
    QTest::newRow("result list") << false;
    QTest::newRow("browse tree") << true;
}

void EntryViewTests::changedNotesStopTheDisplay() {
    QFETCH(bool, fromTree);
    EntryWindow w;
    // The leading and trailing spaces on the first item must be trimmed before the lookup, because
    // shown() reports the bare idiom.
    w.fillListAndTree({QStringLiteral(" 爱不释手 "), QStringLiteral("按部就班")});
    auto choose = [&](int i) {
        if (fromTree)
            w.click(w.idiomNode(i));
        else
            w.click(w.resultList.item(i));
    };
    ModalCatcher catcher;
    choose(0);
    QCOMPARE(w.shown(), QStringLiteral("爱不释手"));
    QVERIFY(catcher.boxes().isEmpty());

    const QString baseline = w.notes.NoteBaseline();
    // Typed text makes the box differ from the baseline, so the next choice is refused.
    QTest::keyClicks(&w.notesBox, QStringLiteral(" more"));
    const QString edited = w.notesBox.toPlainText();
    const QString view = w.viewText();
    choose(1);
    QCOMPARE(catcher.boxes().size(), 1);
    // The refusal names the idiom still shown, not the one just chosen, and it comes titled with
    // the confirm caption.
    QUILLBOX_COMPARE_BOX(catcher, 0, "爱不释手" + kChanged, "确认", QMessageBox::Information);
    QCOMPARE(w.viewText(), view);
    QCOMPARE(w.notesBox.toPlainText(), edited);
    QCOMPARE(w.notes.NoteBaseline(), baseline);
    // The selection stays on the newly chosen item.
    if (fromTree)
        QCOMPARE(w.browseTree.selectedItems(), QList<QTreeWidgetItem*>{w.idiomNode(1)});
    else
        QCOMPARE(w.resultList.selectedItems(), QList<QListWidgetItem*>{w.resultList.item(1)});

    // The box again holding exactly the baseline lets the display through.
    w.notesBox.setPlainText(baseline);
    // Going back to item 0 first makes the click on item 1 a real change of current item, which
    // the tree's currentItemChanged handler needs. The box count staying at 1 shows that neither
    // click was refused.
    choose(0);
    choose(1);
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(w.shown(), QStringLiteral("按部就班"));
}

void EntryViewTests::treeFollowsMouseAndKeyboard() {
    EntryWindow w;
    w.fillListAndTree(
        {QStringLiteral("爱不释手"), QStringLiteral("按部就班"), QStringLiteral("安居乐业")});
    w.click(w.idiomNode(1));
    QCOMPARE(w.shown(), QStringLiteral("按部就班"));
    QTest::keyClick(&w.browseTree, Qt::Key_Down);
    QCOMPARE(w.shown(), QStringLiteral("安居乐业"));
    QTest::keyClick(&w.browseTree, Qt::Key_Up);
    QTest::keyClick(&w.browseTree, Qt::Key_Up);
    QCOMPARE(w.shown(), QStringLiteral("爱不释手"));
    // Up once more reaches the letter node: the entry stays.
    QTest::keyClick(&w.browseTree, Qt::Key_Up);
    QCOMPARE(w.browseTree.currentItem(), w.letterNode());
    QCOMPARE(w.shown(), QStringLiteral("爱不释手"));
    w.click(w.idiomNode(2));
    QCOMPARE(w.shown(), QStringLiteral("安居乐业"));
}

void EntryViewTests::letterNodeAndNoSelectionDoNothing() {
    EntryWindow w;
    w.fillListAndTree({QStringLiteral("爱不释手"), QStringLiteral("按部就班")});
    w.click(w.idiomNode(0));
    QTest::keyClicks(&w.notesBox, QStringLiteral("x"));
    const QString view = w.viewText();
    const QString box = w.notesBox.toPlainText();

    ModalCatcher catcher;
    // Clicking the letter node selects it but shows nothing and raises no refusal, even though the
    // notes are edited.
    w.click(w.letterNode());
    QCOMPARE(w.browseTree.selectedItems(), QList<QTreeWidgetItem*>{w.letterNode()});
    // Clearing the current item fires currentItemChanged with no item, which must also pass
    // quietly.
    w.browseTree.setCurrentItem(nullptr);
    w.resultList.clearSelection();
    // Nothing to show is no refusal.
    QVERIFY(w.entry.showNode(w.browseTree.currentItem()));
    QVERIFY(w.entry.showSelectedResult(w.resultList));
    QVERIFY(catcher.boxes().isEmpty());
    QCOMPARE(w.viewText(), view);
    QCOMPARE(w.notesBox.toPlainText(), box);
    // An idiom is: the notes are unsaved.
    QVERIFY(!w.entry.showNode(w.idiomNode(1)));
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(w.viewText(), view);
}

void EntryViewTests::notesTypedBeforeAnyDisplay() {
    EntryWindow w;
    // The baseline is taken from the empty box before any display, so an untouched box passes the
    // first check.
    w.notes.takeNoteBaseline();
    w.fillListAndTree({QStringLiteral("爱不释手")});
    ModalCatcher catcher;
    // Untouched, the first display passes the check.
    w.click(w.resultList.item(0));
    QVERIFY(catcher.boxes().isEmpty());

    // A second window; the catcher made earlier still records its boxes, so the count covers both
    // windows.
    EntryWindow fresh;
    fresh.notes.takeNoteBaseline();
    fresh.fillListAndTree({QStringLiteral("爱不释手")});
    QTest::keyClicks(&fresh.notesBox, QStringLiteral("abc"));
    fresh.click(fresh.resultList.item(0));
    QCOMPARE(catcher.boxes().size(), 1);
    // No idiom has been shown yet, so the message is the suffix alone, and the view stays empty.
    QUILLBOX_COMPARE_BOX(catcher, 0, kChanged, "确认", QMessageBox::Information);
    QCOMPARE(fresh.viewText(), QString());
}

void EntryViewTests::saveWritesTheBoxExactly() {
    EntryWindow w;
    w.entry.ShowEntry(QStringLiteral("守株待兔"));
    // Leading and trailing blanks, a tab and an empty line, to show that SaveNotes stores the box
    // byte for byte.
    const QString notes = QStringLiteral("  新的见解\n\t第二行 \n\n ");
    w.notesBox.setPlainText(notes);
    ModalCatcher catcher;
    w.notes.SaveNotes();
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, "个人见解保存成功！", "确认", QMessageBox::Information);
    QCOMPARE(w.notes.NoteBaseline(), notes);
    QCOMPARE(w.stored(QStringLiteral("守株待兔"))->notes, notes);
    QVERIFY(w.notes.checkNotes());

    // The next display shows them trimmed, and that becomes the baseline.
    w.entry.ShowEntry(QStringLiteral("守株待兔"));
    // The display trims only the ends: "  新的见解\n\t第二行 \n\n " becomes "新的见解\n\t第二行" and keeps the
    // inner tab.
    QCOMPARE(w.notesBox.toPlainText(), QStringLiteral("新的见解\n\t第二行"));
    QCOMPARE(w.notes.NoteBaseline(), QStringLiteral("新的见解\n\t第二行"));
    // Redisplaying after a save shows no new box, because the box equalled the baseline.
    QCOMPARE(catcher.boxes().size(), 1);
}

void EntryViewTests::saveTwiceAndSaveEmpty() {
    EntryWindow w;
    w.entry.ShowEntry(QStringLiteral("爱不释手"));
    ModalCatcher catcher;
    w.notes.SaveNotes();
    w.notes.SaveNotes();
    QCOMPARE(catcher.boxes().size(), 2);
    QUILLBOX_COMPARE_BOX(catcher, 1, "个人见解保存成功！", "确认", QMessageBox::Information);
    // Saving what the display loaded stores the trimmed text, so the blanks held by the fixture
    // are gone.
    QCOMPARE(w.stored(QStringLiteral("爱不释手"))->notes,
             QStringLiteral("我最喜欢的成语。\n第二行"));

    w.notesBox.clear();
    w.notes.SaveNotes();
    QCOMPARE(catcher.boxes().size(), 3);
    QCOMPARE(w.stored(QStringLiteral("爱不释手"))->notes, QString());
    w.notesBox.setPlainText(QStringLiteral("stale"));
    // Stale text taken as the baseline has to be replaced by the display, box and baseline alike.
    w.notes.takeNoteBaseline();
    w.entry.ShowEntry(QStringLiteral("爱不释手"));
    QCOMPARE(w.notesBox.toPlainText(), QString());
    QCOMPARE(w.notes.NoteBaseline(), QString());
}

void EntryViewTests::saveWithoutRowKeepsNotesUnsaved_data() {
    QTest::addColumn<bool>("showFirst");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing shown yet")
        << false << QStringLiteral("我的笔记") << notesNothingShownText(false);
    QTest::newRow("nothing shown yet, empty box")
        << false << QString() << notesNothingShownText(true);
    QTest::newRow("idiom shown has left the database")
        << true << QStringLiteral("我的笔记") << notesIdiomMissingText(QStringLiteral("守株待兔"));
}

void EntryViewTests::saveWithoutRowKeepsNotesUnsaved() {
    QFETCH(bool, showFirst);
    QFETCH(QString, notes);
    QFETCH(QString, message);
    EntryWindow w;
    w.notes.takeNoteBaseline();
    if (showFirst) {
        w.entry.ShowEntry(QStringLiteral("守株待兔"));
        // The same file, rebuilt without that idiom.
        StoredIdiomRow other;
        other.idiom = QStringLiteral("别的成语");
        other.initials = QStringLiteral("BDCY");
        other.reading = other.explanation = other.source = other.example = QString();
        QCOMPARE(test::buildDatabase(w.dir.path(), {other}), w.databasePath);
    }
    const QString baseline = w.notes.NoteBaseline();
    w.notesBox.setPlainText(notes);

    ModalCatcher catcher;
    w.notes.SaveNotes();
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, message, "确认", QMessageBox::Information);
    QCOMPARE(w.notes.NoteBaseline(), baseline);
    // What the message advises holds: typed notes stay unsaved and the next display is
    // refused, so they are not lost; an empty box lets the display through.
    QCOMPARE(w.notes.checkNotes(), notes == baseline);
    QCOMPARE(catcher.boxes().size(), notes == baseline ? 1 : 2);
    QCOMPARE(w.notesBox.toPlainText(), notes);
}

void EntryViewTests::saveFailureWritesNothing_data() {
    QTest::addColumn<bool>("locked");
    QTest::newRow("database in use by another writer") << true;
    QTest::newRow("database file gone") << false;
}

void EntryViewTests::saveFailureWritesNothing() {
    QFETCH(bool, locked);
    EntryWindow w;
    w.entry.ShowEntry(QStringLiteral("爱不释手"));
    const QString baseline = w.notes.NoteBaseline();
    w.notesBox.setPlainText(QStringLiteral("改过的笔记"));

    ModalCatcher catcher;
    {
        // The lock lives in this block, so its destructor releases it before the later reads.
        std::unique_ptr<WriteLock> lock;
        if (locked)
            lock = std::make_unique<WriteLock>(w.databasePath);
        else
            QVERIFY(QFile::remove(w.databasePath));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, w.notes.SaveNotes());
    }
    QVERIFY(catcher.boxes().isEmpty());
    // After a failed save the baseline is unchanged, so the edited notes still count as unsaved.
    QCOMPARE(w.notes.NoteBaseline(), baseline);
    QCOMPARE(w.notesBox.toPlainText(), QStringLiteral("改过的笔记"));
    if (locked)
        QCOMPARE(w.stored(QStringLiteral("爱不释手"))->notes,
                 QStringLiteral("  我最喜欢的成语。\n第二行\t\n  "));
}

QTEST_MAIN(EntryViewTests)
#include "EntryViewTests.moc"
