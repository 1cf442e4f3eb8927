// Reading typed pinyin and matching it against the stored readings of the idioms.
#include "lookup/PinyinQuery.h"

#include <QtTest>

using namespace quillbox::pinyin;

namespace {

// A reading written as the tests write it: "hua4 she2 ti*" (tone after the spelling, a
// star on an unfinished last syllable).
QString written(const Reading& reading) {
    // Tone 0 means no tone number, and such a syllable is written bare; any other tone follows the
    // spelling as a digit. The star is added once, after the last syllable.
    QStringList parts;
    for (const Syllable& s : reading.syllables)
        parts.append(s.tone ? s.spelling + QString::number(s.tone) : s.spelling);
    QString text = parts.join(u' ');
    if (reading.lastIsPrefix)
        text += u'*';
    return text;
}

// Sorting makes the comparison ignore the order readQuery produces, so the rows list their
// expected readings in sorted order.
QStringList writtenAll(const QList<Reading>& readings) {
    QStringList all;
    for (const Reading& r : readings)
        all.append(written(r));
    all.sort();
    return all;
}

} // namespace

class PinyinTests : public QObject {
    Q_OBJECT
private slots:
    void readsQueries_data();
    void readsQueries();
    void storedReadings_data();
    void storedReadings();
    void blurredSpellings_data();
    void blurredSpellings();
    void matchesIdioms_data();
    void matchesIdioms();
    void manyWaysStayBounded();
};

// Each row pairs a query with every reading readQuery should give; an empty list means the query
// is not read as pinyin at all.
void PinyinTests::readsQueries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("readings");
    // A complete last syllable without a tone number may still be the start of a longer
    // one ("*"); a number closes it. Students leave out the apostrophe before a, o, e, so
    // "hua" is also read hu a, as "xian" is read xi an.
    QTest::newRow("spaced") << QStringLiteral("shou zhu dai tu") << QStringList{"shou zhu dai tu*"};
    QTest::newRow("run together") << QStringLiteral("shouzhudaitu")
                                  << QStringList{"shou zhu dai tu*"};
    QTest::newRow("capitals") << QStringLiteral("Shou Zhu") << QStringList{"shou zhu*"};
    // The closing number leaves no star, and "hua" still also splits as hu a, with the tone on a.
    QTest::newRow("tone numbers") << QStringLiteral("hua4 she2")
                                  << QStringList{"hu a4 she2", "hua4 she2"};
    QTest::newRow("tone numbers run together")
        << QStringLiteral("hua4she2") << QStringList{"hu a4 she2", "hua4 she2"};
    // A tone mark gives a tone but, unlike a number, leaves the last syllable open.
    QTest::newRow("tone marks") << QStringLiteral("huà shé")
                                << QStringList{"hu a4 she2*", "hua4 she2*"};
    QTest::newRow("mark and number agree")
        << QStringLiteral("huà4") << QStringList{"hu a4", "hua4"};
    // A mark and a number that disagree give no reading at all, rather than one of the two.
    QTest::newRow("mark and number disagree") << QStringLiteral("huà2") << QStringList{};
    // Both 5 and 0 come out as tone 5, and the number closes the last syllable.
    QTest::newRow("neutral tone as 5 or 0") << QStringLiteral("de5 de0") << QStringList{"de5 de5"};
    QTest::newRow("xian both ways") << QStringLiteral("xian") << QStringList{"xi an*", "xian*"};
    QTest::newRow("apostrophe splits") << QStringLiteral("xi'an") << QStringList{"xi an*"};
    // The full-width blank separates like an ordinary one, so only the xi an split remains.
    QTest::newRow("full-width blank") << QStringLiteral("xi　an") << QStringList{"xi an*"};
    // Both splits use only whole syllables: fan plus gan, and fang plus an.
    QTest::newRow("fangan") << QStringLiteral("fangan") << QStringList{"fan gan*", "fang an*"};
    QTest::newRow("unfinished last")
        << QStringLiteral("huasheti") << QStringList{"hu a she ti*", "hua she ti*"};
    // Example: the trailing "tia" can be the syllable tia or ti followed by a, and each goes with
    // both readings of "hua", giving four readings.
    QTest::newRow("unfinished beside whole")
        << QStringLiteral("huashetia")
        << QStringList{"hu a she ti a*", "hu a she tia*", "hua she ti a*", "hua she tia*"};
    // Never split off what the syllable before could take in: not xia n…, not xi a n….
    QTest::newRow("unfinished only where needed")
        << QStringLiteral("huashet") << QStringList{"hu a she t*", "hua she t*"};
    QTest::newRow("unfinished initial only")
        << QStringLiteral("hua sh") << QStringList{"hu a sh*", "hua sh*"};
    // v, ü and u: all stand for the same vowel and are written v.
    QTest::newRow("lv") << QStringLiteral("lv") << QStringList{"lv*"};
    QTest::newRow("lü") << QStringLiteral("lü") << QStringList{"lv*"};
    QTest::newRow("lu:") << QStringLiteral("lu:") << QStringList{"lv*"};
    QTest::newRow("lǜ") << QStringLiteral("lǜ") << QStringList{"lv4*"};
    // "lue" is read both as lu followed by e and as lüe.
    QTest::newRow("lue as input methods write it")
        << QStringLiteral("lue4") << QStringList{"lu e4", "lve4"};
    QTest::newRow("no pinyin: characters") << QStringLiteral("画蛇") << QStringList{};
    QTest::newRow("no pinyin: impossible letters") << QStringLiteral("qqq") << QStringList{};
    QTest::newRow("no pinyin: number first") << QStringLiteral("4hua") << QStringList{};
    QTest::newRow("empty") << QStringLiteral("") << QStringList{};
    QTest::newRow("only blanks") << QStringLiteral("   ") << QStringList{};
}

