// A student's session through the real main window on the fixture database: search,
// read, keep notes, browse, close and come back.
#include "app/MainWindow.h"
#include "core/DatabaseFailures.h"
#include "core/Product.h"
#include "core/SettingsFile.h"
#include "entry/EntryClipboard.h"
#include "entry/EntryExport.h"
#include "entry/EntryZoom.h"
#include "entry/PersonalNotes.h"
#include "entry/ReadAloud.h"
#include "store/IdiomStore.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/Typing.h"
#include "tests/support/WindowSession.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace quillbox;
using quillbox::test::ModalCatcher;

namespace {

const QString kConfirm = QStringLiteral("确认");

struct Session : quillbox::test::WindowSession {
    using WindowSession::clickRow;

    // A click as the user makes it: the view gets the keys, then the press and release.
    static void clickRow(QTreeWidget* tree, QTreeWidgetItem* node) {
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    }

    QTreeWidgetItem* treeNode(const QString& letter, const QString& idiom) const {
        for (int i = 0; i < form->TreeView1()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* branch = form->TreeView1()->topLevelItem(i);
            if (branch->text(0) != letter)
                continue;
            branch->setExpanded(true);
            for (int j = 0; j < branch->childCount(); ++j)
                if (branch->child(j)->text(0) == idiom)
                    return branch->child(j);
        }
        return nullptr;
    }
};

} // namespace

class WorkflowTests : public QObject {
    Q_OBJECT
private slots:
    void treeRowChosenByAssistiveSoftwareShowsItsEntry_data();
    void treeRowChosenByAssistiveSoftwareShowsItsEntry();
    void keywordSearchTypedAndEntered();
    void notesGuardAndSaveThroughTheWindow();
    void refusedMoveWarnsOnceAndLeavesTheViewsWhereTheyWere_data();
    void refusedMoveWarnsOnceAndLeavesTheViewsWhereTheyWere();
    void historiesSurviveARestart();
    void changedNotesAreAskedAboutOnClose_data();
    void changedNotesAreAskedAboutOnClose();
    void sessionEndSavesChangedNotesWithoutAsking();
    void closeReportsARefusedHistorySaveAndCloses();
    void initialsSearchNeedsText();
    void clearingBothHistoriesStopsAtTheFirstFailure();
    void copyExportAndPrintTheEntryShown();
    void zoomByKeysSurvivesARestart();
    void readAloudReadsTheStoredReading();
};

void WorkflowTests::keywordSearchTypedAndEntered() {
    Session s;
    s.start();
    QComboBox* edit1 = s.form->edit1();
    edit1->lineEdit()->setFocus();
    quillbox::test::typeText(edit1->lineEdit(), QStringLiteral("长"));
    QCOMPARE(s.form->Button1()->text(), QStringLiteral("查询"));
    QTest::keyClick(edit1->lineEdit(), Qt::Key_Return);

    QListWidget* list = s.form->ListBox1();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("长年累月"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("长治久安"));
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)});
    QCOMPARE(s.firstLine(), QStringLiteral("长年累月"));
    QCOMPARE(s.form->statusPanelText(0), QStringLiteral("查询结果：2 条成语符合"));
    QCOMPARE(edit1->count(), 1);
    QCOMPARE(edit1->itemText(0), QStringLiteral("长"));
    QVERIFY(s.boxes.boxes().isEmpty());

    // A click on the second result shows it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(s.firstLine(), QStringLiteral("长治久安"));
}

