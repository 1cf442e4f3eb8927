/*
 * Turns a typed pinyin query into the syllable readings it may stand for, and matches a reading
 * against an idiom's stored syllables. lettersOf reduces the query to plain lowercase letters and
 * records tone marks, tone numbers and the places where a syllable must end. Splitter runs a
 * depth-first walk over those letters, guided by a table of syllables and all their beginnings,
 * and collects at most kMaxReadings readings. readQuery merges a pass of whole syllables with a
 * pass whose last syllable may be unfinished. storedSyllables parses an idiom's stored pinyin, and
 * matchReading slides a reading along it, exact spellings first and blurred ones after.
 */
#include "lookup/PinyinQuery.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace quillbox::pinyin {
namespace {

// Standard pinyin without tones, ü written v; "lue" and "nue" as input methods write them.
constexpr const char* kSyllables[] = {
    "a",     "ai",    "an",    "ang",    "ao",     "ba",    "bai",   "ban",   "bang",   "bao",
    "bei",   "ben",   "beng",  "bi",     "bian",   "biao",  "bie",   "bin",   "bing",   "bo",
    "bu",    "ca",    "cai",   "can",    "cang",   "cao",   "ce",    "cen",   "ceng",   "cha",
    "chai",  "chan",  "chang", "chao",   "che",    "chen",  "cheng", "chi",   "chong",  "chou",
    "chu",   "chua",  "chuai", "chuan",  "chuang", "chui",  "chun",  "chuo",  "ci",     "cong",
    "cou",   "cu",    "cuan",  "cui",    "cun",    "cuo",   "da",    "dai",   "dan",    "dang",
    "dao",   "de",    "dei",   "den",    "deng",   "di",    "dia",   "dian",  "diao",   "die",
    "ding",  "diu",   "dong",  "dou",    "du",     "duan",  "dui",   "dun",   "duo",    "e",
    "ei",    "en",    "eng",   "er",     "fa",     "fan",   "fang",  "fei",   "fen",    "feng",
    "fiao",  "fo",    "fou",   "fu",     "ga",     "gai",   "gan",   "gang",  "gao",    "ge",
    "gei",   "gen",   "geng",  "gong",   "gou",    "gu",    "gua",   "guai",  "guan",   "guang",
    "gui",   "gun",   "guo",   "ha",     "hai",    "han",   "hang",  "hao",   "he",     "hei",
    "hen",   "heng",  "hong",  "hou",    "hu",     "hua",   "huai",  "huan",  "huang",  "hui",
    "hun",   "huo",   "ji",    "jia",    "jian",   "jiang", "jiao",  "jie",   "jin",    "jing",
    "jiong", "jiu",   "ju",    "juan",   "jue",    "jun",   "ka",    "kai",   "kan",    "kang",
    "kao",   "ke",    "kei",   "ken",    "keng",   "kong",  "kou",   "ku",    "kua",    "kuai",
    "kuan",  "kuang", "kui",   "kun",    "kuo",    "la",    "lai",   "lan",   "lang",   "lao",
    "le",    "lei",   "leng",  "li",     "lia",    "lian",  "liang", "liao",  "lie",    "lin",
    "ling",  "liu",   "lo",    "long",   "lou",    "lu",    "luan",  "lue",   "lun",    "luo",
    "lv",    "lve",   "ma",    "mai",    "man",    "mang",  "mao",   "me",    "mei",    "men",
    "meng",  "mi",    "mian",  "miao",   "mie",    "min",   "ming",  "miu",   "mo",     "mou",
    "mu",    "na",    "nai",   "nan",    "nang",   "nao",   "ne",    "nei",   "nen",    "neng",
    "ni",    "nian",  "niang", "niao",   "nie",    "nin",   "ning",  "niu",   "nong",   "nou",
    "nu",    "nuan",  "nue",   "nun",    "nuo",    "nv",    "nve",   "o",     "ou",     "pa",
    "pai",   "pan",   "pang",  "pao",    "pei",    "pen",   "peng",  "pi",    "pian",   "piao",
    "pie",   "pin",   "ping",  "po",     "pou",    "pu",    "qi",    "qia",   "qian",   "qiang",
    "qiao",  "qie",   "qin",   "qing",   "qiong",  "qiu",   "qu",    "quan",  "que",    "qun",
    "ran",   "rang",  "rao",   "re",     "ren",    "reng",  "ri",    "rong",  "rou",    "ru",
    "rua",   "ruan",  "rui",   "run",    "ruo",    "sa",    "sai",   "san",   "sang",   "sao",
    "se",    "sen",   "seng",  "sha",    "shai",   "shan",  "shang", "shao",  "she",    "shei",
    "shen",  "sheng", "shi",   "shou",   "shu",    "shua",  "shuai", "shuan", "shuang", "shui",
    "shun",  "shuo",  "si",    "song",   "sou",    "su",    "suan",  "sui",   "sun",    "suo",
    "ta",    "tai",   "tan",   "tang",   "tao",    "te",    "tei",   "teng",  "ti",     "tian",
    "tiao",  "tie",   "ting",  "tong",   "tou",    "tu",    "tuan",  "tui",   "tun",    "tuo",
    "wa",    "wai",   "wan",   "wang",   "wei",    "wen",   "weng",  "wo",    "wu",     "xi",
    "xia",   "xian",  "xiang", "xiao",   "xie",    "xin",   "xing",  "xiong", "xiu",    "xu",
    "xuan",  "xue",   "xun",   "ya",     "yan",    "yang",  "yao",   "ye",    "yi",     "yin",
    "ying",  "yo",    "yong",  "you",    "yu",     "yuan",  "yue",   "yun",   "za",     "zai",
    "zan",   "zang",  "zao",   "ze",     "zei",    "zen",   "zeng",  "zha",   "zhai",   "zhan",
    "zhang", "zhao",  "zhe",   "zhei",   "zhen",   "zheng", "zhi",   "zhong", "zhou",   "zhu",
    "zhua",  "zhuai", "zhuan", "zhuang", "zhui",   "zhun",  "zhuo",  "zi",    "zong",   "zou",
    "zu",    "zuan",  "zui",   "zun",    "zuo",
};
// The longest spellings in kSyllables, such as "chuang", "shuang" and "zhuang", have six letters,
// so step never tries a longer slice.
constexpr int kLongestSyllable = 6;

// starts lets the splitter stop widening a slice once it can no longer begin any syllable:
// "zhuang" adds z, zh, zhu, zhua, zhuan and zhuang to it.
struct SyllableTable {
    QSet<QString> whole;
    QSet<QString> starts; // every non-empty beginning of a syllable
    SyllableTable() {
        for (const char* s : kSyllables) {
            const QString spelling = QString::fromLatin1(s);
            whole.insert(spelling);
            for (qsizetype n = 1; n <= spelling.size(); ++n)
                starts.insert(spelling.left(n));
        }
    }
};

// A function-local static, so the table is built once, on first use.
const SyllableTable& table() {
    static const SyllableTable instance;
    return instance;
}

// The spelling the idioms are stored with: input methods write lüe as lue.
QString canonical(const QString& spelling) {
    if (spelling == QLatin1StringView("lue"))
        return QStringLiteral("lve");
    if (spelling == QLatin1StringView("nue"))
        return QStringLiteral("nve");
    return spelling;
}

// A letter with a tone mark: its plain letter and tone; nothing for any other character.
struct Marked {
    QChar letter;
    int tone;
};
// Each vowel row lists its marks in the order of tones 1 to 4, so the tone is the index plus one:
// 'ǎ' gives a with tone 3, and 'ǘ' gives v with tone 2. Callers lowercase the character first, so
// marked capitals are found as well.
std::optional<Marked> toneMarked(QChar c) {
    static const struct {
        char16_t marks[4];
        char letter;
    } vowels[] = {
        {{u'ā', u'á', u'ǎ', u'à'}, 'a'}, {{u'ē', u'é', u'ě', u'è'}, 'e'},
        {{u'ī', u'í', u'ǐ', u'ì'}, 'i'}, {{u'ō', u'ó', u'ǒ', u'ò'}, 'o'},
        {{u'ū', u'ú', u'ǔ', u'ù'}, 'u'}, {{u'ǖ', u'ǘ', u'ǚ', u'ǜ'}, 'v'},
    };
    for (const auto& vowel : vowels)
        for (int tone = 0; tone < 4; ++tone)
            if (c.unicode() == vowel.marks[tone])
                return Marked{QLatin1Char(vowel.letter), tone + 1};
    return std::nullopt;
}

// A separator marks the end of a syllable and adds no letter, as in "xi'an" or "xi an".
bool isSeparator(QChar c) {
    return c.isSpace() || c == u'\'' || c == u'’' || c == u',' || c == u'，' || c == u'·' ||
           c == u'-';
}

// The query as plain letters, with the tone each letter's mark gives (0: none), where
// syllables must end (separators, tone numbers) and the tone a number gives there.
struct Letters {
    QString text;
    // markTone has one entry per letter, while the other three lists have one entry per position
    // from 0 to text.size(). Index k refers to the place just before letter k.
    QList<int> markTone;       // per letter
    QList<bool> mustEnd;       // per position 0..size: a syllable ends here
    QList<int> numberTone;     // per position: tone of a number written there, else 0
    QList<bool> numberWritten; // per position: a tone number follows
};

std::optional<Letters> lettersOf(QStringView query) {
    Letters l;
    // Position 0 is always a syllable end. Each letter adds the entries of the position after it,
    // so last() is the position the next separator or number applies to.
    l.mustEnd.append(true);
    l.numberTone.append(0);
    l.numberWritten.append(false);
    const auto addLetter = [&l](QChar letter, int tone) {
        l.text.append(letter);
        l.markTone.append(tone);
        l.mustEnd.append(false);
        l.numberTone.append(0);
        l.numberWritten.append(false);
    };
    // Example "hao3ren": text "haoren", mustEnd true at 0, 3 and 6, numberTone[3] is 3 and
    // numberWritten[3] is true.
    for (qsizetype i = 0; i < query.size(); ++i) {
        const QChar c = query[i];
        if (isSeparator(c)) {
            l.mustEnd.last() = true;
        } else if (c >= u'0' && c <= u'5') {
            // The query is rejected when a number comes before any letter or when a second number
            // follows at the same position.
            if (l.text.isEmpty() || l.numberWritten.last())
                return std::nullopt;
            l.mustEnd.last() = true;
            l.numberWritten.last() = true;
            // 0 is read as tone 5, the tone storedSyllables gives an unmarked syllable.
            l.numberTone.last() = c == u'0' ? 5 : c.digitValue();
        } else if (c == u':' && !l.text.isEmpty() && l.text.back() == u'u') {
            l.text.back() = u'v'; // u: is ü
        } else if (c == u'ü' || c == u'Ü') {
            addLetter(u'v', 0);
        } else if (const auto marked = toneMarked(c.toLower())) {
            addLetter(marked->letter, marked->tone);
        } else if (c.isLetter() && c.unicode() < 0x80) {
            addLetter(c.toLower(), 0);
        } else {
            return std::nullopt;
        }
    }
    // The query's end always ends a syllable, even if no separator or number closes it.
    l.mustEnd.last() = true;
    return l;
}

// current_ and starts_ act as the walk's stack; each step pushes a syllable and pops it after
// trying it. readings_ is capped at kMaxReadings.
class Splitter {
public:
    explicit Splitter(const Letters& letters) : l_(letters) {}

