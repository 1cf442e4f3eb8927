// The password stretching alone, without the engine: the build-time key tool uses it too.
#include "core/Errors.h"
#include "store/Sqlite.h"

#include <openssl/evp.h>

namespace quillbox::sqlite {

QByteArray deriveRawKey(const QByteArray& password) {
    QByteArray key(32, Qt::Uninitialized);
    const auto* salt = reinterpret_cast<const unsigned char*>(kKeySalt);
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()), salt,
                          static_cast<int>(sizeof kKeySalt - 1), kKeyIterations, EVP_sha512(),
                          static_cast<int>(key.size()),
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw DatabaseError(QStringLiteral("The database key could not be derived"));
    return key;
}

} // namespace quillbox::sqlite
