// The GUI stress run: the real main window on the fixture database driven by thousands of
// random but legal actions, every message box answered, the invariants checked after each
// step. QUILLBOX_SEED repeats a run; QUILLBOX_STRESS_STEPS sets its length (long runs by
// hand: QUILLBOX_STRESS_STEPS=200000).
#include "app/MainWindow.h"
#include "core/Blanks.h"
#include "entry/PersonalNotes.h"
#include "store/IdiomStore.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/Typing.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// Keywords typed into the first box: the characters %, _ and ' (special in SQL LIKE patterns and
// string literals), an empty string, one padded with spaces and one that matches nothing.
const QStringList kKeywords = {QStringLiteral("一"),    QStringLiteral("长"),
                               QStringLiteral("大器"),  QStringLiteral("不存在"),
                               QStringLiteral("%"),     QStringLiteral("'"),
                               QStringLiteral("百_百"), QString(),
                               QStringLiteral("  草 "), QStringLiteral("测试'%_")};
// Initials pasted into the second box, in mixed case and with an underscore, a quote and a lone
// space among them.
const QStringList kInitials = {QStringLiteral("a"),     QStringLiteral("BS"), QStringLiteral("cm"),
                               QStringLiteral("xyz"),   QStringLiteral("_"),  QStringLiteral("'"),
                               QStringLiteral("tlmtx"), QStringLiteral(" ")};
// Notes typed into the memo: "\n" is sent as a Return key, and the list includes blanks on both
// sides, characters outside the BMP (surrogate pairs) and an empty note.
const QStringList kNotes = {QStringLiteral("笔记"),
                            QStringLiteral("  两边有空白  "),
                            QStringLiteral("第一行\n第二行"),
                            QStringLiteral("😀𠀀"),
                            QStringLiteral("x"),
                            QString()};

// One seeded run: the same seed gives the same sequence of actions. A second IdiomStore on the
// same folder reads what the window wrote, and the names of the last actions are kept for the
// failure report.
class StressRun {
public:
    // Members are initialised in declaration order, so the store connection opens before the
    // window is built. FormCreate has to run before show.
    StressRun(quint32 seed, const QString& folder)
        : random_(seed), store_(fixtureConnection(folder)),
          form_(std::make_unique<TForm1>(MainWindowSetup{folder, {}, nullptr})) {
        form_->FormCreate();
        form_->show();
    }

    TForm1& form() { return *form_; }
    const QStringList& log() const { return log_; }
    const QMap<QString, QString>& saved() const { return saved_; }
    IdiomStore& store() { return store_; }

    // Weighted choice: the weights add up to 36, and pick falls in [0, 36). For pick 8: 8 is not
    // below 4, so pick becomes 4; 4 is not below 3, so pick becomes 1; 1 is below 2, so "history
    // by key" runs.
    void step() {
        struct Action {
            const char* name;
            int weight;
            void (StressRun::*run)();
        };
        static constexpr Action actions[] = {
            {"keyword typed", 4, &StressRun::typeKeyword},
            {"initials pasted", 3, &StressRun::pasteInitials},
            {"history by key", 2, &StressRun::historyByKey},
            {"history by mouse", 2, &StressRun::historyByMouse},
            {"result clicked", 5, &StressRun::clickResult},
            {"tree node clicked", 5, &StressRun::clickTreeNode},
            {"letter expanded", 2, &StressRun::toggleLetter},
            {"notes typed", 4, &StressRun::typeNotes},
            {"notes reverted", 2, &StressRun::revertNotes},
            {"notes saved", 3, &StressRun::saveNotes},
            {"copied", 1, &StressRun::copy},
            {"skin chosen", 1, &StressRun::chooseSkin},
            {"minimized and restored", 1, &StressRun::minimizeAndRestore},
            {"histories cleared", 1, &StressRun::clearHistories},
        };
        int total = 0;
        for (const Action& action : actions)
            total += action.weight;
        int pick = random_.bounded(total);
        for (const Action& action : actions) {
            if (pick < action.weight) {
                // The name is logged before the action runs, so an action that breaks something is
                // the last one named in the report.
                log_.append(QString::fromUtf8(action.name));
                // Only the 30 most recent action names are kept.
                if (log_.size() > 30)
                    log_.removeFirst();
                (this->*action.run)();
                return;
            }
            pick -= action.weight;
        }
    }