    // run resets all state, so one Splitter can serve both passes of readQuery.
    QList<Reading> run(bool unfinishedLast) {
        unfinishedLast_ = unfinishedLast;
        readings_.clear();
        current_.clear();
        step(0);
        return readings_;
    }

private:
    void step(qsizetype at) {
        if (readings_.size() >= kMaxReadings)
            return;
        const qsizetype end = l_.text.size();
        if (at == end) {
            if (!current_.isEmpty() && !unfinishedLast_)
                readings_.append(Reading{current_, !l_.numberWritten[end]});
            return;
        }
        // Example "xian": x is only a beginning, xi leads on to a and n…, xia leads on to n, and
        // xian reaches the end as one syllable.
        for (qsizetype to = at + 1; to <= std::min(end, at + kLongestSyllable); ++to) {
            const QString spelling = l_.text.mid(at, to - at);
            if (!table().starts.contains(spelling))
                break;
            const bool whole = table().whole.contains(spelling);
            // A slice is unfinished only in the unfinished pass, only when it takes the last
            // letters, and only when no tone number follows. It is also ruled out when the
            // previous syllable could have absorbed those letters.
            const bool unfinished =
                unfinishedLast_ && to == end && !l_.numberWritten[end] && !couldJoinPrevious(at);
            if (whole || unfinished) {
                // When a mark and a number disagree the slice is skipped, but longer slices are
                // still tried below.
                if (const std::optional<int> tone = toneOf(at, to)) {
                    current_.append(Syllable{canonical(spelling), *tone});
                    starts_.append(at);
                    // An unfinished slice ends at the last letter, so it closes a reading directly
                    // and does not recurse.
                    if (unfinished) {
                        if (readings_.size() < kMaxReadings)
                            readings_.append(Reading{current_, true});
                    } else if (whole) {
                        step(to);
                    }
                    current_.removeLast();
                    starts_.removeLast();
                }
            }
            // A slice must not run past a separator or a tone number.
            if (l_.mustEnd[to])
                break;
        }
    }

