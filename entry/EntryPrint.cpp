#include "entry/EntryPrint.h"

#include "core/Errors.h"
#include "entry/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace quillbox {

std::unique_ptr<QTextDocument> printLayout(const QTextDocument& document, QPrinter& printer) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Each setting below lays the copy out again. The page size goes first: without one,
    // every paragraph is laid out as one endless line, which takes minutes for a paragraph
    // of 100,000 characters (a quarter of a second with the page's width).
    copy->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    copy->setDocumentMargin(0);
    copy->documentLayout()->setPaintDevice(&printer);
    // The view's font is given in screen pixels; on paper it is its size in points.
    QFont base = copy->defaultFont();
    base.setPointSizeF(pointSizeOf(base));
    copy->setDefaultFont(base);
    return copy;
}

int printDocument(const QTextDocument& document, QPrinter& printer) {
    const std::unique_ptr<QTextDocument> copy = printLayout(document, printer);
    const QSizeF page = copy->pageSize();
    const int pages = copy->pageCount();

    // Without a full page the painter starts at the printable area's top left corner.
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer could not start the print job"));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage())
            throw Error(QStringLiteral("The printer could not start a new page"));
        const QRectF area(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -area.top());
        painter.setClipRect(area);
        context.clip = area;
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(QStringLiteral("The print job failed"));
    return pages;
}

bool printEntry(QWidget* parent, const QString& dialogName, const QTextDocument& document,
                const QString& jobTitle) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(dialogName);
    // The whole entry is printed: no page range or selection to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setDocName(jobTitle);
    printDocument(document, printer);
    return true;
}

} // namespace quillbox
