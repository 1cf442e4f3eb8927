/*
 * Checks how the idiom database builder turns a corpus JSON file into a database, and checks the
 * pinyin sort key that orders the rows. Most tests write a corpus with writeCorpus and entry, run
 * build, and read the result back through IdiomStore, storedNotes or a raw SQLite statement. A
 * rebuild over an existing file must carry saved notes across, including notes of headwords that
 * were renamed or merged. A build or write that fails must leave the old file as it was, with no
 * temporary files. Two tests run the command-line builder as a separate process and check its exit
 * codes, its output, and that it matches the database the library builds.
 */
#include "core/Deployment.h"
#include "core/Errors.h"
#include "store/IdiomCorpus.h"
#include "store/IdiomDatabaseWriter.h"
#include "store/IdiomStore.h"
#include "store/SortKey.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// Writes the entries as one JSON array to corpus.json, replacing any earlier file, so a test can
// write several corpora in turn. A file that cannot be opened stops the whole run with qFatal
// instead of failing only this test.
QString writeCorpus(const QString& folder, const QJsonArray& entries) {
    const QString path = folder + QStringLiteral("/corpus.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QJsonDocument(entries).toJson());
    return path;
}

// The explanation, derivation and example are always the same fixed texts. This lets
// corpusMapsToColumns decipher each one back and see that it landed in its own column.
QJsonObject entry(const QString& word, const QString& pinyin, const QString& abbreviation) {
    return QJsonObject{
        {"word", word},          {"pinyin", pinyin},     {"abbreviation", abbreviation},
        {"explanation", "解释"}, {"derivation", "出处"}, {"example", "例子"}};
}

// Uses the deployment's cipher key and database password. The tests then read the output through
// fixtureConnection and fixtureCipher, so these must agree with what the build used.
CorpusBuildResult build(const QString& corpus, const QString& output) {
    return buildIdiomDatabase(corpus, output, deployment::cipherKey(),
                              deployment::databasePassword());
}

// Finds files named like temporary copies (*.tmp) or SQLite rollback journals (*-journal). After
// any build, finished or failed, the tests expect this list to be empty.
QStringList temporaryLeftovers(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.tmp"), QStringLiteral("*-journal")},
                                  QDir::Files);
}

} // namespace

class DatabaseBuilderTests : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function. emplace first destroys the previous
    // QTemporaryDir, which deletes its folder, and then makes a fresh one.
    void init();

    // Each row gives two readings with their idioms, and the first must sort strictly before the
    // second. Together the rows fix the key: the letters of a syllable come first, with ü after u
    // and before the next letter. Then comes that syllable's tone, from first to neutral. Then
    // comes its character, and only after that the next syllable. A reading that is a prefix of
    // another sorts first.
    void sortKeyOrder_data();
    void sortKeyOrder();
    void sortKeyReadsTonesEitherWay_data();
    void sortKeyReadsTonesEitherWay();
    void corpusMapsToColumns();
    void fixtureExtensionsStoreVerbatim();
    void corpusErrors_data();
    void corpusErrors();
    void rebuildCarriesNotesOver();
    void rebuildCarriesNotesOfRenamedHeadwords();
    void rebuildRefusesUnreadableOldFile();
    void failedWriteLeavesOldFile();
    void replaceIsAtomicForOpenReaders();
    void commandLineBuildsDatabase();
    void commandLineUsage();

private:
    // A new folder for every test: a database built over an old one keeps its notes.
    std::optional<QTemporaryDir> dir_;
};

void DatabaseBuilderTests::init() {
    dir_.emplace();
    QVERIFY(dir_->isValid());
}

