#include "core/Blanks.h"
#include "core/DatabaseFailures.h"
#include "core/Deployment.h"
#include "core/FileFailures.h"
#include "core/Gb18030.h"
#include "store/Sqlite.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/ModalCatcher.h"
#include "widgets/ErrorReport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace quillbox;

class CoreTests : public QObject {
    Q_OBJECT
private slots:
    void gb18030RoundTrip_data();
    void gb18030RoundTrip();
    void gb18030DecodesInvalidBytesAsReplacement();
    void truncateKeepsWholeCharacters_data();
    void truncateKeepsWholeCharacters();
    void trimBlanks_data();
    void trimBlanks();
    void errorReportText_data();
    void errorReportText();
    void reportErrorShowsCriticalBoxWithTitle();
    void guardedStopsHandlerAndReports();
    void databaseFailuresInPlainWords_data();
    void databaseFailuresInPlainWords();
    void fileFailuresInPlainWords_data();
    void fileFailuresInPlainWords();
    void deploymentSettingsValidateOverrides();
};

void CoreTests::gb18030RoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Skin" << QByteArray("Skin");
    QTest::newRow("gbk") << QString::fromUtf8("一箭双雕")
                         << QByteArray("\xD2\xBB\xBC\xFD\xCB\xAB\xB5\xF1");
    QTest::newRow("ideographic space") << QString::fromUtf8("\u3000") << QByteArray("\xA1\xA1");
    QTest::newRow("beyond gbk (four bytes)")
        << QString::fromUtf8("\u20AC") << QByteArray("\xA2\xE3");
    QTest::newRow("supplementary")
        << QString::fromUtf8("\U00020000") << QByteArray("\x95\x32\x82\x36");
}

void CoreTests::gb18030RoundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(gb18030::encode(text), bytes);
    QCOMPARE(gb18030::decode(bytes), text);
    QCOMPARE(gb18030::byteLength(text), bytes.size());
}

void CoreTests::gb18030DecodesInvalidBytesAsReplacement() {
    QCOMPARE(gb18030::decode(QByteArray("a\xFF"
                                        "b")),
             QString::fromUtf8("a\uFFFDb"));
    // A lead byte cut off at the end is not silently dropped.
    QCOMPARE(gb18030::decode(QByteArray("a\xD2")), QString::fromUtf8("a\uFFFD"));
}

void CoreTests::truncateKeepsWholeCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four chinese in 8")
        << QString::fromUtf8("一二三四五") << 8 << QString::fromUtf8("一二三四");
    QTest::newRow("no half character")
        << QString::fromUtf8("a一二三四") << 8 << QString::fromUtf8("a一二三");
    QTest::newRow("latin") << "abcdefghij" << 8 << "abcdefgh";
    QTest::newRow("fits") << "abc" << 4 << "abc";
}

void CoreTests::truncateKeepsWholeCharacters() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(gb18030::truncateToBytes(text, limit), expected);
}

void CoreTests::trimBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces and controls") << " \t\r\nab c\x01 "
                                         << "ab c";
    QTest::newRow("ideographic space kept")
        << QString::fromUtf8("\u3000成语\u3000") << QString::fromUtf8("\u3000成语\u3000");
    QTest::newRow("all blank") << " \t "
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void CoreTests::trimBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(quillbox::trimBlanks(text), expected);
    QCOMPARE(quillbox::isBlank(text), expected.isEmpty());
}

void CoreTests::errorReportText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letter") << "file is encrypted or is not a database"
                            << "file is encrypted or is not a database.";
    QTest::newRow("already full stop") << "Done."
                                       << "Done.";
    QTest::newRow("closing quotation mark") << "Unable to write \"x\""
                                            << "Unable to write \"x\"";
    QTest::newRow("closing parenthesis") << "failed (5)"
                                         << "failed (5)";
    QTest::newRow("chinese") << QString::fromUtf8("密文错误") << QString::fromUtf8("密文错误.");
    QTest::newRow("digit sorts after full stop") << "code 7"
                                                 << "code 7.";
    QTest::newRow("empty") << ""
                           << "";
}

