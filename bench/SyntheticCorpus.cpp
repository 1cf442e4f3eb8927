// quillbox-synthetic-corpus <corpus.json> [rows]
//
// Writes an idiom corpus of made-up entries shaped like the real one (four characters
// as a rule, some three and five, pinyin with tone marks, texts of typical lengths), so
// the store can be measured at full size without the real data.

#include "core/Gb18030.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>

namespace {

// Syllables without tone; the tone mark goes on the vowel the rules of pinyin name.
const char* const kSyllables[] = {
    "a",     "ai",   "an",    "ba",    "bai",   "ban",    "bao",   "bei",   "ben",   "bi",
    "bian",  "bing", "bu",    "cai",   "can",   "cang",   "cao",   "ceng",  "chan",  "chang",
    "chao",  "che",  "chen",  "cheng", "chi",   "chong",  "chu",   "chuan", "ci",    "cong",
    "da",    "dai",  "dan",   "dang",  "dao",   "de",     "deng",  "di",    "dian",  "ding",
    "dong",  "du",   "duan",  "er",    "fa",    "fan",    "fang",  "fei",   "fen",   "feng",
    "fu",    "gai",  "gan",   "gao",   "ge",    "gong",   "gu",    "guan",  "gui",   "guo",
    "hai",   "han",  "hao",   "he",    "hong",  "hou",    "hu",    "hua",   "huai",  "huan",
    "huang", "hui",  "huo",   "ji",    "jia",   "jian",   "jiang", "jiao",  "jie",   "jin",
    "jing",  "jiu",  "ju",    "jue",   "jun",   "kai",    "kan",   "ke",    "kong",  "ku",
    "kuai",  "lai",  "lan",   "lang",  "lao",   "le",     "lei",   "li",    "lian",  "liang",
    "lin",   "ling", "liu",   "long",  "lu",    "lv",     "luo",   "ma",    "man",   "mang",
    "mei",   "men",  "meng",  "mi",    "mian",  "miao",   "min",   "ming",  "mo",    "mu",
    "nan",   "nei",  "neng",  "nian",  "niao",  "nu",     "pai",   "pan",   "pao",   "pei",
    "peng",  "pi",   "pian",  "ping",  "po",    "qi",     "qian",  "qiang", "qiao",  "qin",
    "qing",  "qiu",  "qu",    "quan",  "que",   "ran",    "ren",   "ri",    "rong",  "ru",
    "ruo",   "san",  "se",    "shan",  "shang", "shao",   "she",   "shen",  "sheng", "shi",
    "shou",  "shu",  "shui",  "shun",  "si",    "song",   "su",    "sui",   "tai",   "tan",
    "tang",  "tao",  "ti",    "tian",  "tiao",  "tong",   "tou",   "tu",    "tui",   "wai",
    "wan",   "wang", "wei",   "wen",   "wo",    "wu",     "xi",    "xia",   "xian",  "xiang",
    "xiao",  "xin",  "xing",  "xiong", "xiu",   "xu",     "xue",   "xun",   "ya",    "yan",
    "yang",  "yao",  "ye",    "yi",    "yin",   "ying",   "yong",  "you",   "yu",    "yuan",
    "yue",   "yun",  "zai",   "zao",   "ze",    "zhan",   "zhang", "zhao",  "zhe",   "zhen",
    "zheng", "zhi",  "zhong", "zhou",  "zhu",   "zhuang", "zi",    "zong",  "zou",   "zui",
    "zun",   "zuo"};

QString withTone(const QString& syllable, int tone) {
    static const char16_t* const marks[] = {u"āēīōūǖ", u"áéíóúǘ", u"ǎěǐǒǔǚ", u"àèìòùǜ"};
    if (tone == 0)
        return QString(syllable).replace(QLatin1Char('v'), QChar(u'ü'));
    const QString vowels = QStringLiteral("aeiouv");
    qsizetype at = syllable.indexOf(QLatin1Char('a'));
    if (at < 0)
        at = syllable.indexOf(QLatin1Char('e'));
    if (at < 0)
        at = syllable.indexOf(QStringLiteral("ou"));
    if (at < 0) // the last vowel
        for (qsizetype i = syllable.size() - 1; i >= 0 && at < 0; --i)
            if (vowels.contains(syllable[i]))
                at = i;
    QString result = syllable;
    result[at] = QChar(marks[tone - 1][vowels.indexOf(syllable[at])]);
    return result.replace(QLatin1Char('v'), QChar(u'ü'));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fputs("usage: quillbox-synthetic-corpus <corpus.json> [rows]\n", stderr);
        return 2;
    }
    const int rows = args.size() == 3 ? args[2].toInt() : 30700;
    QRandomGenerator random(20240607);

    // The 3,755 characters of GB2312 level 1, each given one reading.
    QList<QChar> characters;
    for (int lead = 0xB0; lead <= 0xD7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString c = quillbox::gb18030::decode(QByteArrayView(bytes, 2));
            if (c.size() == 1 && c[0] != QChar(0xFFFD))
                characters.append(c[0]);
        }
    constexpr int kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];
    QList<QString> readings;
    QList<char> initials;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QString syllable = QString::fromLatin1(kSyllables[random.bounded(kSyllableCount)]);
        readings.append(withTone(syllable, random.bounded(5)));
        initials.append(syllable[0].toUpper().toLatin1());
    }

    const auto text = [&](int minimum, int maximum) {
        QString result;
        const int length = minimum + random.bounded(maximum - minimum + 1);
        for (int i = 0; i < length; ++i)
            result += i % 12 == 11 ? QChar(u'，') : characters[random.bounded(characters.size())];
        return result + QChar(u'。');
    };

    QJsonArray corpus;
    for (int row = 0; row < rows; ++row) {
        const int roll = random.bounded(100);
        const int length = roll < 3 ? 3 : roll < 6 ? 5 : roll < 7 ? 6 : 4;
        QString word, abbreviation;
        QStringList pinyin;
        // As in real idioms, a few characters are far more frequent than the rest: about
        // one idiom in twenty has 一, and as many have 不.
        const int frequentAt = random.bounded(length);
        const int frequent = random.bounded(100);
        for (int i = 0; i < length; ++i) {
            if (i == frequentAt && frequent < 10) {
                word += frequent < 5 ? QChar(u'一') : QChar(u'不');
                pinyin.append(frequent < 5 ? QStringLiteral("yī") : QStringLiteral("bù"));
                abbreviation += frequent < 5 ? QLatin1Char('Y') : QLatin1Char('B');
                continue;
            }
            const int c = random.bounded(characters.size());
            word += characters[c];
            pinyin.append(readings[c]);
            abbreviation += QLatin1Char(initials[c]);
        }
        QJsonObject entry;
        entry.insert(QStringLiteral("word"), word);
        entry.insert(QStringLiteral("pinyin"), pinyin.join(QLatin1Char(' ')));
        entry.insert(QStringLiteral("abbreviation"), abbreviation);
        entry.insert(QStringLiteral("explanation"), text(10, 60));
        entry.insert(QStringLiteral("derivation"),
                     random.bounded(4) == 0 ? QStringLiteral("无") : text(8, 50));
        entry.insert(QStringLiteral("example"),
                     random.bounded(3) == 0 ? QStringLiteral("无") : text(10, 40));
        corpus.append(entry);
    }

    QFile file(args[1]);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(corpus).toJson(QJsonDocument::Indented)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("%d idioms written to %s\n", rows, qPrintable(args[1]));
    return 0;
}
