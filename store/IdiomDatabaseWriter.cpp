#include "store/IdiomDatabaseWriter.h"

#include "core/Errors.h"
#include "store/IdiomSchema.h"
#include "store/SortKey.h"
#include "store/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <numeric>

namespace quillbox {
namespace {

constexpr char kInsert[] =
    "INSERT INTO ChenYu (ChengYu, SPingYin, PingYin, DianGu, ChuChu, LiZi, Diy, SortKey, SortRank, "
    "Frequency) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr char kInsertGram[] =
    "INSERT INTO ChenYuGram (Gram, SortRank, ChengYu, SPingYin) VALUES (?1, ?2, ?3, ?4)";
constexpr qsizetype kProgressStep = 1000;

void bindOptional(sqlite::Statement& statement, int index, const std::optional<QString>& value) {
    if (value)
        statement.bind(index, *value);
    else
        statement.bindNull(index);
}

// The half-written file beside the target: removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
        : path_(target +
                QStringLiteral(".%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces))) {
    }
    ~TemporaryFile() {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const QString& path() const { return path_; }

    // rename() replaces the target in one step: readers see the old or the new file.
    void moveTo(const QString& target) {
        if (std::rename(QFile::encodeName(path_).constData(),
                        QFile::encodeName(target).constData()) != 0)
            throw DatabaseError(QStringLiteral("Unable to replace %1 with the new database")
                                    .arg(QDir::toNativeSeparators(target)));
        path_.clear();
    }

private:
    QString path_;
};

// Each row's place in sort key order; rows with equal keys keep the order given.
QList<qint64> sortRanks(const QList<QByteArray>& keys) {
    QList<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QList<qint64> ranks(keys.size());
    for (qsizetype place = 0; place < order.size(); ++place)
        ranks[order[place]] = place;
    return ranks;
}

struct GramRow {
    QString gram;
    qint64 rank;
    qsizetype row;
    friend bool operator<(const GramRow& a, const GramRow& b) {
        return a.gram != b.gram ? a.gram < b.gram : a.rank < b.rank;
    }
};

} // namespace

void writeIdiomDatabase(const QString& path, const QByteArray& password,
                        const QList<StoredIdiomRow>& rows, const WriteProgress& progress) {
    QList<QByteArray> keys;
    keys.reserve(rows.size());
    for (const StoredIdiomRow& row : rows)
        keys.append(pinyinSortKey(row.reading.value_or(QString()), row.idiom.value_or(QString())));
    const QList<qint64> ranks = sortRanks(keys);

    // Written in key order, the grams fill their table from front to back.
    QList<GramRow> grams;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].idiom)
            for (const QString& gram : schema::gramsOf(schema::kKeywordGram, *rows[i].idiom))
                grams.append(GramRow{gram, ranks[i], i});
        if (rows[i].initials)
            for (const QString& gram : schema::gramsOf(schema::kInitialsGram, *rows[i].initials))
                grams.append(GramRow{gram, ranks[i], i});
    }
    std::sort(grams.begin(), grams.end());

    const QString target = QFileInfo(path).absoluteFilePath();
    TemporaryFile temporary(target);
    {
        const sqlite::Database db =
            sqlite::Database::createNew(temporary.path(), sqlite::deriveRawKey(password));
        // No journal, so no rollback: what protects the database is that this file is
        // private until renamed over it, and deleted (TemporaryFile) on any failure. The
        // transaction below only makes the writes one batch.
        db.exec("PRAGMA journal_mode = OFF;");
        db.exec(schema::kCreateTables);
        sqlite::Transaction transaction(db);
        {
            sqlite::Statement insert(db, kInsert);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const StoredIdiomRow& row = rows[i];
                bindOptional(insert, 1, row.idiom);
                bindOptional(insert, 2, row.initials);
                bindOptional(insert, 3, row.reading);
                bindOptional(insert, 4, row.explanation);
                bindOptional(insert, 5, row.source);
                bindOptional(insert, 6, row.example);
                bindOptional(insert, 7, row.notes);
                insert.bind(8, keys[i]);
                insert.bind(9, ranks[i]);
                insert.bind(10, row.frequency);
                insert.step();
                insert.reset();
                if (progress && (i + 1) % kProgressStep == 0)
                    progress(i + 1, rows.size());
            }
            sqlite::Statement insertGram(db, kInsertGram);
            for (const GramRow& gram : grams) {
                insertGram.bind(1, gram.gram);
                insertGram.bind(2, gram.rank);
                bindOptional(insertGram, 3, rows[gram.row].idiom);
                bindOptional(insertGram, 4, rows[gram.row].initials);
                insertGram.step();
                insertGram.reset();
            }
        }
        db.exec(schema::kCreateIndexes);
        transaction.commit();
    }
    temporary.moveTo(target);
    if (progress)
        progress(rows.size(), rows.size());
}

QHash<QString, QString> readIdiomNotes(const QString& path, const QByteArray& password) {
    const sqlite::Database db =
        sqlite::Database::openExisting(path, sqlite::deriveRawKey(password));
    sqlite::Statement select(
        db, "SELECT ChengYu, Diy FROM ChenYu WHERE ChengYu IS NOT NULL ORDER BY rowid");
    QHash<QString, QString> notes;
    QSet<QString> seen;
    while (select.step()) {
        const QString idiom = select.text(0);
        if (seen.contains(idiom))
            continue;
        seen.insert(idiom);
        if (!select.isNull(1))
            notes.insert(idiom, select.text(1));
    }
    return notes;
}

} // namespace quillbox
