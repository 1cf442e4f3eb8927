#pragma once

#include "lookup/PinyinQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillbox {

class FieldCipher;
class IdiomStore;

// One row of a meaning or sound search: the idiom and, for a meaning search, the phrase
// of its texts that matched with the hit inside it (hitStart, hitLength in phrase).
struct StudyHit {
    QString idiom;
    QString phrase;
    qsizetype hitStart = 0;
    qsizetype hitLength = 0;
};

struct StudyResults {
    QList<StudyHit> hits; // the best, at most the cap asked for
    qsizetype found = 0;  // every idiom that matched
};

// The deciphered texts and the syllables of every idiom, held in memory for the meaning
// and sound searches (the database has no full-text index its engine could use, and
// decrypting its pages for each query would cost more than a scan of the plain texts).
// Built once; searching never changes it, so one index may be searched from any thread.
class StudyIndex {
public:
    // One idiom as the index is made from it.
    struct Idiom {
        QString idiom;
        QString explanation;
        QString derivation;
        QString example;
        QList<pinyin::Syllable> syllables;
        qint64 frequency = 0;
    };

    StudyIndex() = default;
    explicit StudyIndex(const QList<Idiom>& idioms);

    // Reads every idiom from the store and deciphers its texts. A text that cannot be
    // deciphered is searched as empty (the entry view reports it when the idiom is shown).
    static StudyIndex load(IdiomStore& store, const FieldCipher& cipher);

    qsizetype size() const { return frequency_.size(); }

    // Words of a meaning, separated by blanks (also the full-width one), each required.
    // Idioms whose explanation holds every word come first, then those whose texts
    // (explanation, source, example) hold them; within each, common idioms first, then
    // list order. A word also matches its near-synonyms (MeaningWords.h).
    StudyResults findByMeaning(QStringView query, qsizetype cap) const;

    // Pinyin as readQuery reads it. The whole idiom before its beginning before its
    // middle; exact sounds before those found only by the regional confusions; then
    // common idioms first, then list order.
    StudyResults findBySound(QStringView query, bool regional, qsizetype cap) const;

private:
    class Builder;
    enum Text { Explanation, Derivation, Example, kTextCount };

    QStringView text(qsizetype idiom, int which) const { return part(idiom * kTextCount + which); }
    QStringView idiomAt(qsizetype idiom) const { return part(size() * kTextCount + idiom); }
    QStringView part(qsizetype k) const {
        return QStringView(chars_).sliced(starts_[k], starts_[k + 1] - starts_[k] - 1);
    }
    template <typename Key>
    QList<qsizetype> bestFirst(QList<qsizetype> found, const QList<Key>& keys) const;

    // Each line a part: the texts of every idiom (explanation, source, example), then
    // every idiom. One buffer, so that a phrase is looked for in one pass over all texts
    // and an idiom costs no allocations of its own; the line break (never in a query
    // word) keeps a hit from spanning two parts.
    QString chars_;
    QList<qint32> starts_; // part k: chars_[starts_[k], starts_[k + 1] - 1)
    QList<qint64> frequency_;
    QList<pinyin::Syllable> syllables_; // every idiom's end to end
    QList<qint32> syllableStarts_;      // idiom i's: [syllableStarts_[i], syllableStarts_[i + 1])
};

} // namespace quillbox
