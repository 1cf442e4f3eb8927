// Speed of the idiom store on the full corpus.
//
// Database: $QUILLBOX_BENCH_DB, else <source>/dist/quillbox/IdiomDB.dll (deployment key
// and password). Without the real corpus, make one of the same size:
//   quillbox-synthetic-corpus /tmp/synthetic.json
//   quillbox-databuilder --corpus /tmp/synthetic.json --output /tmp/bench/IdiomDB.dll
//   QUILLBOX_BENCH_DB=/tmp/bench/IdiomDB.dll store_bench
//
// Every figure also comes as x_floor: its time divided by the time of the same work done
// on the idiom texts held in memory (the least any implementation could cost), measured
// in the same run.

#include "core/Deployment.h"
#include "core/Errors.h"
#include "store/FieldCipher.h"
#include "store/IdiomStore.h"
#include "store/Sqlite.h"

#include "bench/BenchDatabase.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>

using namespace quillbox;

namespace {

using Clock = std::chrono::steady_clock;

using quillbox::bench::benchDatabase;

ConnectionString connection() {
    return ConnectionString::forProgramFolder(QFileInfo(benchDatabase()).absolutePath(),
                                              deployment::databasePassword());
}

// The floor: every row in memory, in list order.
struct Corpus {
    QList<IdiomRecord> rows;

    static const Corpus& get() {
        static const Corpus corpus = load();
        return corpus;
    }

private:
    static Corpus load() {
        const sqlite::Database db = sqlite::Database::openExisting(
            benchDatabase(), sqlite::deriveRawKey(deployment::databasePassword()));
        sqlite::Statement select(db, "SELECT ChengYu, SPingYin, PingYin, DianGu, ChuChu, LiZi, "
                                     "Diy FROM ChenYu ORDER BY SortRank");
        Corpus corpus;
        while (select.step())
            corpus.rows.append(IdiomRecord{select.text(0), select.text(1), select.text(2),
                                           select.text(3), select.text(4), select.text(5),
                                           select.text(6)});
        return corpus;
    }
};

QStringList floorFilter(bool (*keep)(const IdiomRecord&, const QString&), const QString& text) {
    QStringList idioms;
    for (const IdiomRecord& row : Corpus::get().rows)
        if (keep(row, text))
            idioms.append(row.idiom);
    return idioms;
}

bool containsKeyword(const IdiomRecord& row, const QString& keyword) {
    return row.idiom.contains(keyword);
}
bool containsInitials(const IdiomRecord& row, const QString& initials) {
    return row.initials.contains(initials, Qt::CaseInsensitive);
}
bool hasLetter(const IdiomRecord& row, const QString& letter) {
    return row.initials.size() == 4 && row.initials.startsWith(letter, Qt::CaseInsensitive);
}

const IdiomRecord* floorLookup(const QString& idiom) {
    for (const IdiomRecord& row : Corpus::get().rows)
        if (row.idiom == idiom)
            return &row;
    return nullptr;
}

// Mean time of one run of work, in microseconds.
template <typename Work> double floorMicroseconds(Work&& work) {
    int runs = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration elapsed{};
    do {
        work();
        ++runs;
        elapsed = Clock::now() - start;
    } while (elapsed < std::chrono::milliseconds(100) || runs < 3);
    return std::chrono::duration<double, std::micro>(elapsed).count() / runs;
}

// Runs the measured loop and reports its mean, the floor and their ratio.
template <typename Work> void measure(benchmark::State& state, double floorMicros, Work&& work) {
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        work();
        total += Clock::now() - start;
    }
    const double micros =
        std::chrono::duration<double, std::micro>(total).count() / double(state.iterations());
    state.counters["ms"] = micros / 1000.0;
    state.counters["floor_us"] = floorMicros;
    state.counters["x_floor"] = micros / floorMicros;
}

// An idiom from the middle of the list, so a linear search pays for half the rows.
QString middleIdiom() {
    const QList<IdiomRecord>& rows = Corpus::get().rows;
    return rows[rows.size() / 2].idiom;
}

// The most frequent character of the idiom texts: the one-character search with the
// longest answer ("一" in the real corpus).
QString commonCharacter() {
    QHash<QChar, int> counts;
    for (const IdiomRecord& row : Corpus::get().rows)
        for (const QChar c : row.idiom)
            ++counts[c];
    QChar best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (best.isNull() || it.value() > counts[best])
            best = it.key();
    return QString(best);
}

