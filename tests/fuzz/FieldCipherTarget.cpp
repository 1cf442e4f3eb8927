/*
 * Fuzz target that treats the input as UTF-8 text, hex-decodes it and deciphers it with a fixed
 * key. It checks that encoding undoes decoding, that odd lengths are reported through the callback
 * rather than thrown, and that whatever deciphers enciphers back to the same upper-case digits.
 */
#include "core/Errors.h"
#include "core/Gb18030.h"
#include "store/FieldCipher.h"
#include "tests/fuzz/FuzzTargets.h"

namespace quillbox::fuzz {

void fieldCipher(QByteArrayView input) {
    const QString text = QString::fromUtf8(input);
    // The GB18030 byte length equals the digit count whenever only hex digits are present.
    const qsizetype bytes = gb18030::byteLength(text);
    const auto check = [](bool holds, const char* what) {
        if (!holds)
            fail("field_cipher", QString::fromUtf8(what));
    };

    try {
        const QByteArray decoded = FieldCipher::HexDecode(text);
        // A trailing odd digit is dropped: "A1B2C" decodes to 2 bytes, and "A1B2" must come back
        // from HexEncode.
        check(decoded.size() == bytes / 2, "HexDecode gives one byte per pair of digits");
        // Only digits get this far, and they come back in upper case.
        const QString even = text.left(decoded.size() * 2).toUpper();
        check(FieldCipher::HexEncode(decoded) == even, "HexEncode undoes HexDecode");
    } catch (const ConversionError&) {
    }

    // Counts the cipher's reports.
    int reports = 0;
    const FieldCipher cipher(QByteArray("Quill Box Idiom Key!"),
                             [&reports](const QString&) { ++reports; });
    try {
        const QByteArray plain = cipher.Decipher(text);
        if (bytes % 2 != 0) {
            check(reports == 1 && plain.isEmpty(), "odd length: one report and nothing");
        } else {
            check(reports == 0, "even length: no report");
            check(cipher.Encipher(plain) == text.toUpper(), "Encipher undoes Decipher");
        }
    } catch (const ConversionError&) {
        // Only even-length input may throw. An odd length must come through the report instead.
        check(bytes % 2 == 0 && reports == 0, "odd length is reported, not thrown");
    }
}

} // namespace quillbox::fuzz
