/*
 * Holds every idiom's deciphered texts and syllables in memory and answers meaning and sound
 * searches by scanning them. The builder lays the texts out part by part in one newline-separated
 * buffer and moves the idiom names after all texts in finish(). It also records each part's start,
 * each idiom's frequency and its slice of one shared syllable list. findByMeaning searches the
 * text region once per phrase and maps each hit back to its part by binary search over the starts.
 * findBySound matches each idiom's syllables against every reading of the query. Both order their
 * matches through bestFirst and list at most the cap, while found counts every match.
 */
#include "lookup/StudyIndex.h"

#include "core/Blanks.h"
#include "core/Errors.h"
#include "lookup/MeaningWords.h"
#include "store/FieldCipher.h"
#include "store/IdiomStore.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

namespace quillbox {
namespace {

// The sentence around a hit, cut to a line's length, and where the hit is in it.
StudyHit phraseAround(QStringView idiom, QStringView text, qsizetype start, qsizetype length) {
    constexpr qsizetype kBefore = 16;
    constexpr qsizetype kAfter = 24;
    const auto endsSentence = [](QChar c) {
        return c == u'。' || c == u'；' || c == u'！' || c == u'？' || c == u'\n';
    };
    qsizetype from = start;
    // Walks back at most kBefore characters, stopping just after a sentence end; e.g. a hit at 40
    // with no end mark before it starts the phrase at 24, and the ellipsis added below moves
    // hitStart to 17.
    while (from > 0 && !endsSentence(text[from - 1]) && start - from < kBefore)
        --from;
    qsizetype to = start + length;
    while (to < text.size() && !endsSentence(text[to]) && to - (start + length) < kAfter)
        ++to;
    // A closing mark other than a line break is kept, and as the phrase then ends on a sentence
    // end, no ellipsis follows it.
    if (to < text.size() && text[to] != u'\n' && endsSentence(text[to]))
        ++to; // with its full stop
    QString phrase = text.sliced(from, to - from).toString();
    qsizetype hitStart = start - from;
    if (from > 0 && !endsSentence(text[from - 1])) {
        phrase.prepend(u'…');
        ++hitStart;
    }
    // An ellipsis follows only when the kAfter limit cut the phrase in mid-sentence, not when it
    // reached the text's end or a sentence end.
    if (to < text.size() && !endsSentence(text[to - 1]) && !endsSentence(text[to]))
        phrase.append(u'…');
    return StudyHit{idiom.toString(), phrase, hitStart, length};
}

} // namespace

// Collects the parts in their final order, but for the idioms, which go after all texts.
class StudyIndex::Builder {
public:
    void append(QStringView idiom, const QString (&texts)[kTextCount],
                QList<pinyin::Syllable> syllables, qint64 frequency) {
        // Idiom i's texts become parts 3i, 3i+1 and 3i+2 in Text order; the idiom names wait in
        // their own buffer so that finish can put them after all texts.
        for (const QString& text : texts)
            appendPart(index_.chars_, index_.starts_, text);
        appendPart(idioms_, idiomStarts_, idiom);
        index_.frequency_.append(frequency);
        index_.syllableStarts_.append(qint32(index_.syllables_.size()));
        for (pinyin::Syllable& syllable : syllables) {
            // Some four hundred spellings among 120,000 syllables: each kept once, shared.
            auto shared = spellings_.constFind(syllable.spelling);
            if (shared == spellings_.constEnd())
                shared = spellings_.insert(syllable.spelling, syllable.spelling);
            syllable.spelling = *shared;
            index_.syllables_.append(std::move(syllable));
        }
    }

