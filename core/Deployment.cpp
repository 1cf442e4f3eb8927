#include "core/Deployment.h"

#include "DeploymentDefaults.h"
#include "core/Errors.h"

#include <QtGlobal>
#include <algorithm>

namespace quillbox::deployment {
namespace {

QByteArray setting(const char* variable, const char* builtIn, qsizetype length, char lowest) {
    QByteArray value =
        qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray(builtIn);
    const bool valid =
        value.size() == length &&
        std::all_of(value.begin(), value.end(), [&](char c) { return c >= lowest && c <= '~'; });
    if (!valid)
        throw ConfigurationError(QStringLiteral("%1 must be %2 printable ASCII characters")
                                     .arg(QLatin1StringView(variable))
                                     .arg(length));
    return value;
}

} // namespace

QByteArray cipherKey() {
    return setting("QUILLBOX_CIPHER_KEY", deployment_defaults::kCipherKey, 20, ' ');
}

QByteArray databasePassword() {
    return setting("QUILLBOX_DB_PASSWORD", deployment_defaults::kDatabasePassword, 5, '!');
}

} // namespace quillbox::deployment