void CoreTests::errorReportText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(quillbox::errorReportText(text), expected);
}

void CoreTests::reportErrorShowsCriticalBoxWithTitle() {
    test::ModalCatcher catcher;
    reportError(nullptr, "disk full");
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, "disk full.", QString::fromUtf8("Quillbox电子版"),
                         QMessageBox::Critical);
}

void CoreTests::guardedStopsHandlerAndReports() {
    test::ModalCatcher catcher;
    int steps = 0;
    const bool completed = guarded(nullptr, [&] {
        ++steps;
        throw DatabaseError("no such table: ChenYu", DatabaseFailure::Other, SQLITE_ERROR,
                            SQLITE_ERROR);
        ++steps;
    });
    QVERIFY(!completed);
    QCOMPARE(steps, 1);
    // One report: the plain account on its own line, then the engine's text with the
    // full stop it lacked.
    QUILLBOX_COMPARE_BOX(catcher, 0,
                         plainDatabaseAccount(DatabaseError({})) + "\nno such table: ChenYu.",
                         QString::fromUtf8("Quillbox电子版"), QMessageBox::Critical);
    QVERIFY(guarded(nullptr, [] {}));
    QCOMPARE(catcher.boxes().size(), 1);
}

void CoreTests::databaseFailuresInPlainWords_data() {
    QTest::addColumn<int>("resultCode");
    QTest::addColumn<int>("extendedCode");
    QTest::addColumn<bool>("dataError");
    QTest::addColumn<QString>("says");
    const QString missing = QString::fromUtf8("不在程序所在的文件夹里");
    const QString damaged = QString::fromUtf8("已损坏");
    const QString readOnly = QString::fromUtf8("是只读的");
    const QString inUse = QString::fromUtf8("正被别的程序使用");
    const QString other = QString::fromUtf8("成语词典出了错");
    QTest::newRow("unable to open database file")
        << SQLITE_CANTOPEN << SQLITE_CANTOPEN << false << missing;
    QTest::newRow("file is not a database") << SQLITE_NOTADB << SQLITE_NOTADB << false << damaged;
    QTest::newRow("database disk image is malformed")
        << SQLITE_CORRUPT << SQLITE_CORRUPT << false << damaged;
    QTest::newRow("attempt to write a readonly database")
        << SQLITE_READONLY << SQLITE_READONLY << false << readOnly;
    QTest::newRow("read-only journal, extended code")
        << SQLITE_READONLY << SQLITE_READONLY_ROLLBACK << false << readOnly;
    QTest::newRow("access permission denied")
        << SQLITE_PERM << SQLITE_PERM << false << QString::fromUtf8("权限");
    QTest::newRow("database is locked") << SQLITE_BUSY << SQLITE_BUSY << false << inUse;
    QTest::newRow("database table is locked") << SQLITE_LOCKED << SQLITE_LOCKED << false << inUse;
    QTest::newRow("database or disk is full")
        << SQLITE_FULL << SQLITE_FULL << false << QString::fromUtf8("磁盘满了");
    QTest::newRow("disk I/O error on write")
        << SQLITE_IOERR << SQLITE_IOERR_WRITE << false << QString::fromUtf8("磁盘出了错");
    QTest::newRow("out of memory")
        << SQLITE_NOMEM << SQLITE_NOMEM << false << QString::fromUtf8("内存不够");
    QTest::newRow("NULL where a text is required")
        << 0 << 0 << true << QString::fromUtf8("数据不完整");
    QTest::newRow("no such table") << SQLITE_ERROR << SQLITE_ERROR << false << other;
    QTest::newRow("not the engine's") << 0 << 0 << false << other;
}