void WorkflowTests::notesGuardAndSaveThroughTheWindow() {
    Session s;
    s.start();
    QTreeWidget* tree = s.form->TreeView1();
    QTreeWidgetItem* loved = s.treeNode(QStringLiteral("A"), QStringLiteral("爱不释手"));
    QVERIFY(loved);
    tree->setCurrentItem(loved);
    QCOMPARE(s.firstLine(), QStringLiteral("爱不释手"));
    QCOMPARE(s.form->Memo1()->toPlainText(), QStringLiteral("我最喜欢的成语。\n第二行"));

    s.form->Memo1()->setPlainText(QStringLiteral("  手不释卷的近义词  "));
    tree->setCurrentItem(s.treeNode(QStringLiteral("Y"), QStringLiteral("一心一意")));
    QCOMPARE(s.boxes.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(s.boxes, 0, QStringLiteral("爱不释手 的个人见解已改动，请先保存"),
                         kConfirm, QMessageBox::Information);
    QCOMPARE(s.firstLine(), QStringLiteral("爱不释手"));

    s.form->ToolButton(12)->click();
    QUILLBOX_COMPARE_BOX(s.boxes, 1, QStringLiteral("个人见解保存成功！"), kConfirm,
                         QMessageBox::Information);
    IdiomStore store(quillbox::test::fixtureConnection(s.folder.path()));
    QCOMPARE(store.GetEntry(QStringLiteral("爱不释手"))->notes,
             QStringLiteral("  手不释卷的近义词  "));

    // Saved: the other idiom now shows.
    tree->setCurrentItem(s.treeNode(QStringLiteral("A"), QStringLiteral("哀兵必胜")));
    QCOMPARE(s.firstLine(), QStringLiteral("哀兵必胜"));
    QCOMPARE(s.boxes.boxes().size(), 2);
}

void WorkflowTests::changedNotesAreAskedAboutOnClose_data() {
    QTest::addColumn<QString>("way"); // how the student closes the program
    QTest::addColumn<bool>("shown");  // an idiom is shown when the notes are typed
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("title bar, 保存") << "title bar" << true << QMessageBox::Save << true << true;
    QTest::newRow("退出软件, 不保存")
        << "ToolButton11" << true << QMessageBox::Discard << true << false;
    QTest::newRow("menu 退出, 取消") << "N15" << true << QMessageBox::Cancel << false << false;
    QTest::newRow("tray 退出 while hidden, 保存")
        << "N26" << true << QMessageBox::Save << true << true;
    QTest::newRow("保存 with nothing shown")
        << "title bar" << false << QMessageBox::Save << false << false;
}

void WorkflowTests::changedNotesAreAskedAboutOnClose() {
    QFETCH(QString, way);
    QFETCH(bool, shown);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    Session s;
    s.start();
    s.form->edit1()->setEditText(QStringLiteral("一"));
    s.form->Button1Click();
    if (!shown)
        s.form->RichEdit1()->clear();
    const QString idiom = s.firstLine();
    const QString typed = QStringLiteral("关窗前写的笔记");
    s.form->Memo1()->setPlainText(typed);
    s.boxes.clear();
    s.boxes.answerQuestionsWith(answer);

    if (way == u"title bar") {
        s.form->close();
    } else if (way == u"ToolButton11") {
        s.form->ToolButton(11)->click();
    } else {
        if (way == u"N26")
            s.form->hide();
        s.form->menuItem(way)->trigger();
    }

    QVERIFY(!s.boxes.boxes().isEmpty());
    QUILLBOX_COMPARE_BOX(s.boxes, 0, idiom + QStringLiteral(" 的个人见解已改动，是否保存？"),
                         kConfirm, QMessageBox::Information);
    QCOMPARE(s.form->hasClosed(), closes);
    QCOMPARE(s.form->Memo1()->toPlainText(), typed);
    if (shown) {
        IdiomStore store(quillbox::test::fixtureConnection(s.folder.path()));
        QCOMPARE(store.GetEntry(idiom)->notes == typed, saved);
    }
    // The histories are saved by every close that goes through, and only then.
    const SettingsFile settings(s.form->settingsFilePath());
    QCOMPARE(settings.ReadString(QStringLiteral("KeyWord_List"), QStringLiteral("Item1"), {}),
             closes ? QStringLiteral("一") : QString());
}

void WorkflowTests::sessionEndSavesChangedNotesWithoutAsking() {
    Session s;
    s.start();
    s.form->TreeView1()->setCurrentItem(
        s.treeNode(QStringLiteral("A"), QStringLiteral("爱不释手")));
    s.form->edit1()->setEditText(QStringLiteral("长"));
    s.form->Button1Click();
    QCOMPARE(s.boxes.boxes().size(), 0);
    s.form->Memo1()->setPlainText(QStringLiteral("注销前写的"));

    s.form->endSession();
    QCOMPARE(s.boxes.boxes().size(), 0);
    IdiomStore store(quillbox::test::fixtureConnection(s.folder.path()));
    QCOMPARE(store.GetEntry(QStringLiteral("长年累月"))->notes, QStringLiteral("注销前写的"));
    QCOMPARE(s.form->notes().NoteBaseline(), QStringLiteral("注销前写的"));
    const SettingsFile settings(s.form->settingsFilePath());
    QCOMPARE(settings.ReadString(QStringLiteral("KeyWord_List"), QStringLiteral("Item1"), {}),
             QStringLiteral("长"));
    // The windows closing after it ask nothing more.
    s.form->close();
    QVERIFY(s.form->hasClosed());
    QCOMPARE(s.boxes.boxes().size(), 0);
}

void WorkflowTests::closeReportsARefusedHistorySaveAndCloses() {
    Session s;
    s.start();
    s.form->edit1()->setEditText(QStringLiteral("一"));
    s.form->Button1Click();
    // The settings file has become a folder: the histories cannot be saved.
    QVERIFY(QFile::remove(s.form->settingsFilePath()) ||
            !QFile::exists(s.form->settingsFilePath()));
    QVERIFY(QDir().mkpath(s.form->settingsFilePath()));
    s.boxes.clear();

    QVERIFY(s.form->close());
    // One report, by the window's error report; the close goes on all the same.
    QCOMPARE(s.boxes.boxes().size(), 1);
    QCOMPARE(s.boxes.boxes().at(0).caption, appTitle());
    QCOMPARE(s.boxes.boxes().at(0).icon, QMessageBox::Critical);
    QVERIFY(s.boxes.boxes().at(0).text.contains(
        QStringLiteral("Unable to write to %1")
            .arg(QDir::toNativeSeparators(s.form->settingsFilePath()))));
    QVERIFY(s.form->hasClosed());
    QCOMPARE(s.form->edit1()->itemText(0), QStringLiteral("一"));
}

void WorkflowTests::refusedMoveWarnsOnceAndLeavesTheViewsWhereTheyWere_data() {
    QTest::addColumn<bool>("resultRowFirst");
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("tree clicked") << false << false;
    QTest::newRow("result row clicked, then the tree") << true << false;
    QTest::newRow("tree moved by a key") << false << true;
}

// Unsaved notes refuse a move to another idiom: one warning, the entry stays, and the
// tree and the result list are back at their rows, so that the same move works once the
// notes are saved.
void WorkflowTests::refusedMoveWarnsOnceAndLeavesTheViewsWhereTheyWere() {
    QFETCH(bool, resultRowFirst);
    QFETCH(bool, byKeys);
    Session s;
    s.start();
    s.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    QListWidget* list = s.form->ListBox1();
    s.form->edit1()->setEditText(QStringLiteral("长"));
    s.form->Button1Click();
    QCOMPARE(list->count(), 2);

    QTreeWidget* tree = s.form->TreeView1();
    QTreeWidgetItem* shown = s.treeNode(QStringLiteral("A"), QStringLiteral("哀兵必胜"));
    QTreeWidgetItem* refused = s.treeNode(QStringLiteral("A"), QStringLiteral("爱不释手"));
    QVERIFY(shown && refused && tree->itemBelow(shown) == refused);
    Session::clickRow(tree, shown);
    QCOMPARE(s.firstLine(), QStringLiteral("哀兵必胜"));

    // As the window system does without a window manager: a message box has the keys while
    // it is open, and the window has them again as soon as the box has gone, before the
    // event that opened the box has finished.
    s.boxes.onEachBox([&s](const quillbox::test::CapturedBox&) {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QApplication::setActiveWindow(box);
        QObject::connect(box, &QDialog::finished, s.form.get(),
                         [&s] { QApplication::setActiveWindow(s.form.get()); });
    });
    QTest::mouseClick(s.form->Memo1()->viewport(), Qt::LeftButton);
    QVERIFY(s.form->Memo1()->hasFocus());
    quillbox::test::typeText(s.form->Memo1(), QStringLiteral("note"));
    const QString warning = QStringLiteral("哀兵必胜 的个人见解已改动，请先保存");

    if (resultRowFirst) {
        Session::clickRow(list, 1);
        QCOMPARE(s.boxes.boxes().size(), 1);
        QCOMPARE(s.firstLine(), QStringLiteral("哀兵必胜"));
        QTRY_COMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)});
        QCOMPARE(list->currentRow(), 0);
    }
    const auto move = [&] {
        if (byKeys) {
            tree->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tree, Qt::Key_Down);
        } else {
            Session::clickRow(tree, refused);
        }
    };
    const qsizetype before = s.boxes.boxes().size();
    move();
    QCOMPARE(s.boxes.boxes().size(), before + 1);
    QUILLBOX_COMPARE_BOX(s.boxes, before, warning, kConfirm, QMessageBox::Information);
    QCOMPARE(s.firstLine(), QStringLiteral("哀兵必胜"));
    QTRY_COMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{shown});
    QCOMPARE(tree->currentItem(), shown);
    QCoreApplication::processEvents();
    QCOMPARE(s.boxes.boxes().size(), before + 1);

    s.form->ToolButton(12)->click();
    QCOMPARE(s.boxes.boxes().size(), before + 2);
    QUILLBOX_COMPARE_BOX(s.boxes, before + 1, QStringLiteral("个人见解保存成功！"), kConfirm,
                         QMessageBox::Information);
    move();
    QCOMPARE(s.firstLine(), QStringLiteral("爱不释手"));
    QCOMPARE(tree->currentItem(), refused);
    QCOMPARE(s.boxes.boxes().size(), before + 2);
}

