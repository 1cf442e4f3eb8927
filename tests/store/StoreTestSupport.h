#pragma once

#include "core/Deployment.h"
#include "store/Sqlite.h"
#include "tests/support/ReadOnlyFile.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace quillbox::test {

// A connection of the test's own to a database file, for looking at what is stored
// and for holding locks.
inline sqlite::Database openDirectly(const QString& path) {
    return sqlite::Database::openExisting(path,
                                          sqlite::deriveRawKey(deployment::databasePassword()));
}

// Every stored Diy of the rows with this idiom text, in rowid order ("<NULL>" for NULL).
inline QStringList storedNotes(const QString& path, const QString& idiom) {
    const sqlite::Database db = openDirectly(path);
    sqlite::Statement select(db, "SELECT Diy FROM ChenYu WHERE ChengYu = ?1 ORDER BY rowid");
    select.bind(1, idiom);
    QStringList notes;
    while (select.step())
        notes.append(select.isNull(0) ? QStringLiteral("<NULL>") : select.text(0));
    return notes;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace quillbox::test
