/*
 * Writes a QTextDocument, or a character range of it, as RTF bytes. writeRtf walks the blocks from
 * the one that holds `from`: each block goes to RtfBuilder::paragraph and each fragment's overlap
 * with the range goes to run(), with \par written between blocks only while the range continues.
 * RtfBuilder collects the body and, as runs name colours, a colour table. finish() then prepends
 * the header with a single-font table and that colour table, since the colour indices are only
 * known once the body is written.
 */
#include "entry/RtfWriter.h"

#include "core/Gb18030.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cmath>

namespace quillbox {
namespace {

// Stands in for a surrogate without its partner.
constexpr char16_t kReplacement = 0xFFFD;

void appendNumber(QByteArray& out, const char* controlWord, long long value) {
    out += controlWord;
    out += QByteArray::number(value);
}

// One UTF-16 code unit as \uN? (N is a signed 16-bit number in RTF).
void appendUnicode(QByteArray& out, char16_t unit) {
    appendNumber(out, "\\u", unit < 0x8000 ? int(unit) : int(unit) - 0x10000);
    out += '?';
}

void appendText(QByteArray& out, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            appendUnicode(out, c);
            appendUnicode(out, text[++i].unicode());
        } else if (QChar::isSurrogate(c)) {
            appendUnicode(out, kReplacement);
        } else {
            appendUnicode(out, c);
        }
    }
}

// Builds the body first, collecting the colours it uses, then puts the header in front.
class RtfBuilder {
public:
    // Sizes of runs without a size of their own fall back to the document's default font.
    explicit RtfBuilder(const QTextDocument& document)
        : basePoints_(pointSizeOf(document.defaultFont())) {}

    void paragraph(const QTextBlock& block) {
        body_ += "\\pard\\plain";
        const Qt::Alignment alignment = block.blockFormat().alignment();
        if (alignment & Qt::AlignHCenter)
            body_ += "\\qc";
        else if (alignment & Qt::AlignRight)
            body_ += "\\qr";
        else if (alignment & Qt::AlignJustify)
            body_ += "\\qj";
        else
            body_ += "\\ql";
        // The paragraph's own character format sizes its mark (and so an empty line).
        characterFormat(block.charFormat());
        // The space ends the last control word, so the text that follows is not read as part of
        // it.
        body_ += ' ';
    }

    void run(QStringView text, const QTextCharFormat& format) {
        body_ += '{';
        characterFormat(format);
        body_ += ' ';
        appendText(body_, text);
        body_ += '}';
    }

    void paragraphEnd() { body_ += "\\par\r\n"; }

    QByteArray finish() const {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang2052\\uc1\r\n";
        out += "{\\fonttbl{\\f0\\fnil\\fcharset134 ";
        // Each byte of the GB18030-encoded font name is written as \'hh, padded to two hex digits,
        // so byte 0x0A would be written \'0a.
        for (const char byte : gb18030::encode(u"宋体")) {
            out += "\\'";
            out += QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
        }
        // The colour table opens with an empty entry (index 0, the reader's automatic colour),
        // which is why colourIndex counts from 1.
        out += "{\\*\\falt SimSun};}}\r\n{\\colortbl;";
        for (const QColor& colour : colours_) {
            appendNumber(out, "\\red", colour.red());
            appendNumber(out, "\\green", colour.green());
            appendNumber(out, "\\blue", colour.blue());
            out += ';';
        }
        out += "}\r\n";
        out += body_;
        out += "}\r\n";
        return out;
    }

private:
    void characterFormat(const QTextCharFormat& format) {
        // The one font for every kind of character, as word processors keep one font per
        // kind (ASCII, other single-byte, double-byte) and \f alone sets only the first.
        body_ += "\\loch\\f0\\hich\\f0\\dbch\\f0";
        appendNumber(body_, "\\fs", halfPoints(format));
        // Weights above Medium count as bold, so DemiBold and heavier get \b.
        if (format.fontWeight() > QFont::Medium)
            body_ += "\\b";
        if (format.fontItalic())
            body_ += "\\i";
        if (format.fontUnderline())
            body_ += "\\ul";
        // Only formats with a foreground brush get \cf; other runs keep the reader's default
        // colour.
        if (format.foreground().style() != Qt::NoBrush)
            appendNumber(body_, "\\cf", colourIndex(format.foreground().color()));
    }

    // Pixels convert at 0.75 points each, so a 12-pixel size gives 9 points and \fs18. The clamp
    // keeps \fs between 1 and 3276.
    long long halfPoints(const QTextCharFormat& format) const {
        double points = basePoints_;
        if (format.hasProperty(QTextFormat::FontPointSize))
            points = format.fontPointSize();
        else if (format.hasProperty(QTextFormat::FontPixelSize))
            points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
        // RTF readers take sizes up to 1638 points.
        return std::llround(std::clamp(points, 0.5, 1638.0) * 2);
    }

    int colourIndex(const QColor& colour) {
        // Comparing rgb() ignores alpha, so colours that differ only in transparency share one
        // entry.
        const QColor opaque = colour.toRgb();
        const auto it = std::find_if(colours_.cbegin(), colours_.cend(),
                                     [&](const QColor& c) { return c.rgb() == opaque.rgb(); });
        if (it != colours_.cend())
            return int(it - colours_.cbegin()) + 1;
        colours_.append(opaque);
        return int(colours_.size());
    }

    double basePoints_;
    QList<QColor> colours_;
    QByteArray body_;
};

} // namespace

double pointSizeOf(const QFont& font) {
    // pointSizeF() is not positive for a font sized in pixels.
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 0.75;
}

QByteArray writeRtf(const QTextDocument& document) {
    // characterCount() includes the final paragraph separator, which the range leaves out.
    return writeRtf(document, 0, document.characterCount() - 1);
}

QByteArray writeRtf(const QTextDocument& document, int from, int to) {
    const int end = document.characterCount() - 1;
    from = std::clamp(from, 0, end);
    // `to` is never below `from`: a reversed range such as (5, 2) becomes (5, 5), which gives the
    // header and one empty paragraph.
    to = std::clamp(to, from, end);
    RtfBuilder rtf(document);
    QTextBlock block = document.findBlock(from);
    while (block.isValid()) {
        rtf.paragraph(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The overlap of the fragment with the range is written. For example, a fragment at 10
            // of length 6 with range [12, 14) is sliced at offset 2 for 2 characters.
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            const QString text = fragment.text();
            rtf.run(QStringView(text).sliced(start - fragment.position(), end - start),
                    fragment.charFormat());
        }
        // The line's end belongs to the range only when the range goes on past it.
        const int lineEnd = block.position() + block.length() - 1;
        block = block.next();
        // For example, in a block at 0 of length 5 the separator is at 4. A `to` of 4 stops
        // without \par, while a `to` of 5 writes \par and goes on to the next block.
        if (lineEnd >= to || !block.isValid())
            break;
        rtf.paragraphEnd();
    }
    return rtf.finish();
}

} // namespace quillbox
