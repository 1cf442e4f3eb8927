#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <span>

// Pinyin as typed by a student and as stored with the idioms, reduced to plain syllables:
// lower case, no tone marks, ü written v. Tones travel beside the spelling (1–4, 5 for the
// neutral tone, 0 where the query leaves it open).
namespace quillbox::pinyin {

struct Syllable {
    QString spelling; // "hua", "lv"
    int tone = 0;
    friend bool operator==(const Syllable&, const Syllable&) = default;
};

// One way to read a query: its syllables in order. The last one may be the beginning of
// a syllable the student has not finished typing ("huasheti": ti… of tian).
struct Reading {
    QList<Syllable> syllables;
    bool lastIsPrefix = false;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Whether the spelling is a syllable of standard pinyin (ü written v; "lue" and "nue"
// count as well, as input methods spell them).
bool isSyllable(QStringView spelling);

// Every way to read the query as pinyin syllables. Blanks (also the full-width one) and
// apostrophes separate syllables; a tone number 0–5 after a syllable or a tone mark on its
// vowel fixes its tone; ü may be typed as ü, v or u:. Run-together letters are split in
// every valid way ("xian" gives xian, xi an and xi a n…); only the query's last syllable
// may be unfinished. No reading at all when the query is no pinyin. At most kMaxReadings.
inline constexpr int kMaxReadings = 64;
QList<Reading> readQuery(QStringView query);

// The syllables of a stored reading ("huà shé tiān zú", "bǐ yī shí, cǐ yī shí"):
// punctuation dropped, tone marks turned into tone numbers (5 where there is none).
QList<Syllable> storedSyllables(QStringView stored);

// The spelling as heard by a speaker who does not tell z/zh, c/ch, s/sh, n/l, en/eng and
// in/ing apart: zh, ch, sh, n become z, c, s, l; a final eng, ing becomes en, in. Applied
// alike to both sides of a comparison (also to an unfinished syllable).
QString blurred(QStringView spelling);

// How well a reading matches an idiom's syllables, best first; NoMatch when it does not.
enum class SoundMatch { Whole, Start, Inside, NoMatch };
struct SoundMatchResult {
    SoundMatch place = SoundMatch::NoMatch;
    bool blurredOnly = false; // found only with the regional confusions
};
SoundMatchResult matchReading(const Reading& reading, std::span<const Syllable> idiom,
                              bool regional);

} // namespace quillbox::pinyin