void DatabaseBuilderTests::sortKeyOrder_data() {
    QTest::addColumn<QString>("firstPinyin");
    QTest::addColumn<QString>("firstIdiom");
    QTest::addColumn<QString>("secondPinyin");
    QTest::addColumn<QString>("secondIdiom");
    QTest::newRow("cháng before chē") << "cháng nián lěi yuè"
                                      << "长年累月"
                                      << "chē shuǐ mǎ lóng"
                                      << "车水马龙";
    QTest::newRow("cháng before zhāng") << "cháng nián lěi yuè"
                                        << "长年累月"
                                        << "zhāng guān lǐ dài"
                                        << "张冠李戴";
    QTest::newRow("syllable by syllable") << "chán mián fěi cè"
                                          << "缠绵悱恻"
                                          << "cháng nián lěi yuè"
                                          << "长年累月";
    // 莫须有 is a prefix of 莫须有有, so running out of syllables must count as smaller.
    QTest::newRow("fewer syllables first") << "mò xū yǒu"
                                           << "莫须有"
                                           << "mò xū yǒu yǒu"
                                           << "莫须有有";
    QTest::newRow("ü after u") << "lù"
                               << "路"
                               << "lǜ cǎo rú yīn"
                               << "绿草如茵";
    QTest::newRow("ü before next letter") << "lǜ cǎo rú yīn"
                                          << "绿草如茵"
                                          << "ma"
                                          << "马";
    // By its second syllable yì xīn would come first, since xīn is before yàng. The first
    // syllable's tone yí must decide before the second syllable is looked at.
    QTest::newRow("first tone before second syllable") << "yí yàng"
                                                       << "一样"
                                                       << "yì xīn"
                                                       << "一心";
    QTest::newRow("哀 before 爱 whatever follows") << "āi shēng tàn qì"
                                                   << "哀声叹气"
                                                   << "ài bié lí kǔ"
                                                   << "爱别离苦";
    QTest::newRow("爱 after every 哀") << "āi āi yù jué"
                                       << "哀哀欲绝"
                                       << "ài bù rěn shì"
                                       << "爱不忍释";
    // jiā sorts before sī, yet 哀思如潮 must come first. So the first characters, 哀 and 挨, are
    // compared before the second syllables.
    QTest::newRow("same syllable and tone: character first") << "āi sī rú cháo"
                                                             << "哀思如潮"
                                                             << "āi jiā āi hù"
                                                             << "挨家挨户";
    QTest::newRow("chāng before cháng") << "chāng chù yáng zǎo"
                                        << "昌歜羊枣"
                                        << "cháng cái xiǎo shì"
                                        << "长材小试";
    QTest::newRow("then the second character") << "cháng cái xiǎo shì"
                                               << "长材小试"
                                               << "cháng chūn bù lǎo"
                                               << "长春不老";
    QTest::newRow("cháng before chàng") << "cháng chūn bù lǎo"
                                        << "长春不老"
                                        << "chàng chóu liàng shā"
                                        << "唱筹量沙";
    // With the comma skipped, both readings agree up to èr, and then bù before rén decides.
    QTest::newRow("comma of the idiom left out") << "yī bù zuò, èr bù xiū"
                                                 << "一不做，二不休"
                                                 << "yī bù zuò èr rén"
                                                 << "一不做二人";
    QTest::newRow("tone 1 before 2") << "yī"
                                     << "衣"
                                     << "yí"
                                     << "移";
    QTest::newRow("tone 4 before neutral") << "shì"
                                           << "是"
                                           << "shi"
                                           << "时";
    // The readings differ only in case, so the key must fall through to the idioms: 大器 before 大气.
    QTest::newRow("case ignored, then characters") << "DÀ QÌ"
                                                   << "大器"
                                                   << "dà qì"
                                                   << "大气";
    QTest::newRow("same pinyin by character") << "yī"
                                              << "一"
                                              << "yī"
                                              << "衣";
}

// Only strict less-than is checked, so two equal keys also fail a row.
void DatabaseBuilderTests::sortKeyOrder() {
    QFETCH(QString, firstPinyin);
    QFETCH(QString, firstIdiom);
    QFETCH(QString, secondPinyin);
    QFETCH(QString, secondIdiom);
    QVERIFY(pinyinSortKey(firstPinyin, firstIdiom) < pinyinSortKey(secondPinyin, secondIdiom));
}

// Each row pairs a reading in tone marks with another spelling of the same reading, which must
// give the identical key. The other spellings are: tone digits, v for ü, combining marks after the
// letter, Latin alpha for a, other separators and repeated blanks, and 0 for the neutral tone.
void DatabaseBuilderTests::sortKeyReadsTonesEitherWay_data() {
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("same");
    QTest::newRow("tone digits") << "cháng nián lěi yuè"
                                 << "chang2 nian2 lei3 yue4";
    QTest::newRow("v for ü") << "lǜ cǎo"
                             << "lv4 cao3";
    QTest::newRow("decomposed marks") << "lǜ cǎo" << QStringLiteral("lu\u0308\u0300 ca\u030Co");
    QTest::newRow("latin alpha") << "ā" << QStringLiteral("\u0251\u0304");
    QTest::newRow("any separator") << "bǎi fā bǎi zhòng"
                                   << "bǎi-fā，bǎi  zhòng";
    QTest::newRow("neutral tone digit") << "de"
                                        << "de0";
}

