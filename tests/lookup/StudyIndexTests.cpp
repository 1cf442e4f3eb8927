// The meaning and sound searches on a small hand-made index: which idioms, in which order,
// and the phrase shown with each.
#include "lookup/MeaningWords.h"
#include "lookup/StudyIndex.h"

#include <QtTest>

using namespace quillbox;

namespace {

// Builds one index entry. The reading is converted with pinyin::storedSyllables, and the frequency
// orders hits within the same rank.
StudyIndex::Idiom make(const char* idiom, const char* explanation, const char* derivation,
                       const char* example, const char* reading, qint64 frequency) {
    return {QString::fromUtf8(idiom),
            QString::fromUtf8(explanation),
            QString::fromUtf8(derivation),
            QString::fromUtf8(example),
            pinyin::storedSyllables(QString::fromUtf8(reading)),
            frequency};
}

// In list order (the order of the index).
StudyIndex smallIndex() {
    // Some entries exist for particular rows. 啼笑皆非 splits 哭也不是 and 笑也不是 between explanation and
    // source, and 守口如瓶 names 守株待兔 only in its example. 西安事变 has no explanation and shares xian
    // with 先见之明.
    return StudyIndex({
        make("胆战心惊", "形容十分害怕。", "", "", "dǎn zhàn xīn jīng", 2666),
        make("大惊失色", "非常害怕，脸色都变了。", "", "", "dà jīng shī sè", 1195),
        make("栗栗危惧", "形容非常害怕。", "", "", "lì lì wēi jù", 1),
        make("毛骨悚然", "汗毛竖起，脊梁骨发冷。形容十分恐惧。", "", "", "máo gǔ sǒng rán", 1783),
        make("肆无忌惮", "惮：害怕。非常放肆，一点没有顾忌。", "", "", "sì wú jì dàn", 7757),
        make("画蛇添足", "比喻做了多余的事，非但无益。", "《战国策》", "这也是画蛇添足。",
             "huà shé tiān zú", 660),
        make("多此一举", "指多余的，没有必要的举动。", "“寅兄盛情，多此一举。”", "", "duō cǐ yī jǔ",
             1460),
        make("守株待兔", "比喻死守狭隘经验，不知变通。", "看见一只兔子撞在树根上死了", "",
             "shǒu zhū dài tù", 1931),
        make("守口如瓶", "形容说话谨慎，严守秘密。", "", "他守株待兔似的等着。", "shǒu kǒu rú píng",
             800),
        make("西安事变", "", "", "", "xī ān shì biàn", 5),
        make("先见之明", "事先看清问题的能力。", "", "", "xiān jiàn zhī míng", 900),
        make("绿草如茵", "绿草地像铺的褥子。", "", "", "lǜ cǎo rú yīn", 300),
        make("狡兔三窟", "狡猾的兔子准备好几个藏身的窝。", "", "", "jiǎo tù sān kū", 10),
        make("啼笑皆非", "哭也不是", "笑也不是。", "", "tí xiào jiē fēi", 3),
    });
}

// Lists the idioms of the kept hits in order; results.found is checked on its own.
QStringList idioms(const StudyResults& results) {
    QStringList list;
    for (const StudyHit& hit : results.hits)
        list.append(hit.idiom);
    return list;
}

} // namespace

class StudyIndexTests : public QObject {
    Q_OBJECT
private slots:
    void queryWords_data();
    void queryWords();
    void meaningOrder_data();
    void meaningOrder();
    void meaningPhraseMarksTheHit();
    void meaningCapKeepsTheCount();
    void soundOrder_data();
    void soundOrder();
};

// queryWords splits on ASCII and full-width blanks and drops repeated words. It yields nothing for
// blanks alone.
void StudyIndexTests::queryWords_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("one") << QStringLiteral("害怕") << QStringList{"害怕"};
    QTest::newRow("blank") << QStringLiteral(" 害怕  脸色 ") << QStringList{"害怕", "脸色"};
    QTest::newRow("full-width blank")
        << QStringLiteral("害怕　脸色") << QStringList{"害怕", "脸色"};
    QTest::newRow("twice") << QStringLiteral("害怕 害怕") << QStringList{"害怕"};
    QTest::newRow("none") << QStringLiteral("　 ") << QStringList{};
}

void StudyIndexTests::queryWords() {
    QFETCH(QString, query);
    QFETCH(QStringList, words);
    QCOMPARE(meaning::queryWords(query), words);
}