void FindByKeywordAll(benchmark::State& state) {
    IdiomStore store(connection());
    const double floor = floorMicroseconds(
        [] { benchmark::DoNotOptimize(floorFilter(containsKeyword, QString())); });
    measure(state, floor, [&] { benchmark::DoNotOptimize(store.FindByKeyword(QString())); });
    state.counters["rows"] = store.FindByKeyword(QString()).size();
}

void FindByKeywordOneCharacter(benchmark::State& state) {
    IdiomStore store(connection());
    const QString keyword = commonCharacter();
    const double floor =
        floorMicroseconds([&] { benchmark::DoNotOptimize(floorFilter(containsKeyword, keyword)); });
    measure(state, floor, [&] { benchmark::DoNotOptimize(store.FindByKeyword(keyword)); });
    state.counters["rows"] = store.FindByKeyword(keyword).size();
}

void FindByKeywordRareCharacter(benchmark::State& state) {
    IdiomStore store(connection());
    const QString keyword = middleIdiom().left(1);
    const double floor =
        floorMicroseconds([&] { benchmark::DoNotOptimize(floorFilter(containsKeyword, keyword)); });
    measure(state, floor, [&] { benchmark::DoNotOptimize(store.FindByKeyword(keyword)); });
    state.counters["rows"] = store.FindByKeyword(keyword).size();
}

void FindByInitialsTwoLetters(benchmark::State& state) {
    IdiomStore store(connection());
    const QString initials = QStringLiteral("yb");
    const double floor = floorMicroseconds(
        [&] { benchmark::DoNotOptimize(floorFilter(containsInitials, initials)); });
    measure(state, floor, [&] { benchmark::DoNotOptimize(store.FindByInitials(initials)); });
    state.counters["rows"] = store.FindByInitials(initials).size();
}

void GetEntryAndDecipher(benchmark::State& state) {
    IdiomStore store(connection());
    const FieldCipher cipher(deployment::cipherKey());
    const QString idiom = middleIdiom();
    const auto show = [&cipher](const IdiomRecord& record) {
        benchmark::DoNotOptimize(cipher.decipherText(record.explanation));
        benchmark::DoNotOptimize(cipher.decipherText(record.source));
        benchmark::DoNotOptimize(cipher.decipherText(record.example));
    };
    const double floor = floorMicroseconds([&] { show(*floorLookup(idiom)); });
    measure(state, floor, [&] { show(*store.GetEntry(idiom)); });
}

void WriteNotes(benchmark::State& state) {
    QTemporaryDir dir;
    if (!QFile::copy(benchDatabase(), dir.filePath(databaseFileName()))) {
        state.SkipWithError("cannot copy the database");
        return;
    }
    IdiomStore store(
        ConnectionString::forProgramFolder(dir.path(), deployment::databasePassword()));
    const QString idiom = middleIdiom();
    QList<IdiomRecord> rows = Corpus::get().rows;
    int round = 0;
    const double floor = floorMicroseconds([&] {
        for (IdiomRecord& row : rows)
            if (row.idiom == idiom) {
                row.notes = QStringLiteral("笔记 %1").arg(++round);
                break;
            }
    });
    measure(state, floor,
            [&] { store.WriteNotes(idiom, QStringLiteral("笔记 %1\r\n第二行").arg(++round)); });
}

void StartUpFill(benchmark::State& state) {
    IdiomStore store(connection());
    const QString letters = QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ");
    const double floor = floorMicroseconds([&] {
        for (const QChar letter : letters)
            benchmark::DoNotOptimize(floorFilter(hasLetter, QString(letter)));
    });
    qsizetype listed = 0;
    measure(state, floor, [&] {
        store.OpenConnection();
        listed = 0;
        for (const QChar letter : letters)
            listed += store.ListByLetter(letter).size();
    });
    state.counters["rows"] = double(listed);
}

} // namespace

BENCHMARK(FindByKeywordAll)->Unit(benchmark::kMillisecond);
BENCHMARK(FindByKeywordOneCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(FindByKeywordRareCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(FindByInitialsTwoLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(GetEntryAndDecipher)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpFill)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!QFileInfo::exists(benchDatabase())) {
        std::fprintf(stderr,
                     "No idiom database at %s; set QUILLBOX_BENCH_DB (see store_bench.cpp).\n",
                     qPrintable(benchDatabase()));
        return 1;
    }
    try {
        std::printf("Database: %s, %lld idioms\n", qPrintable(benchDatabase()),
                    static_cast<long long>(Corpus::get().rows.size()));
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