void DatabaseBuilderTests::sortKeyReadsTonesEitherWay() {
    QFETCH(QString, pinyin);
    QFETCH(QString, same);
    // The idiom is passed once bare and once with a leading blank and a trailing tab. So the key
    // must also trim the idiom text.
    QCOMPARE(pinyinSortKey(same, u"成语"), pinyinSortKey(pinyin, u" 成语\t"));
}

// The second entry has the explanation 无, an empty derivation and a null example. All three must
// come back as empty text.
void DatabaseBuilderTests::corpusMapsToColumns() {
    QJsonObject full = entry("一心一意", "yī xīn yī yì", "yxyy");
    QJsonObject none{{"word", "莫须有"},    {"pinyin", "mò xū yǒu"}, {"abbreviation", "MXY"},
                     {"explanation", "无"}, {"derivation", ""},      {"example", QJsonValue()}};
    const QString corpus = writeCorpus(dir_->path(), {full, none});
    const QString output = fixtureConnection(dir_->path()).databasePath;
    const CorpusBuildResult result = build(corpus, output);
    QCOMPARE(result.idioms, 2);
    // The folder is new, so there is no old file to take notes from.
    QCOMPARE(result.notesCarriedOver, 0);

    IdiomStore store(fixtureConnection(dir_->path()));
    const IdiomRecord record = *store.GetEntry(QStringLiteral("一心一意"));
    // The abbreviation is stored as the corpus gives it, here in lower case.
    QCOMPARE(record.initials, QStringLiteral("yxyy"));
    QCOMPARE(record.reading, QStringLiteral("yī xīn yī yì"));
    QCOMPARE(record.notes, QString());
    // With no notes in the corpus, the notes column holds no value at all instead of empty text.
    // storedNotes shows this as <NULL>, unlike the empty note saved for 守株待兔 further down.
    QCOMPARE(storedNotes(output, QStringLiteral("一心一意")), QStringList{"<NULL>"});
    const FieldCipher cipher = fixtureCipher();
    // Enciphering is deterministic: the stored explanation equals a fresh encipherment of the same
    // text.
    QCOMPARE(record.explanation, cipher.encipherText(QStringLiteral("解释")));
    QCOMPARE(cipher.decipherText(record.explanation), QStringLiteral("解释"));
    QCOMPARE(cipher.decipherText(record.source), QStringLiteral("出处"));
    QCOMPARE(cipher.decipherText(record.example), QStringLiteral("例子"));

    const IdiomRecord empty = *store.GetEntry(QStringLiteral("莫须有"));
    QCOMPARE(empty.explanation, QString());
    QCOMPARE(empty.source, QString());
    QCOMPARE(empty.example, QString());
    // An empty keyword lists every idiom in sort-key order, so mò comes before yī.
    QCOMPARE(store.FindByKeyword(QString()), (QStringList{"莫须有", "一心一意"}));
}

// The diy and raw keys bypass the usual mapping. diy goes to the Diy column, and each raw member
// goes to the column it names. All are written as given, with no enciphering and no trimming, and
// a null raw value becomes SQL NULL.
void DatabaseBuilderTests::fixtureExtensionsStoreVerbatim() {
    QJsonObject broken = entry("一心一意", "yī xīn yī yì", "YXYY");
    broken.insert("diy", " 笔记\n");
    broken.insert("raw",
                  QJsonObject{{"DianGu", "ABC"}, {"ChuChu", "zz12"}, {"LiZi", QJsonValue()}});
    const QString corpus = writeCorpus(dir_->path(), {broken});
    const QString output = fixtureConnection(dir_->path()).databasePath;
    build(corpus, output);

    // Reads the file directly, so the columns are seen as stored, not as IdiomStore returns them.
    const sqlite::Database db = openDirectly(output);
    sqlite::Statement select(db, "SELECT DianGu, ChuChu, LiZi, Diy FROM ChenYu");
    QVERIFY(select.step());
    QCOMPARE(select.text(0), QStringLiteral("ABC"));
    QCOMPARE(select.text(1), QStringLiteral("zz12"));
    QVERIFY(select.isNull(2));
    QCOMPARE(select.text(3), QStringLiteral(" 笔记\n"));
}

