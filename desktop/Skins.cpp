#include "desktop/Skins.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace quillbox {
namespace {

QString resourceText(const QString& path) {
    QFile file(path);
    // The sheets are part of the program: a missing one is a build fault, not a user's.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString fillSkinTemplate(const QString& sheet, const QString& definitions) {
    static const QRegularExpression definition(
        QStringLiteral(R"(^\s*@([a-z][a-z0-9-]*)\s*:\s*(.*?)\s*;\s*$)"),
        QRegularExpression::MultilineOption);
    QHash<QString, QString> values;
    for (const auto& match : definition.globalMatch(definitions))
        values.insert(match.captured(1), match.captured(2));

    static const QRegularExpression name(QStringLiteral("@([a-z][a-z0-9-]*)"));
    QString filled;
    filled.reserve(sheet.size() * 2);
    qsizetype copied = 0;
    for (const auto& match : name.globalMatch(sheet)) {
        const auto value = values.constFind(match.captured(1));
        if (value == values.cend())
            continue;
        filled += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        filled += *value;
        copied = match.capturedEnd();
    }
    filled += QStringView(sheet).mid(copied);
    return filled;
}

QString skinStyleSheet(int index) {
    if (index < 0 || index >= kSkinCount)
        return QString();
    const QString own = resourceText(
        QStringLiteral(":/quillbox/skins/%1.qss").arg(QLatin1StringView(kSkins[index].name)));
    const QString common = resourceText(QStringLiteral(":/quillbox/skins/common.qss"));
    return fillSkinTemplate(common + u'\n' + own, own);
}

ApplicationSkins::ApplicationSkins(int stored) {
    loadSkin(stored >= 0 && stored < kSkinCount ? stored : 0);
}

void ApplicationSkins::loadSkin(int index) {
    if (index < 0 || index >= kSkinCount)
        return;
    // Setting the sheet repolishes every widget; the sheet already in place (the stored
    // skin chosen again at start-up, a skin chosen twice) looks the same without it.
    const QString sheet = skinStyleSheet(index);
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
}

} // namespace quillbox
