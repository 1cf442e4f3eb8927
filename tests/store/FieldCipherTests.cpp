/*
 * Tests FieldCipher, which turns bytes into upper-case hexadecimal text and applies one XOR pass
 * per key byte. It is checked against a reference that applies the passes one by one, and its
 * HexEncode and HexDecode helpers are checked directly. Decipher must accept lower case. On an odd
 * byte length it must report through the optional Report hook and return empty. On digits that are
 * not hexadecimal it must throw ConversionError without reporting. The text forms encipherText and
 * decipherText must go through GB18030 bytes.
 */
#include "core/Deployment.h"
#include "core/Errors.h"
#include "core/Gb18030.h"
#include "store/FieldCipher.h"

#include <QtTest>

using namespace quillbox;

namespace {

// The cipher exactly as defined: one pass per key byte over the hexadecimal text,
// forwards to encipher, backwards to decipher, each pass reading and writing pairs.
QString pass(const QString& text, char key) {
    QString result;
    // Reads the text two digits at a time; an odd last digit would be dropped, but the reference
    // only gets even lengths. Each pair is XORed with the key byte and written back as two
    // upper-case digits. For example, 0A with key 'A' (0x41) gives 4B.
    for (qsizetype j = 0; j < text.size() / 2; ++j) {
        bool ok = false;
        const uint value = text.mid(2 * j, 2).toUInt(&ok, 16);
        Q_ASSERT(ok);
        result += QStringLiteral("%1")
                      .arg(value ^ static_cast<unsigned char>(key), 2, 16, QLatin1Char('0'))
                      .toUpper();
    }
    return result;
}

// Hex-encodes the plain bytes first, then applies one pass for each key byte, in key order.
QString referenceEncipher(const QByteArray& plain, const QByteArray& key) {
    QString text = QString::fromLatin1(plain.toHex());
    for (const char k : key)
        text = pass(text, k);
    return text;
}

// Applies the passes in reverse key order. Each pass XORs every pair with a single byte, so this
// undoes referenceEncipher, and the final hex decode gives the bytes back.
QByteArray referenceDecipher(const QString& stored, const QByteArray& key) {
    QString text = stored;
    for (qsizetype i = key.size() - 1; i >= 0; --i)
        text = pass(text, key[i]);
    return QByteArray::fromHex(text.toLatin1());
}

// Every byte value from 0 to 255 once, so NUL and the bytes above 0x7F are covered.
QByteArray allByteValues() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// A report hook that counts and remembers what it was told.
struct Reports {
    QStringList messages;
    // The returned function captures this, so the Reports object must outlive any cipher given the
    // hook.
    FieldCipher::Report hook() {
        return [this](const QString& message) { messages.append(message); };
    }
};

} // namespace

class FieldCipherTests : public QObject {
    Q_OBJECT
private slots:
    void hexEncode_data();
    void hexEncode();
    void hexDecode_data();
    void hexDecode();
    void hexDecodeRejectsNonHexadecimal_data();
    void hexDecodeRejectsNonHexadecimal();
    void matchesPassByPass_data();
    void matchesPassByPass();
    void roundTripsEveryByte();
    void decipherAcceptsLowerCase();
    void emptyTextGivesEmptyWithoutReport();
    void oddLengthIsReportedOnceAndGivesEmpty_data();
    void oddLengthIsReportedOnceAndGivesEmpty();
    void nonHexadecimalThrowsWithoutReport();
    void textFormsUseGb18030();
};

// Two upper-case digits per byte, zero padded. The length argument keeps the NUL byte in the row,
// and it is encoded like any other byte.
void FieldCipherTests::hexEncode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("zero padded") << QByteArray("\x05") << QStringLiteral("05");
    QTest::newRow("upper case") << QByteArray("\xAB\x0A\xFF") << QStringLiteral("AB0AFF");
    QTest::newRow("nul byte") << QByteArray("\x00\x01", 2) << QStringLiteral("0001");
}

void FieldCipherTests::hexEncode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(FieldCipher::HexEncode(bytes), text);
}

// Decoding accepts upper, lower and mixed case alike.
void FieldCipherTests::hexDecode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("0A0B") << QStringLiteral("0A0B") << QByteArray("\x0A\x0B");
    QTest::newRow("lower case") << QStringLiteral("0a0b") << QByteArray("\x0A\x0B");
    QTest::newRow("mixed case") << QStringLiteral("aBFf") << QByteArray("\xAB\xFF");
    QTest::newRow("nul byte") << QStringLiteral("00FF") << QByteArray("\x00\xFF", 2);
}

void FieldCipherTests::hexDecode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(FieldCipher::HexDecode(text), bytes);
}

// The message quotes the pair that failed, with pairs counted from the start. In 0AG1 the rejected
// pair is G1, not G alone.
void FieldCipherTests::hexDecodeRejectsNonHexadecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("letter G") << QStringLiteral("0AG1")
                              << QStringLiteral("'G1' is not a valid hexadecimal number");
    QTest::newRow("second digit") << QStringLiteral("1z")
                                  << QStringLiteral("'1z' is not a valid hexadecimal number");
    QTest::newRow("blank") << QStringLiteral(" 1")
                           << QStringLiteral("' 1' is not a valid hexadecimal number");
    QTest::newRow("sign") << QStringLiteral("-1")
                          << QStringLiteral("'-1' is not a valid hexadecimal number");
    // Digits are read as bytes: a Chinese character is a pair of its own.
    QTest::newRow("chinese") << QStringLiteral("典故")
                             << QStringLiteral("'典' is not a valid hexadecimal number");
    QTest::newRow("full-width digit")
        << QStringLiteral("０1") << QStringLiteral("'０' is not a valid hexadecimal number");
}

