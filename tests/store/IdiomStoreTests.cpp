/*
 * Checks the idiom store against an enciphered SQLite file: a fixture database is built once, and
 * before each test a fresh temporary folder receives a copy that the store under test opens. Tests
 * search by keyword and by initials, fill the per-letter lists, read entries and write notes, then
 * compare the results with the expected fixture rows or with plain queries run directly on the
 * file. Other tests remove, corrupt, lock or make the file read-only first, then check the
 * DatabaseError or DataError texts and result codes, and that the file bytes stay unchanged. The
 * anonymous-namespace helpers supply the expected rows, turn a thrown DatabaseError into its text
 * and count this process's open descriptors on a file.
 */
#include "core/Deployment.h"
#include "core/Errors.h"
#include "store/BuiltInKey.h"
#include "store/IdiomDatabaseWriter.h"
#include "store/IdiomStore.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/FixtureDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// Stored with one leading and two trailing blanks; tests use it to show that lookups match the
// exact text, blanks included, and that a blank counts as a character in keyword search.
const QString kSpaced = QStringLiteral(" 百发百中  ");
// Holds an apostrophe and both LIKE wildcards; tests use it to show that the apostrophe is matched
// literally rather than ending a quoted string.
const QString kTestRow = QStringLiteral("测试'%_");

// Every fixture row in list order (see FixtureDatabase.h).
const QStringList kAll = {QStringLiteral("画蛇添足"),
                          QStringLiteral("哀兵必胜"),
                          QStringLiteral("爱不释手"),
                          QStringLiteral("安居乐业"),
                          QStringLiteral("按部就班"),
                          kSpaced,
                          QStringLiteral("半途而废"),
                          QStringLiteral("才高八斗"),
                          QStringLiteral("沧海一粟"),
                          QStringLiteral("草木皆兵"),
                          kTestRow,
                          QStringLiteral("缠绵悱恻"),
                          QStringLiteral("长年累月"),
                          QStringLiteral("长治久安"),
                          QStringLiteral("车水马龙"),
                          QStringLiteral("大器晚成"),
                          QStringLiteral("大器晚成"),
                          QStringLiteral("井底之蛙"),
                          QStringLiteral("狼吞虎咽"),
                          QStringLiteral("绿草如茵"),
                          QStringLiteral("莫须有"),
                          QStringLiteral("守株待兔"),
                          QStringLiteral("桃李满天下"),
                          QStringLiteral("五十步笑百步"),
                          QStringLiteral("胸有成竹"),
                          QStringLiteral("一心一意"),
                          QStringLiteral("张冠李戴"),
                          QStringLiteral("掌上明珠")};

// Splits on single blanks and drops empty parts, so "a b" gives two idioms; an idiom that contains
// blanks can't be written this way, which is why kSpaced is added to expected lists by hand.
QStringList split(const QString& idioms) {
    return idioms.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Runs the operation and returns the text of the DatabaseError it throws, so tests can compare or
// search messages; an exception not caught as DatabaseError propagates and fails the test.
template <typename Operation> QString databaseErrorOf(Operation&& operation) {
    try {
        operation();
    } catch (const DatabaseError& error) {
        return error.text();
    }
    // A marker that no engine message matches, so a test expecting an error fails with a readable
    // mismatch instead of an empty text.
    return QStringLiteral("<no DatabaseError>");
}

// Open file descriptors of this process on the file (its connections to it).
int openDescriptorsOf(const QString& path) {
    // The canonical path resolves symbolic links and relative parts, so it can equal the targets
    // of the links under /proc/self/fd.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    // On Linux each entry of /proc/self/fd is a symbolic link from an open descriptor to what it
    // refers to; the count is how many of those point at the file.
    QDirIterator descriptors(QStringLiteral("/proc/self/fd"), QDir::Files | QDir::System);
    while (descriptors.hasNext())
        if (QFileInfo(descriptors.next()).symLinkTarget() == target)
            ++count;
    return count;
}

// Builds a row with the given idiom, initials and reading, fixed explanation, source and example
// texts enciphered with the fixture cipher, and the seventh field empty; because the fields are
// optional, a test can reset any of them afterwards to store a NULL column.
StoredIdiomRow row(const QString& idiom, const QString& initials, const QString& pinyin) {
    const FieldCipher cipher = fixtureCipher();
    return StoredIdiomRow{idiom,
                          initials,
                          pinyin,
                          cipher.encipherText(QStringLiteral("典故")),
                          cipher.encipherText(QStringLiteral("出处")),
                          cipher.encipherText(QStringLiteral("例子")),
                          std::nullopt};
}

} // namespace

// Qt Test runs each private slot as a test; initTestCase runs once first, init runs before every
// test, and a slot ending in _data supplies the rows for the slot of the same name.
class IdiomStoreTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void connectionStringIsBesideTheProgram();
    void keyDerivedInAdvanceServesOnlyItsPassword();
    void startUpFillListsFourInitialIdiomsByLetter();
    void everyLetterInOnePassIsEachLetterList();
    void builtInKeyIsTheDerivedOne();
    void listByLetterNeedsTheHeldConnection();
    void failedOperationClosesItsConnection_data();
    void failedOperationClosesItsConnection();
    void errorsCarryTheEngineResultCodes_data();
    void errorsCarryTheEngineResultCodes();
    void transactionRollsBackUnlessCommitted();
    void findByKeyword_data();
    void findByKeyword();
    void findByInitials_data();
    void findByInitials();
    void searchesMatchThePlainQueries_data();
    void searchesMatchThePlainQueries();
    void getEntryReturnsTheRowAsStored();
    void getEntryNotFound_data();
    void getEntryNotFound();
    void duplicateIdiomsReadAndWriteTheFirstRow();
    void writeNotesRoundTrips_data();
    void writeNotesRoundTrips();
    void writeNotesWithoutRowWritesNothing();
    void nullColumnIsDataError_data();
    void nullColumnIsDataError();
    void nullIdiomInListIsDataError();
    void unusableFileFailsAtOpening_data();
    void unusableFileFailsAtOpening();
    void missingFileIsNeverCreated();
    void emptyFileHasNoTable();
    void readOnlyFileRefusesNotes();
    void lockedFileRefusesNotes();

