#include "store/FieldCipher.h"

#include "core/Errors.h"
#include "core/Gb18030.h"

namespace quillbox {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int nibble(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// One pair of digits as a byte; the whole pair is named in the error, as the reader of
// the report has to find it in the stored text.
unsigned char pairValue(QStringView text, qsizetype pair) {
    const QStringView digits = text.sliced(pair * 2, 2);
    const int high = nibble(digits[0]);
    const int low = nibble(digits[1]);
    if (high < 0 || low < 0)
        throw ConversionError(
            QStringLiteral("'%1' is not a valid hexadecimal number").arg(digits.toString()));
    return static_cast<unsigned char>(high << 4 | low);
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
    if (stored.size() % 2 != 0) {
        if (report_)
            report_(QStringLiteral("密文错误！"));
        return {};
    }
    QByteArray plain(stored.size() / 2, Qt::Uninitialized);
    for (qsizetype pair = 0; pair < plain.size(); ++pair)
        plain[pair] = static_cast<char>(pairValue(stored, pair) ^ folded_);
    return plain;
}

QString FieldCipher::Encipher(QByteArrayView plain) const {
    requireKey();
    QByteArray scrambled(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        scrambled[i] = static_cast<char>(plain[i] ^ folded_);
    return HexEncode(scrambled);
}

QString FieldCipher::DecipherText(QStringView stored) const {
    return gb18030::decode(Decipher(stored));
}

QString FieldCipher::EncipherText(QStringView plain) const {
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
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    for (qsizetype pair = 0; pair < bytes.size(); ++pair)
        bytes[pair] = static_cast<char>(pairValue(text, pair));
    return bytes;
}

} // namespace quillbox
