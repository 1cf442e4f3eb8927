#include "entry/EntryClipboard.h"

#include "entry/RtfWriter.h"

#include <QClipboard>
#include <QFont>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace quillbox {
namespace {

void copyRange(const QTextDocument& document, int from, int to, QClipboard& clipboard) {
    clipboard.clear();
    if (from >= to)
        return;
    clipboard.setMimeData(entryMimeData(document, from, to).release());
}

// A fragment's HTML leaves the document's base font out: text without a font of its own
// would take the reader's default instead of the view's 宋体 9 pt.
QString htmlOf(const QTextDocumentFragment& fragment, const QFont& base) {
    QString html = fragment.toHtml();
    html.replace(QStringLiteral("<body>"),
                 QStringLiteral("<body style=\" font-family:'%1'; font-size:%2pt;\">")
                     .arg(base.family().toHtmlEscaped())
                     .arg(pointSizeOf(base)));
    return html;
}

} // namespace

std::unique_ptr<QMimeData> entryMimeData(const QTextDocument& document, int from, int to) {
    // The cursor only reads: it marks the range the fragment is taken from.
    QTextCursor range(const_cast<QTextDocument*>(&document));
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment(range);

    auto data = std::make_unique<QMimeData>();
    const QByteArray rtf = writeRtf(document, from, to);
    for (const QString& format : richTextMimeTypes())
        data->setData(format, rtf);
    data->setHtml(htmlOf(fragment, document.defaultFont()));
    data->setText(fragment.toPlainText());
    return data;
}

void copySelection(const QTextEdit& view, QClipboard& clipboard) {
    const QTextCursor selection = view.textCursor();
    copyRange(*view.document(), selection.selectionStart(), selection.selectionEnd(), clipboard);
}

void copyAll(QTextEdit& view, QClipboard& clipboard) {
    QTextDocument& document = *view.document();
    copyRange(document, 0, document.characterCount() - 1, clipboard);
    view.setTextCursor(QTextCursor(&document));
    view.ensureCursorVisible();
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
}

} // namespace quillbox