private:
    // The fixture is built once; every test works on a copy of it in a new folder, since a
    // fixture built over an old database keeps its notes.
    QTemporaryDir built_;
    // Path of the fixture file built once inside built_; init copies it for each test.
    QString builtPath_;
    // A new temporary folder for each test; emplacing it destroys the previous test's folder and
    // everything in it.
    std::optional<QTemporaryDir> dir_;
    // The copy inside dir_; the store opened on dir_ uses this file, as the error texts that name
    // it show.
    QString path_;
};

void IdiomStoreTests::initTestCase() {
    QVERIFY(built_.isValid());
    // buildFixtureDatabase returns the path of the file it built, which init then copies.
    builtPath_ = buildFixtureDatabase(built_.path());
}

void IdiomStoreTests::init() {
    // Replacing the optional removes the last test's folder first, so no test sees notes written
    // by another.
    dir_.emplace();
    QVERIFY(dir_->isValid());
    path_ = QDir(dir_->path()).filePath(QFileInfo(builtPath_).fileName());
    // The new folder is empty, so the copy does not fail on an existing target.
    QVERIFY(QFile::copy(builtPath_, path_));
}

// The database path is the program folder joined with IdiomDB.dll, with or without a trailing
// slash, and the password is passed through unchanged.
void IdiomStoreTests::connectionStringIsBesideTheProgram() {
    const QByteArray password = deployment::databasePassword();
    QCOMPARE(
        ConnectionString::forProgramFolder(QStringLiteral("/opt/quillbox"), password).databasePath,
        QStringLiteral("/opt/quillbox/IdiomDB.dll"));
    QCOMPARE(
        ConnectionString::forProgramFolder(QStringLiteral("/opt/quillbox/"), password).databasePath,
        QStringLiteral("/opt/quillbox/IdiomDB.dll"));
    QCOMPARE(ConnectionString::forProgramFolder(QStringLiteral("/opt"), password).password,
             password);

    // A database in the current directory is not the program's.
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // The current directory is switched to a folder holding a valid copy, while the store points
    // at an empty folder; the open must still fail, so the file is never looked up relative to the
    // current directory.
    QVERIFY(QDir::setCurrent(dir_->path()));
    IdiomStore store(fixtureConnection(elsewhere.path()));
    const QString error = databaseErrorOf([&] { store.FindByKeyword(QString()); });
    // Restored before the check, since a failing QVERIFY2 returns at once and would leave the
    // current directory changed for later tests.
    QDir::setCurrent(previous);
    QVERIFY2(error.contains(QStringLiteral("unable to open database file")), qPrintable(error));
}

// Three cases: a key derived in advance for the right password serves the open; one derived for
// another password is ignored and the store derives its own; one derived for the right password
// does not help a connection whose password is wrong, which fails.
void IdiomStoreTests::keyDerivedInAdvanceServesOnlyItsPassword() {
    const ConnectionString fixture = fixtureConnection(dir_->path());
    {
        IdiomStore store;
        store.deriveKeyInAdvance(fixture.password);
        store.setConnectionString(fixture);
        QVERIFY(store.GetEntry(QStringLiteral("一心一意")));
    }
    {
        // Derived for another password: the store stretches its own.
        IdiomStore store;
        store.deriveKeyInAdvance("Wrong");
        store.setConnectionString(fixture);
        QVERIFY(store.GetEntry(QStringLiteral("一心一意")));
    }
    {
        IdiomStore store;
        store.deriveKeyInAdvance(fixture.password);
        store.setConnectionString(ConnectionString{fixture.databasePath, "Wrong"});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store.GetEntry(QStringLiteral("一心一意")));
    }
}

