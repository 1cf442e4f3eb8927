#pragma once

#include <QString>
#include <QStringView>

namespace quillbox {

// "Blanks" are spaces and control characters: every code at or below U+0020. Unlike
// QString::trimmed(), the ideographic space and other Unicode spaces are kept, as they
// are characters of the text.
constexpr bool isBlankChar(QChar c) noexcept {
    return c.unicode() <= u' ';
}

QString trimBlanks(QStringView text);
bool isBlank(QStringView text);

} // namespace quillbox
