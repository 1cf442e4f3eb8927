#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace quillbox {

// A copy of the entry laid out for the printer: its resolution, the whole printable area
// of a page as the page, and no margin of its own (QTextDocument::print would add 2 cm).
// Text without a size of its own keeps the entry's base size in points.
std::unique_ptr<QTextDocument> printLayout(const QTextDocument& document, QPrinter& printer);

// Prints the entry as one job on as many pages as it needs (an empty entry gives one
// empty page). Returns the number of pages. Throws Error when the printer fails.
int printDocument(const QTextDocument& document, QPrinter& printer);

// N13Click: the print dialog (objectName dialogName, the name its window knows it by) with
// its default settings; on OK one job titled jobTitle on the printer chosen. Returns
// whether anything was printed (false: the user cancelled).
bool printEntry(QWidget* parent, const QString& dialogName, const QTextDocument& document,
                const QString& jobTitle);

} // namespace quillbox