// Opens the held connection once, then fills one list per letter through it; the letter string
// leaves out I, U and V.
void IdiomStoreTests::startUpFillListsFourInitialIdiomsByLetter() {
    IdiomStore store(fixtureConnection(dir_->path()));
    store.OpenConnection();
    QMap<QChar, QStringList> lists;
    for (const QChar letter : QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ"))
        lists.insert(letter, store.ListByLetter(letter));

    // Initials in any case; three, five and six initials never listed; cháng among C.
    QCOMPARE(lists[u'A'], split(QStringLiteral("哀兵必胜 爱不释手 安居乐业 按部就班")));
    QCOMPARE(lists[u'B'], (QStringList{kSpaced, QStringLiteral("半途而废")}));
    QCOMPARE(lists[u'C'], split(QStringLiteral(
                              "才高八斗 沧海一粟 草木皆兵 缠绵悱恻 长年累月 长治久安 车水马龙")));
    QCOMPARE(lists[u'D'], split(QStringLiteral("大器晚成 大器晚成")));
    QCOMPARE(lists[u'H'], split(QStringLiteral("画蛇添足")));
    QCOMPARE(lists[u'L'], split(QStringLiteral("狼吞虎咽 绿草如茵")));
    QCOMPARE(lists[u'Z'], split(QStringLiteral("张冠李戴 掌上明珠")));
    for (const QChar letter : QStringLiteral("EFGKMNOPQRTW"))
        QVERIFY2(lists[letter].isEmpty(), qPrintable(QString(letter)));

    QStringList listed;
    for (const QStringList& list : std::as_const(lists))
        listed += list;
    // The letters compared above hold 20 idioms, so with the 28 fixture rows less the 4 never
    // listed, the unchecked letters J, S, X and Y must hold exactly the remaining 4.
    QCOMPARE(listed.size(), kAll.size() - 4);
}

void IdiomStoreTests::everyLetterInOnePassIsEachLetterList() {
    IdiomStore store(fixtureConnection(dir_->path()));
    // Like ListByLetter, the one-pass fill refuses to run before OpenConnection.
    QVERIFY(databaseErrorOf([&] { store.listEveryLetter(); }).contains(QStringLiteral("not open")));
    store.OpenConnection();
    const IdiomStore::LetterLists lists = store.listEveryLetter();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        // Index 0 to 25 by letter: 'C' - 'A' gives 2.
        const auto at = std::size_t(letter - u'A');
        QVERIFY(!lists.failures[at]);
        QCOMPARE(lists.idioms[at], store.ListByLetter(QChar(letter)));
    }

    // One pass over the index in list order: nothing sorted apart.
    const ConnectionString connection = fixtureConnection(dir_->path());
    // Opens the file directly with the raw key derived from the password, bypassing the store, to
    // ask the engine how it would run the store's query.
    const sqlite::Database db = sqlite::Database::openExisting(
        connection.databasePath, sqlite::deriveRawKey(connection.password));
    sqlite::Statement plan(
        db, (QByteArray("EXPLAIN QUERY PLAN ") + IdiomStore::kListEveryLetter).constData());
    QStringList steps;
    while (plan.step())
        steps.append(plan.text(3));
    // Column 3 of EXPLAIN QUERY PLAN is the detail text; a single SCAN step through the covering
    // index means the rows come out already in order, with no separate sorting step that would add
    // a second row.
    QCOMPARE(steps.size(), 1);
    QVERIFY2(steps[0].startsWith(QStringLiteral("SCAN")) &&
                 steps[0].endsWith(QStringLiteral("USING COVERING INDEX ChenYu_Order")),
             qPrintable(steps[0]));
}

void IdiomStoreTests::builtInKeyIsTheDerivedOne() {
    // Skipped when QUILLBOX_DB_PASSWORD is set, since, as its message says, the deployment then
    // overrides the built-in password.
    if (qEnvironmentVariableIsSet("QUILLBOX_DB_PASSWORD"))
        QSKIP("The deployment overrides the built-in password");
    const QByteArray builtIn = deployment::databasePassword();
    // builtInRawKey returns the precomputed key only for the exact built-in password; a four-byte
    // prefix or the password with a byte appended yield empty, which means the key is derived at
    // run time.
    QCOMPARE(builtInRawKey(builtIn), sqlite::deriveRawKey(builtIn));
    QVERIFY(builtInRawKey(builtIn.left(4)).isEmpty());
    QVERIFY(builtInRawKey(builtIn + '!').isEmpty());

    // Another password, as a deployment sets it, has its key derived at run time.
    const QByteArray other = builtIn == "Other" ? QByteArray("Else!") : QByteArray("Other");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("IdiomDB.dll"));
    writeIdiomDatabase(
        path, other,
        {row(QStringLiteral("一心一意"), QStringLiteral("YXYY"), QStringLiteral("yī xīn yī yì"))});
    IdiomStore store(ConnectionString{path, other});
    QCOMPARE(store.FindByKeyword(QString()), split(QStringLiteral("一心一意")));
    // The same file opened with the built-in password must now fail, proving the key came from the
    // other password.
    store.setConnectionString(ConnectionString{path, builtIn});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, store.FindByKeyword(QString()));
}

// ListByLetter reads only through the connection held since OpenConnection and fails with "not
// open" without one.
void IdiomStoreTests::listByLetterNeedsTheHeldConnection() {
    IdiomStore store(fixtureConnection(dir_->path()));
    QVERIFY(
        databaseErrorOf([&] { store.ListByLetter(u'A'); }).contains(QStringLiteral("not open")));

    // The fill reads through the connection opened before it, even once the file is gone.
    store.OpenConnection();
    // On POSIX an open descriptor keeps reading an unlinked file, so the held connection still
    // lists the deleted database.
    QVERIFY(QFile::remove(path_));
    QCOMPARE(store.ListByLetter(u'Z'), split(QStringLiteral("张冠李戴 掌上明珠")));

    // Other operations, failing or not, open their own connections and leave the fill's.
    QVERIFY(databaseErrorOf([&] {
                // The search opens its own connection by path, which now fails because the file is
                // gone.
                store.FindByKeyword(QStringLiteral("张"));
            }).contains(QStringLiteral("unable to open database file")));
    // A new database built at the same path serves the searches and the note write; the held
    // connection still reads the deleted file and so lists the same idioms.
    buildFixtureDatabase(dir_->path());
    QCOMPARE(store.FindByKeyword(QStringLiteral("张")), split(QStringLiteral("张冠李戴")));
    QVERIFY(store.WriteNotes(QStringLiteral("张冠李戴"), QStringLiteral("笔记")));
    QCOMPARE(store.ListByLetter(u'Z'), split(QStringLiteral("张冠李戴 掌上明珠")));

    // Closing drops the held connection, so the fill fails again as before opening.
    store.closeConnection();
    QVERIFY(
        databaseErrorOf([&] { store.ListByLetter(u'A'); }).contains(QStringLiteral("not open")));
}