// Each row is the content of a corpus file and a piece of the error text the build must throw.
// Entries are counted from 1, so the 3 in second place is reported as entry 2.
void DatabaseBuilderTests::corpusErrors_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("[{\"word\": ") << "is no valid JSON";
    QTest::newRow("not an array") << QByteArray("{\"word\": \"一心一意\"}")
                                  << "does not hold an array of idioms";
    QTest::newRow("entry not an object") << QByteArray("[{}, 3]") << "entry 2: not an object";
    QTest::newRow("text not a text")
        << QByteArray("[{\"word\": 5}]") << "entry 1: \"word\" is not a text";
    QTest::newRow("unknown raw column") << QByteArray("[{\"raw\": {\"Chengyu\": null}}]")
                                        << "entry 1: \"raw\" names the unknown column \"Chengyu\"";
}

void DatabaseBuilderTests::corpusErrors() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString corpus = dir_->filePath(QStringLiteral("corpus.json"));
    QFile file(corpus);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString output = fixtureConnection(dir_->path()).databasePath;
    try {
        build(corpus, output);
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.text().contains(message), qPrintable(error.text()));
    }
    // The folder started empty, so this checks that a failed parse leaves no partial output file.
    QVERIFY(!QFile::exists(output));
}

// buildFixtureDatabase builds into the same folder each time, so the second call is a rebuild over
// a file that holds the notes just saved. The same store then reads the new file.
void DatabaseBuilderTests::rebuildCarriesNotesOver() {
    const QString path = buildFixtureDatabase(dir_->path());
    IdiomStore store(fixtureConnection(dir_->path()));
    QVERIFY(store.WriteNotes(QStringLiteral("一心一意"), QStringLiteral("  我的笔记\r\n")));
    QVERIFY(store.WriteNotes(QStringLiteral("大器晚成"), QStringLiteral("改过的笔记")));
    QVERIFY(store.WriteNotes(QStringLiteral("守株待兔"), QString()));
    // A headword with surrounding blanks must find the same row, both when the note is written and
    // when it is read after the rebuild.
    QVERIFY(store.WriteNotes(QStringLiteral(" 百发百中  "), QStringLiteral("射箭")));

    buildFixtureDatabase(dir_->path());

    QCOMPARE(store.GetEntry(QStringLiteral("一心一意"))->notes, QStringLiteral("  我的笔记\r\n"));
    QCOMPARE(store.GetEntry(QStringLiteral(" 百发百中  "))->notes, QStringLiteral("射箭"));
    // Notes go to the first row of the idiom; the second keeps what the corpus gives it.
    QCOMPARE(storedNotes(path, QStringLiteral("大器晚成")),
             (QStringList{QStringLiteral("改过的笔记"), QStringLiteral("第二行的笔记")}));
    // Saved notes win over the corpus, even saved empty.
    QCOMPARE(storedNotes(path, QStringLiteral("守株待兔")), QStringList{QString()});
    // No notes were saved for 爱不释手 or 哀兵必胜, so after the rebuild they hold what the corpus gives.
    // That is a note kept exactly as written, inner blanks and line breaks included, for one, and
    // no value for the other.
    QCOMPARE(storedNotes(path, QStringLiteral("爱不释手")),
             QStringList{QStringLiteral("  我最喜欢的成语。\n第二行\t\n  ")});
    QCOMPARE(storedNotes(path, QStringLiteral("哀兵必胜")), QStringList{"<NULL>"});

    // Notes of idioms no longer in the corpus have nowhere to go.
    const QString corpus = writeCorpus(dir_->path(), {entry("一心一意", "yī xīn yī yì", "YXYY")});
    // Only 一心一意 is left in the corpus, so only its note counts as carried over.
    const CorpusBuildResult result = build(corpus, path);
    QCOMPARE(result.idioms, 1);
    QCOMPARE(result.notesCarriedOver, 1);
    QCOMPARE(store.GetEntry(QStringLiteral("一心一意"))->notes, QStringLiteral("  我的笔记\r\n"));
}

