#include "core/Gb18030.h"

// What follows from the converter of the platform (Gb18030Iconv.cpp, Gb18030Windows.cpp).
namespace quillbox::gb18030 {

qsizetype byteLength(QStringView text) {
    return encode(text).size();
}

QString truncateToBytes(QStringView text, qsizetype maxBytes) {
    QString result;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(i, width);
        const qsizetype bytes = byteLength(character);
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        result += character;
        i += width;
    }
    return result;
}

} // namespace quillbox::gb18030