// One failing case per operation kind: a NULL column in an entry, a NULL idiom met during a
// search, and a write into a read-only file.
void IdiomStoreTests::failedOperationClosesItsConnection_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("entry with a NULL column") << QStringLiteral("GetEntry");
    QTest::newRow("search meeting a NULL idiom") << QStringLiteral("FindByInitials");
    QTest::newRow("notes into a read-only file") << QStringLiteral("WriteNotes");
}

void IdiomStoreTests::failedOperationClosesItsConnection() {
    QFETCH(QString, operation);
    // A row whose idiom is NULL, with initials YXYY so that searching "Y" reaches it.
    StoredIdiomRow nameless = row(QString(), QStringLiteral("YXYY"), QStringLiteral("yī"));
    nameless.idiom.reset();
    // A row whose reading is NULL, so that GetEntry on it fails.
    StoredIdiomRow unpronounced =
        row(QStringLiteral("画蛇添足"), QStringLiteral("HSTZ"), QString());
    unpronounced.reading.reset();
    buildDatabase(dir_->path(), {row(QStringLiteral("一心一意"), QStringLiteral("YXYY"),
                                     QStringLiteral("yī xīn yī yì")),
                                 nameless, unpronounced});
    IdiomStore store(fixtureConnection(dir_->path()));
    // Kept alive to the end of the test so the file stays read-only while the write runs.
    std::optional<ReadOnlyFile> readOnly;
    if (operation == QLatin1StringView("WriteNotes")) {
        readOnly.emplace(path_);
        if (!readOnly->active())
            QSKIP("This file system cannot make a file read-only for this user");
    }

    QVERIFY_THROWS_EXCEPTION(DatabaseError, [&] {
        if (operation == QLatin1StringView("GetEntry"))
            store.GetEntry(QStringLiteral("画蛇添足"));
        else if (operation == QLatin1StringView("FindByInitials"))
            store.FindByInitials(QStringLiteral("Y"));
        else
            store.WriteNotes(QStringLiteral("一心一意"), QStringLiteral("笔记"));
    }());
    // No descriptor of this process is left on the file after the throw, so each failing operation
    // closed the connection it opened.
    QCOMPARE(openDescriptorsOf(path_), 0);
}

// In each of the four cases the extended result code equals the primary one.
void IdiomStoreTests::errorsCarryTheEngineResultCodes_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("resultCode");
    QTest::addColumn<int>("extendedResultCode");
    QTest::newRow("missing file") << QStringLiteral("missing") << SQLITE_CANTOPEN
                                  << SQLITE_CANTOPEN;
    QTest::newRow("no database") << QStringLiteral("garbage") << SQLITE_NOTADB << SQLITE_NOTADB;
    QTest::newRow("read-only file")
        << QStringLiteral("read-only") << SQLITE_READONLY << SQLITE_READONLY;
    QTest::newRow("locked file") << QStringLiteral("locked") << SQLITE_BUSY << SQLITE_BUSY;
}

void IdiomStoreTests::errorsCarryTheEngineResultCodes() {
    QFETCH(QString, fault);
    QFETCH(int, resultCode);
    QFETCH(int, extendedResultCode);
    std::optional<ReadOnlyFile> readOnly;
    std::optional<sqlite::Database> other;
    if (fault == QLatin1StringView("missing")) {
        QVERIFY(QFile::remove(path_));
    } else if (fault == QLatin1StringView("garbage")) {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 8192 bytes of 'x' do not form a SQLite header, so the engine reports SQLITE_NOTADB.
        file.write(QByteArray(8192, 'x'));
    } else if (fault == QLatin1StringView("read-only")) {
        readOnly.emplace(path_);
        if (!readOnly->active())
            QSKIP("This file system cannot make a file read-only for this user");
    } else {
        // Another connection takes the write lock with BEGIN IMMEDIATE and keeps it until the test
        // ends, so the store's write gets SQLITE_BUSY.
        other.emplace(openDirectly(path_));
        other->exec("BEGIN IMMEDIATE;");
    }

    IdiomStore store(fixtureConnection(dir_->path()));
    try {
        store.WriteNotes(QStringLiteral("一心一意"), QStringLiteral("笔记"));
        QFAIL("no DatabaseError");
    } catch (const DatabaseError& error) {
        QCOMPARE(error.resultCode(), resultCode);
        QCOMPARE(error.extendedResultCode(), extendedResultCode);
    }
}

// A Transaction destroyed without commit rolls back; one committed keeps its write.
void IdiomStoreTests::transactionRollsBackUnlessCommitted() {
    const QString idiom = QStringLiteral("一心一意");
    const sqlite::Database db = openDirectly(path_);
    const auto writeNotes = [&](const QString& notes) {
        sqlite::Statement write(db, "UPDATE ChenYu SET Diy = ?1 WHERE ChengYu = '一心一意'");
        write.bind(1, notes);
        write.step();
    };
    try {
        sqlite::Transaction transaction(db);
        writeNotes(QStringLiteral("abandoned"));
        // Throwing leaves the block and destroys the transaction uncommitted, so the write is
        // undone.
        throw DatabaseError(QStringLiteral("a failure before the commit"));
    } catch (const DatabaseError&) {
    }
    // storedNotes lists the notes of every row with that idiom, and here shows a NULL column as
    // "<NULL>", the state before the abandoned write.
    QCOMPARE(storedNotes(path_, idiom), QStringList{QStringLiteral("<NULL>")});
    {
        sqlite::Transaction transaction(db);
        writeNotes(QStringLiteral("kept"));
        transaction.commit();
    }
    QCOMPARE(storedNotes(path_, idiom), QStringList{QStringLiteral("kept")});
}

