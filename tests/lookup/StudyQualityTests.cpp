// The meaning and sound searches on the full idiom database: real queries a student types
// and where the idiom she means must come. The database is made from the pinned corpus by
// the data builder once per build folder (CTest fixture study_full_data).
#include "lookup/StudyIndex.h"
#include "store/IdiomStore.h"
#include "tests/support/FixtureDatabase.h"

#include <QFileInfo>
#include <QtTest>

using namespace quillbox;

class StudyQualityTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void idiomComesWhereExpected_data();
    void idiomComesWhereExpected();

private:
    StudyIndex index_;
};

void StudyQualityTests::initTestCase() {
    const QString database = qEnvironmentVariable("QUILLBOX_FULL_DB");
    QVERIFY2(QFileInfo::exists(database), "QUILLBOX_FULL_DB names no file");
    IdiomStore store(quillbox::test::fixtureConnection(QFileInfo(database).absolutePath()));
    index_ = StudyIndex::load(store, quillbox::test::fixtureCipher());
    QVERIFY(index_.size() > 30000);
}

void StudyQualityTests::idiomComesWhereExpected_data() {
    QTest::addColumn<QString>("mode"); // meaning, sound, or regional (sound, confusions on)
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<int>("within"); // its place at worst (1: first); 0: not listed at all
    const auto row = [](const char* mode, const char* query, const char* idiom, int within) {
        QTest::addRow("%s %s → %s", mode, query, idiom)
            << QString::fromUtf8(mode) << QString::fromUtf8(query) << QString::fromUtf8(idiom)
            << within;
    };
    row("meaning", "非常害怕", "毛骨悚然", 10);
    row("meaning", "非常害怕", "胆战心惊", 10);
    row("meaning", "非常害怕", "魂飞魄散", 10);
    row("meaning", "多此一举", "画蛇添足", 3);
    row("meaning", "比喻做了多余的事", "画蛇添足", 1);
    row("meaning", "形容十分害怕", "胆战心惊", 1);
    row("meaning", "不知变通", "守株待兔", 1);
    row("meaning", "非常高兴", "喜出望外", 3);
    row("meaning", "非常高兴", "欢天喜地", 5);
    row("meaning", "非常高兴", "心花怒放", 10);
    row("meaning", "非常生气", "怒不可遏", 5);
    row("meaning", "非常生气", "怒发冲冠", 5);
    row("meaning", "十分伤心", "泣不成声", 5);
    row("meaning", "形容人很多", "人头攒动", 10);
    row("meaning", "形容非常勇敢", "无所畏惧", 1);
    row("meaning", "形容非常着急", "心急如焚", 1);
    row("meaning", "自以为是", "刚愎自用", 3);
    row("meaning", "团结　力量", "众志成城", 1);
    row("meaning", "一心一意", "专心致志", 5);
    row("meaning", "骄傲自满", "趾高气扬", 3);
    row("sound", "shou zhu dai tu", "守株待兔", 1);
    row("sound", "shouzhudaitu", "守株待兔", 1);
    row("sound", "huasheti", "画蛇添足", 1);
    row("sound", "hua4 she2", "画蛇添足", 1);
    row("sound", "huà shé tiān zú", "画蛇添足", 1);
    row("sound", "hua1 she2", "画蛇添足", 0);
    row("sound", "lv cao ru yin", "绿草如茵", 1);
    row("sound", "lu:cao ru yin", "绿草如茵", 1);
    row("sound", "lü cǎo rú yīn", "绿草如茵", 1);
    row("sound", "yixinyiyi", "一心一意", 1);
    row("sound", "juansiwei", "居安思危", 1);
    row("sound", "po fu chen zhou", "破釜沉舟", 1);
    row("sound", "dui niu", "对牛弹琴", 5);
    row("sound", "bu ke si yi", "不可思议", 1);
    row("sound", "sou zu dai tu", "守株待兔", 0);
    row("regional", "sou zu dai tu", "守株待兔", 1);
    row("regional", "nang tun hu yan", "狼吞虎咽", 1);
    row("regional", "yi xing yi yi", "一心一意", 3);
    row("regional", "shou zhu dai tu", "守株待兔", 1);
}

void StudyQualityTests::idiomComesWhereExpected() {
    QFETCH(QString, mode);
    QFETCH(QString, query);
    QFETCH(QString, idiom);
    QFETCH(int, within);
    const StudyResults results =
        mode == QLatin1StringView("meaning")
            ? index_.findByMeaning(query, 200)
            : index_.findBySound(query, mode == QLatin1StringView("regional"), 200);
    QStringList listed;
    for (const StudyHit& hit : results.hits)
        listed.append(hit.idiom);
    const qsizetype place = listed.indexOf(idiom) + 1;
    const QString first = QStringList(listed.mid(0, 12)).join(u' ');
    if (within == 0)
        QVERIFY2(place == 0, qPrintable(QStringLiteral("listed at %1: %2").arg(place).arg(first)));
    else
        QVERIFY2(
            place >= 1 && place <= within,
            qPrintable(QStringLiteral("at %1 of %2: %3").arg(place).arg(results.found).arg(first)));
}

QTEST_GUILESS_MAIN(StudyQualityTests)
#include "StudyQualityTests.moc"
