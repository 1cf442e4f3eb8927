#include "core/Blanks.h"
#include "core/Deployment.h"
#include "core/ErrorReport.h"
#include "core/Gb18030.h"
#include "tests/support/ModalCatcher.h"

#include <QApplication>
#include <QtTest>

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
        throw DatabaseError("no such table: ChenYu");
        ++steps;
    });
    QVERIFY(!completed);
    QCOMPARE(steps, 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, "no such table: ChenYu.", QString::fromUtf8("Quillbox电子版"),
                         QMessageBox::Critical);
    QVERIFY(guarded(nullptr, [] {}));
    QCOMPARE(catcher.boxes().size(), 1);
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