// Keyword search matches anywhere in the idiom, with % and _ keeping their LIKE meaning, while an
// apostrophe or quoted SQL is only text.
void IdiomStoreTests::findByKeyword_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("idioms");
    QTest::newRow("empty lists every idiom") << QString() << kAll;
    QTest::newRow("one character")
        << QStringLiteral("一") << split(QStringLiteral("沧海一粟 一心一意"));
    QTest::newRow("ordered by pinyin")
        << QStringLiteral("长") << split(QStringLiteral("长年累月 长治久安"));
    QTest::newRow("in the middle") << QStringLiteral("发百") << QStringList{kSpaced};
    QTest::newRow("duplicates") << QStringLiteral("大器")
                                << split(QStringLiteral("大器晚成 大器晚成"));
    QTest::newRow("nothing") << QStringLiteral("不存在") << QStringList();
    QTest::newRow("percent is a wildcard") << QStringLiteral("%") << kAll;
    QTest::newRow("percent inside")
        << QStringLiteral("百%步") << split(QStringLiteral("五十步笑百步"));
    QTest::newRow("underscore is one character") << QStringLiteral("百_百") << QStringList{kSpaced};
    // Three underscores match any idiom of at least three characters; the shortest fixture idiom,
    // 莫须有, has three, so every row matches.
    QTest::newRow("underscore only") << QStringLiteral("___") << kAll;
    QTest::newRow("underscore before")
        << QStringLiteral("_须有") << split(QStringLiteral("莫须有"));
    QTest::newRow("apostrophe is literal") << QStringLiteral("'") << QStringList{kTestRow};
    QTest::newRow("quoted text") << QStringLiteral("O'Neil') OR 1=1 --") << QStringList();
    // Only kSpaced has 中 followed by a blank.
    QTest::newRow("blanks are characters") << QStringLiteral("中 ") << QStringList{kSpaced};
}

void IdiomStoreTests::findByKeyword() {
    QFETCH(QString, keyword);
    QFETCH(QStringList, idioms);
    IdiomStore store(fixtureConnection(dir_->path()));
    QCOMPARE(store.FindByKeyword(keyword), idioms);
}

// Initials match case-insensitively anywhere in the stored initials; "_X" matches any idiom whose
// initials hold X after at least one other letter.
void IdiomStoreTests::findByInitials_data() {
    QTest::addColumn<QString>("initials");
    QTest::addColumn<QStringList>("idioms");
    QTest::newRow("lower case finds upper case")
        << QStringLiteral("absS") << split(QStringLiteral("爱不释手"));
    QTest::newRow("upper case finds lower case")
        << QStringLiteral("ABJB") << split(QStringLiteral("按部就班"));
    QTest::newRow("mixed case stored")
        << QStringLiteral("cmjb") << split(QStringLiteral("草木皆兵"));
    QTest::newRow("three initials") << QStringLiteral("MXY") << split(QStringLiteral("莫须有"));
    QTest::newRow("inside the initials")
        << QStringLiteral("xbb") << split(QStringLiteral("五十步笑百步"));
    QTest::newRow("two letters") << QStringLiteral("bs")
                                 << split(QStringLiteral("哀兵必胜 爱不释手"));
    QTest::newRow("underscore is one character")
        << QStringLiteral("_X") << split(QStringLiteral("莫须有 桃李满天下 五十步笑百步 一心一意"));
    QTest::newRow("apostrophe is literal") << QStringLiteral("S'") << QStringList{kTestRow};
    QTest::newRow("nothing") << QStringLiteral("QQ") << QStringList();
}

void IdiomStoreTests::findByInitials() {
    QFETCH(QString, initials);
    QFETCH(QStringList, idioms);
    IdiomStore store(fixtureConnection(dir_->path()));
    QCOMPARE(store.FindByInitials(initials), idioms);
}

