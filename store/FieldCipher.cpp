#include "store/FieldCipher.h"

#include "core/Errors.h"
#include "core/Gb18030.h"

#include <algorithm>

namespace quillbox {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int nibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes the stored text stands for. Stored text is hexadecimal digits, so ASCII needs
// no conversion; any other character counts as its two or four GB18030 bytes.
QByteArray storedBytes(QStringView text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? text.toLatin1() : gb18030::encode(text);
}

// One pair of digits as a byte; the whole pair is named in the error, as the reader of
// the report has to find it in the stored text.
unsigned char pairValue(QByteArrayView digits, qsizetype pair) {
    const QByteArrayView both = digits.sliced(pair * 2, 2);
    const int high = nibble(both[0]);
    const int low = nibble(both[1]);
    if (high < 0 || low < 0)
        throw ConversionError(
            QStringLiteral("'%1' is not a valid hexadecimal number").arg(gb18030::decode(both)));
    return static_cast<unsigned char>(high << 4 | low);
}

// Pairs of hexadecimal digits as bytes; a last odd digit is ignored.
QByteArray decodePairs(QByteArrayView digits) {
    QByteArray bytes(digits.size() / 2, Qt::Uninitialized);
    for (qsizetype pair = 0; pair < bytes.size(); ++pair)
        bytes[pair] = static_cast<char>(pairValue(digits, pair));
    return bytes;
}

// Every pass XORs every byte with one key byte, so all passes together are one XOR with
// the XOR of all key bytes.
char foldKey(const QByteArray& key) {
    char folded = 0;
    for (char k : key)
        folded = static_cast<char>(folded ^ k);
    return folded;
}

} // namespace

FieldCipher::FieldCipher(QByteArray key, Report report)
    : keyed_(!key.isEmpty()), folded_(foldKey(key)), report_(std::move(report)) {}

void FieldCipher::requireKey() const {
    if (!keyed_)
        throw ConfigurationError(QStringLiteral("The cipher key is not set"));
}

QByteArray FieldCipher::Decipher(QStringView stored) const {
    requireKey();
    const QByteArray digits = storedBytes(stored);
    if (digits.size() % 2 != 0) {
        if (report_)
            report_(QStringLiteral("密文错误！"));
        return {};
    }
    QByteArray plain = decodePairs(digits);
    for (char& byte : plain)
        byte = static_cast<char>(byte ^ folded_);
    return plain;
}

QString FieldCipher::Encipher(QByteArrayView plain) const {
    requireKey();
    QByteArray scrambled(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        scrambled[i] = static_cast<char>(plain[i] ^ folded_);
    return HexEncode(scrambled);
}

QString FieldCipher::decipherText(QStringView stored) const {
    return gb18030::decode(Decipher(stored));
}

QString FieldCipher::encipherText(QStringView plain) const {
    return Encipher(gb18030::encode(plain));
}

QString FieldCipher::HexEncode(QByteArrayView bytes) {
    QString text(bytes.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[2 * i] = QLatin1Char(kDigits[b >> 4]);
        text[2 * i + 1] = QLatin1Char(kDigits[b & 0x0F]);
    }
    return text;
}

QByteArray FieldCipher::HexDecode(QStringView text) {
    return decodePairs(storedBytes(text));
}

} // namespace quillbox
