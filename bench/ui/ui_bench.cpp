// Speed of the entry view and the searches as the user meets them: the real widgets of
// the main window (offscreen), the real store on the full corpus, in one process.
//
// Database: $QUILLBOX_BENCH_DB, else <source>/dist/quillbox/IdiomDB.dll (deployment key
// and password). Without the real corpus, make one of the same size:
//   quillbox-synthetic-corpus /tmp/synthetic.json
//   quillbox-databuilder --corpus /tmp/synthetic.json --output /tmp/bench/IdiomDB.dll
//   QUILLBOX_BENCH_DB=/tmp/bench/IdiomDB.dll ui_bench
//
// Each figure runs until the window has painted the result (pending events processed,
// paints counted), and also comes as x_store: its time divided by the time of the store
// call alone that it rests on (store_ms), measured in the same iterations; paint_ms is the
// part spent after the handler returned (layout and painting).
//   ClickResult       a click on a result in view in the list -> entry shown target < 3 ms
//   ChangeTreeNode    a click on an idiom node in view in the tree -> shown target < 3 ms
//   ExpandLetter      the first expansion of the letter with the most idioms, which makes
//                     its idiom nodes, until painted (x_store: to its ListByLetter)
//   KeywordSearchAll  the keyword button with the keyword box empty: every idiom listed,
//                     the first shown, status set, the frame painted       target < 60 ms
//   KeywordSearchOne  the keyword button with one character                target < 10 ms
//
// Instructions: under callgrind started with --collect-atstart=no, only the timed part of
// each iteration is counted, and each run of a figure dumps its count as a part named
// "<figure> <iterations>" (scripts/ui-instructions.sh divides them).

#include "core/Blanks.h"
#include "core/Deployment.h"
#include "core/Errors.h"
#include "entry/CipherMessage.h"
#include "entry/EntryView.h"
#include "entry/PersonalNotes.h"
#include "lookup/BrowseTree.h"
#include "lookup/IdiomSearch.h"
#include "store/FieldCipher.h"
#include "store/IdiomStore.h"

#include "bench/BenchDatabase.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

using namespace quillbox;

namespace {

using Clock = std::chrono::steady_clock;

using quillbox::bench::benchDatabase;

// Counts the paints of the widgets a display or a search must redraw.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The main window's working part (its TreeView1, edit1, Button1, edit2, Button2, ListBox1,
// ListBox2, RichEdit1, Memo1 and StatusBar1), laid out roughly as the real one.
struct Window {
    std::string figure; // the figure being measured, which names its instruction count
    QWidget form;
    QTreeWidget* treeView = new QTreeWidget;
    QComboBox* keywordBox = new QComboBox;
    QPushButton* keywordButton = new QPushButton(QStringLiteral("浏览全部"));
    QComboBox* initialsBox = new QComboBox;
    QPushButton* initialsButton = new QPushButton(QStringLiteral("查询"));
    QListWidget* resultList = new QListWidget;
    QListWidget* scratchList = new QListWidget(&form);
    QTextEdit* entryView = new QTextEdit;
    QPlainTextEdit* notesBox = new QPlainTextEdit;
    QStatusBar* statusBar = new QStatusBar;
    QLabel* statusPanel = new QLabel;

    IdiomStore store{ConnectionString::forProgramFolder(QFileInfo(benchDatabase()).absolutePath(),
                                                        deployment::databasePassword())};
    FieldCipher cipher{deployment::cipherKey(), cipherErrorDialog(&form)};
    PersonalNotes notes{*notesBox, *entryView, store, &form};
    EntryView entry{*entryView, notes, store, cipher};
    IdiomSearch search{
        {*keywordBox, *keywordButton, *initialsBox, *initialsButton, *resultList, *scratchList},
        store,
        &form,
        [this] { entry.showSelectedResult(*resultList); },
        [this](const QString& text) { statusPanel->setText(text); }};
    PaintCounter painted;
    BrowseTree browseTree{*treeView, treeImages()};

    static BrowseTree::Images treeImages() {
        QPixmap letter(20, 20), idiom(20, 20), selected(20, 20);
        letter.fill(Qt::darkBlue);
        idiom.fill(Qt::darkRed);
        selected.fill(Qt::blue);
        return {letter, idiom, selected};
    }

