#pragma once

#include <QString>

namespace quillbox {

// The application title: taskbar text, single-instance lock name and the caption of
// the error report and of the cipher's message.
inline QString appTitle() {
    return QStringLiteral("Quillbox电子版");
}

} // namespace quillbox
