#include "store/BuiltInKey.h"

#include "BuiltInRawKey.h"

namespace quillbox {

QByteArray builtInRawKey(const QByteArray& password) {
    const QByteArrayView builtIn(built_in_key::kPassword, sizeof built_in_key::kPassword);
    if (password != builtIn)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(built_in_key::kRawKey),
                      sizeof built_in_key::kRawKey);
}

} // namespace quillbox
