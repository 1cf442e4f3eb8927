#pragma once

#include <QByteArray>

namespace quillbox {

// The raw key of the password the program was built with, derived at build time; empty
// for any other password (one set by the deployment), whose key is derived at run time.
QByteArray builtInRawKey(const QByteArray& password);

} // namespace quillbox