void PinyinTests::readsQueries() {
    QFETCH(QString, query);
    QFETCH(QStringList, readings);
    QCOMPARE(writtenAll(readQuery(query)), readings);
}

// Stored readings carry tone marks. The rows expect storedSyllables to turn them into tone
// numbers, drop punctuation such as the comma, and give an unmarked syllable tone 5.
void PinyinTests::storedReadings_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("syllables");
    QTest::newRow("marks") << QStringLiteral("huà shé tiān zú")
                           << QStringLiteral("hua4 she2 tian1 zu2");
    QTest::newRow("comma inside") << QStringLiteral("bǐ yī shí, cǐ yī shí")
                                  << QStringLiteral("bi3 yi1 shi2 ci3 yi1 shi2");
    QTest::newRow("ü and neutral")
        << QStringLiteral("lǜ cǎo rú yīn de") << QStringLiteral("lv4 cao3 ru2 yin1 de5");
    QTest::newRow("lüè") << QStringLiteral("lüè") << QStringLiteral("lve4");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
}

void PinyinTests::storedReadings() {
    QFETCH(QString, stored);
    QFETCH(QString, syllables);
    // lastIsPrefix is false because a stored reading has no unfinished syllable, so no star is
    // written.
    QCOMPARE(written(Reading{storedSyllables(stored), false}), syllables);
}

// In the rows, zh, ch and sh lose the h, an initial n becomes l, and ing and eng become in and en
// ("sheng" gives "sen"); ang and ong stay as they are.
void PinyinTests::blurredSpellings_data() {
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("blurred");
    QTest::newRow("zh") << QStringLiteral("zhong") << QStringLiteral("zong");
    QTest::newRow("ch") << QStringLiteral("chen") << QStringLiteral("cen");
    QTest::newRow("sh") << QStringLiteral("sheng") << QStringLiteral("sen");
    QTest::newRow("n to l") << QStringLiteral("nan") << QStringLiteral("lan");
    QTest::newRow("ing") << QStringLiteral("ying") << QStringLiteral("yin");
    QTest::newRow("ang stays") << QStringLiteral("zang") << QStringLiteral("zang");
    QTest::newRow("ong stays") << QStringLiteral("long") << QStringLiteral("long");
}

void PinyinTests::blurredSpellings() {
    QFETCH(QString, spelling);
    QFETCH(QString, blurred);
    QCOMPARE(quillbox::pinyin::blurred(spelling), blurred);
}

