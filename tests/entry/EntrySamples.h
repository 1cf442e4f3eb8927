#pragma once

#include "entry/EntryDocument.h"
#include "store/FieldCipher.h"
#include "store/IdiomRecord.h"

#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

// Entries rendered the way the entry view shows them, for the copy, export and print tests.
namespace quillbox::test {

struct EntryParts {
    QString idiom = QStringLiteral("爱不释手");
    QString allusion;
    QString source;
    QString example;
};

inline EntryParts allParts() {
    return {QStringLiteral("爱不释手"), QStringLiteral("《三国志》中的典故"),
            QStringLiteral("晋·陈寿《三国志》"), QStringLiteral("他对这本书爱不释手。")};
}

// The entry view's base font: 宋体, 12 pixels.
inline QFont entryBaseFont() {
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    return font;
}

// The entry built into the document as a display builds it, in the document's own font.
inline void renderSampleInOwnFont(QTextDocument& document, const EntryParts& parts) {
    const FieldCipher cipher(QByteArrayLiteral("A test key, 20 bytes"));
    const IdiomRecord record{parts.idiom,
                             QStringLiteral("abss"),
                             QStringLiteral("ài bù shì shǒu"),
                             cipher.encipherText(parts.allusion),
                             cipher.encipherText(parts.source),
                             cipher.encipherText(parts.example),
                             QString()};
    renderEntry(document, record, cipher);
    removeTrailingBlankLines(document);
}

inline void renderSample(QTextDocument& document, const EntryParts& parts) {
    document.setDefaultFont(entryBaseFont());
    renderSampleInOwnFont(document, parts);
}

inline QStringList documentLines(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

} // namespace quillbox::test

Q_DECLARE_METATYPE(quillbox::test::EntryParts)