void FieldCipherTests::hexDecodeRejectsNonHexadecimal() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        FieldCipher::HexDecode(text);
        QFAIL("no ConversionError");
    } catch (const ConversionError& error) {
        QCOMPARE(error.text(), message);
    }
}

// Three keys, each with empty input, GB18030 text and every byte value. The key's own text names
// the row.
void FieldCipherTests::matchesPassByPass_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    const QByteArray gbk = gb18030::encode(QStringLiteral("画蛇添足：比喻做了多余的事。"));
    const QByteArray keys[] = {deployment::cipherKey(), QByteArray("Abcdefghij klmnopqr!"),
                               QByteArray("aa aa aa aa aa aa aa")};
    for (const QByteArray& key : keys) {
        QTest::addRow("%s: empty", key.constData()) << key << QByteArray();
        QTest::addRow("%s: gbk text", key.constData()) << key << gbk;
        QTest::addRow("%s: all bytes", key.constData()) << key << allByteValues();
    }
}

void FieldCipherTests::matchesPassByPass() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    const FieldCipher cipher(key);
    const QString stored = cipher.Encipher(plain);
    QCOMPARE(stored, referenceEncipher(plain, key));
    // The stored text must have two digits per byte and be upper case, whatever the key.
    QCOMPARE(stored.size(), plain.size() * 2);
    QCOMPARE(stored, stored.toUpper());
    QCOMPARE(cipher.Decipher(stored), referenceDecipher(stored, key));
}

void FieldCipherTests::roundTripsEveryByte() {
    const FieldCipher cipher(deployment::cipherKey());
    // Two runs of every byte value with NUL bytes between them, so both length and order must
    // survive the round trip.
    const QByteArray plain = allByteValues() + QByteArray(3, '\0') + allByteValues();
    QCOMPARE(cipher.Decipher(cipher.Encipher(plain)), plain);
}

void FieldCipherTests::decipherAcceptsLowerCase() {
    const FieldCipher cipher(deployment::cipherKey());
    const QByteArray plain = gb18030::encode(QStringLiteral("出处：《老子》"));
    const QString stored = cipher.Encipher(plain);
    QCOMPARE(cipher.Decipher(stored.toLower()), plain);
}

// Empty input is not an odd length. It gives an empty result in every form and no report.
void FieldCipherTests::emptyTextGivesEmptyWithoutReport() {
    Reports reports;
    const FieldCipher cipher(deployment::cipherKey(), reports.hook());
    QVERIFY(cipher.Encipher(QByteArray()).isEmpty());
    QVERIFY(cipher.Decipher(QString()).isEmpty());
    QVERIFY(cipher.decipherText(QString()).isEmpty());
    QVERIFY(reports.messages.isEmpty());
}

void FieldCipherTests::oddLengthIsReportedOnceAndGivesEmpty_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("three digits") << QStringLiteral("ABC");
    QTest::newRow("one digit") << QStringLiteral("A");
    // The length is the only check before the passes: odd and not hexadecimal is
    // reported as odd, not thrown.
    QTest::newRow("odd and not hexadecimal") << QStringLiteral("XYZ");
    // Lengths are counted in bytes: "A中" is three.
    QTest::newRow("odd in bytes, even in characters") << QStringLiteral("A中");
}

// Decipher reports once and returns empty bytes. decipherText on the same text reports again,
// which makes two messages in all.
void FieldCipherTests::oddLengthIsReportedOnceAndGivesEmpty() {
    QFETCH(QString, stored);
    Reports reports;
    const FieldCipher cipher(deployment::cipherKey(), reports.hook());
    QCOMPARE(cipher.Decipher(stored), QByteArray());
    QCOMPARE(reports.messages, QStringList{QStringLiteral("密文错误！")});
    QCOMPARE(cipher.decipherText(stored), QString());
    QCOMPARE(reports.messages.size(), 2);
}

// Text of even length that is not hexadecimal reaches HexDecode and throws. Nothing is reported
// through the hook.
void FieldCipherTests::nonHexadecimalThrowsWithoutReport() {
    Reports reports;
    const FieldCipher cipher(deployment::cipherKey(), reports.hook());
    QVERIFY_THROWS_EXCEPTION(ConversionError, cipher.Decipher(QStringLiteral("0AZZ12")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, cipher.decipherText(QStringLiteral("ZZ12")));
    // Four bytes, three characters: even, so the digits are read and refused.
    QVERIFY_THROWS_EXCEPTION(ConversionError, cipher.Decipher(QStringLiteral("AB中")));
    QVERIFY(reports.messages.isEmpty());
}

// The text mixes CJK punctuation, a CRLF, the euro sign and a character outside the Basic
// Multilingual Plane. encipherText must equal Encipher of its GB18030 bytes, and the text must
// come back unchanged, even from lower-case digits.
void FieldCipherTests::textFormsUseGb18030() {
    const FieldCipher cipher(deployment::cipherKey());
    const QString text = QStringLiteral("《战国策·西周策》：“百发百中。”\r\n€ 𠀀");
    const QString stored = cipher.encipherText(text);
    QCOMPARE(stored, cipher.Encipher(gb18030::encode(text)));
    QCOMPARE(cipher.decipherText(stored), text);
    QCOMPARE(cipher.decipherText(stored.toLower()), text);
}

QTEST_APPLESS_MAIN(FieldCipherTests)
#include "FieldCipherTests.moc"
