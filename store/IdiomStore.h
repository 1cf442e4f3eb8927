#pragma once

#include "store/ConnectionString.h"
#include "store/IdiomRecord.h"

#include <QByteArray>
#include <QChar>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace quillbox {

// The only component that reaches the idiom database (SQLCipher). Every operation opens
// its own connection and closes it at its end, however it ends, except the start-up fill,
// which opens the held connection with OpenConnection and reads the letter lists on it
// (listEveryLetter, or ListByLetter for each letter); no other operation touches the
// held connection. Lists come in dictionary order of the idiom's pinyin. Engine failures
// throw DatabaseError with the engine's own text; a NULL in a column other than Diy
// throws DataError.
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

    // Replaces the held connection with a newly opened one.
    void OpenConnection();
    // Closes the held connection once the fill is over (nothing else uses it).
    void closeConnection();
    // Idioms whose initials are the letter and three more, on the held connection.
    QStringList ListByLetter(QChar letter);
    // What ListByLetter gives for each letter A..Z (index letter - 'A'), read in one
    // ordered pass over the held connection; a letter whose list would throw a DataError
    // holds that error instead of its idioms.
    struct LetterLists {
        std::array<QStringList, 26> idioms;
        std::array<std::exception_ptr, 26> failures;
    };
    LetterLists listEveryLetter();
    // The query listEveryLetter runs, for a look at its plan.
    static const char* const kListEveryLetter;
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
};

} // namespace quillbox
