#pragma once

#include "store/ConnectionString.h"
#include "store/IdiomRecord.h"

#include <QByteArray>
#include <QChar>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace quillbox {

// The only component that reaches the idiom database (SQLCipher). Every operation opens
// its own connection and closes it at its end, however it ends, except the start-up fill,
// which opens the held connection with OpenConnection and asks it which letters have
// idioms (hasLetterIdioms, or ListByLetter for a letter's list); no other operation
// touches the held connection. Lists come in dictionary order of the idiom's pinyin. Engine
// failures throw DatabaseError with the engine's own text; a NULL in a column other than Diy throws
// DataError.
class IdiomStore {
public:
    explicit IdiomStore(ConnectionString connection = {});
    ~IdiomStore();
    IdiomStore(const IdiomStore&) = delete;
    IdiomStore& operator=(const IdiomStore&) = delete;

    void setConnectionString(ConnectionString connection);
    const ConnectionString& getConnectionString() const;

    // Starts stretching the password on a worker thread, so that the first opening finds
    // the raw key ready (start-up builds its window meanwhile). Used only while the
    // connection string carries this same password. Nothing to do for the built-in
    // password, whose key was derived at build time.
    void deriveKeyInAdvance(const QByteArray& password);

    // Starts opening the held connection for that connection string on a worker thread,
    // so that OpenConnection finds it open (the program builds its window meanwhile). Only
    // for the built-in password, whose key is at hand; OpenConnection opens afresh when
    // the connection string is another by then, and throws what the opening threw.
    void openInAdvance(const ConnectionString& connection);

    // Replaces the held connection with a newly opened one.
    void OpenConnection();
    // Closes the held connection once the fill is over (nothing else uses it).
    void closeConnection();
    // Idioms whose initials are the letter and three more, on the held connection.
    QStringList ListByLetter(QChar letter);
    // Whether ListByLetter would list anything for the letter, on the held connection: a
    // look at the first row of the letter in the initials index, nothing read.
    bool hasLetterIdioms(QChar letter);
    // What ListByLetter lists, on a connection of its own (a letter's idioms read when its
    // node is first expanded, after the fill has closed the held connection).
    QStringList readLetterIdioms(QChar letter);
    // Idioms containing the keyword ("%" and "_" are wildcards; empty lists every idiom).
    QStringList FindByKeyword(const QString& keyword);
    // Idioms whose initials contain the text, letters compared without regard to case.
    QStringList FindByInitials(const QString& initials);
    // Idioms whose initials, spaces at their ends removed, are the text ("%" and "_" are
    // wildcards here too), letters compared without regard to case.
    QStringList FindByWholeInitials(const QString& initials);
    // The first row whose ChengYu equals the text, or nothing.
    std::optional<IdiomRecord> GetEntry(const QString& idiom);
    // Sets Diy of that same row; false when no row matches (nothing written).
    bool WriteNotes(const QString& idiom, const QString& notes);

    // One row's texts for searching them (fields as in IdiomRecord): explanation, source
    // and example still enciphered; frequency 0 in a file written before idioms had one.
    struct IdiomTexts {
        QString idiom;
        QString reading;
        QString explanation;
        QString source;
        QString example;
        qint64 frequency = 0;
    };
    // Hands every row with an idiom text to the reader, in list order, on a connection
    // of its own. Safe on another thread while this store is not used elsewhere for
    // opening (a second IdiomStore with the same ConnectionString is).
    void ReadIdiomTexts(const std::function<void(const IdiomTexts&)>& reader);

private:
    class Connection;
    std::unique_ptr<Connection> open() const;
    QStringList search(const QString& text, char gramKind, const char* plainQuery,
                       const char* gramQuery) const;
    QByteArray rawKey() const;

    ConnectionString connection_;

    mutable QByteArray rawKey_; // derived from the password at the first opening
    QByteArray passwordInAdvance_;
    mutable std::future<QByteArray> keyInAdvance_;
    std::unique_ptr<Connection> held_; // the start-up fill's alone
    ConnectionString openingInAdvance_;
    std::future<std::unique_ptr<Connection>> openedInAdvance_;
};

} // namespace quillbox
