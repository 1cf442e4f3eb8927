#pragma once

#include <QByteArray>
#include <QString>

// Deployment settings: built in at configure time, each overridable at run time by the
// environment variable of the same name. Both the program and the data builder read them
// here and nowhere else.
namespace quillbox::deployment {

// QUILLBOX_CIPHER_KEY: 20 printable ASCII characters. Throws ConfigurationError otherwise.
QByteArray cipherKey();

// QUILLBOX_DB_PASSWORD: 5 ASCII characters. Throws ConfigurationError otherwise.
QByteArray databasePassword();

} // namespace quillbox::deployment
