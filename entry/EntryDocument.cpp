#include "entry/EntryDocument.h"

#include "core/Blanks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

namespace quillbox {
namespace {

// Appends lines at the end of the document and formats ranges of it, the way the entry
// is laid out: every formatting step names its range explicitly, and appended text starts
// from a plain format (plus the size "for what follows"), so nothing of one line's
// formatting leaks into the next and nothing depends on the widget's base font.
class EntryWriter {
public:
    explicit EntryWriter(QTextDocument& document) : document_(document) {}

    // Adds the text as a new last paragraph; returns the position where it starts.
    int appendLine(const QString& text) {
        QTextCursor cursor(&document_);
        cursor.movePosition(QTextCursor::End);
        if (empty_) {
            cursor.setBlockFormat(QTextBlockFormat());
            cursor.setBlockCharFormat(follow_);
            empty_ = false;
        } else {
            cursor.insertBlock(QTextBlockFormat(), follow_);
        }
        const int start = cursor.position();
        cursor.insertText(text, follow_);
        return start;
    }

    int end() const { return document_.characterCount() - 1; }

    void merge(int from, int to, const QTextCharFormat& format) {
        QTextCursor cursor = select(from, to);
        cursor.mergeCharFormat(format);
    }

    void centre(int from, int to) {
        QTextCursor cursor = select(from, to);
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(format);
    }

    void setSizeForWhatFollows(qreal points) { follow_.setFontPointSize(points); }

private:
    QTextCursor select(int from, int to) {
        QTextCursor cursor(&document_);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor;
    }

    QTextDocument& document_;
    QTextCharFormat follow_;
    bool empty_ = true;
};

QTextCharFormat sized(qreal points) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

QTextCharFormat bold() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat label(std::optional<qreal> points = std::nullopt) {
    QTextCharFormat format = bold();
    format.setForeground(labelColour());
    if (points)
        format.setFontPointSize(*points);
    return format;
}

// One labelled line of the entry: the label's own format and, when given, the size of
// everything from the label's end to the end of the text.
void appendLabelled(EntryWriter& writer, const QString& labelText, const QString& value,
                    const QTextCharFormat& labelFormat, std::optional<qreal> restPoints) {
    const int start = writer.appendLine(labelText + value);
    const int labelEnd = start + int(labelText.size());
    writer.merge(start, labelEnd, labelFormat);
    if (restPoints)
        writer.merge(labelEnd, writer.end(), sized(*restPoints));
}

} // namespace

QString displayInitials(const QString& stored) {
    QString initials = trimBlanks(stored);
    for (QChar& c : initials)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return initials;
}

void renderEntry(QTextDocument& document, const IdiomRecord& record, const FieldCipher& cipher) {
    document.clear();
    EntryWriter writer(document);

    writer.appendLine(trimBlanks(record.idiom));
    writer.merge(0, writer.end(), sized(12));
    writer.centre(0, writer.end());
    writer.merge(0, writer.end(), bold());

    appendLabelled(writer, QStringLiteral("首字母："), displayInitials(record.initials), label(),
                   std::nullopt);
    appendLabelled(writer, QStringLiteral("注音："), trimBlanks(record.reading), label(), 12);
    writer.appendLine(QString());
    writer.setSizeForWhatFollows(9);

    struct Part {
        QString label;
        const QString& stored;
        std::optional<qreal> labelPoints;
        bool emptyLineAfter;
    };
    const Part parts[] = {
        {QStringLiteral("典故："), record.explanation, 9, true},
        {QStringLiteral("出处："), record.source, std::nullopt, true},
        {QStringLiteral("例子："), record.example, std::nullopt, false},
    };
    for (const Part& part : parts) {
        const QString text = cipher.decipherText(trimBlanks(part.stored));
        if (isBlank(text))
            continue;
        appendLabelled(writer, part.label, text, label(part.labelPoints), 9);
        if (part.emptyLineAfter) {
            writer.appendLine(QString());
            writer.setSizeForWhatFollows(9);
        }
    }
}

void removeTrailingBlankLines(QTextDocument& document) {
    while (true) {
        const QTextBlock last = document.lastBlock();
        if (!isBlank(last.text()))
            return;
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        const QTextBlock previous = last.previous();
        if (previous.isValid()) {
            cursor.setPosition(previous.position() + previous.length() - 1,
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            continue;
        }
        // The only line left: emptying it leaves no line.
        if (last.length() > 1) {
            cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        return;
    }
}

QString shownIdiom(const QTextDocument& document) {
    return trimBlanks(document.firstBlock().text());
}

} // namespace quillbox