    Window() {
        form.setFont(QFont(QStringLiteral("宋体"), 9));
        for (QComboBox* box : {keywordBox, initialsBox}) {
            box->setEditable(true);
            box->setCompleter(nullptr);
            box->setInsertPolicy(QComboBox::NoInsert);
        }
        resultList->setSelectionMode(QAbstractItemView::SingleSelection);
        resultList->setUniformItemSizes(true);
        scratchList->hide();
        entryView->setReadOnly(true);
        BrowseTree::configure(*treeView);
        statusPanel->setFixedWidth(420);
        statusBar->addWidget(statusPanel);

        auto* searchColumn = new QVBoxLayout;
        for (QWidget* w :
             {static_cast<QWidget*>(keywordBox), static_cast<QWidget*>(keywordButton),
              static_cast<QWidget*>(initialsBox), static_cast<QWidget*>(initialsButton),
              static_cast<QWidget*>(resultList)})
            searchColumn->addWidget(w);
        auto* entryColumn = new QVBoxLayout;
        entryColumn->addWidget(entryView, 3);
        entryColumn->addWidget(notesBox, 1);
        auto* columns = new QHBoxLayout;
        columns->addWidget(treeView, 1);
        columns->addLayout(searchColumn, 1);
        columns->addLayout(entryColumn, 2);
        auto* layout = new QVBoxLayout(&form);
        layout->addLayout(columns);
        layout->addWidget(statusBar);

        QObject::connect(resultList, &QListWidget::itemClicked,
                         [this] { entry.showSelectedResult(*resultList); });
        QObject::connect(treeView, &QTreeWidget::currentItemChanged,
                         [this] { entry.showNode(treeView->currentItem()); });
        for (QWidget* w : {resultList->viewport(), entryView->viewport(), treeView->viewport(),
                           static_cast<QWidget*>(statusPanel)})
            w->installEventFilter(&painted);

        fillTree();
        form.resize(756, 502);
        form.show();
        settle();
    }

    void fillTree() {
        browseTree.clear();
        store.OpenConnection();
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            if (BrowseTree::hasBranch(QChar(letter)))
                browseTree.AddLetterBranch(store, QChar(letter));
    }

    // What happens between the handler's end and the frame on screen.
    static void settle() { QApplication::processEvents(); }
};

struct Totals {
    Clock::duration operation{};
    Clock::duration painting{};
    Clock::duration store{};
    int paintsMissing = 0;
};

void report(benchmark::State& state, const Totals& totals) {
    const double operation = std::chrono::duration<double>(totals.operation).count();
    const double store = std::chrono::duration<double>(totals.store).count();
    state.counters["x_store"] = store > 0 ? operation / store : 0;
    const double iterations = double(state.iterations());
    state.counters["store_ms"] = store * 1e3 / iterations;
    state.counters["paint_ms"] =
        std::chrono::duration<double>(totals.painting).count() * 1e3 / iterations;
    if (totals.paintsMissing > 0)
        state.SkipWithError("an iteration ended without painting");
}

// Runs `operation` (timed, until painted) and `storeAlone` (timed apart) per iteration.
template <typename Prepare, typename Operation, typename StoreAlone>
void measure(benchmark::State& state, Window& w, Prepare prepare, Operation operation,
             StoreAlone storeAlone) {
    Totals totals;
    std::size_t i = 0;
    for (auto _ : state) {
        prepare(i);
        const int before = w.painted.paints;
        const auto start = Clock::now();
#ifdef CALLGRIND_TOGGLE_COLLECT
        CALLGRIND_TOGGLE_COLLECT;
#endif
        operation(i);
        const auto handled = Clock::now();
        Window::settle();
#ifdef CALLGRIND_TOGGLE_COLLECT
        CALLGRIND_TOGGLE_COLLECT;
#endif
        const auto shown = Clock::now();
        storeAlone(i);
        const auto stored = Clock::now();
        if (w.painted.paints == before)
            ++totals.paintsMissing;
        totals.operation += shown - start;
        totals.painting += shown - handled;
        totals.store += stored - shown;
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        ++i;
    }
#ifdef CALLGRIND_DUMP_STATS_AT
    const std::string part = w.figure + ' ' + std::to_string(state.iterations());
    CALLGRIND_DUMP_STATS_AT(part.c_str());
#endif
    report(state, totals);
}

// A click on an item that is in view: the scrolling to it happens before the clock runs.
void clickAt(QWidget* viewport, const QRect& item) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, item.center());
}

void ClickResult(benchmark::State& state, Window& w) {
    w.keywordBox->clearEditText();
    w.search.keywordSearch();
    Window::settle();
    const int rows = w.resultList->count();
    auto item = [&w, rows](std::size_t i) {
        return w.resultList->item(int((i * 7919) % std::size_t(rows)));
    };
    measure(
        state, w,
        [&](std::size_t i) {
            w.resultList->scrollToItem(item(i));
            Window::settle();
        },
        [&](std::size_t i) {
            clickAt(w.resultList->viewport(), w.resultList->visualItemRect(item(i)));
        },
        [&](std::size_t i) {
            benchmark::DoNotOptimize(w.store.GetEntry(trimBlanks(item(i)->text())));
        });
}

