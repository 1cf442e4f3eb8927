#pragma once

#include <QString>

namespace quillbox::test {

inline QString sourcePath(const QString& relative) {
    return QStringLiteral(QUILLBOX_SOURCE_DIR "/") + relative;
}

inline QString binaryPath(const QString& relative) {
    return QStringLiteral(QUILLBOX_BINARY_DIR "/") + relative;
}

} // namespace quillbox::test