void WorkflowTests::historiesSurviveARestart() {
    Session s;
    s.start();
    for (const char* keyword : {"一", "长", "一"}) {
        s.form->edit1()->setEditText(QString::fromUtf8(keyword));
        s.form->Button1Click();
    }
    s.form->edit2()->setEditText(QStringLiteral("cm"));
    s.form->Button2Click();
    QCOMPARE(s.form->ListBox1()->item(0)->text(), QStringLiteral("草木皆兵"));
    s.form->close();
    QVERIFY(s.form->hasClosed());

    const SettingsFile settings(QDir(s.folder.path()).filePath(settingsFileName()));
    QCOMPARE(settings.ReadString("KeyWord_List", "Item1", {}), QStringLiteral("一"));
    QCOMPARE(settings.ReadString("KeyWord_List", "Item2", {}), QStringLiteral("长"));
    QCOMPARE(settings.ReadString("S_List", "Item1", {}), QStringLiteral("cm"));

    s.start();
    QCOMPARE(s.form->edit1()->count(), 2);
    QCOMPARE(s.form->edit1()->itemText(0), QStringLiteral("一"));
    QCOMPARE(s.form->edit1()->currentText(), QString());
    QCOMPARE(s.form->edit2()->itemText(0), QStringLiteral("cm"));
    QVERIFY(s.boxes.boxes().isEmpty());
}

