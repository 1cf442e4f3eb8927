#include "tests/support/RtfReader.h"

#include "core/Gb18030.h"

#include <QStack>
#include <cctype>

namespace quillbox::test {
namespace {

// Where decoded text goes. Skip drops the whole group, its control words included.
enum class Destination { Body, FontTable, Font, FontAlternate, ColourTable, Skip };

struct State {
    Destination destination = Destination::Body;
    RtfCharFormat format;
    int skipAfterUnicode = 1; // \ucN
};

class Reader {
public:
    explicit Reader(const QByteArray& rtf) : in_(rtf) {}

    RtfDocument read() {
        // The input must begin with exactly {\rtf1, with no leading blanks.
        if (!in_.startsWith("{\\rtf1"))
            return fail(QStringLiteral("no {\\rtf1 at the start"));
        while (at_ < in_.size() && document_.error.isEmpty()) {
            const char c = in_[at_];
            if (c == '{') {
                ++at_;
                flushBytes();
                // The inner group starts with a copy of the outer state. The star is cleared so
                // that a \* counts only for the control word that follows it in its own group.
                stack_.push(state_);
                pendingStar_ = false;
            } else if (c == '}') {
                ++at_;
                if (stack_.isEmpty())
                    return fail(QStringLiteral("unbalanced braces"));
                // endGroup runs while the inner state is still current, so a font group's last
                // text reaches font_ before the entry is stored.
                endGroup();
                state_ = stack_.pop();
                // An empty stack means the outermost group has closed; only whitespace may follow
                // it.
                if (stack_.isEmpty()) {
                    closed_ = true;
                    break;
                }
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++at_;
            } else {
                ++at_;
                appendByte(c);
            }
        }
        if (document_.error.isEmpty()) {
            if (!closed_)
                return fail(QStringLiteral("unbalanced braces"));
            for (qsizetype i = at_; i < in_.size(); ++i)
                if (!std::isspace(uchar(in_[i])))
                    return fail(QStringLiteral("text after the document's end"));
            // Whatever follows the last \par becomes the final paragraph, even if it is empty.
            // "{\rtf1 a\par b}" gives "a" and "b", while "{\rtf1 a\par}" gives "a" and "".
            document_.paragraphs.append(paragraph_); // the last paragraph has no \par
        }
        return document_;
    }

private:
    RtfDocument fail(const QString& error) {
        document_.error = error + QStringLiteral(" at byte %1").arg(at_);
        return document_;
    }

    void endGroup() {
        flushBytes();
        if (state_.destination == Destination::Font)
            document_.fonts.append(font_);
    }

    void controlWord() {
        ++at_; // the backslash
        if (at_ >= in_.size()) {
            fail(QStringLiteral("backslash at the end"));
            return;
        }
        const char c = in_[at_];
        if (!std::isalpha(uchar(c))) {
            ++at_;
            controlSymbol(c);
            return;
        }
        const qsizetype start = at_;
        while (at_ < in_.size() && std::isalpha(uchar(in_[at_])))
            ++at_;
        const QByteArray word = in_.mid(start, at_ - start);
        const qsizetype numberStart = at_;
        if (at_ < in_.size() && in_[at_] == '-')
            ++at_;
        while (at_ < in_.size() && std::isdigit(uchar(in_[at_])))
            ++at_;
        const QByteArray digits = in_.mid(numberStart, at_ - numberStart);
        const bool hasNumber = !digits.isEmpty() && digits != "-";
        // A word without digits counts as 1, so \b alone turns bold on. In "\fs24 x" the number is
        // 24, and the single space is a delimiter that gets consumed.
        const int number = hasNumber ? digits.toInt() : 1;
        if (at_ < in_.size() && in_[at_] == ' ')
            ++at_;
        apply(word, hasNumber, number);
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            bool ok = false;
            // \'hh gives one raw byte. Bytes stay pending so that a pair such as \'b0\'a1 is
            // decoded together as one GB18030 character.
            const int byte = in_.mid(at_, 2).toInt(&ok, 16);
            if (!ok) {
                fail(QStringLiteral("bad \\' escape"));
                return;
            }
            at_ += 2;
            appendByte(char(byte));
        } else if (c == '*') {
            pendingStar_ = true;
        } else if (c == '\\' || c == '{' || c == '}') {
            appendByte(c);
        } else if (c == '~') {
            // \~ is a non-breaking space, U+00A0.
            appendUnit(0xA0);
        } else if (c == '\r' || c == '\n') {
            paragraphEnd();
        }
    }