    // What must hold after every step; empty when it does.
    QString broken() {
        // The window has to survive every action, closing included.
        if (form_->hasClosed() || !form_->isVisible())
            return QStringLiteral("the window is gone");
        // The ModalCatcher answers message boxes, so a modal still open after the step was not
        // answered.
        if (QApplication::activeModalWidget())
            return QStringLiteral("a modal window is left open");
        // The first paragraph of the rich edit, trimmed, is taken as the name of the idiom on
        // show.
        const QString shown = trimBlanks(form_->RichEdit1()->document()->firstBlock().text());
        const QString baseline = form_->notes().NoteBaseline();
        // With nothing shown, or text that is no idiom in the store, there is no baseline to
        // compare.
        if (shown.isEmpty())
            return {};
        const std::optional<IdiomRecord> record = store_.GetEntry(shown);
        if (!record)
            return {};
        // Loaded (trimmed) or saved (as typed): the baseline is the shown idiom's notes.
        if (baseline != record->notes && baseline != trimBlanks(record->notes))
            return QStringLiteral("\"%1\" is shown with the notes baseline \"%2\", its notes "
                                  "are \"%3\"")
                .arg(shown, baseline.left(40), record->notes.left(40));
        return {};
    }

    // Public so the test can report how many boxes were answered. saveNotes reads the text of the
    // newest one.
    ModalCatcher boxes;

private:
    // Uniform pick. The list must not be empty, since bounded(0) has no valid result.
    template <typename T> const T& any(const QList<T>& list) {
        return list[random_.bounded(int(list.size()))];
    }

