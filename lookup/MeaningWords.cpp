#include "lookup/MeaningWords.h"

#include <QSet>

namespace quillbox::meaning {
namespace {

// Words of degree, as the explanations put them before what they qualify.
const QStringList& degreeWords() {
    static const QStringList words =
        QStringLiteral("非常 十分 极其 极为 极端 极度 万分 特别 格外 异常 "
                       "相当 过分 分外 很 极 甚 太 最 挺")
            .split(u' ');
    return words;
}

// Near-synonyms of the meanings students look for most, each group as the explanations
// word it. A group only widens a search; it never replaces the words typed.
const QList<QStringList>& synonymGroups() {
    static const QList<QStringList> groups = [] {
        const char16_t* const lines[] = {
            u"害怕 恐惧 畏惧 惧怕 惊恐 恐慌", u"高兴 欢喜 喜悦 愉快 快乐 欢乐",
            u"伤心 悲伤 悲痛 哀伤 难过",      u"生气 愤怒 恼怒 发怒",
            u"担心 担忧 忧虑 发愁",           u"骄傲 自满 傲慢 自大",
            u"努力 勤奋 刻苦 用功",           u"美丽 漂亮 秀丽 美好",
            u"聪明 机智 聪慧 机灵",           u"多此一举 多余的事",
            u"坚持 坚持不懈 持之以恒",        u"团结 齐心 同心",
        };
        QList<QStringList> result;
        for (const char16_t* line : lines)
            result.append(QString::fromUtf16(line).split(u' '));
        return result;
    }();
    return groups;
}

QStringList synonymsOf(const QString& word) {
    for (const QStringList& group : synonymGroups())
        if (group.contains(word))
            return group;
    return {word};
}

} // namespace

WordForms formsOf(QStringView word) {
    const QString text = word.toString();
    for (const QStringList& group : synonymGroups())
        if (group.contains(text))
            return {group, false};
    qsizetype degree = 0;
    for (const QString& d : degreeWords())
        if (text.startsWith(d) && d.size() > degree)
            degree = d.size();
    // A rest of one character is too short to stand for a meaning ("太平" is no degree).
    if (degree > 0 && text.size() - degree >= 2)
        return {synonymsOf(text.mid(degree)), true};
    return {{text}, false};
}

qsizetype degreeWordBefore(QStringView text, qsizetype at) {
    qsizetype longest = 0;
    for (const QString& d : degreeWords())
        if (d.size() > longest && at >= d.size() && text.sliced(0, at).endsWith(d))
            longest = d.size();
    return longest;
}

QStringList queryWords(QStringView query) {
    QString spaced = query.toString();
    for (QChar& c : spaced)
        if (c.isSpace()) // the full-width blank included
            c = u' ';
    QStringList words;
    QSet<QString> seen;
    for (const QString& word : spaced.split(u' ', Qt::SkipEmptyParts)) {
        if (!seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    }
    return words;
}

} // namespace quillbox::meaning