    // Callable only on an rvalue builder, as the index is moved out. With n idioms starts_ ends
    // with 4n + 1 entries: 3n text parts, n idioms, then the buffer's end, which gives the last
    // part its end in part().
    StudyIndex finish() && {
        const auto textsEnd = qint32(index_.chars_.size());
        index_.chars_.append(idioms_);
        for (qint32 start : std::as_const(idiomStarts_))
            index_.starts_.append(textsEnd + start);
        index_.starts_.append(qint32(index_.chars_.size()));
        index_.syllableStarts_.append(qint32(index_.syllables_.size()));
        index_.chars_.squeeze();
        index_.starts_.squeeze();
        index_.frequency_.squeeze();
        index_.syllables_.squeeze();
        index_.syllableStarts_.squeeze();
        return std::move(index_);
    }

private:
    static void appendPart(QString& chars, QList<qint32>& starts, QStringView part) {
        // 32-bit offsets: the texts of every idiom are some two million characters.
        if (chars.size() + part.size() + 1 > std::numeric_limits<qint32>::max())
            throw DataError(QStringLiteral("The idiom texts are too long to be searched"),
                            DatabaseFailure::OutOfMemory);
        // The check comes before any append, so a failing part leaves the buffer as it was; the +1
        // counts the line break that closes each part.
        starts.append(qint32(chars.size()));
        chars.append(part);
        chars.append(u'\n');
    }

    StudyIndex index_;
    QString idioms_;
    QList<qint32> idiomStarts_;
    QHash<QString, QString> spellings_;
};

StudyIndex::StudyIndex(const QList<Idiom>& idioms) {
    Builder builder;
    for (const Idiom& idiom : idioms)
        builder.append(idiom.idiom, {idiom.explanation, idiom.derivation, idiom.example},
                       idiom.syllables, idiom.frequency);
    *this = std::move(builder).finish();
}

StudyIndex StudyIndex::load(IdiomStore& store, const FieldCipher& cipher) {
    const auto decipher = [&cipher](const QString& stored) {
        try {
            return cipher.decipherText(trimBlanks(stored));
        } catch (const ConversionError&) {
            return QString();
        }
    };
    Builder builder;
    store.ReadIdiomTexts([&](const IdiomStore::IdiomTexts& row) {
        builder.append(trimBlanks(row.idiom),
                       {decipher(row.explanation), decipher(row.source), decipher(row.example)},
                       pinyin::storedSyllables(row.reading), row.frequency);
    });
    return std::move(builder).finish();
}

template <typename Key>
QList<qsizetype> StudyIndex::bestFirst(QList<qsizetype> found, const QList<Key>& keys) const {
    // Ascending key, then higher frequency, then lower index; the last rule makes the order total,
    // so equal idioms keep the order they were appended in.
    std::sort(found.begin(), found.end(), [&](qsizetype a, qsizetype b) {
        if (keys[a] != keys[b])
            return keys[a] < keys[b];
        if (frequency_[a] != frequency_[b])
            return frequency_[a] > frequency_[b];
        return a < b;
    });
    return found;
}

StudyResults StudyIndex::findByMeaning(QStringView query, qsizetype cap) const {
    const QStringList words = meaning::queryWords(query);
    // An empty index has no starts at all, so starts_[textParts] below would be out of range; the
    // size check returns first.
    if (words.isEmpty() || size() == 0)
        return {};
    const qsizetype n = size();
    const qsizetype textParts = n * kTextCount;
    // The texts alone: a phrase is looked for in one pass, never in the idioms after them.
    const QStringView texts = QStringView(chars_).first(starts_[textParts]);

    // Where each word first matched in each text part: -1 none.
    struct WordHits {
        QList<qint32> start;
        QList<qint32> length;
    };
    QList<WordHits> hits(words.size());
    for (qsizetype w = 0; w < words.size(); ++w) {
        const meaning::WordForms forms = meaning::formsOf(words[w]);
        QList<qint32>& start = hits[w].start;
        QList<qint32>& length = hits[w].length;
        start = QList<qint32>(textParts, -1);
        length = QList<qint32>(textParts, 0);
        for (const QString& phrase : forms.phrases) {
            // The next search starts one past the last hit, so overlapping occurrences are all
            // seen.
            for (qsizetype at = texts.indexOf(phrase); at >= 0;
                 at = texts.indexOf(phrase, at + 1)) {
                // The part holding the hit is the last whose start is not after it; e.g. with
                // starts 0, 12, 30 a hit at 15 makes upper_bound point at 30, so k is 1. The
                // scanned text ends where the idioms begin, so k stays below textParts.
                const qsizetype k =
                    std::upper_bound(starts_.begin(), starts_.begin() + textParts + 1, at) -
                    starts_.begin() - 1;
                const qsizetype begin = starts_[k];
                qsizetype hitStart = at;
                // For such words a hit counts only with a degree word just before it in the same
                // part; that word is taken into the hit, and a hit without one is skipped.
                if (forms.afterDegreeWord) {
                    const qsizetype degree =
                        meaning::degreeWordBefore(texts.sliced(begin, at - begin), at - begin);
                    if (degree == 0)
                        continue;
                    hitStart -= degree;
                }
                const auto local = static_cast<qint32>(hitStart - begin);
                // Only the earliest hit in each part is kept; its length runs from the possibly
                // moved start to the end of the phrase.
                if (start[k] < 0 || local < start[k]) {
                    start[k] = local;
                    length[k] = static_cast<qint32>(at + phrase.size() - hitStart);
                }
            }
        }
    }

    // 0: every word in the explanation; 1: every word somewhere in the texts.
    QList<int> rank(n, 2);
    QList<qsizetype> found;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype k = i * kTextCount;
        bool inExplanation = true;
        bool inTexts = true;
        for (const WordHits& word : hits) {
            const bool explained = word.start[k + Explanation] >= 0;
            inExplanation = inExplanation && explained;
            inTexts = inTexts && (explained || word.start[k + Derivation] >= 0 ||
                                  word.start[k + Example] >= 0);
        }
        // Each word must appear in some text of the idiom, though different words may sit in
        // different texts; idioms failing this keep rank 2 and are never listed.
        if (inTexts) {
            rank[i] = inExplanation ? 0 : 1;
            found.append(i);
        }
    }
    const QList<qsizetype> order = bestFirst(found, rank);