void StudyIndexTests::meaningOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    // Explanation hits by frequency, then hits in sources and examples.
    // A word stands for its near-synonyms as well (恐惧).
    QTest::newRow("one word, by frequency")
        << QStringLiteral("害怕")
        << QStringList{"肆无忌惮", "胆战心惊", "毛骨悚然", "大惊失色", "栗栗危惧"};
    // A word of degree stands for any other, and the rest for its near-synonyms.
    QTest::newRow("degree and near-synonyms")
        << QStringLiteral("非常害怕")
        << QStringList{"胆战心惊", "毛骨悚然", "大惊失色", "栗栗危惧"};
    QTest::newRow("all words required") << QStringLiteral("害怕 脸色") << QStringList{"大惊失色"};
    QTest::newRow("explanation before source and example")
        << QStringLiteral("守株待兔") << QStringList{"守口如瓶"};
    // 兔子 is in 狡兔三窟's explanation but only in 守株待兔's source. The explanation hit ranks first even
    // though its frequency, 10, is below 1931.
    QTest::newRow("source and example rank second")
        << QStringLiteral("兔子") << QStringList{"狡兔三窟", "守株待兔"};
    QTest::newRow("near-synonyms of an idiom's meaning")
        << QStringLiteral("多此一举") << QStringList{"画蛇添足", "多此一举"};
    QTest::newRow("words across fields")
        << QStringLiteral("多余 战国策") << QStringList{"画蛇添足"};
    // 笑也不是 is the whole source text of 啼笑皆非.
    QTest::newRow("within one text") << QStringLiteral("笑也不是") << QStringList{"啼笑皆非"};
    // 不是笑 would need the end of the explanation joined to the start of the source, so nothing
    // matches.
    QTest::newRow("never across two texts") << QStringLiteral("不是笑") << QStringList{};
    QTest::newRow("nothing") << QStringLiteral("飞机") << QStringList{};
    QTest::newRow("blank query") << QStringLiteral("  ") << QStringList{};
}

// A cap of 100 is above the index size, so found must equal the number of hits kept.
void StudyIndexTests::meaningOrder() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const StudyResults results = smallIndex().findByMeaning(query, 100);
    QCOMPARE(idioms(results), expected);
    QCOMPARE(results.found, expected.size());
}

// hitStart and hitLength index into phrase, the sentence holding the hit. The degree word 非常 is
// matched by 十分 in that sentence.
void StudyIndexTests::meaningPhraseMarksTheHit() {
    const StudyResults results = smallIndex().findByMeaning(QStringLiteral("非常害怕"), 100);
    QVERIFY(results.hits.size() >= 2);
    // The hit is the degree word with what it qualifies, inside its sentence.
    const StudyHit& first = results.hits[0];
    QCOMPARE(first.phrase, QStringLiteral("形容十分害怕。"));
    QCOMPARE(first.phrase.mid(first.hitStart, first.hitLength), QStringLiteral("十分害怕"));
    const StudyHit& second = results.hits[1];
    QCOMPARE(second.phrase.mid(second.hitStart, second.hitLength), QStringLiteral("十分恐惧"));
    QCOMPARE(second.phrase, QStringLiteral("形容十分恐惧。"));
    // In the source when the explanation lacks it.
    const StudyResults source = smallIndex().findByMeaning(QStringLiteral("守株待兔"), 100);
    QCOMPARE(source.hits[0].phrase.mid(source.hits[0].hitStart, source.hits[0].hitLength),
             QStringLiteral("守株待兔"));
}

// With a cap of 2, only the two most frequent explanation hits are kept, but found still counts
// all five matches.
void StudyIndexTests::meaningCapKeepsTheCount() {
    const StudyResults results = smallIndex().findByMeaning(QStringLiteral("害怕"), 2);
    QCOMPARE(idioms(results), (QStringList{"肆无忌惮", "胆战心惊"}));
    QCOMPARE(results.found, 5);
}

// Sound queries accept tone numbers, unsplit syllables, v or u: for ü, and matches in the middle
// of a reading. Passing regional as true lets sou match shou.
void StudyIndexTests::soundOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("regional");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("whole") << QStringLiteral("shou zhu dai tu") << false << QStringList{"守株待兔"};
    // The whole idiom before its beginning, then by frequency.
    QTest::newRow("beginning") << QStringLiteral("shou") << false
                               << QStringList{"守株待兔", "守口如瓶"};
    QTest::newRow("unfinished") << QStringLiteral("huasheti") << false << QStringList{"画蛇添足"};
    QTest::newRow("tones") << QStringLiteral("hua4 she2") << false << QStringList{"画蛇添足"};
    QTest::newRow("lv") << QStringLiteral("lv cao") << false << QStringList{"绿草如茵"};
    QTest::newRow("lu:") << QStringLiteral("lu:cao") << false << QStringList{"绿草如茵"};
    // Both readings of xian, the more common idiom first.
    QTest::newRow("xian") << QStringLiteral("xian") << false << QStringList{"先见之明", "西安事变"};
    QTest::newRow("middle") << QStringLiteral("tian zu") << false << QStringList{"画蛇添足"};
    QTest::newRow("regional off") << QStringLiteral("sou zu") << false << QStringList{};
    QTest::newRow("regional on") << QStringLiteral("sou zu") << true << QStringList{"守株待兔"};
    QTest::newRow("no pinyin") << QStringLiteral("守株") << false << QStringList{};
}

void StudyIndexTests::soundOrder() {
    QFETCH(QString, query);
    QFETCH(bool, regional);
    QFETCH(QStringList, expected);
    // A cap of 100 keeps every hit of this index.
    QCOMPARE(idioms(smallIndex().findBySound(query, regional, 100)), expected);
}

// No widgets are used, so QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(StudyIndexTests)
#include "StudyIndexTests.moc"
