#include "entry/EntryClipboard.h"

namespace quillbox {

// Qt passes a format of this form through to the Windows clipboard under its registered name.
QStringList richTextMimeTypes() {
    return {QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\"")};
}

} // namespace quillbox
