#include "lookup/StudyIndex.h"

#include "core/Blanks.h"
#include "core/Errors.h"
#include "lookup/MeaningWords.h"
#include "store/FieldCipher.h"
#include "store/IdiomStore.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace quillbox {
namespace {

enum Field { Explanation, Derivation, Example, kFieldCount };

// One text field of every idiom end to end, so that a phrase is looked for in one pass
// over the field rather than once per idiom. A line break (never in a query word) ends
// each idiom's text, so no hit spans two idioms.
struct Joined {
    QString text;
    QList<qsizetype> starts; // idiom i: text[starts[i], starts[i + 1] - 1)

    Joined(const QList<StudyIndex::Idiom>& idioms, QString StudyIndex::Idiom::*field) {
        qsizetype length = 0;
        for (const StudyIndex::Idiom& idiom : idioms)
            length += (idiom.*field).size() + 1;
        text.reserve(length);
        starts.reserve(idioms.size() + 1);
        for (const StudyIndex::Idiom& idiom : idioms) {
            starts.append(text.size());
            text.append(idiom.*field);
            text.append(u'\n');
        }
        starts.append(text.size());
    }

    qsizetype idiomAt(qsizetype position) const {
        return std::upper_bound(starts.begin(), starts.end(), position) - starts.begin() - 1;
    }
};

// Where one word first matched in each idiom's field: -1 none.
struct WordHits {
    QList<qint32> start[kFieldCount];
    QList<qint32> length[kFieldCount];
};

QString StudyIndex::Idiom::*const kFields[kFieldCount] = {
    &StudyIndex::Idiom::explanation, &StudyIndex::Idiom::derivation, &StudyIndex::Idiom::example};

void findWord(const Joined& joined, const meaning::WordForms& forms, QList<qint32>& start,
              QList<qint32>& length) {
    const QStringView text(joined.text);
    for (const QString& phrase : forms.phrases) {
        for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + 1)) {
            const qsizetype idiom = joined.idiomAt(at);
            const qsizetype begin = joined.starts[idiom];
            qsizetype hitStart = at;
            if (forms.afterDegreeWord) {
                const qsizetype degree =
                    meaning::degreeWordBefore(text.sliced(begin, at - begin), at - begin);
                if (degree == 0)
                    continue;
                hitStart -= degree;
            }
            const auto local = static_cast<qint32>(hitStart - begin);
            if (start[idiom] < 0 || local < start[idiom]) {
                start[idiom] = local;
                length[idiom] = static_cast<qint32>(at + phrase.size() - hitStart);
            }
        }
    }
}

// The sentence around a hit, cut to a line's length, and where the hit is in it.
StudyHit phraseAround(const QString& idiom, const QString& text, qsizetype start,
                      qsizetype length) {
    constexpr qsizetype kBefore = 16;
    constexpr qsizetype kAfter = 24;
    const auto endsSentence = [](QChar c) {
        return c == u'。' || c == u'；' || c == u'！' || c == u'？' || c == u'\n';
    };
    qsizetype from = start;
    while (from > 0 && !endsSentence(text[from - 1]) && start - from < kBefore)
        --from;
    qsizetype to = start + length;
    while (to < text.size() && !endsSentence(text[to]) && to - (start + length) < kAfter)
        ++to;
    if (to < text.size() && text[to] != u'\n' && endsSentence(text[to]))
        ++to; // with its full stop
    QString phrase = text.mid(from, to - from);
    qsizetype hitStart = start - from;
    if (from > 0 && !endsSentence(text[from - 1])) {
        phrase.prepend(u'…');
        ++hitStart;
    }
    if (to < text.size() && !endsSentence(text[to - 1]) && !endsSentence(text[to]))
        phrase.append(u'…');
    return StudyHit{idiom, phrase, hitStart, length};
}

template <typename Key>
QList<qsizetype> bestFirst(QList<qsizetype> found, const QList<StudyIndex::Idiom>& idioms,
                           const QList<Key>& keys) {
    std::sort(found.begin(), found.end(), [&](qsizetype a, qsizetype b) {
        if (keys[a] != keys[b])
            return keys[a] < keys[b];
        if (idioms[a].frequency != idioms[b].frequency)
            return idioms[a].frequency > idioms[b].frequency;
        return a < b;
    });
    return found;
}

} // namespace

StudyIndex::StudyIndex(QList<Idiom> idioms) : idioms_(std::move(idioms)) {}

