#include "entry/RtfWriter.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quillbox::fuzz {

namespace {

// The input as UTF-16 code units, so lone surrogates and control characters reach the
// writer as they could from a document. Every code unit below 0x20 (but the line break)
// also switches the format of the text after it: its bits choose bold, green, a size.
void fill(QTextDocument& document, QByteArrayView input) {
    QTextCursor cursor(&document);
    QTextCharFormat format;
    for (qsizetype i = 0; i + 1 < input.size(); i += 2) {
        const char16_t unit = char16_t(uchar(input[i]) | uchar(input[i + 1]) << 8);
        if (unit == u'\n') {
            cursor.insertBlock();
            continue;
        }
        if (unit < 0x20) {
            format.setFontWeight(unit & 1 ? QFont::Bold : QFont::Normal);
            format.setForeground(unit & 2 ? QColor(0, 128, 0) : QColor(Qt::black));
            format.setFontPointSize(unit & 4 ? 12 : 9);
        }
        cursor.insertText(QString(QChar(unit)), format);
    }
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor(document.firstBlock()).mergeBlockFormat(centred);
}

// What a reader must get back from a paragraph: the text with every surrogate that has
// no partner replaced, and every line break inside it as the document's own.
QString expectedText(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += c;
            result += text[++i];
        } else {
            const bool lineBreak = c == u'\n' || c == u'\r';
            result += c.isSurrogate() ? QChar(QChar::ReplacementCharacter)
                      : lineBreak     ? QChar(QChar::LineSeparator)
                                      : c;
        }
    }
    return result;
}

// Lines as code units, so the failure report shows what differs.
QString escaped(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines) {
        QString units;
        for (const QChar c : line)
            units += c.unicode() >= 0x20 && c.unicode() < 0x7f
                         ? QString(c)
                         : QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
        shown.append(units);
    }
    return u'[' + shown.join(QStringLiteral("|")) + u']';
}

} // namespace

void rtfWriter(QByteArrayView input) {
    QTextDocument document;
    fill(document, input);
    const QByteArray rtf = writeRtf(document);

    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const uchar byte = uchar(rtf[i]);
        if (byte >= 0x80 || (byte < 0x20 && byte != '\r' && byte != '\n'))
            fail("rtf_writer", QStringLiteral("a raw byte 0x%1 at %2").arg(byte, 0, 16).arg(i));
        if (byte == '\\') {
            ++i; // an escaped brace or backslash is text
        } else if (byte == '{') {
            ++depth;
        } else if (byte == '}' && --depth == 0 && rtf.mid(i + 1).trimmed().size() != 0) {
            fail("rtf_writer", QStringLiteral("text after the document's closing brace"));
        }
        if (depth < 0)
            fail("rtf_writer", QStringLiteral("a closing brace without its opening one"));
    }
    if (depth != 0 || !rtf.startsWith("{\\rtf1"))
        fail("rtf_writer", QStringLiteral("not one balanced RTF group"));

    const test::RtfDocument read = test::readRtf(rtf);
    if (!read.error.isEmpty())
        fail("rtf_writer", read.error);
    QStringList expected;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        expected.append(expectedText(block.text()));
    if (read.lines() != expected)
        fail("rtf_writer", QStringLiteral("the text read back differs: %1 for %2")
                               .arg(escaped(read.lines()), escaped(expected)));
    if (read.paragraphs.isEmpty() ||
        read.paragraphs.first().alignment != test::RtfAlignment::Centre)
        fail("rtf_writer", QStringLiteral("the first paragraph is not centred"));
}

} // namespace quillbox::fuzz
