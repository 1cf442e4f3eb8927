// Speed and memory of the meaning and sound searches (学习) on the full corpus.
//
// Database: $QUILLBOX_BENCH_DB, else <source>/dist/quillbox/IdiomDB.dll (deployment key and
// password); the test build's full database is <build>/full-data/IdiomDB.dll.
//
// Where the searchable texts live. The engine is SQLCipher 3.4.1 on SQLite 3.15.2: built
// without FTS5 (so no trigram tokenizer either, which came with SQLite 3.34), and FTS4's
// tokenizers do not split Chinese text into words. A table of our own (character grams
// of the deciphered texts) would put the plain texts into the file in a form anyone with
// the password reads, and every query would pay for decrypting its pages. So the texts
// are deciphered into memory once: the program starts reading them on a thread of its own
// when the search window first opens (never during start-up), and the first query waits
// only for what is left of that reading. Figures:
//   load             reading and deciphering every text: the cost of the first opening,
//                    and of every query were the texts read per query;
//   meaning/<query>  a search on the index in memory (targets: a two-character query
//                    <= 30 ms, any query <= 60 ms);
//   sound/<query>    (target <= 20 ms);
//   rss_load_MB      resident memory grown by loading the index alone;
//   rss_growth_MB    resident memory grown by loading the index and one meaning search
//                    (target <= 30 MB).
#include "core/Deployment.h"
#include "lookup/StudyIndex.h"
#include "store/FieldCipher.h"
#include "store/IdiomStore.h"

#include "bench/BenchDatabase.h"
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace quillbox;

namespace {

ConnectionString connection() {
    return ConnectionString::forProgramFolder(
        QFileInfo(quillbox::bench::benchDatabase()).absolutePath(), deployment::databasePassword());
}

double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

StudyIndex loadIndex() {
    IdiomStore store(connection());
    return StudyIndex::load(store, FieldCipher(deployment::cipherKey()));
}

const StudyIndex& index() {
    static const StudyIndex loaded = loadIndex();
    return loaded;
}

void load(benchmark::State& state) {
    const double before = residentMegabytes();
    qsizetype idioms = 0;
    double loaded = 0;
    double grown = 0;
    for (auto _ : state) {
        StudyIndex fresh = loadIndex();
        idioms = fresh.size();
        state.PauseTiming();
        loaded = std::max(loaded, residentMegabytes() - before);
        benchmark::DoNotOptimize(fresh.findByMeaning(QStringLiteral("非常害怕"), 200));
        grown = std::max(grown, residentMegabytes() - before);
        state.ResumeTiming();
    }
    state.counters["idioms"] = double(idioms);
    state.counters["rss_load_MB"] = loaded;
    state.counters["rss_growth_MB"] = grown;
}
BENCHMARK(load)->Unit(benchmark::kMillisecond)->Iterations(3);

void meaning(benchmark::State& state, const char* query) {
    const QString text = QString::fromUtf8(query);
    const StudyIndex& searched = index();
    qsizetype found = 0;
    for (auto _ : state)
        found = searched.findByMeaning(text, 200).found;
    state.counters["found"] = double(found);
}
BENCHMARK_CAPTURE(meaning, two_characters, "害怕")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(meaning, one_common_character, "人")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(meaning, degree_and_synonyms, "非常害怕")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(meaning, idiom_as_meaning, "多此一举")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(meaning, many_hits, "比喻")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(meaning, three_words, "形容 非常 害怕")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(meaning, long_phrase, "比喻做了多余的事")->Unit(benchmark::kMillisecond);

void sound(benchmark::State& state, const char* query, bool regional) {
    const QString text = QString::fromUtf8(query);
    const StudyIndex& searched = index();
    qsizetype found = 0;
    for (auto _ : state)
        found = searched.findBySound(text, regional, 200).found;
    state.counters["found"] = double(found);
}
BENCHMARK_CAPTURE(sound, whole, "shou zhu dai tu", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sound, run_together, "huasheti", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sound, one_letter, "s", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sound, ambiguous, "xianxianxian", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sound, regional, "sou zu dai tu", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sound, regional_short, "zh", true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
