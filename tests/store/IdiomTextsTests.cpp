// The texts the meaning and sound searches read, and the frequency column beside them:
// written from the corpus, read back, and absent from files written before it existed.
#include "core/Deployment.h"
#include "core/Errors.h"
#include "store/IdiomCorpus.h"
#include "store/IdiomStore.h"
#include "store/Sqlite.h"
#include "tests/support/FixtureDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillbox;

namespace {

// Opens the store through the fixture connection of the folder, so it reads <folder>/IdiomDB.dll,
// and collects the rows in the order ReadIdiomTexts passes them to the callback.
QList<IdiomStore::IdiomTexts> readAll(const QString& folder) {
    IdiomStore store(quillbox::test::fixtureConnection(folder));
    QList<IdiomStore::IdiomTexts> rows;
    store.ReadIdiomTexts([&rows](const IdiomStore::IdiomTexts& row) { rows.append(row); });
    return rows;
}

// A failed open is recorded by QVERIFY, which returns from this helper only; the calling test then
// goes on without the file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The table as files had it before the frequency column, with one row of each kind of
// text and the indexes the store's searches use.
constexpr char kOldSchema[] = R"(
CREATE TABLE ChenYu (
    ChengYu TEXT, SPingYin TEXT COLLATE NOCASE, PingYin TEXT, DianGu TEXT, ChuChu TEXT,
    LiZi TEXT, Diy TEXT, SortKey BLOB NOT NULL, SortRank INTEGER NOT NULL);
CREATE TABLE ChenYuGram (Gram TEXT NOT NULL, SortRank INTEGER NOT NULL, ChengYu TEXT,
    SPingYin TEXT, PRIMARY KEY (Gram, SortRank)) WITHOUT ROWID;
CREATE INDEX ChenYu_Initials ON ChenYu (SPingYin, SortRank, ChengYu);
CREATE INDEX ChenYu_Order ON ChenYu (SortRank, ChengYu, SPingYin);
CREATE INDEX ChenYu_Idiom ON ChenYu (ChengYu);
)";

} // namespace

class IdiomTextsTests : public QObject {
    Q_OBJECT
private slots:
    void frequencyFromCorpusToStore();
    void corpusFrequencyMustBeAWholeNumber_data();
    void corpusFrequencyMustBeAWholeNumber();
    void fileWithoutFrequencyStillWorks();
};

// The corpus holds three idioms out of pinyin order; the third has neither frequency nor
// explanation, source or example.
void IdiomTextsTests::frequencyFromCorpusToStore() {
    QTemporaryDir folder;
    const QString corpus = QDir(folder.path()).filePath(QStringLiteral("corpus.json"));
    writeFile(corpus, R"([
{"word":"守株待兔","pinyin":"shǒu zhū dài tù","abbreviation":"szdt","explanation":"比喻死守经验。","frequency":1931},
{"word":"画蛇添足","pinyin":"huà shé tiān zú","abbreviation":"hstz","explanation":"比喻多余。","derivation":"《战国策》","example":"例","frequency":660},
{"word":"阿鼻地狱","pinyin":"ā bí dì yù","abbreviation":"abdy"}
])");
    // The database gets the deployment's cipher key and password, the same ones fixtureConnection
    // and fixtureCipher use, so it can be opened and its texts deciphered below.
    buildIdiomDatabase(corpus, QDir(folder.path()).filePath(QStringLiteral("IdiomDB.dll")),
                       deployment::cipherKey(), deployment::databasePassword());
    const QList<IdiomStore::IdiomTexts> rows = readAll(folder.path());
    // The rows come back in pinyin order, not corpus order: 阿 (ā), 画 (huà), 守 (shǒu).
    QCOMPARE(rows.size(), 3);
    // List order; the texts still enciphered, the frequency as written (missing: 0).
    QCOMPARE(rows[0].idiom, QStringLiteral("阿鼻地狱"));
    // This entry had no "frequency" key in the corpus, and reads back as 0.
    QCOMPARE(rows[0].frequency, 0);
    QCOMPARE(rows[1].idiom, QStringLiteral("画蛇添足"));
    QCOMPARE(rows[1].reading, QStringLiteral("huà shé tiān zú"));
    QCOMPARE(rows[1].frequency, 660);
    // Explanation, source and example are handed back still enciphered, so deciphering them with
    // the deployment key must give the corpus text.
    const FieldCipher cipher = quillbox::test::fixtureCipher();
    QCOMPARE(cipher.decipherText(rows[1].explanation), QStringLiteral("比喻多余。"));
    QCOMPARE(cipher.decipherText(rows[1].source), QStringLiteral("《战国策》"));
    QCOMPARE(cipher.decipherText(rows[1].example), QStringLiteral("例"));
    QCOMPARE(rows[2].idiom, QStringLiteral("守株待兔"));
    QCOMPARE(rows[2].frequency, 1931);
}