    // The old text is cleared with Select All and Backspace rather than setText, so the box gets
    // the same key events a user would send before the typed text and Return.
    void enterIn(QComboBox* box, const QString& text) {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        typeText(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    void typeKeyword() { enterIn(form_->edit1(), any(kKeywords)); }

    // The initials reach the edit through the clipboard and the Paste shortcut, not through key
    // presses.
    void pasteInitials() {
        QLineEdit* line = form_->edit2()->lineEdit();
        line->setFocus();
        line->clear();
        QGuiApplication::clipboard()->setText(any(kInitials));
        QTest::keySequence(line, QKeySequence::Paste);
        QTest::keyClick(line, Qt::Key_Return);
    }

    QComboBox* anyBox() { return random_.bounded(2) ? form_->edit1() : form_->edit2(); }

    // An empty history has nothing to step through. Down or Up moves the box's current entry.
    void historyByKey() {
        QComboBox* box = anyBox();
        if (box->count() == 0)
            return;
        box->setFocus();
        QTest::keyClick(box, random_.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
    }

    // Opens the popup and clicks a random row. If the popup is still visible after the click, it
    // is closed, so no popup stays open into the next step.
    void historyByMouse() {
        QComboBox* box = anyBox();
        if (box->count() == 0)
            return;
        box->showPopup();
        QAbstractItemView* view = box->view();
        const QModelIndex index = view->model()->index(random_.bounded(box->count()), 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        if (view->isVisible())
            box->hidePopup();
    }

    // The item is scrolled into view first, so its rectangle is on screen for the click.
    void clickResult() {
        QListWidget* list = form_->ListBox1();
        if (list->count() == 0)
            return;
        QListWidgetItem* item = list->item(random_.bounded(list->count()));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }

    // Returns null when the tree has no letters.
    QTreeWidgetItem* anyLetter() {
        QTreeWidget* tree = form_->TreeView1();
        if (tree->topLevelItemCount() == 0)
            return nullptr;
        return tree->topLevelItem(random_.bounded(tree->topLevelItemCount()));
    }

    // The letter is expanded first so its children have visible rectangles. With children present,
    // bounded(5) > 0 chooses a child 4 times in 5; otherwise the letter itself is clicked.
    void clickTreeNode() {
        QTreeWidgetItem* letter = anyLetter();
        if (!letter)
            return;
        letter->setExpanded(true);
        QTreeWidgetItem* node = letter;
        if (letter->childCount() > 0 && random_.bounded(5) > 0)
            node = letter->child(random_.bounded(letter->childCount()));
        QTreeWidget* tree = form_->TreeView1();
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    }

    void toggleLetter() {
        if (QTreeWidgetItem* letter = anyLetter())
            letter->setExpanded(!letter->isExpanded());
    }

    // One time in 3 the memo's text is selected, so the typing replaces it; otherwise it is
    // inserted at the caret. Each line after the first is preceded by Return.
    void typeNotes() {
        QPlainTextEdit* memo = form_->Memo1();
        memo->setFocus();
        if (random_.bounded(3) == 0)
            memo->selectAll();
        const QStringList lines = any(kNotes).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            typeText(memo, lines[i]);
        }
    }

    // Puts the baseline back directly, without key events.
    void revertNotes() { form_->Memo1()->setPlainText(form_->notes().NoteBaseline()); }

    // The shown name and the memo text are read before the click, because saving may change what
    // the window shows. They are recorded as saved only if a new box appeared and its text is
    // notesSavedText().
    void saveNotes() {
        const QString shown = trimBlanks(form_->RichEdit1()->document()->firstBlock().text());
        const QString notes = form_->Memo1()->toPlainText();
        const qsizetype before = boxes.boxes().size();
        if (random_.bounded(2))
            form_->ToolButton(12)->click();
        else
            form_->menuItem(QStringLiteral("N30"))->trigger();
        if (boxes.boxes().size() > before && boxes.boxes().last().text == notesSavedText())
            saved_[shown] = notes;
    }

    // Clicks toolbar button 1 or 9 at random.
    void copy() { (random_.bounded(2) ? form_->ToolButton(1) : form_->ToolButton(9))->click(); }

    // Picks one of the five named menu items. bounded(5) matches the array's length.
    void chooseSkin() {
        static const char* const skins[] = {"N3", "WindowsXP1", "N4", "N5", "WindowsVista1"};
        form_->menuItem(QLatin1StringView(skins[random_.bounded(5)]))->trigger();
    }

    // Events are processed between the two calls so the minimised state is handled before the
    // restore.
    void minimizeAndRestore() {
        form_->showMinimized();
        QCoreApplication::processEvents();
        form_->showNormal();
    }

    // Clicks toolbar button 6.
    void clearHistories() { form_->ToolButton(6)->click(); }

    QRandomGenerator random_;
    IdiomStore store_;
    std::unique_ptr<TForm1> form_;
    QStringList log_;
    // The last notes saved per shown name. A later save of the same idiom overwrites the entry, so
    // the final check compares against the newest.
    QMap<QString, QString> saved_;
};

} // namespace

class StressTests : public QObject {
    Q_OBJECT
private slots:
    void randomActionsKeepTheWindowConsistent();
};

// Runs the configured number of steps, checks broken() after each one, then checks that every
// saved note is in the database.
void StressTests::randomActionsKeepTheWindowConsistent() {
    bool ok = false;
    const quint32 given = qEnvironmentVariable("QUILLBOX_SEED").toUInt(&ok);
    // An unset or unparsable QUILLBOX_SEED gives a random seed. It is printed so the run can be
    // repeated.
    const quint32 seed = ok ? given : QRandomGenerator::global()->generate();
    const int stepsGiven = qEnvironmentVariableIntValue("QUILLBOX_STRESS_STEPS", &ok);
    // A missing, unparsable or non-positive step count falls back to 2000.
    const int steps = ok && stepsGiven > 0 ? stepsGiven : 2000;
    qInfo("stress run of %d steps with QUILLBOX_SEED=%u", steps, seed);

    // The temporary folder holds the fixture database, built before the window opens on it, and is
    // removed when the test ends.
    QTemporaryDir folder;
    buildFixtureDatabase(folder.path());
    StressRun run(seed, folder.path());
    // The window has to be exposed before mouse clicks can land on it.
    QVERIFY(QTest::qWaitForWindowExposed(&run.form()));
    QElapsedTimer timer;
    timer.start();
    for (int step = 1; step <= steps; ++step) {
        run.step();
        // Lets queued signals and timers settle before the invariants are checked.
        QCoreApplication::processEvents();
        const QString broken = run.broken();
        // The failure names the step, the seed and the recent actions, so the run can be replayed.
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1 of QUILLBOX_SEED=%2: %3\nlast actions: %4")
                                 .arg(step)
                                 .arg(seed)
                                 .arg(broken, run.log().join(QStringLiteral(", ")))));
    }
    // Every note the run saved is in the database.
    for (auto it = run.saved().begin(); it != run.saved().end(); ++it) {
        // Read through the test's own store connection after the run, so only notes that reached
        // the database pass.
        const std::optional<IdiomRecord> record = run.store().GetEntry(it.key());
        QVERIFY2(record && record->notes == it.value(),
                 qPrintable(QStringLiteral("QUILLBOX_SEED=%1: the notes saved for %2 are lost")
                                .arg(seed)
                                .arg(it.key())));
    }
    qInfo("%d steps in %lld ms, %d idioms' notes saved, %lld message boxes answered", steps,
          timer.elapsed(), int(run.saved().size()), qint64(run.boxes.boxes().size()));
}

QTEST_MAIN(StressTests)
#include "StressTests.moc"
