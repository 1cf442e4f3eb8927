#pragma once

#include <QByteArray>
#include <QString>

namespace quillbox {

inline QString databaseFileName() {
    return QStringLiteral("IdiomDB.dll");
}

// Where the idiom database is and how it opens: built once from the program's folder
// and used unchanged by every operation.
struct ConnectionString {
    QString databasePath; // <program folder>/IdiomDB.dll
    QByteArray password;  // the database password (deployment setting)

    // programFolder is the folder of the running executable, injected by the caller.
    static ConnectionString forProgramFolder(const QString& programFolder,
                                             const QByteArray& password);
};

} // namespace quillbox