void ChangeTreeNode(benchmark::State& state, Window& w) {
    QList<QTreeWidgetItem*> nodes;
    for (int l = 0; l < w.treeView->topLevelItemCount(); ++l) {
        QTreeWidgetItem* letter = w.treeView->topLevelItem(l);
        // A letter's idiom nodes are made when it is first expanded.
        w.treeView->expandItem(letter);
        w.treeView->collapseItem(letter);
        for (int c = 0; c < letter->childCount(); ++c)
            nodes.append(letter->child(c));
    }
    auto node = [&nodes](std::size_t i) { return nodes.at(qsizetype((i * 7919) % nodes.size())); };
    measure(
        state, w,
        [&](std::size_t i) {
            // A click on the node already current would change nothing.
            w.treeView->setCurrentItem(nullptr);
            w.treeView->scrollToItem(node(i));
            Window::settle();
        },
        [&](std::size_t i) {
            clickAt(w.treeView->viewport(), w.treeView->visualItemRect(node(i)));
        },
        [&](std::size_t i) { benchmark::DoNotOptimize(w.store.GetEntry(node(i)->text(0))); });
}

void ExpandLetter(benchmark::State& state, Window& w) {
    QChar largest;
    qsizetype most = 0;
    w.store.OpenConnection();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const qsizetype count = w.store.ListByLetter(QChar(letter)).size();
        if (count > most) {
            most = count;
            largest = QChar(letter);
        }
    }
    QTreeWidgetItem* node = nullptr;
    measure(
        state, w,
        [&](std::size_t) {
            w.browseTree.clear();
            w.store.OpenConnection();
            w.browseTree.AddLetterBranch(w.store, largest);
            node = w.treeView->topLevelItem(0);
            Window::settle();
        },
        [&](std::size_t) { w.treeView->expandItem(node); },
        [&](std::size_t) { benchmark::DoNotOptimize(w.store.ListByLetter(largest)); });
    state.counters["rows"] = double(most);
    w.fillTree();
    Window::settle();
}

void KeywordSearchAll(benchmark::State& state, Window& w) {
    w.keywordBox->clearEditText();
    measure(
        state, w, [](std::size_t) {}, [&](std::size_t) { w.search.keywordSearch(); },
        [&](std::size_t) { benchmark::DoNotOptimize(w.store.FindByKeyword(QString())); });
    state.counters["rows"] = w.resultList->count();
}

// The character that starts the most idioms: a one-character search as a student makes
// it, with many hits.
QString commonCharacter(IdiomStore& store) {
    QHash<QChar, int> counts;
    for (const QString& idiom : store.FindByKeyword(QString())) {
        const QString text = trimBlanks(idiom);
        if (!text.isEmpty())
            ++counts[text.front()];
    }
    QChar best;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QString(best);
}

void KeywordSearchOne(benchmark::State& state, Window& w) {
    const QString keyword = commonCharacter(w.store);
    measure(
        state, w, [&](std::size_t) { w.keywordBox->setEditText(keyword); },
        [&](std::size_t) { w.search.keywordSearch(); },
        [&](std::size_t) { benchmark::DoNotOptimize(w.store.FindByKeyword(keyword)); });
    state.counters["rows"] = w.resultList->count();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QFileInfo::exists(benchDatabase())) {
        std::fprintf(stderr, "No idiom database at %s; set QUILLBOX_BENCH_DB (see ui_bench.cpp).\n",
                     qPrintable(benchDatabase()));
        return 1;
    }
    try {
        Window w;
        std::printf("Database: %s, %lld idioms, tree of %d letters\n", qPrintable(benchDatabase()),
                    static_cast<long long>(w.store.FindByKeyword(QString()).size()),
                    w.treeView->topLevelItemCount());
        const struct {
            const char* name;
            void (*run)(benchmark::State&, Window&);
            double minTime;
        } benchmarks[] = {
            {"ClickResult", ClickResult, 2.0},
            {"ChangeTreeNode", ChangeTreeNode, 2.0},
            {"ExpandLetter", ExpandLetter, 2.0},
            {"KeywordSearchAll", KeywordSearchAll, 3.0},
            {"KeywordSearchOne", KeywordSearchOne, 2.0},
        };
        for (const auto& b : benchmarks)
            benchmark::RegisterBenchmark(b.name,
                                         [&w, run = b.run, name = b.name](benchmark::State& state) {
                                             w.figure = name;
                                             run(state, w);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->MinTime(b.minTime);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