void CoreTests::databaseFailuresInPlainWords() {
    QFETCH(int, resultCode);
    QFETCH(int, extendedCode);
    QFETCH(bool, dataError);
    QFETCH(QString, says);
    const QString engine = QStringLiteral("engine text (/folder/IdiomDB.dll)");
    // The store's kind for the extended code, as it throws it.
    const DatabaseFailure kind = sqlite::failureOf(extendedCode);
    const std::unique_ptr<DatabaseError> thrown =
        dataError ? std::make_unique<DataError>(engine, kind, resultCode, extendedCode)
                  : std::make_unique<DatabaseError>(engine, kind, resultCode, extendedCode);
    const DatabaseError& error = *thrown;
    const QString account = plainDatabaseAccount(error);
    QVERIFY2(account.contains(says), qPrintable(account));
    // One sentence or two, Chinese, ending as a Chinese sentence does.
    QVERIFY2(account.endsWith(QChar(u'。')), qPrintable(account));
    QVERIFY(!account.contains(u'\n'));
    QCOMPARE(reportedText(error), account + u'\n' + engine);

    // Other errors keep their own text alone.
    QCOMPARE(reportedText(Error(engine)), engine);
}

void CoreTests::fileFailuresInPlainWords_data() {
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("place"); // "folder", "missing folder", "immutable file"
    QTest::addColumn<FileFailure>("cause");
    QTest::addColumn<QString>("says");
    QTest::newRow("no space") << ENOSPC << "folder" << FileFailure::DiskFull << "磁盘满了";
    QTest::newRow("file too large") << EFBIG << "folder" << FileFailure::DiskFull << "磁盘满了";
    QTest::newRow("read-only file system")
        << EROFS << "folder" << FileFailure::ReadOnlyMedium << "只读";
    QTest::newRow("folder missing")
        << ENOENT << "missing folder" << FileFailure::FolderMissing << "文件夹不存在";
    QTest::newRow("file refused") << 0 << "immutable file" << FileFailure::NoPermission << "权限";
    QTest::newRow("permission error") << EACCES << "folder" << FileFailure::NoPermission << "权限";
    QTest::newRow("unknown") << EIO << "folder" << FileFailure::Other << "维护电脑";
}

void CoreTests::fileFailuresInPlainWords() {
    QFETCH(int, systemError);
    QFETCH(QString, place);
    QFETCH(FileFailure, cause);
    QFETCH(QString, says);
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("配置文件.ini"));
    std::optional<test::ReadOnlyFile> readOnly;
    if (place == u"missing folder") {
        path = folder.filePath(QStringLiteral("gone/配置文件.ini"));
    } else if (place == u"immutable file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        readOnly.emplace(path);
        if (!readOnly->active())
            QSKIP("This file system cannot make a file read-only for this user");
    }
    QCOMPARE(diagnoseWriteFailure(path, systemError), cause);

    // The report leads with the plain sentence, then the program's own text.
    const QString own = QStringLiteral("Unable to write to ") + path;
    const QString account = plainFileAccount(cause);
    QVERIFY2(account.contains(says), qPrintable(account));
    QVERIFY2(account.endsWith(QChar(u'。')) && !account.contains(u'\n'), qPrintable(account));
    QCOMPARE(reportedText(SettingsWriteError(own, cause)), account + u'\n' + own);
    QCOMPARE(reportedText(FileWriteError(own, cause)), account + u'\n' + own);
}

void CoreTests::deploymentSettingsValidateOverrides() {
    QCOMPARE(deployment::cipherKey().size(), 20);
    QCOMPARE(deployment::databasePassword().size(), 5);
    qputenv("QUILLBOX_CIPHER_KEY", "Another Cipher Key!!");
    QCOMPARE(deployment::cipherKey(), QByteArray("Another Cipher Key!!"));
    qputenv("QUILLBOX_CIPHER_KEY", "short");
    QVERIFY_THROWS_EXCEPTION(ConfigurationError, deployment::cipherKey());
    qunsetenv("QUILLBOX_CIPHER_KEY");
    qputenv("QUILLBOX_DB_PASSWORD", "ab cd");
    QVERIFY_THROWS_EXCEPTION(ConfigurationError, deployment::databasePassword());
    qunsetenv("QUILLBOX_DB_PASSWORD");
}

QTEST_MAIN(CoreTests)
#include "CoreTests.moc"