// The row tag is the search text itself.
void IdiomStoreTests::searchesMatchThePlainQueries_data() {
    QTest::addColumn<QString>("text");
    for (const char* text : {"a", "A", "b", "Ab", "a_c", "%c", "_", "%", "x%Y", "语", "成语", "é",
                             "😀", "文%", "'", "1"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

// The searches read the character index rather than every row; they must still return
// what the plain LIKE over every row returns, in the same order.
void IdiomStoreTests::searchesMatchThePlainQueries() {
    QFETCH(QString, text);
    QList<StoredIdiomRow> rows = {
        row(QStringLiteral("ABC成语"), QStringLiteral("ABCY"), QStringLiteral("a b c cheng yu")),
        row(QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("a b c")),
        row(QStringLiteral("x_Y%文"), QStringLiteral("XyYw"), QStringLiteral("x y y wen")),
        row(QStringLiteral("Café成语"), QStringLiteral("céCY"), QStringLiteral("ca fe cheng yu")),
        row(QStringLiteral("😀笑脸"), QStringLiteral("1XL"), QStringLiteral("xiao lian")),
        row(QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("a b c")),
        row(QStringLiteral("它's"), QStringLiteral("T'S"), QStringLiteral("ta s")),
    };
    buildDatabase(dir_->path(), rows);
    IdiomStore store(fixtureConnection(dir_->path()));

    const auto plain = [this](const char* sql, const QString& text) {
        const sqlite::Database db = openDirectly(path_);
        sqlite::Statement select(db, sql);
        select.bind(1, text);
        QStringList idioms;
        while (select.step())
            idioms.append(select.text(0));
        return idioms;
    };
    // The reference queries bind the text inside '%' on both sides and order by SortKey, then
    // rowid; the store must return the same idioms in the same order.
    const QStringList byKeyword = plain(
        "SELECT ChengYu FROM ChenYu WHERE ChengYu LIKE '%' || ?1 || '%' ORDER BY SortKey, rowid",
        text);
    const QStringList byInitials = plain(
        "SELECT ChengYu FROM ChenYu WHERE SPingYin LIKE '%' || ?1 || '%' ORDER BY SortKey, rowid",
        text);
    QCOMPARE(store.FindByKeyword(text), byKeyword);
    QCOMPARE(store.FindByInitials(text), byInitials);
}

// Fields come back as stored: the three enciphered texts stay enciphered and only the test
// deciphers them.
void IdiomStoreTests::getEntryReturnsTheRowAsStored() {
    IdiomStore store(fixtureConnection(dir_->path()));
    const std::optional<IdiomRecord> record = store.GetEntry(QStringLiteral("爱不释手"));
    QVERIFY(record);
    QCOMPARE(record->idiom, QStringLiteral("爱不释手"));
    QCOMPARE(record->initials, QStringLiteral("ABSS"));
    QCOMPARE(record->reading, QStringLiteral("ài bù shì shǒu"));
    QCOMPARE(record->notes, QStringLiteral("  我最喜欢的成语。\n第二行\t\n  "));
    const FieldCipher cipher = fixtureCipher();
    // The stored enciphered text is all upper case, so uppercasing it changes nothing.
    QCOMPARE(record->explanation, record->explanation.toUpper());
    QCOMPARE(cipher.decipherText(record->explanation),
             QStringLiteral("释：放下。喜爱得舍不得放手。"));
    QCOMPARE(cipher.decipherText(record->source),
             QStringLiteral("南朝梁·萧统《陶渊明集序》：“余爱嗜其文，不能释手。”"));
    QCOMPARE(cipher.decipherText(record->example),
             QStringLiteral("这本书写得太精彩了，我读得爱不释手。"));

    // Stored with blanks: found by its exact text, blanks and all.
    const std::optional<IdiomRecord> spaced = store.GetEntry(kSpaced);
    QVERIFY(spaced);
    QCOMPARE(spaced->idiom, kSpaced);

    // Notes NULL and notes empty both read as empty; missing parts are empty texts.
    const std::optional<IdiomRecord> bare = store.GetEntry(QStringLiteral("哀兵必胜"));
    QVERIFY(bare);
    QCOMPARE(bare->notes, QString());
    QCOMPARE(bare->explanation, QString());
    QCOMPARE(bare->source, QString());
    QCOMPARE(bare->example, QString());
    QCOMPARE(store.GetEntry(QStringLiteral("守株待兔"))->notes, QString());

    // The broken stored texts come out as they are; deciphering is the caller's business.
    QCOMPARE(store.GetEntry(QStringLiteral("半途而废"))->explanation, QStringLiteral("ABC"));
    QCOMPARE(store.GetEntry(QStringLiteral("车水马龙"))->source, QStringLiteral("ZZ12"));
}

void IdiomStoreTests::getEntryNotFound_data() {
    QTest::addColumn<QString>("idiom");
    QTest::newRow("unknown") << QStringLiteral("不存在的");
    QTest::newRow("stored with blanks, asked without") << QStringLiteral("百发百中");
    QTest::newRow("empty") << QString();
    QTest::newRow("apostrophe") << QStringLiteral("'; DROP TABLE ChenYu; --");
    QTest::newRow("wildcard is no wildcard here") << QStringLiteral("大器晚%");
}

// The lookup must find nothing, and afterwards the keyword search must still return every row,
// showing the table was left intact.
void IdiomStoreTests::getEntryNotFound() {
    QFETCH(QString, idiom);
    IdiomStore store(fixtureConnection(dir_->path()));
    QCOMPARE(store.GetEntry(idiom), std::nullopt);
    QCOMPARE(store.FindByKeyword(QString()), kAll);
}

// 大器晚成 occurs in two rows; reads and writes both use the first, and storedNotes shows the second
// row still holding its own note.
void IdiomStoreTests::duplicateIdiomsReadAndWriteTheFirstRow() {
    const QString idiom = QStringLiteral("大器晚成");
    IdiomStore store(fixtureConnection(dir_->path()));
    QCOMPARE(store.GetEntry(idiom)->notes, QStringLiteral("第一行的笔记"));

    QVERIFY(store.WriteNotes(idiom, QStringLiteral("新的笔记")));
    QCOMPARE(store.GetEntry(idiom)->notes, QStringLiteral("新的笔记"));
    QCOMPARE(storedNotes(path_, idiom),
             (QStringList{QStringLiteral("新的笔记"), QStringLiteral("第二行的笔记")}));
}

// Notes must come back exactly as written: blanks and line breaks at the ends, 6 characters ×
// 20000 = 120000 characters, quotes and wildcards, an embedded NUL and surrogate pairs.
void IdiomStoreTests::writeNotesRoundTrips_data() {
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("notes");
    QTest::newRow("blanks at both ends")
        << QStringLiteral("一心一意") << QStringLiteral("  笔记  ");
    QTest::newRow("line breaks") << QStringLiteral("一心一意")
                                 << QStringLiteral("\r\n第一行\r\n\r\n第三行\n\t");
    QTest::newRow("only blanks") << QStringLiteral("一心一意") << QStringLiteral(" \t\r\n ");
    QTest::newRow("empty over notes") << QStringLiteral("爱不释手") << QString();
    QTest::newRow("long") << QStringLiteral("一心一意")
                          << QStringLiteral("很长的笔记，").repeated(20000);
    QTest::newRow("quotes and wildcards")
        << QStringLiteral("一心一意") << QStringLiteral("it's \"100%\" a_b; --");
    QTest::newRow("nul and beyond the BMP")
        << QStringLiteral("一心一意") << QStringLiteral("a") + QChar(0) + QStringLiteral("b 𠀀😀");
    QTest::newRow("idiom with blanks") << kSpaced << QStringLiteral("射箭");
}

void IdiomStoreTests::writeNotesRoundTrips() {
    QFETCH(QString, idiom);
    QFETCH(QString, notes);
    IdiomStore store(fixtureConnection(dir_->path()));
    QVERIFY(store.WriteNotes(idiom, notes));
    QCOMPARE(store.GetEntry(idiom)->notes, notes);
    // Other rows keep their notes.
    QCOMPARE(store.GetEntry(QStringLiteral("大器晚成"))->notes, QStringLiteral("第一行的笔记"));
}

// WriteNotes returns false when no row has that exact idiom, "%" included since it is no wildcard
// here, and then the file's bytes stay unchanged.
void IdiomStoreTests::writeNotesWithoutRowWritesNothing() {
    IdiomStore store(fixtureConnection(dir_->path()));
    const QByteArray before = fileBytes(path_);
    QVERIFY(!store.WriteNotes(QStringLiteral("百发百中"), QStringLiteral("笔记")));
    QVERIFY(!store.WriteNotes(QStringLiteral("%"), QStringLiteral("笔记")));
    QCOMPARE(fileBytes(path_), before);
}

// One row per column that GetEntry reads.
void IdiomStoreTests::nullColumnIsDataError_data() {
    QTest::addColumn<QString>("column");
    for (const char* column : {"ChengYu", "SPingYin", "PingYin", "DianGu", "ChuChu", "LiZi"})
        QTest::newRow(column) << QString::fromLatin1(column);
}

// Builds a one-row database with the named column NULL.
void IdiomStoreTests::nullColumnIsDataError() {
    QFETCH(QString, column);
    StoredIdiomRow broken =
        row(QStringLiteral("一心一意"), QStringLiteral("YXYY"), QStringLiteral("yī xīn yī yì"));
    // In the same order as the names below, so indexOf maps a column name to its field.
    std::optional<QString>* columns[] = {&broken.idiom,       &broken.initials, &broken.reading,
                                         &broken.explanation, &broken.source,   &broken.example};
    const QStringList names = {"ChengYu", "SPingYin", "PingYin", "DianGu", "ChuChu", "LiZi"};
    columns[names.indexOf(column)]->reset();
    // A NULL idiom text has no row to look up; look it up by the empty text instead.
    const QString lookup = column == QLatin1String("ChengYu") ? QString() : *broken.idiom;
    buildDatabase(dir_->path(), {broken});
    IdiomStore store(fixtureConnection(dir_->path()));

    // A NULL idiom never equals the empty text, so the lookup finds no row and raises no error.
    if (column == QLatin1String("ChengYu")) {
        QCOMPARE(store.GetEntry(lookup), std::nullopt);
        return;
    }
    try {
        store.GetEntry(lookup);
        QFAIL("no DataError");
    } catch (const DataError& error) {
        // The DataError text names both the column and NULL.
        QVERIFY2(error.text().contains(column) && error.text().contains(QStringLiteral("NULL")),
                 qPrintable(error.text()));
    }
}

// The nameless row carries initials YXYY, so searches for its initials and the letter Y reach it.
void IdiomStoreTests::nullIdiomInListIsDataError() {
    StoredIdiomRow nameless =
        row(QString(), QStringLiteral("YXYY"), QStringLiteral("yī xīn yī yì"));
    nameless.idiom.reset();
    buildDatabase(dir_->path(), {row(QStringLiteral("一心一意"), QStringLiteral("YXYY"),
                                     QStringLiteral("yī xīn yī yì")),
                                 nameless});
    IdiomStore store(fixtureConnection(dir_->path()));

    QVERIFY_THROWS_EXCEPTION(DataError, store.FindByInitials(QStringLiteral("XY")));
    // "_" matches any single character of the initials, so this search reaches the nameless row
    // too.
    QVERIFY_THROWS_EXCEPTION(DataError, store.FindByInitials(QStringLiteral("_")));
    store.OpenConnection();
    QVERIFY_THROWS_EXCEPTION(DataError, store.ListByLetter(u'Y'));
    // In the one pass, the error belongs to that letter alone.
    const IdiomStore::LetterLists lists = store.listEveryLetter();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const auto at = std::size_t(letter - u'A');
        QCOMPARE(bool(lists.failures[at]), letter == u'Y');
        QVERIFY(lists.idioms[at].isEmpty());
    }
    QVERIFY_THROWS_EXCEPTION(DataError, std::rethrow_exception(lists.failures[u'Y' - u'A']));
    // A NULL idiom text matches no keyword at all, as LIKE on NULL is never true.
    QCOMPARE(store.FindByKeyword(QString()), split(QStringLiteral("一心一意")));
    QCOMPARE(store.GetEntry(QStringLiteral("一心一意"))->initials, QStringLiteral("YXYY"));
}

// Four unusable files that must all fail with the same engine message.
void IdiomStoreTests::unusableFileFailsAtOpening_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QByteArray garbage;
    for (int i = 0; i < 64 * 1024; ++i)
        garbage += static_cast<char>((i * 7919) % 251);
    QTest::newRow("garbage") << garbage << QStringLiteral("file is encrypted or is not a database");
    QTest::newRow("text file") << QByteArray("Quillbox\r\n").repeated(1000)
                               << QStringLiteral("file is encrypted or is not a database");
    // "damage" is written at offset 100, just past the 100-byte SQLite header, over the rest of
    // the first page.
    QTest::newRow("damaged first page")
        << QByteArray("damage") << QStringLiteral("file is encrypted or is not a database");
    // The content is unused; the file is rewritten with a database enciphered under another
    // password.
    QTest::newRow("wrong password")
        << QByteArray() << QStringLiteral("file is encrypted or is not a database");
}

void IdiomStoreTests::unusableFileFailsAtOpening() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (QByteArray(QTest::currentDataTag()) == "wrong password") {
        StoredIdiomRow one = row(QStringLiteral("一心一意"), QStringLiteral("YXYY"), QString());
        writeIdiomDatabase(path_, "Wrong", {one});
    } else if (QByteArray(QTest::currentDataTag()) == "damaged first page") {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(100);
        file.write(content);
    } else {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Snapshot to show that no failing operation alters the file.
    const QByteArray before = fileBytes(path_);

    IdiomStore store(fixtureConnection(dir_->path()));
    // The message is followed by the file's native path in parentheses.
    const QString expected =
        QStringLiteral("%1 (%2)").arg(message, QDir::toNativeSeparators(path_));
    QCOMPARE(databaseErrorOf([&] { store.OpenConnection(); }), expected);
    QCOMPARE(databaseErrorOf([&] { store.FindByKeyword(QString()); }), expected);
    QCOMPARE(databaseErrorOf([&] { store.FindByInitials(QStringLiteral("A")); }), expected);
    QCOMPARE(databaseErrorOf([&] { store.GetEntry(QStringLiteral("一心一意")); }), expected);
    QCOMPARE(
        databaseErrorOf([&] { store.WriteNotes(QStringLiteral("一心一意"), QStringLiteral("x")); }),
        expected);
    QCOMPARE(fileBytes(path_), before);
}

// Each failing operation leaves no file behind and nothing else in the folder.
void IdiomStoreTests::missingFileIsNeverCreated() {
    QVERIFY(QFile::remove(path_));
    IdiomStore store(fixtureConnection(dir_->path()));
    const QString expected =
        QStringLiteral("unable to open database file (%1)").arg(QDir::toNativeSeparators(path_));
    QCOMPARE(databaseErrorOf([&] { store.OpenConnection(); }), expected);
    QCOMPARE(databaseErrorOf([&] { store.FindByKeyword(QStringLiteral("一")); }), expected);
    QCOMPARE(databaseErrorOf([&] { store.WriteNotes(QStringLiteral("一心一意"), QString()); }),
             expected);
    QVERIFY(!QFile::exists(path_));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void IdiomStoreTests::emptyFileHasNoTable() {
    // SQLite takes an empty file for an empty database: it opens, its queries fail.
    QFile file(path_);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    IdiomStore store(fixtureConnection(dir_->path()));
    QVERIFY(databaseErrorOf([&] {
                store.FindByKeyword(QString());
            }).startsWith(QStringLiteral("no such table: ChenYu")));
    QVERIFY(databaseErrorOf([&] {
                store.GetEntry(QStringLiteral("一心一意"));
            }).startsWith(QStringLiteral("no such table: ChenYu")));
    // The failed queries wrote nothing into the empty file.
    QCOMPARE(QFileInfo(path_).size(), 0);
}

void IdiomStoreTests::readOnlyFileRefusesNotes() {
    const QString idiom = QStringLiteral("一心一意");
    IdiomStore store(fixtureConnection(dir_->path()));
    const QByteArray before = fileBytes(path_);
    {
        // Scoped so the file becomes writable again at the end of the block.
        const ReadOnlyFile readOnly(path_);
        if (!readOnly.active())
            QSKIP("This file system cannot make a file read-only for this user");
        QVERIFY(databaseErrorOf([&] {
                    store.WriteNotes(idiom, QStringLiteral("笔记"));
                }).startsWith(QStringLiteral("attempt to write a readonly database")));
        // Reading still works.
        QCOMPARE(store.GetEntry(idiom)->notes, QString());
        // With no row there is nothing to write: no error.
        QVERIFY(!store.WriteNotes(QStringLiteral("百发百中"), QStringLiteral("笔记")));
    }
    // The refused write left the bytes unchanged, and once writable the same write succeeds.
    QCOMPARE(fileBytes(path_), before);
    QVERIFY(store.WriteNotes(idiom, QStringLiteral("笔记")));
    QCOMPARE(store.GetEntry(idiom)->notes, QStringLiteral("笔记"));
}

void IdiomStoreTests::lockedFileRefusesNotes() {
    const QString idiom = QStringLiteral("一心一意");
    IdiomStore store(fixtureConnection(dir_->path()));
    {
        // Another writer in the middle of its transaction.
        const sqlite::Database other = openDirectly(path_);
        // Holds the write lock until the ROLLBACK below, while reads through the store still
        // succeed.
        other.exec("BEGIN IMMEDIATE;");
        QVERIFY(databaseErrorOf([&] {
                    store.WriteNotes(idiom, QStringLiteral("笔记"));
                }).startsWith(QStringLiteral("database is locked")));
        QCOMPARE(store.GetEntry(idiom)->notes, QString());
        // With no matching row there is no write to block, so false comes back and no lock error
        // is raised.
        QVERIFY(!store.WriteNotes(QStringLiteral("百发百中"), QStringLiteral("笔记")));
        other.exec("ROLLBACK;");
    }
    QVERIFY(store.WriteNotes(idiom, QStringLiteral("笔记")));
    QCOMPARE(store.GetEntry(idiom)->notes, QStringLiteral("笔记"));
}

// Generates a main that runs the tests without a GUI application; the moc include that follows is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(IdiomStoreTests)
#include "IdiomStoreTests.moc"
