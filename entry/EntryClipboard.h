#pragma once

#include <QStringList>

#include <memory>

class QClipboard;
class QMimeData;
class QTextDocument;
class QTextEdit;

namespace quillbox {

// The clipboard formats that carry the entry as rich text, the first one the main one: on
// Linux "text/rtf" and "text/richtext" (word processors on X11 ask for either), on Windows
// the registered format "Rich Text Format".
QStringList richTextMimeTypes();

// What goes on the clipboard for the characters [from, to) of the entry: rich text in each
// of richTextMimeTypes(), HTML (Qt offers it as Windows' "HTML Format" by itself) and plain
// text (lines separated by "\n").
std::unique_ptr<QMimeData> entryMimeData(const QTextDocument& document, int from, int to);

// N11Click: empties the clipboard, then puts the view's selection on it; with nothing
// selected the clipboard stays empty.
void copySelection(const QTextEdit& view, QClipboard& clipboard);

// N10Click: empties the clipboard and puts the whole entry on it; afterwards nothing is
// selected and the top of the entry is in view.
void copyAll(QTextEdit& view, QClipboard& clipboard);

} // namespace quillbox