// Rows give a query, a stored reading, whether regional blurring is on, the expected place, and
// whether that match needed blurring.
void PinyinTests::matchesIdioms_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("regional");
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("blurredOnly");
    // Places go into the table as ints and are compared as ints at the end.
    const int whole = int(SoundMatch::Whole), start = int(SoundMatch::Start),
              inside = int(SoundMatch::Inside), none = int(SoundMatch::NoMatch);
    QTest::newRow("whole") << QStringLiteral("shou zhu dai tu") << QStringLiteral("shǒu zhū dài tù")
                           << false << whole << false;
    // The unfinished "ti*" is a prefix of tian, and the query matches the stored reading from its
    // start, so the place is Start.
    QTest::newRow("unfinished") << QStringLiteral("huasheti") << QStringLiteral("huà shé tiān zú")
                                << false << start << false;
    QTest::newRow("tones right") << QStringLiteral("hua4 she2") << QStringLiteral("huà shé tiān zú")
                                 << false << start << false;
    // A tone number must equal the stored tone: hua1 does not match huà.
    QTest::newRow("tone wrong") << QStringLiteral("hua1 she2") << QStringLiteral("huà shé tiān zú")
                                << false << none << false;
    QTest::newRow("inside") << QStringLiteral("tian zu") << QStringLiteral("huà shé tiān zú")
                            << false << inside << false;
    // The syllables must appear in the stored order.
    QTest::newRow("not in order") << QStringLiteral("zu tian") << QStringLiteral("huà shé tiān zú")
                                  << false << none << false;
    QTest::newRow("lv") << QStringLiteral("lv cao") << QStringLiteral("lǜ cǎo rú yīn") << false
                        << start << false;
    // lu and lü are different syllables even without tones.
    QTest::newRow("lu is not lü") << QStringLiteral("lu cao") << QStringLiteral("lǜ cǎo rú yīn")
                                  << false << none << false;
    // Only the xi an reading of "xian" matches xī ān.
    QTest::newRow("xian as xi an")
        << QStringLiteral("xian") << QStringLiteral("xī ān shì biàn") << false << start << false;
    QTest::newRow("z for zh, off") << QStringLiteral("shou zu dai tu")
                                   << QStringLiteral("shǒu zhū dài tù") << false << none << false;
    // Same query as the row above, but with regional on "zu" matches zhū through blurring, so the
    // match is Whole and needed blurring.
    QTest::newRow("z for zh, on") << QStringLiteral("shou zu dai tu")
                                  << QStringLiteral("shǒu zhū dài tù") << true << whole << true;
    QTest::newRow("s for sh, on") << QStringLiteral("sou zhu") << QStringLiteral("shǒu zhū dài tù")
                                  << true << start << true;
    QTest::newRow("l for n, on") << QStringLiteral("lan yi") << QStringLiteral("nán yǐ zhì xìn")
                                 << true << start << true;
    QTest::newRow("in for ing, on") << QStringLiteral("yi xin yi yi")
                                    << QStringLiteral("yī xīng yī yì") << true << whole << true;
    // With regional on, a query that matches exactly still reports that no blurring was needed.
    QTest::newRow("exact beats blurred")
        << QStringLiteral("shou zhu") << QStringLiteral("shǒu zhū dài tù") << true << start
        << false;
    QTest::newRow("longer than idiom")
        << QStringLiteral("a b c d e") << QStringLiteral("ā bí") << false << none << false;
}

void PinyinTests::matchesIdioms() {
    QFETCH(QString, query);
    QFETCH(QString, stored);
    QFETCH(bool, regional);
    QFETCH(int, place);
    QFETCH(bool, blurredOnly);
    const QList<Reading> readings = readQuery(query);
    SoundMatchResult best;
    for (const Reading& reading : readings) {
        const SoundMatchResult r = matchReading(reading, storedSyllables(stored), regional);
        // Keeps the best result over all readings: a smaller place wins, and at an equal place a
        // match without blurring replaces one that needed it.
        if (r.place < best.place || (r.place == best.place && best.blurredOnly && !r.blurredOnly))
            best = r;
    }
    QCOMPARE(int(best.place), place);
    // blurredOnly only means something for a match, so it is not compared when nothing matched.
    if (best.place != SoundMatch::NoMatch)
        QCOMPARE(best.blurredOnly, blurredOnly);
}

void PinyinTests::manyWaysStayBounded() {
    // Every "xian" reads two ways: 2^12 splits are cut at the bound, not enumerated.
    const QList<Reading> readings = readQuery(QString("xian").repeated(12));
    QVERIFY(!readings.isEmpty());
    // The bound holds while at least one reading is still returned.
    QVERIFY(readings.size() <= kMaxReadings);
}

// No widgets are used, so QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(PinyinTests)
#include "PinyinTests.moc"
