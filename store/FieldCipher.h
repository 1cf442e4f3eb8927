#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

namespace quillbox {

// The keyed cipher of the columns DianGu, ChuChu and LiZi: the GB18030 bytes of the text,
// each XORed with every key byte, written as two upper-case hexadecimal digits per byte.
class FieldCipher {
public:
    // Called with "密文错误！" when a stored text has odd length; the application shows
    // it as a message dialog (application title, OK, no icon).
    using Report = std::function<void(const QString& message)>;

    // An empty key gives a cipher that throws ConfigurationError until a keyed one
    // replaces it.
    explicit FieldCipher(QByteArray key, Report report = {});

    // Stored text (blanks already trimmed by the caller) to plain bytes, its length counted
    // in GB18030 bytes. Odd length: the report, then empty. A non-hexadecimal digit throws
    // ConversionError.
    QByteArray Decipher(QStringView stored) const;
    QString Encipher(QByteArrayView plain) const;

    // The same on text: GB18030 bytes in and out.
    QString decipherText(QStringView stored) const;
    QString encipherText(QStringView plain) const;

    static QString HexEncode(QByteArrayView bytes);
    // Pairs of hexadecimal digits of either case; anything else throws ConversionError.
    static QByteArray HexDecode(QStringView text);

private:
    void requireKey() const;

    bool keyed_;  // a cipher made without a key refuses to work rather than decipher wrongly
    char folded_; // all key bytes XORed together: the same as one pass per key byte
    Report report_;
};

} // namespace quillbox