StudyIndex StudyIndex::load(IdiomStore& store, const FieldCipher& cipher) {
    QList<Idiom> idioms;
    const auto decipher = [&cipher](const QString& stored) {
        try {
            return cipher.decipherText(trimBlanks(stored));
        } catch (const ConversionError&) {
            return QString();
        }
    };
    // Some four hundred spellings among 120,000 syllables: each kept once, shared.
    QHash<QString, QString> spellings;
    store.ReadIdiomTexts([&](const IdiomStore::IdiomTexts& row) {
        QList<pinyin::Syllable> syllables = pinyin::storedSyllables(row.reading);
        for (pinyin::Syllable& syllable : syllables) {
            auto shared = spellings.constFind(syllable.spelling);
            if (shared == spellings.constEnd())
                shared = spellings.insert(syllable.spelling, syllable.spelling);
            syllable.spelling = *shared;
        }
        syllables.squeeze();
        idioms.append(Idiom{trimBlanks(row.idiom), decipher(row.explanation), decipher(row.source),
                            decipher(row.example), std::move(syllables), row.frequency});
    });
    idioms.squeeze();
    return StudyIndex(std::move(idioms));
}

StudyResults StudyIndex::findByMeaning(QStringView query, qsizetype cap) const {
    const QStringList words = meaning::queryWords(query);
    if (words.isEmpty() || idioms_.isEmpty())
        return {};
    // Joined per search: a few milliseconds, and no second copy of the texts held.
    QList<Joined> joined;
    for (int f = 0; f < kFieldCount; ++f)
        joined.append(Joined(idioms_, kFields[f]));

    const qsizetype n = idioms_.size();
    QList<WordHits> hits(words.size());
    for (qsizetype w = 0; w < words.size(); ++w) {
        const meaning::WordForms forms = meaning::formsOf(words[w]);
        for (int f = 0; f < kFieldCount; ++f) {
            hits[w].start[f] = QList<qint32>(n, -1);
            hits[w].length[f] = QList<qint32>(n, 0);
            findWord(joined[f], forms, hits[w].start[f], hits[w].length[f]);
        }
    }

    // 0: every word in the explanation; 1: every word somewhere in the texts.
    QList<int> rank(n, 2);
    QList<qsizetype> found;
    for (qsizetype i = 0; i < n; ++i) {
        bool inExplanation = true;
        bool inTexts = true;
        for (const WordHits& word : hits) {
            const bool explained = word.start[Explanation][i] >= 0;
            inExplanation = inExplanation && explained;
            inTexts = inTexts &&
                      (explained || word.start[Derivation][i] >= 0 || word.start[Example][i] >= 0);
        }
        if (inTexts) {
            rank[i] = inExplanation ? 0 : 1;
            found.append(i);
        }
    }
    const QList<qsizetype> order = bestFirst(found, idioms_, rank);

    StudyResults results;
    results.found = order.size();
    for (qsizetype place = 0; place < std::min(cap, order.size()); ++place) {
        const qsizetype i = order[place];
        // The phrase shown: the first word's hit, in the explanation where it is there.
        int field = Explanation;
        while (hits[0].start[field][i] < 0)
            ++field;
        results.hits.append(phraseAround(idioms_[i].idiom, idioms_[i].*kFields[field],
                                         hits[0].start[field][i], hits[0].length[field][i]));
    }
    return results;
}

StudyResults StudyIndex::findBySound(QStringView query, bool regional, qsizetype cap) const {
    const QList<pinyin::Reading> readings = pinyin::readQuery(query);
    if (readings.isEmpty())
        return {};
    // Place of the match, then whether the regional confusions were needed.
    using Key = std::pair<int, bool>;
    const Key noMatch{int(pinyin::SoundMatch::NoMatch), false};
    QList<Key> keys(idioms_.size(), noMatch);
    QList<qsizetype> found;
    for (qsizetype i = 0; i < idioms_.size(); ++i) {
        Key best = noMatch;
        for (const pinyin::Reading& reading : readings) {
            const pinyin::SoundMatchResult match =
                pinyin::matchReading(reading, idioms_[i].syllables, regional);
            const Key key{int(match.place), match.blurredOnly};
            if (match.place != pinyin::SoundMatch::NoMatch && key < best)
                best = key;
        }
        if (best != noMatch) {
            keys[i] = best;
            found.append(i);
        }
    }
    const QList<qsizetype> order = bestFirst(found, idioms_, keys);
    StudyResults results;
    results.found = order.size();
    for (qsizetype place = 0; place < std::min(cap, order.size()); ++place)
        results.hits.append(StudyHit{idioms_[order[place]].idiom, {}, 0, 0});
    return results;
}

} // namespace quillbox