    // Whether the syllable before the unfinished one at `at` could have taken in its
    // letters: then the longer syllable is meant ("xian" is not xia n…), as an input
    // method reads it.
    bool couldJoinPrevious(qsizetype at) const {
        // Example "xian" in the unfinished pass: after xi, the slice "an" is not taken as
        // unfinished because "xian", counted from starts_.last(), is still a syllable beginning.
        // An explicit separator at `at` keeps the split.
        if (starts_.isEmpty() || l_.mustEnd[at])
            return false;
        const qsizetype from = starts_.last();
        return table().starts.contains(l_.text.mid(from, l_.text.size() - from));
    }

    // The tone of the letters at..to as one syllable: one mark, a number after it, or
    // both agreeing; nothing when they disagree.
    std::optional<int> toneOf(qsizetype at, qsizetype to) const {
        // Example: "hǎo3" gives 3, while "hǎo4" gives nothing. A syllable with neither mark nor
        // number gets 0, which matches any tone.
        int tone = l_.numberTone[to];
        for (qsizetype i = at; i < to; ++i) {
            const int mark = l_.markTone[i];
            if (mark == 0)
                continue;
            if (tone != 0 && tone != mark)
                return std::nullopt;
            tone = mark;
        }
        return tone;
    }

    const Letters& l_;
    bool unfinishedLast_ = false;
    QList<Syllable> current_;
    QList<qsizetype> starts_; // where each syllable of current_ begins
    QList<Reading> readings_;
};

// A typed tone of 0 accepts every stored tone. Blurring is applied to both spellings before they
// are compared.
bool matchSyllable(const Syllable& typed, const Syllable& stored, bool prefix, bool blur) {
    if (typed.tone != 0 && typed.tone != stored.tone)
        return false;
    if (!blur)
        return prefix ? stored.spelling.startsWith(typed.spelling)
                      : stored.spelling == typed.spelling;
    const QString t = blurred(typed.spelling);
    const QString s = blurred(stored.spelling);
    return prefix ? s.startsWith(t) : s == t;
}

// The caller keeps start + count within the idiom. Only the reading's last syllable may match as a
// prefix.
bool matchAt(const Reading& reading, std::span<const Syllable> idiom, qsizetype start, bool blur) {
    const qsizetype count = reading.syllables.size();
    for (qsizetype j = 0; j < count; ++j) {
        const bool prefix = reading.lastIsPrefix && j == count - 1;
        if (!matchSyllable(reading.syllables[j], idiom[std::size_t(start + j)], prefix, blur))
            return false;
    }
    return true;
}

} // namespace

