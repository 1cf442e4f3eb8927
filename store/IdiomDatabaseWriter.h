#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quillbox {

// One row of table ChenYu exactly as it is to be stored (fields as in IdiomRecord):
// explanation, source and example already enciphered. A missing value is stored as NULL.
struct StoredIdiomRow {
    std::optional<QString> idiom;
    std::optional<QString> initials;
    std::optional<QString> reading;
    std::optional<QString> explanation;
    std::optional<QString> source;
    std::optional<QString> example;
    std::optional<QString> notes;
    qint64 frequency = 0;
};

// Called now and then while rows are written: rows written so far, rows in all.
using WriteProgress = std::function<void(qsizetype written, qsizetype total)>;

// Writes a complete idiom database to path (schema, indexes and rows), keyed with the
// password. The rows go into a new file beside path, which replaces path only once it
// is complete; a failure leaves path as it was.
void writeIdiomDatabase(const QString& path, const QByteArray& password,
                        const QList<StoredIdiomRow>& rows, const WriteProgress& progress = {});

// The notes of an existing idiom database: for each idiom text, the non-NULL Diy of the
// first row with that text (rowid order, as the store reads them).
QHash<QString, QString> readIdiomNotes(const QString& path, const QByteArray& password);

} // namespace quillbox
