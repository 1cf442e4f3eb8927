#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The texts the crash writer writes, each telling which generation it belongs to and
// long enough to span several database pages or most of a settings value, so that a
// write cut short would show as a text that is no generation's.
namespace quillbox::test {

inline const QStringList& crashIdioms() {
    static const QStringList idioms = {QStringLiteral("一心一意"), QStringLiteral("爱不释手"),
                                       QStringLiteral("守株待兔"), QStringLiteral("掌上明珠")};
    return idioms;
}

inline QString generationText(const QString& owner, int generation, qsizetype length) {
    const QString head = QStringLiteral("%1#%2#").arg(owner).arg(generation);
    QString text = head;
    // A filling that differs by generation, so two generations never share a page.
    const QString unit = QStringLiteral("%1笔记").arg(generation % 10);
    while (text.size() < length - 4)
        text += unit;
    return text.left(length - 4) + QStringLiteral("#end");
}

inline QString crashNotes(const QString& idiom, int generation) {
    return generationText(idiom, generation, 12000 + generation % 7 * 1000);
}

// Within the 2,047 bytes a settings value is read with.
inline QString crashSetting(int generation) {
    return generationText(QStringLiteral("history"), generation, 600 + generation % 5 * 50);
}

// The generation a text is the whole text of, or nothing.
inline std::optional<int> generationOf(const QString& text, const QString& owner,
                                       QString (*make)(const QString&, int)) {
    const QStringList parts = text.split(u'#');
    if (parts.size() < 3 || parts[0] != owner)
        return std::nullopt;
    bool ok = false;
    const int generation = parts[1].toInt(&ok);
    if (!ok || make(owner, generation) != text)
        return std::nullopt;
    return generation;
}

} // namespace quillbox::test