bool isSyllable(QStringView spelling) {
    return table().whole.contains(spelling.toString());
}

// A query that cannot be read, or that has no letters, yields no reading. Whole-syllable readings
// come first in the result.
QList<Reading> readQuery(QStringView query) {
    const std::optional<Letters> letters = lettersOf(query);
    if (!letters || letters->text.isEmpty())
        return {};
    Splitter splitter(*letters);
    // Whole syllables, then the same letters with the last syllable unfinished
    // ("huashetia": tia… besides ti a), each reading once.
    QList<Reading> readings = splitter.run(false);
    for (const Reading& unfinished : splitter.run(true)) {
        if (readings.size() >= kMaxReadings)
            break;
        // The unfinished pass can repeat a whole reading, for example [xian] with a prefix last
        // syllable, and such a repeat is dropped here.
        if (!readings.contains(unfinished))
            readings.append(unfinished);
    }
    return readings;
}

// The tone is taken from the last marked letter of each word. A word without any mark gets tone 5,
// and characters other than letters are ignored.
QList<Syllable> storedSyllables(QStringView stored) {
    QList<Syllable> syllables;
    for (QStringView word : stored.split(u' ', Qt::SkipEmptyParts)) {
        Syllable syllable;
        for (QChar c : word) {
            if (c == u'ü' || c == u'Ü') {
                syllable.spelling.append(u'v');
            } else if (const auto marked = toneMarked(c.toLower())) {
                syllable.spelling.append(marked->letter);
                syllable.tone = marked->tone;
            } else if (c.isLetter() && c.unicode() < 0x80) {
                syllable.spelling.append(c.toLower());
            }
        }
        if (syllable.spelling.isEmpty())
            continue;
        if (syllable.tone == 0)
            syllable.tone = 5;
        syllables.append(syllable);
    }
    return syllables;
}

