#pragma once

#include <QByteArray>

class QFont;
class QTextDocument;

namespace quillbox {

// Rich text (RTF 1.x) of a document, written from its blocks and character formats.
// The whole document, or the characters [from, to) of it (a selection).
//
// What a reader gets:
//  - one font for all text, 宋体 with the GB2312 character set (its name in GBK bytes,
//    with the Latin name SimSun as the alternative for readers without it);
//  - per run of text its size in points, bold, italic, underline and colour (a colour
//    table of the colours used); text without a size of its own has the document's;
//  - one paragraph per line, centred or right-aligned lines marked as such;
//  - every character outside printable ASCII as \uN? (UTF-16 code units, so characters
//    beyond the BMP as their surrogate pair), so no reader depends on a code page.
// Any text is written as valid RTF: a surrogate without its partner becomes U+FFFD and
// control characters are escaped like any other non-ASCII character.
QByteArray writeRtf(const QTextDocument& document);
QByteArray writeRtf(const QTextDocument& document, int from, int to);

// The size in points of a font given in pixels or points (pixels at 96 per inch, the
// density the entry view's 12-pixel font is meant for).
double pointSizeOf(const QFont& font);

} // namespace quillbox