    void apply(const QByteArray& word, bool hasNumber, int number) {
        Destination& destination = state_.destination;
        // Inside a skipped group control words do nothing, but braces still push and pop, so the
        // skip ends with its group.
        if (destination == Destination::Skip)
            return;
        if (pendingStar_) {
            pendingStar_ = false;
            // Of the starred destinations, only \falt inside a font entry is read; every other one
            // is skipped.
            destination = destination == Destination::Font && word == "falt"
                              ? Destination::FontAlternate
                              : Destination::Skip;
            return;
        }
        RtfCharFormat& format = state_.format;
        if (word == "ansicpg") {
            document_.codePage = number;
        } else if (word == "fonttbl") {
            destination = Destination::FontTable;
        } else if (word == "colortbl") {
            destination = Destination::ColourTable;
            // Entry 0 starts invalid, and each ';' appends the next one.
            // "{\colortbl;\red255\green0\blue0;}" gives three entries: invalid, (255,0,0),
            // invalid. So \cf1 means red.
            document_.colours.append(QColor());
        } else if (destination == Destination::FontTable && word == "f") {
            destination = Destination::Font;
            font_ = RtfFont{number, 0, {}, {}};
        } else if (destination == Destination::Font && word == "f") {
            font_ = RtfFont{number, 0, {}, {}};
        } else if (destination == Destination::Font && word == "fcharset") {
            font_.charset = number;
        } else if (destination == Destination::ColourTable) {
            colourComponent(word, number);
        } else if (word == "pard") {
            paragraph_.alignment = RtfAlignment::Left;
        } else if (word == "plain") {
            format = RtfCharFormat{};
        } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
            static const QList<QByteArray> words{"ql", "qc", "qr", "qj"};
            // The position in this list is cast to RtfAlignment, so the enum's first four values
            // must follow this order.
            paragraph_.alignment = RtfAlignment(words.indexOf(word));
        } else if (word == "f") {
            format.font = number;
        } else if (word == "fs") {
            // Sizes are in half-points: \fs24 gives 12.0.
            format.points = number / 2.0;
        } else if (word == "b") {
            format.bold = !hasNumber || number != 0;
        } else if (word == "cf") {
            // An index outside the table gives an invalid QColor.
            format.colour = document_.colours.value(number);
        } else if (word == "uc") {
            state_.skipAfterUnicode = number;
        } else if (word == "u") {
            appendUnit(char16_t(number < 0 ? number + 0x10000 : number));
            skipFallback();
        } else if (word == "par") {
            paragraphEnd();
        } else if (word == "line") {
            appendUnit(QChar::LineSeparator); // as a document holds a line break inside a paragraph
        } else if (word == "tab") {
            appendUnit(u'\t');
        } else if (word == "info" || word == "stylesheet" || word == "pict") {
            destination = Destination::Skip;
        }
    }

    void colourComponent(const QByteArray& word, int number) {
        QColor& colour = document_.colours.last();
        // The first component turns the invalid placeholder into black, so components not given
        // read as 0.
        if (!colour.isValid())
            colour = QColor(0, 0, 0);
        if (word == "red")
            colour.setRed(number);
        else if (word == "green")
            colour.setGreen(number);
        else if (word == "blue")
            colour.setBlue(number);
    }

    // The characters that stand in for a \u for readers that do not know it.
    void skipFallback() {
        for (int i = 0; i < state_.skipAfterUnicode && at_ < in_.size(); ++i) {
            if (in_[at_] == '\\' && at_ + 1 < in_.size() && in_[at_ + 1] == '\'')
                at_ += 4;
            else if (in_[at_] == '{' || in_[at_] == '}' || in_[at_] == '\\')
                return;
            else
                ++at_;
        }
    }

    void appendByte(char byte) {
        // In the colour table, bytes are not text; each ';' starts the next entry.
        if (state_.destination == Destination::ColourTable) {
            if (byte == ';')
                document_.colours.append(QColor());
            return;
        }
        bytes_.append(byte);
    }

    void appendUnit(char16_t unit) {
        // Pending bytes are decoded first, so the text keeps its order.
        flushBytes();
        appendText(QString(QChar(unit)));
    }

    // Bytes are text in the document's code page (GBK here) until something else comes.
    void flushBytes() {
        if (bytes_.isEmpty())
            return;
        // The text is decoded as GB18030 whatever \ansicpg said.
        const QString text = gb18030::decode(bytes_);
        bytes_.clear();
        appendText(text);
    }

    void appendText(const QString& text) {
        switch (state_.destination) {
        case Destination::Body:
            paragraph_.text += text;
            // One format per UTF-16 unit keeps formats the same length as text.
            for (qsizetype i = 0; i < text.size(); ++i)
                paragraph_.formats.append(state_.format);
            break;
        case Destination::Font:
            font_.name += text;
            // The ';' that ends a font entry is cut from the name gathered so far.
            if (font_.name.endsWith(u';'))
                font_.name.chop(1);
            break;
        case Destination::FontAlternate:
            font_.alternate += text;
            break;
        default:
            break;
        }
    }

    void paragraphEnd() {
        flushBytes();
        // A paragraph end outside the body only flushes the pending bytes.
        if (state_.destination != Destination::Body)
            return;
        // mark is the character format in force at the paragraph's end.
        paragraph_.mark = state_.format;
        document_.paragraphs.append(paragraph_);
        const RtfAlignment alignment = paragraph_.alignment;
        paragraph_ = RtfParagraph{};
        paragraph_.alignment = alignment; // kept until the next \pard
    }

    const QByteArray& in_;
    qsizetype at_ = 0;
    RtfDocument document_;
    State state_;
    QStack<State> stack_;
    RtfParagraph paragraph_;
    RtfFont font_;
    QByteArray bytes_;
    bool pendingStar_ = false;
    // Set once the outermost group has closed; without it the input is reported as unbalanced.
    bool closed_ = false;
};

} // namespace

// Errors are not thrown; a caller checks error, which is empty on success.
RtfDocument readRtf(const QByteArray& rtf) {
    return Reader(rtf).read();
}

} // namespace quillbox::test