// Each value is put into the JSON as the frequency exactly as written: a string, a fraction and a
// negative number. Reading the corpus must fail with Error for each of them.
void IdiomTextsTests::corpusFrequencyMustBeAWholeNumber_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("text") << QByteArray(R"("12")");
    QTest::newRow("fraction") << QByteArray("1.5");
    QTest::newRow("negative") << QByteArray("-3");
}

void IdiomTextsTests::corpusFrequencyMustBeAWholeNumber() {
    QFETCH(QByteArray, value);
    QTemporaryDir folder;
    const QString corpus = QDir(folder.path()).filePath(QStringLiteral("corpus.json"));
    writeFile(
        corpus,
        R"([{"word":"守株待兔","pinyin":"shǒu zhū dài tù","abbreviation":"szdt","frequency":)" +
            value + "}]");
    // Only reading the corpus is tried; no database is built.
    QVERIFY_THROWS_EXCEPTION(Error, readIdiomCorpus(corpus, quillbox::test::fixtureCipher()));
}

void IdiomTextsTests::fileWithoutFrequencyStillWorks() {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("IdiomDB.dll"));
    const FieldCipher cipher = quillbox::test::fixtureCipher();
    {
        // The raw key comes from the deployment password, the same one fixtureConnection gives the
        // store.
        const sqlite::Database db =
            sqlite::Database::createNew(path, sqlite::deriveRawKey(deployment::databasePassword()));
        db.exec(kOldSchema);
        // ?3 fills DianGu, which the store hands back as the explanation; ChuChu and LiZi are
        // empty, Diy is NULL, and the sort key and rank are minimal.
        sqlite::Statement insert(db, "INSERT INTO ChenYu VALUES (?1, 'SZDT', ?2, ?3, '', '', "
                                     "NULL, x'00', 0)");
        insert.bind(1, QStringLiteral("守株待兔"));
        insert.bind(2, QStringLiteral("shǒu zhū dài tù"));
        insert.bind(3, cipher.encipherText(QStringLiteral("比喻死守经验。")));
        insert.step();
    }
    const QList<IdiomStore::IdiomTexts> rows = readAll(folder.path());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].idiom, QStringLiteral("守株待兔"));
    // With no frequency column in the file, the frequency reads as 0.
    QCOMPARE(rows[0].frequency, 0);
    QCOMPARE(cipher.decipherText(rows[0].explanation), QStringLiteral("比喻死守经验。"));
    // The rest of the store reads such a file as before.
    IdiomStore store(quillbox::test::fixtureConnection(folder.path()));
    QVERIFY(store.GetEntry(QStringLiteral("守株待兔")).has_value());
    QVERIFY(store.WriteNotes(QStringLiteral("守株待兔"), QStringLiteral("笔记")));
}

QTEST_GUILESS_MAIN(IdiomTextsTests)
#include "IdiomTextsTests.moc"
