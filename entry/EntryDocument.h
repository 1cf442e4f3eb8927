#pragma once

#include "store/FieldCipher.h"
#include "store/IdiomRecord.h"

#include <QColor>
#include <QString>

class QTextDocument;

namespace quillbox {

// The formatted entry of one idiom, written into a QTextDocument as real paragraphs and
// character formats (copying, exporting and printing read the document, not HTML).
//
// Layout, one paragraph per line:
//   idiom                      12 pt, bold, centred (the line's whole text)
//   首字母：INITIALS            label green + bold
//   注音：pinyin                label bold + green; value 12 pt
//   (empty)
//   典故：allusion              label bold, 9 pt, green; value 9 pt     } each only when its
//   (empty)                                                              } deciphered text is
//   出处：source                label bold + green; value 9 pt          } not blank, and
//   (empty)                                                              } together with the
//   例子：example               label bold + green; value 9 pt          } empty line after it
// Text outside those ranges carries no formatting of its own, so it shows in the
// document's default font (the widget's base font).

inline QColor labelColour() {
    return QColor(0, 128, 0);
}

// Empties the document and builds the entry of the record into it. Each enciphered
// column is trimmed and deciphered exactly once, at the point of its line, so:
//  - a stored text of odd length makes the cipher's report run (the "密文错误！" dialog
//    when the cipher was built with cipherErrorDialog) and leaves that part out;
//  - a non-hexadecimal digit throws ConversionError out of here, and the lines appended
//    before it stay in the document.
// The trailing empty line after the last optional part is left in place: removing it is
// the caller's last step (removeTrailingBlankLines), as it belongs to a display that
// ran to its end.
void renderEntry(QTextDocument& document, const IdiomRecord& record, const FieldCipher& cipher);

// Deletes blank last lines (spaces and control characters only) until the last line holds
// text or the document is empty.
void removeTrailingBlankLines(QTextDocument& document);

// The idiom the document shows: its first line with blanks removed at both ends; empty
// when nothing is shown.
QString shownIdiom(const QTextDocument& document);

// The stored initials as displayed: trimmed, letters a-z upper-cased, every other character kept.
QString displayInitials(const QString& stored);

} // namespace quillbox