void DatabaseBuilderTests::rebuildCarriesNotesOfRenamedHeadwords() {
    const QString path = buildFixtureDatabase(dir_->path());
    IdiomStore store(fixtureConnection(dir_->path()));
    QVERIFY(store.WriteNotes(QStringLiteral("一心一意"), QStringLiteral("旧写法的笔记")));
    QVERIFY(store.WriteNotes(QStringLiteral("大器晚成"), QStringLiteral("新写法的笔记")));
    QVERIFY(store.WriteNotes(QStringLiteral("守株待兔"), QStringLiteral("并入的笔记")));

    // 一心一意 is now spelt 一心壹意; 大器晚成 keeps its own note over the one of the
    // headword merged into it; 守株待兔 is merged into 哀兵必胜, which has no note.
    QJsonObject renamed = entry("一心壹意", "yī xīn yī yì", "YXYY");
    renamed.insert("formerly", QJsonArray{"一心一意"});
    QJsonObject kept = entry("大器晚成", "dà qì wǎn chéng", "DQWC");
    kept.insert("formerly", QJsonArray{"守株待兔"});
    QJsonObject merged = entry("哀兵必胜", "āi bīng bì shèng", "ABBS");
    merged.insert("formerly", QJsonArray{"守株待兔"});
    const QString corpus = writeCorpus(dir_->path(), {renamed, kept, merged});
    const CorpusBuildResult result = build(corpus, path);

    // Three notes are counted as carried over, one for each row that ends up with an old note.
    // 一心壹意 gets its former spelling's note. 大器晚成 keeps its own note over the merged one. 哀兵必胜 has
    // none of its own, so it takes the note of 守株待兔.
    QCOMPARE(result.notesCarriedOver, 3);
    QCOMPARE(storedNotes(path, QStringLiteral("一心壹意")),
             QStringList{QStringLiteral("旧写法的笔记")});
    QCOMPARE(storedNotes(path, QStringLiteral("大器晚成")),
             QStringList{QStringLiteral("新写法的笔记")});
    QCOMPARE(storedNotes(path, QStringLiteral("哀兵必胜")),
             QStringList{QStringLiteral("并入的笔记")});
}

// The old file is written with a password other than the deployment's, so the builder cannot read
// its notes. It must throw DatabaseError instead of overwriting the file, and the file must stay
// byte for byte as it was.
void DatabaseBuilderTests::rebuildRefusesUnreadableOldFile() {
    const QString path = fixtureConnection(dir_->path()).databasePath;
    writeIdiomDatabase(path, "Other",
                       {StoredIdiomRow{"一心一意", "YXYY", "yī", "", "", "", "笔记"}});
    const QByteArray before = fileBytes(path);
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             build(sourcePath(QStringLiteral("tests/fixtures/corpus.json")), path));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(temporaryLeftovers(dir_->path()), QStringList());
}

void DatabaseBuilderTests::failedWriteLeavesOldFile() {
    const QString path = buildFixtureDatabase(dir_->path());
    const QByteArray before = fileBytes(path);

    // 2500 rows with distinct headwords and no notes. This is enough for the progress callback to
    // be reached at 2000.
    QList<StoredIdiomRow> rows;
    for (int i = 0; i < 2500; ++i)
        rows.append(
            StoredIdiomRow{QStringLiteral("成语%1").arg(i), "CY", "cheng yu", "", "", "", {}});
    qsizetype reported = 0;
    // The callback gets the number of rows written and the total. Throwing from it when 2000 or
    // more are written aborts the write. Because reported ends at exactly 2000, the write must
    // have stopped at the first call that threw.
    const auto failHalfway = [&reported](qsizetype written, qsizetype total) {
        QCOMPARE(total, 2500);
        reported = written;
        if (written >= 2000)
            throw Error(QStringLiteral("stopped"));
    };
    QVERIFY_THROWS_EXCEPTION(
        Error, writeIdiomDatabase(path, deployment::databasePassword(), rows, failHalfway));
    QCOMPARE(reported, 2000);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(temporaryLeftovers(dir_->path()), QStringList());

    // The same rows then go through. The last report is 2500, and the new file replaces the old
    // one with nothing left behind.
    writeIdiomDatabase(path, deployment::databasePassword(), rows,
                       [&reported](qsizetype written, qsizetype) { reported = written; });
    QCOMPARE(reported, 2500);
    QCOMPARE(temporaryLeftovers(dir_->path()), QStringList());
    QCOMPARE(IdiomStore(fixtureConnection(dir_->path())).FindByKeyword(QString()).size(), 2500);
}

