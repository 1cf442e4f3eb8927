#include "store/Sqlite.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace quillbox::sqlite {
namespace {

QString engineError(sqlite3* db, const QString& path) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                               : QStringLiteral("out of memory opening the database");
    return QStringLiteral("%1 (%2)").arg(message, QDir::toNativeSeparators(path));
}

} // namespace

void Database::Closer::operator()(sqlite3* db) const {
    // Statements are finalized before their database goes, so this always succeeds.
    sqlite3_close(db);
}

Database::Database(const QString& path, const QByteArray& rawKey, int flags) : path_(path) {
    // SQLite would take an empty name for a new temporary database.
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("No idiom database file is set"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK)
        fail();

    // A raw key in SQLCipher's x'…' form is used as the encryption key as it is, without
    // the slow passphrase derivation that every open would otherwise pay.
    QByteArray keyPragma = "PRAGMA key = \"x'" + rawKey.toHex().toUpper() + "'\";";
    const int keyRc = sqlite3_exec(db, keyPragma.constData(), nullptr, nullptr, nullptr);
    OPENSSL_cleanse(keyPragma.data(), static_cast<size_t>(keyPragma.size()));
    if (keyRc != SQLITE_OK)
        fail();
    exec(QByteArray("PRAGMA cipher_page_size = " + QByteArray::number(kCipherPageSize) + ";")
             .constData());
}

Database Database::openExisting(const QString& path, const QByteArray& rawKey) {
    Database db(path, rawKey, SQLITE_OPEN_READWRITE);
    // The key is only checked when the first page is decrypted: read the schema now, so
    // a wrong password, a damaged file or a file that is no database fails at opening.
    Statement check(db, "SELECT count(*) FROM sqlite_master");
    check.step();
    return db;
}

Database Database::createNew(const QString& path, const QByteArray& rawKey) {
    return Database(path, rawKey, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

DatabaseFailure failureOf(int resultCode) {
    static constexpr struct {
        int code;
        DatabaseFailure kind;
    } kKinds[] = {
        {SQLITE_CANTOPEN, DatabaseFailure::CannotOpen},
        {SQLITE_NOTADB, DatabaseFailure::NotADatabase},
        {SQLITE_CORRUPT, DatabaseFailure::Corrupt},
        {SQLITE_READONLY, DatabaseFailure::ReadOnly},
        {SQLITE_PERM, DatabaseFailure::NoPermission},
        {SQLITE_AUTH, DatabaseFailure::NoPermission},
        {SQLITE_BUSY, DatabaseFailure::Busy},
        {SQLITE_LOCKED, DatabaseFailure::Busy},
        {SQLITE_FULL, DatabaseFailure::DiskFull},
        {SQLITE_IOERR, DatabaseFailure::DiskError},
        {SQLITE_NOMEM, DatabaseFailure::OutOfMemory},
    };
    // The primary code is the low byte of an extended one.
    for (const auto& entry : kKinds)
        if (entry.code == (resultCode & 0xff))
            return entry.kind;
    return DatabaseFailure::Other;
}

void Database::exec(const char* sql) const {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

int Database::changes() const {
    return sqlite3_changes(db_.get());
}

void Database::fail() const {
    sqlite3* db = db_.get();
    if (!db)
        throw DatabaseError(engineError(db, path_), DatabaseFailure::OutOfMemory, SQLITE_NOMEM,
                            SQLITE_NOMEM);
    const int code = sqlite3_errcode(db);
    throw DatabaseError(engineError(db, path_), failureOf(code), code,
                        sqlite3_extended_errcode(db));
}

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::Statement(const Database& db, const char* sql) : db_(&db) {
    sqlite3_stmt* statement = nullptr;
    // prepare_v2: a statement is prepared again for its bound values, which lets a LIKE
    // pattern without a leading wildcard use an index.
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &statement, nullptr);
    statement_.reset(statement);
    if (rc != SQLITE_OK)
        db.fail();
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK)
        db_->fail();
}

void Statement::bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text(statement_.get(), index, utf8.constData(),
                            static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int index, const QByteArray& blob) {
    check(sqlite3_bind_blob(statement_.get(), index, blob.constData(),
                            static_cast<int>(blob.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int index, qint64 number) {
    check(sqlite3_bind_int64(statement_.get(), index, number));
}

void Statement::bindNull(int index) {
    check(sqlite3_bind_null(statement_.get(), index));
}

bool Statement::step() {
    switch (sqlite3_step(statement_.get())) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        db_->fail();
    }
}

void Statement::reset() {
    // reset repeats the error of a failed step, which step has reported already.
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

QString Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return QString::fromUtf8(data, size);
}

QString Statement::requiredText(int column) const {
    if (isNull(column))
        throw DataError(QStringLiteral("Column %1 of table ChenYu is NULL where a text is "
                                       "required (%2)")
                            .arg(QString::fromUtf8(sqlite3_column_name(statement_.get(), column)),
                                 QDir::toNativeSeparators(db_->path())));
    return text(column);
}

Transaction::Transaction(const Database& db) : db_(db) {
    db_.exec("BEGIN;");
}

Transaction::~Transaction() {
    // A failed statement may have ended the transaction already; then there is nothing
    // to roll back and the engine's complaint about it says nothing new.
    if (open_ && !sqlite3_get_autocommit(db_.handle()))
        sqlite3_exec(db_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT;");
    open_ = false;
}

} // namespace quillbox::sqlite
