#include "entry/EntryClipboard.h"

namespace quillbox {

QStringList richTextMimeTypes() {
    return {QStringLiteral("text/rtf"), QStringLiteral("text/richtext")};
}

} // namespace quillbox