// zh, ch and sh lose their h, a leading n becomes l, and a final eng or ing loses its g. Example:
// "zheng" becomes "zen" and "ning" becomes "lin".
QString blurred(QStringView spelling) {
    QString s = spelling.toString();
    if (s.startsWith(QLatin1StringView("zh")) || s.startsWith(QLatin1StringView("ch")) ||
        s.startsWith(QLatin1StringView("sh")))
        s.remove(1, 1);
    else if (s.startsWith(u'n'))
        s[0] = u'l';
    if (s.endsWith(QLatin1StringView("eng")) || s.endsWith(QLatin1StringView("ing")))
        s.chop(1);
    return s;
}

// Every start is tried exactly before any start is tried blurred, so an exact match further along
// wins over an earlier blurred one. Example: two syllables against four give Start at 0 and Inside
// at 1 or 2. An empty reading, or one longer than the idiom, returns the default result.
SoundMatchResult matchReading(const Reading& reading, std::span<const Syllable> idiom,
                              bool regional) {
    const qsizetype count = reading.syllables.size();
    const auto length = qsizetype(idiom.size());
    if (count == 0 || count > length)
        return {};
    const auto placeOf = [&](qsizetype start) {
        if (start > 0)
            return SoundMatch::Inside;
        return count == length ? SoundMatch::Whole : SoundMatch::Start;
    };
    for (qsizetype start = 0; start + count <= length; ++start)
        if (matchAt(reading, idiom, start, false))
            return {placeOf(start), false};
    if (regional)
        for (qsizetype start = 0; start + count <= length; ++start)
            if (matchAt(reading, idiom, start, true))
                return {placeOf(start), true};
    return {};
}

} // namespace quillbox::pinyin
