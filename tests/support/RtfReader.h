#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// A small RTF reader for checking what the program writes: the font and colour tables,
// then per paragraph its text, alignment and the format of every character (UTF-16 code
// unit). It knows the control words a word processor needs for that and skips the rest.
namespace quillbox::test {

struct RtfFont {
    int number = -1;
    int charset = 0;
    QString name;      // its bytes read in the code page of its charset (134: GBK)
    QString alternate; // \falt
};

struct RtfCharFormat {
    int font = 0;
    double points = 12; // \fs24 is the size of a reader's default
    bool bold = false;
    QColor colour; // invalid: automatic colour (\cf0)
    bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlignment { Left, Centre, Right, Justify };

struct RtfParagraph {
    QString text;
    QList<RtfCharFormat> formats; // one per character of text
    RtfAlignment alignment = RtfAlignment::Left;
    RtfCharFormat mark; // the format in force at the paragraph's end
};

struct RtfDocument {
    QString error; // empty when the document was read to its end without a fault
    int codePage = 0;
    QList<RtfFont> fonts;
    QList<QColor> colours; // index 0 is the automatic colour (invalid)
    QList<RtfParagraph> paragraphs;
    QStringList lines() const {
        QStringList result;
        for (const RtfParagraph& paragraph : paragraphs)
            result.append(paragraph.text);
        return result;
    }
};

RtfDocument readRtf(const QByteArray& rtf);

} // namespace quillbox::test
