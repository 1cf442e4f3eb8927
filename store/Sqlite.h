#pragma once

#include "core/Errors.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// The thin layer over SQLCipher's C interface that the store and the database writer
// share: owned handles, keyed opening and errors turned into DatabaseError.
//
// The database file is keyed with a raw 256-bit key derived once from the password (see
// deriveRawKey), so opening costs no passphrase stretching. To look into a file with the
// sqlcipher shell, derive the key the same way (PBKDF2-HMAC-SHA512, salt kKeySalt,
// kKeyIterations rounds, 32 bytes):
//   openssl kdf -keylen 32 -kdfopt digest:SHA512 -kdfopt pass:<password>
//       -kdfopt salt:"Quillbox IdiomDB" -kdfopt iter:10000 PBKDF2 | tr -d :
//   (one command line)
// then, in `sqlcipher IdiomDB.dll`:
//   PRAGMA key = "x'<the 64 hexadecimal digits printed>'";
//   PRAGMA cipher_page_size = 4096;
//   SELECT ChengYu, SPingYin FROM ChenYu ORDER BY SortRank LIMIT 5;
namespace quillbox::sqlite {

inline constexpr char kKeySalt[] = "Quillbox IdiomDB";
inline constexpr int kKeyIterations = 10000;
// Larger pages than SQLCipher's default 1024 bytes: every page read costs a system call
// and a cipher set-up besides its decryption, and some lists read a whole index. Measured
// on the full corpus, 4096 reads a whole index in less than half the time of 1024 while
// a single row still costs a fraction of a millisecond; larger pages gain little more.
inline constexpr int kCipherPageSize = 4096;

// The kind of failure an engine result code (primary or extended) stands for.
DatabaseFailure failureOf(int resultCode);

// The 32-byte database key belonging to a password.
QByteArray deriveRawKey(const QByteArray& password);

class Database {
public:
    // Opens an existing database file for reading and writing (never creates one), keys
    // it and reads its schema, so a wrong key or a file that is no database fails here.
    static Database openExisting(const QString& path, const QByteArray& rawKey);
    // Creates a new, empty database file keyed with rawKey; the file must not exist.
    static Database createNew(const QString& path, const QByteArray& rawKey);

    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;
    ~Database() = default;

    sqlite3* handle() const { return db_.get(); }
    const QString& path() const { return path_; }

    // Runs statements without results (schema, pragmas, transactions).
    void exec(const char* sql) const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // Throws DatabaseError with the engine's message and result codes about the last
    // failed call.
    [[noreturn]] void fail() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    Database(const QString& path, const QByteArray& rawKey, int flags);

    std::unique_ptr<sqlite3, Closer> db_;
    QString path_;
};

// One prepared statement of a database; it must not outlive its database.
class Statement {
public:
    Statement(const Database& db, const char* sql);

    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;
    ~Statement() = default;

    // Parameters are numbered from 1; texts are copied.
    void bind(int index, const QString& text);
    void bind(int index, const QByteArray& blob);
    void bind(int index, qint64 number);
    void bindNull(int index);

    // True while there is a row to read; false when the statement has run to its end.
    bool step();
    void reset();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column as text; NULL is a data error naming the column.
    QString requiredText(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    void check(int rc) const;

    const Database* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// One transaction: begun by the constructor, rolled back by the destructor unless
// commit() has succeeded, so a failure anywhere between leaves the database as it was.
// The rollback needs a journal: under journal_mode = OFF SQLite gives none, and what
// protects the file must be something else (IdiomDatabaseWriter deletes its new file).
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    const Database& db_;
    bool open_ = true;
};

} // namespace quillbox::sqlite
