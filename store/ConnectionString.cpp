#include "store/ConnectionString.h"

#include <QDir>

namespace quillbox {

ConnectionString ConnectionString::forProgramFolder(const QString& programFolder,
                                                    const QByteArray& password) {
    // Always beside the program, never relative to the current directory (which is
    // elsewhere when the program is started at log-on).
    return ConnectionString{QDir::cleanPath(programFolder + QLatin1Char('/') + databaseFileName()),
                            password};
}

} // namespace quillbox
