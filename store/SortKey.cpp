#include "store/SortKey.h"

#include "core/Blanks.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace quillbox {
namespace {

// Ends a syllable; sorts before every letter, so "chan" comes before "chang".
constexpr char kSyllableEnd = '\x02';
// Ends a character's group (syllable, tone, character); sorts before everything a group
// starts with, so an idiom that is the start of another comes first.
constexpr char kGroupEnd = '\x01';
constexpr char kNeutralTone = '5';

struct Syllable {
    QByteArray letters;
    char tone = kNeutralTone;
};

char toneOfMark(char16_t mark) {
    switch (mark) {
    case u'\u0304': // macron: ā
        return '1';
    case u'\u0301': // acute: á
        return '2';
    case u'\u030C': // caron: ǎ
        return '3';
    case u'\u0300': // grave: à
        return '4';
    default:
        return 0;
    }
}

char latinLetter(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char>(c);
    if (c >= u'A' && c <= u'Z')
        return static_cast<char>(c - u'A' + 'a');
    // The Latin alpha and script g of some pinyin fonts and data sets.
    if (c == u'\u0251')
        return 'a';
    if (c == u'\u0261')
        return 'g';
    return 0;
}

// The syllables of a pinyin text in order, each with its tone.
QList<Syllable> syllablesOf(QStringView pinyin) {
    // Decomposed, every tone mark and the diaeresis of ü is a combining character of
    // its own that follows the plain vowel.
    const QString decomposed = pinyin.toString().normalized(QString::NormalizationForm_D);

    QList<Syllable> syllables;
    bool inSyllable = false;
    bool toned = false;
    for (const QChar qc : decomposed) {
        const char16_t c = qc.unicode();
        if (const char letter = latinLetter(c)) {
            if (!inSyllable)
                syllables.append(Syllable{});
            syllables.back().letters += letter;
            inSyllable = true;
        } else if (!inSyllable) {
            continue;
        } else if (c == u'\u0308' && syllables.back().letters.endsWith('u')) {
            syllables.back().letters.back() = 'v';
        } else if (const char tone = toneOfMark(c); tone && !toned) {
            syllables.back().tone = tone;
            toned = true;
        } else if (c >= u'0' && c <= u'5' && !toned) {
            syllables.back().tone = c == u'0' ? kNeutralTone : static_cast<char>(c);
            inSyllable = false;
            toned = false;
        } else {
            inSyllable = false;
            toned = false;
        }
        if (!inSyllable)
            toned = false;
    }
    return syllables;
}

// The idiom's characters that carry a syllable: letters and digits, not punctuation.
QList<QString> readCharactersOf(QStringView idiom) {
    QList<QString> characters;
    for (const char32_t code : trimBlanks(idiom).toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (QChar::isLetterOrNumber(code))
            characters.append(character);
    }
    return characters;
}

} // namespace

QByteArray pinyinSortKey(QStringView pinyin, QStringView idiom) {
    const QList<Syllable> syllables = syllablesOf(pinyin);
    const QList<QString> characters = readCharactersOf(idiom);
    QByteArray key;
    for (qsizetype i = 0; i < std::max(syllables.size(), characters.size()); ++i) {
        // A character without a syllable has the empty one, which sorts first.
        if (i < syllables.size())
            key += syllables[i].letters + kSyllableEnd + syllables[i].tone;
        else
            key += kSyllableEnd;
        if (i < characters.size())
            key += characters[i].toUtf8();
        key += kGroupEnd;
    }
    return key;
}

} // namespace quillbox
