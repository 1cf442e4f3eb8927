#include "store/SortKey.h"

#include "core/Blanks.h"

#include <QString>

namespace quillbox {
namespace {

// Separates syllables; sorts before every letter, so "chan" comes before "chang".
constexpr char kSyllableSeparator = ' ';
// Ends the syllables and the tones; sorts before the syllable separator, so an idiom
// whose syllables are a prefix of another's comes first.
constexpr char kPartSeparator = '\x01';
constexpr char kNeutralTone = '5';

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

} // namespace

QByteArray pinyinSortKey(QStringView pinyin, QStringView idiom) {
    // Decomposed, every tone mark and the diaeresis of ü is a combining character of
    // its own that follows the plain vowel.
    const QString decomposed = pinyin.toString().normalized(QString::NormalizationForm_D);

    QByteArray syllables;
    QByteArray tones;
    bool inSyllable = false;
    bool toned = false;
    const auto endSyllable = [&] {
        if (inSyllable && !toned)
            tones += kNeutralTone;
        inSyllable = false;
        toned = false;
    };

    for (const QChar qc : decomposed) {
        const char16_t c = qc.unicode();
        if (const char letter = latinLetter(c)) {
            if (!inSyllable && !syllables.isEmpty())
                syllables += kSyllableSeparator;
            syllables += letter;
            inSyllable = true;
        } else if (!inSyllable) {
            endSyllable();
        } else if (c == u'\u0308' && syllables.endsWith('u')) {
            syllables.back() = 'v';
        } else if (const char tone = toneOfMark(c)) {
            tones += tone;
            toned = true;
        } else if (c >= u'0' && c <= u'5' && !toned) {
            tones += c == u'0' ? kNeutralTone : static_cast<char>(c);
            toned = true;
            endSyllable();
        } else {
            endSyllable();
        }
    }
    endSyllable();

    return syllables + kPartSeparator + tones + kPartSeparator + trimBlanks(idiom).toUtf8();
}

} // namespace quillbox