    StudyResults results;
    results.found = order.size();
    for (qsizetype place = 0; place < std::min(cap, order.size()); ++place) {
        const qsizetype i = order[place];
        // The phrase shown: the first word's hit, in the explanation where it is there.
        qsizetype k = i * kTextCount + Explanation;
        // The idiom was found, so the first word has a hit in one of its three texts; the loop
        // tries explanation, derivation and example in turn and stops within the idiom's own
        // parts.
        while (hits[0].start[k] < 0)
            ++k;
        results.hits.append(phraseAround(idiomAt(i), part(k), hits[0].start[k], hits[0].length[k]));
    }
    return results;
}

StudyResults StudyIndex::findBySound(QStringView query, bool regional, qsizetype cap) const {
    const QList<pinyin::Reading> readings = pinyin::readQuery(query);
    if (readings.isEmpty())
        return {};
    // Place of the match, then whether the regional confusions were needed.
    using Key = std::pair<int, bool>;
    // Pairs compare place first, with Whole lowest, then false before true, so an exact match
    // beats a blurred one at the same place.
    const Key noMatch{int(pinyin::SoundMatch::NoMatch), false};
    const qsizetype n = size();
    QList<Key> keys(n, noMatch);
    QList<qsizetype> found;
    for (qsizetype i = 0; i < n; ++i) {
        // The syllables are read in place from the shared list, the next idiom's start or the
        // closing entry marking where they end.
        const std::span<const pinyin::Syllable> syllables(
            syllables_.constData() + syllableStarts_[i],
            std::size_t(syllableStarts_[i + 1] - syllableStarts_[i]));
        Key best = noMatch;
        for (const pinyin::Reading& reading : readings) {
            const pinyin::SoundMatchResult match =
                pinyin::matchReading(reading, syllables, regional);
            const Key key{int(match.place), match.blurredOnly};
            if (match.place != pinyin::SoundMatch::NoMatch && key < best)
                best = key;
        }
        if (best != noMatch) {
            keys[i] = best;
            found.append(i);
        }
    }
    const QList<qsizetype> order = bestFirst(found, keys);
    StudyResults results;
    results.found = order.size();
    // Sound hits carry no phrase, so their row shows the idiom alone.
    for (qsizetype place = 0; place < std::min(cap, order.size()); ++place)
        results.hits.append(StudyHit{idiomAt(order[place]).toString(), {}, 0, 0});
    return results;
}

} // namespace quillbox