void WorkflowTests::initialsSearchNeedsText() {
    Session s;
    s.start();
    s.form->edit2()->setEditText(QStringLiteral("  "));
    s.form->Button2()->click();
    QCOMPARE(s.boxes.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(s.boxes, 0, QStringLiteral("请输入首字母"), kConfirm,
                         QMessageBox::Warning);
    QCOMPARE(s.form->ListBox1()->count(), 0);
}

void WorkflowTests::clearingBothHistoriesStopsAtTheFirstFailure() {
    Session s;
    s.start();
    s.form->edit1()->setEditText(QStringLiteral("一"));
    s.form->Button1Click();
    s.form->edit2()->setEditText(QStringLiteral("cm"));
    s.form->Button2Click();
    // A folder where the settings file should be (start-up stored the skin in it): every
    // write is refused.
    const QString settingsPath = s.form->settingsFilePath();
    QVERIFY(QFile::remove(settingsPath));
    QVERIFY(QDir().mkdir(settingsPath));

    s.form->ToolButton(6)->click();
    // The keyword history's clearing fails and ends the button's handler: one report, and
    // the initials history is not touched.
    QCOMPARE(s.boxes.boxes().size(), 1);
    QVERIFY(s.boxes.boxes()[0].text.endsWith(
        QStringLiteral("\nUnable to write to %1.").arg(QDir::toNativeSeparators(settingsPath))));
    QCOMPARE(s.boxes.boxes()[0].caption, QStringLiteral("Quillbox电子版"));
    QCOMPARE(s.boxes.boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(s.form->edit1()->count(), 1);
    QCOMPARE(s.form->edit2()->count(), 1);

    QVERIFY(QDir().rmdir(settingsPath));
    s.form->ToolButton(6)->click();
    QCOMPARE(s.boxes.boxes().size(), 1);
    QCOMPARE(s.form->edit1()->count(), 0);
    QCOMPARE(s.form->edit2()->count(), 0);
}

void WorkflowTests::copyExportAndPrintTheEntryShown() {
    Session s;
    s.start();
    s.form->TreeView1()->setCurrentItem(
        s.treeNode(QStringLiteral("A"), QStringLiteral("爱不释手")));
    QTextEdit* view = s.form->RichEdit1();
    auto readAll = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    auto copyEverything = [&] {
        s.form->ToolButton(9)->click(); // 复制全部
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? data->data(richTextMimeTypes().first()) : QByteArray();
    };

    const QByteArray copied = copyEverything();
    QVERIFY(copied.startsWith("{\\rtf1"));
    QVERIFY(
        QApplication::clipboard()->text().startsWith(QStringLiteral("爱不释手\n首字母：ABSS\n")));
    QVERIFY(!view->textCursor().hasSelection());

    // 导出为文本 then 导出为写字板, each through SaveDialog1.
    const QString text = s.folder.filePath(QStringLiteral("entry"));
    s.boxes.answerNextFileDialog(text);
    s.form->ToolButton(4)->click();
    QVERIFY(readAll(text + QStringLiteral(".txt"))
                .startsWith(QByteArray::fromHex("b0aeb2bbcacdcad60d0a")));
    s.boxes.answerNextFileDialog(text);
    s.form->ToolButton(3)->click();
    QCOMPARE(readAll(text + QStringLiteral(".rtf")), copied);
    QCOMPARE(s.boxes.fileDialogs().size(), 2);
    QCOMPARE(s.boxes.fileDialogs()[0].objectName, QStringLiteral("SaveDialog1"));
    QCOMPARE(s.boxes.fileDialogs()[0].proposedName, QStringLiteral("爱不释手"));

    // 打印 through PrintDialog1.
    const QString pdf = s.folder.filePath(QStringLiteral("print.pdf"));
    s.boxes.answerNextPrintDialog(pdf);
    s.form->ToolButton(7)->click();
    QCOMPARE(s.boxes.printDialogs().size(), 1);
    QCOMPARE(s.boxes.printDialogs()[0].objectName, QStringLiteral("PrintDialog1"));
    QVERIFY(readAll(pdf).startsWith("%PDF"));

    // The exports change nothing the view, copying or printing does.
    QCOMPARE(copyEverything(), copied);
    QCOMPARE(s.firstLine(), QStringLiteral("爱不释手"));

    // A file that cannot be created: the one error report, and the window goes on.
    s.boxes.answerNextFileDialog(text + QStringLiteral(".txt/inside.rtf"));
    s.form->menuItem(QStringLiteral("N20"))->trigger();
    QCOMPARE(s.boxes.boxes().size(), 1);
    // A plain sentence first: the folder it was to go into is a file.
    QVERIFY(s.boxes.boxes()[0].text.startsWith(
        plainFileAccount(FileFailure::FolderMissing) +
        QStringLiteral("\nCannot create file \"%1.txt/inside.rtf\". ").arg(text)));
    QCOMPARE(s.boxes.boxes()[0].caption, QStringLiteral("Quillbox电子版"));
    QCOMPARE(s.boxes.boxes()[0].icon, QMessageBox::Critical);
}

void WorkflowTests::treeRowChosenByAssistiveSoftwareShowsItsEntry_data() {
    QTest::addColumn<bool>("byAction");
    QTest::addColumn<bool>("treeHasKeys");
    QTest::newRow("selected, keys in the tree") << false << true;
    QTest::newRow("selected, keys in the notes box") << false << false;
    QTest::newRow("toggled, keys in the tree") << true << true;
    QTest::newRow("toggled, keys in the notes box") << true << false;
}

// What a screen reader does to choose a row: it selects the row through the tree's table
// interface, or runs the row's own toggle action. Either changes the selection and not the
// current row; the entry shows all the same. The row becomes current only where the tree
// has the keys, since the current row is what the screen reader takes for the focus.
void WorkflowTests::treeRowChosenByAssistiveSoftwareShowsItsEntry() {
    QFETCH(bool, byAction);
    QFETCH(bool, treeHasKeys);
    Session s;
    s.start();
    s.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    QTreeWidget* treeView = s.form->TreeView1();
    (treeHasKeys ? static_cast<QWidget*>(treeView) : s.form->Memo1())->setFocus(Qt::TabFocusReason);
    // Below the letter and not its first idiom: a row's number within its letter is not
    // its number within the tree.
    QTreeWidgetItem* node = s.treeNode(QStringLiteral("A"), QStringLiteral("爱不释手"));
    QVERIFY(node && node->parent()->indexOfChild(node) > 0);

    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(treeView);
    QAccessibleInterface* row = nullptr;
    for (int i = 0; i < tree->childCount() && !row; ++i)
        if (tree->child(i)->text(QAccessible::Name) == node->text(0))
            row = tree->child(i);
    QVERIFY(row && row->tableCellInterface() && tree->tableInterface());
    if (byAction) {
        QVERIFY(row->actionInterface());
        row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    } else {
        QVERIFY(tree->tableInterface()->selectRow(row->tableCellInterface()->rowIndex()));
    }
    QCOMPARE(treeView->selectedItems(), QList<QTreeWidgetItem*>{node});
    QCOMPARE(treeView->currentItem(), treeHasKeys ? node : nullptr);
    QCOMPARE(s.firstLine(), QStringLiteral("爱不释手"));

    // When the keys come to the tree, they take up at that row.
    treeView->setFocus(Qt::TabFocusReason);
    QCOMPARE(treeView->currentItem(), node);
    QTest::keyClick(treeView, Qt::Key_Down);
    QCOMPARE(treeView->currentItem(),
             node->parent()->child(node->parent()->indexOfChild(node) + 1));
    QCOMPARE(s.firstLine(), treeView->currentItem()->text(0));
    QVERIFY(s.boxes.boxes().isEmpty());
}

void WorkflowTests::zoomByKeysSurvivesARestart() {
    Session s;
    s.start();
    s.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    s.form->edit1()->setEditText(QStringLiteral("守株待兔"));
    s.form->Button1Click();
    // The window of the session now running (a restart makes a new one).
    const auto idiomHeight = [&] {
        const QTextDocument& document = *s.form->RichEdit1()->document();
        return document.documentLayout()->blockBoundingRect(document.firstBlock()).height();
    };
    const double designed = idiomHeight();
    // What exporting writes, the entry's text and every format in it.
    const QByteArray rtf = exportBytes(*s.form->RichEdit1()->document(), ExportFormat::RichText);

    // Ctrl++ (shift and "=" on most keyboards), Ctrl+= and Ctrl+- wherever the focus is.
    QTest::keyClick(s.form->edit1(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(s.form->Memo1(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(s.form->RichEdit1(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(s.form->RichEdit1(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(s.form->zoom().percent(), 150);
    QVERIFY2(idiomHeight() > designed * 1.3, qPrintable(QString::number(idiomHeight())));
    QCOMPARE(exportBytes(*s.form->RichEdit1()->document(), ExportFormat::RichText), rtf);
    QVERIFY(s.form->menuItem(QStringLiteral("ZoomOut"))->isEnabled());
    QVERIFY(s.form->menuItem(QStringLiteral("ZoomReset"))->isEnabled());
    const SettingsFile settings(QDir(s.folder.path()).filePath(settingsFileName()));
    QCOMPARE(settings.ReadInteger("Setup", "Zoom", 0), 150);
    s.form->close();

    s.start();
    QCOMPARE(s.form->zoom().percent(), 150);
    s.form->edit1()->setEditText(QStringLiteral("守株待兔"));
    s.form->Button1Click();
    QVERIFY(idiomHeight() > designed * 1.3);
    s.form->menuItem(QStringLiteral("ZoomReset"))->trigger();
    QCOMPARE(s.form->zoom().percent(), 100);
    QCOMPARE(idiomHeight(), designed);
    QVERIFY(!s.form->menuItem(QStringLiteral("ZoomOut"))->isEnabled());
    QVERIFY(!s.form->menuItem(QStringLiteral("ZoomReset"))->isEnabled());
    QCOMPARE(settings.ReadInteger("Setup", "Zoom", 0), 100);
    for (int i = 0; i < int(kZoomLevels.size()); ++i)
        s.form->menuItem(QStringLiteral("ZoomIn"))->trigger();
    QCOMPARE(s.form->zoom().percent(), kZoomLevels.back());
    QVERIFY(!s.form->menuItem(QStringLiteral("ZoomIn"))->isEnabled());
    QVERIFY(s.boxes.boxes().isEmpty());
}

void WorkflowTests::readAloudReadsTheStoredReading() {
    // A stand-in engine first on the search path: it notes its arguments and keeps running.
    QTemporaryDir bin;
    const QString engine = bin.filePath(QStringLiteral("espeak-ng"));
    {
        QFile file(engine);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexec sleep 30\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    Session s;
    s.start();
    QAction* item = s.form->menuItem(QStringLiteral("ReadAloud"));
    QVERIFY(item->isEnabled());
    // Nothing shown: nothing to read.
    item->trigger();
    QCOMPARE(s.form->readAloud().running(), nullptr);

    s.form->edit1()->setEditText(QStringLiteral("守株待兔"));
    s.form->Button1Click();
    item->trigger();
    QVERIFY(s.form->readAloud().running());
    QFile args(engine + QStringLiteral(".args"));
    QTRY_VERIFY(args.exists() && args.size() > 0);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"-v", "cmn-latn-pinyin", "shou3 zhu1 dai4 tu4"}));
    QVERIFY(s.boxes.boxes().isEmpty());

    // Without the engine the item says what to install, the next time the menu opens.
    qputenv("PATH", QFile::encodeName(QDir(bin.path()).filePath(QStringLiteral("none"))));
    emit s.form->StudyMenu()->aboutToShow();
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->toolTip(), ReadAloud::missingEngineText());
}

QTEST_MAIN(WorkflowTests)
#include "WorkflowTests.moc"