void DatabaseBuilderTests::replaceIsAtomicForOpenReaders() {
    buildFixtureDatabase(dir_->path());
    IdiomStore old(fixtureConnection(dir_->path()));
    // The connection is opened before the build, so this store is reading the previous file while
    // that file is being replaced.
    old.OpenConnection();

    const QString corpus = writeCorpus(dir_->path(), {entry("安然无恙", "ān rán wú yàng", "ARWY")});
    build(corpus, fixtureConnection(dir_->path()).databasePath);

    // A reader of the old file keeps the whole old file; new readers see the new one.
    QCOMPARE(old.ListByLetter(u'A'), (QStringList{"哀兵必胜", "爱不释手", "安居乐业", "按部就班"}));
    IdiomStore fresh(fixtureConnection(dir_->path()));
    fresh.OpenConnection();
    QCOMPARE(fresh.ListByLetter(u'A'), QStringList{"安然无恙"});
}

void DatabaseBuilderTests::commandLineBuildsDatabase() {
    // The program folder does not exist yet, so the command-line builder must create it. The store
    // opened on that folder later depends on this.
    const QString output = dir_->filePath(QStringLiteral("program/IdiomDB.dll"));
    QProcess builder;
    builder.start(QStringLiteral(QUILLBOX_DATABUILDER),
                  {QStringLiteral("--corpus"),
                   sourcePath(QStringLiteral("tests/fixtures/corpus.json")),
                   QStringLiteral("--output"), output});
    QVERIFY(builder.waitForFinished(60000));
    const QString printed = QString::fromLocal8Bit(builder.readAllStandardOutput());
    QVERIFY2(builder.exitStatus() == QProcess::NormalExit && builder.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(builder.readAllStandardError())));
    // Standard output must show the progress reaching 100% and a summary with the number of idioms
    // written.
    QVERIFY2(printed.contains(QStringLiteral("100%")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("28 idioms written")), qPrintable(printed));

    // The same database as the library builds for the tests.
    QTemporaryDir reference;
    // A reference is built through the library in a separate folder. The full list and one
    // complete entry must match what the command line built.
    buildFixtureDatabase(reference.path());
    IdiomStore built(fixtureConnection(dir_->filePath(QStringLiteral("program"))));
    IdiomStore expected(fixtureConnection(reference.path()));
    QCOMPARE(built.FindByKeyword(QString()), expected.FindByKeyword(QString()));
    QCOMPARE(built.GetEntry(QStringLiteral("爱不释手")),
             expected.GetEntry(QStringLiteral("爱不释手")));
}

void DatabaseBuilderTests::commandLineUsage() {
    QProcess builder;
    // Leaving out --output is a usage error: exit code 2 and a message that names the missing
    // option.
    builder.start(QStringLiteral(QUILLBOX_DATABUILDER), {QStringLiteral("--corpus"), "x.json"});
    QVERIFY(builder.waitForFinished(60000));
    QCOMPARE(builder.exitCode(), 2);
    QVERIFY(QString::fromLocal8Bit(builder.readAllStandardError())
                .contains(QStringLiteral("--output")));

    // A corpus that does not exist is a run error instead: exit code 1, an "Unable to read"
    // message, and no output file.
    builder.start(QStringLiteral(QUILLBOX_DATABUILDER),
                  {QStringLiteral("--corpus"), dir_->filePath(QStringLiteral("missing.json")),
                   QStringLiteral("--output"), dir_->filePath(QStringLiteral("IdiomDB.dll"))});
    QVERIFY(builder.waitForFinished(60000));
    QCOMPARE(builder.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(builder.readAllStandardError())
                .contains(QStringLiteral("Unable to read")));
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("IdiomDB.dll"))));
}

QTEST_GUILESS_MAIN(DatabaseBuilderTests)
#include "DatabaseBuilderTests.moc"
