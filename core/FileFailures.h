#pragma once

#include "core/Errors.h"

#include <QString>

namespace quillbox {

// Why writing the file at path failed, told from the system error the failed call left
// (errno, 0 when unknown) and from what the file's folder and file system look like now.
FileFailure diagnoseWriteFailure(const QString& path, int systemError);

} // namespace quillbox
