#include "store/IdiomStore.h"

#include "core/Errors.h"
#include "store/BuiltInKey.h"
#include "store/IdiomSchema.h"
#include "store/Sqlite.h"

namespace quillbox {

class IdiomStore::Connection : public sqlite::Database {
public:
    explicit Connection(sqlite::Database db) : sqlite::Database(std::move(db)) {}
};

namespace {

// Every list comes in SortRank order, the pinyin order of SortKey.h. The lists read
// only ChengYu, from indexes that hold it (IdiomSchema.h).
constexpr char kListByLetter[] =
    "SELECT ChengYu FROM ChenYu WHERE SPingYin LIKE ?1 ORDER BY SortRank";
// SPingYin is COLLATE NOCASE, so LIKE 'A___' runs as a range on ChenYu_Initials; the
// answer comes at the first row that matches, with no text converted or sorted.
constexpr char kHasLetterIdioms[] = "SELECT EXISTS (SELECT 1 FROM ChenYu WHERE SPingYin LIKE ?1)";

constexpr char kFindByKeyword[] =
    "SELECT ChengYu FROM ChenYu WHERE ChengYu LIKE '%' || ?1 || '%' ORDER BY SortRank";
constexpr char kFindByInitials[] =
    "SELECT ChengYu FROM ChenYu WHERE SPingYin LIKE '%' || ?1 || '%' ORDER BY SortRank";
// The same two searches among the rows holding one character of the searched text,
// which every match holds: the same rows in the same order, from a few pages.
constexpr char kFindByKeywordGram[] = "SELECT ChengYu FROM ChenYuGram WHERE Gram = ?2 "
                                      "AND ChengYu LIKE '%' || ?1 || '%' ORDER BY SortRank";
constexpr char kFindByInitialsGram[] = "SELECT ChengYu FROM ChenYuGram WHERE Gram = ?2 "
                                       "AND SPingYin LIKE '%' || ?1 || '%' ORDER BY SortRank";
// Initials matched whole; LIKE folds ASCII letters as the containment search does.
constexpr char kFindByWholeInitials[] =
    "SELECT ChengYu FROM ChenYu WHERE trim(SPingYin) LIKE ?1 ORDER BY SortRank";
constexpr char kFindByWholeInitialsGram[] = "SELECT ChengYu FROM ChenYuGram WHERE Gram = ?2 "
                                            "AND trim(SPingYin) LIKE ?1 ORDER BY SortRank";
// Nothing makes ChengYu unique: reading and writing both take the first row in rowid
// order, so the notes shown and the notes saved belong to the same row.
constexpr char kGetEntry[] = "SELECT ChengYu, SPingYin, PingYin, DianGu, ChuChu, LiZi, Diy "
                             "FROM ChenYu WHERE ChengYu = ?1 ORDER BY rowid LIMIT 1";
// The row is looked for before anything is written: with no row there is nothing to write,
// and a file that cannot be written then is no error.
constexpr char kFindRow[] = "SELECT rowid FROM ChenYu WHERE ChengYu = ?1 ORDER BY rowid LIMIT 1";
constexpr char kWriteNotes[] = "UPDATE ChenYu SET Diy = ?2 WHERE rowid = ?1";
constexpr char kReadTexts[] =
    "SELECT ChengYu, PingYin, DianGu, ChuChu, LiZi, Frequency FROM ChenYu "
    "WHERE ChengYu IS NOT NULL ORDER BY SortRank";
constexpr char kReadTextsWithoutFrequency[] =
    "SELECT ChengYu, PingYin, DianGu, ChuChu, LiZi, 0 FROM ChenYu "
    "WHERE ChengYu IS NOT NULL ORDER BY SortRank";

// Older files lack the column; the engine has no table-valued pragma to ask in the query.
bool hasFrequency(const sqlite::Database& db) {
    sqlite::Statement info(db, "PRAGMA table_info(ChenYu)");
    while (info.step())
        if (info.text(1) == QLatin1StringView("Frequency"))
            return true;
    return false;
}

QStringList readIdioms(sqlite::Statement& statement) {
    QStringList idioms;
    while (statement.step())
        idioms.append(statement.requiredText(0));
    return idioms;
}

// The initials of a four-character idiom that begins with the letter.
QString letterPattern(QChar letter) {
    return QString(letter) + QStringLiteral("___");
}

QStringList listLetter(const sqlite::Database& db, QChar letter) {
    sqlite::Statement statement(db, kListByLetter);
    statement.bind(1, letterPattern(letter));
    return readIdioms(statement);
}

} // namespace

IdiomStore::IdiomStore(ConnectionString connection) {
    setConnectionString(std::move(connection));
}

IdiomStore::~IdiomStore() = default;

void IdiomStore::setConnectionString(ConnectionString connection) {
    // The password is stretched at the first opening only (the built-in one never: its
    // key was derived at build time); every later opening uses the raw key. A store that
    // never opens costs nothing.
    rawKey_.clear();
    connection_ = std::move(connection);
}

const ConnectionString& IdiomStore::getConnectionString() const {
    return connection_;
}

void IdiomStore::deriveKeyInAdvance(const QByteArray& password) {
    if (!builtInRawKey(password).isEmpty())
        return;
    passwordInAdvance_ = password;
    keyInAdvance_ = std::async(std::launch::async, sqlite::deriveRawKey, password);
}

QByteArray IdiomStore::rawKey() const {
    if (rawKey_.isEmpty())
        rawKey_ = builtInRawKey(connection_.password);
    if (rawKey_.isEmpty()) {
        if (keyInAdvance_.valid() && passwordInAdvance_ == connection_.password)
            rawKey_ = keyInAdvance_.get();
        else
            rawKey_ = sqlite::deriveRawKey(connection_.password);
    }
    return rawKey_;
}

std::unique_ptr<IdiomStore::Connection> IdiomStore::open() const {
    return std::make_unique<Connection>(
        sqlite::Database::openExisting(connection_.databasePath, rawKey()));
}

void IdiomStore::openInAdvance(const ConnectionString& connection) {
    const QByteArray key = builtInRawKey(connection.password);
    if (key.isEmpty())
        return;
    openingInAdvance_ = connection;
    openedInAdvance_ = std::async(std::launch::async, [path = connection.databasePath, key] {
        return std::make_unique<Connection>(sqlite::Database::openExisting(path, key));
    });
}

void IdiomStore::OpenConnection() {
    // The old connection is closed before the new one opens, as the replaced one is
    // released at this moment whether or not the new one can be opened.
    held_.reset();
    if (openedInAdvance_.valid()) {
        auto opening = std::move(openedInAdvance_);
        if (openingInAdvance_.databasePath == connection_.databasePath &&
            openingInAdvance_.password == connection_.password) {
            held_ = opening.get();
            return;
        }
        try {
            opening.get(); // another file or password: what it opened is of no use
        } catch (const Error&) {
        }
    }
    held_ = open();
}

void IdiomStore::closeConnection() {
    held_.reset();
}

QStringList IdiomStore::ListByLetter(QChar letter) {
    if (!held_)
        throw DatabaseError(QStringLiteral("The idiom database connection is not open"));
    return listLetter(*held_, letter);
}

bool IdiomStore::hasLetterIdioms(QChar letter) {
    if (!held_)
        throw DatabaseError(QStringLiteral("The idiom database connection is not open"));
    sqlite::Statement statement(*held_, kHasLetterIdioms);
    statement.bind(1, letterPattern(letter));
    return statement.step() && statement.integer(0) != 0;
}

QStringList IdiomStore::readLetterIdioms(QChar letter) {
    return listLetter(*open(), letter);
}

QStringList IdiomStore::FindByKeyword(const QString& keyword) {
    return search(keyword, schema::kKeywordGram, kFindByKeyword, kFindByKeywordGram);
}

QStringList IdiomStore::FindByInitials(const QString& initials) {
    return search(initials, schema::kInitialsGram, kFindByInitials, kFindByInitialsGram);
}

QStringList IdiomStore::FindByWholeInitials(const QString& initials) {
    return search(initials, schema::kInitialsGram, kFindByWholeInitials, kFindByWholeInitialsGram);
}

QStringList IdiomStore::search(const QString& text, char gramKind, const char* plainQuery,
                               const char* gramQuery) const {
    const std::unique_ptr<Connection> connection = open();
    const std::optional<QString> gram = schema::gramOfPattern(gramKind, text);
    sqlite::Statement statement(*connection, gram ? gramQuery : plainQuery);
    statement.bind(1, text);
    if (gram)
        statement.bind(2, *gram);
    return readIdioms(statement);
}

std::optional<IdiomRecord> IdiomStore::GetEntry(const QString& idiom) {
    const std::unique_ptr<Connection> connection = open();
    sqlite::Statement statement(*connection, kGetEntry);
    statement.bind(1, idiom);
    if (!statement.step())
        return std::nullopt;
    return IdiomRecord{statement.requiredText(0),
                       statement.requiredText(1),
                       statement.requiredText(2),
                       statement.requiredText(3),
                       statement.requiredText(4),
                       statement.requiredText(5),
                       statement.isNull(6) ? QString() : statement.text(6)};
}

bool IdiomStore::WriteNotes(const QString& idiom, const QString& notes) {
    const std::unique_ptr<Connection> connection = open();
    sqlite::Statement find(*connection, kFindRow);
    find.bind(1, idiom);
    if (!find.step())
        return false;
    const qint64 row = find.integer(0);
    find.reset();
    sqlite::Statement write(*connection, kWriteNotes);
    write.bind(1, row);
    write.bind(2, notes);
    write.step();
    return connection->changes() > 0;
}

void IdiomStore::ReadIdiomTexts(const std::function<void(const IdiomTexts&)>& reader) {
    const std::unique_ptr<Connection> connection = open();
    // One pass from front to back reads each page once: a cache of 8 MB would only be
    // memory the process keeps after the connection closes.
    connection->exec("PRAGMA cache_size = 64;");
    sqlite::Statement statement(
        *connection, hasFrequency(*connection) ? kReadTexts : kReadTextsWithoutFrequency);
    IdiomTexts row;
    const auto optional = [&statement](int column) {
        return statement.isNull(column) ? QString() : statement.text(column);
    };
    while (statement.step()) {
        row.idiom = statement.text(0);
        row.reading = optional(1);
        row.explanation = optional(2);
        row.source = optional(3);
        row.example = optional(4);
        row.frequency = statement.integer(5);
        reader(row);
    }
}

} // namespace quillbox
