#include "widgets/Appearance.h"

#include <QPalette>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace quillbox {

QFont controlFont() {
    // Installing a substitution that is already there changes nothing, so this may run
    // for every form.
    const QStringList standIns = songStandIns();
    for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("SimSun")}) {
        if (!QFont::substitutes(family).contains(standIns.first()))
            QFont::insertSubstitutions(family, standIns);
    }
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    return font;
}

void useTooltipBackground(QWidget& widget) {
    QPalette palette = widget.palette();
    const QPalette tooltip = QToolTip::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base,
                         tooltip.color(QPalette::Inactive, QPalette::ToolTipBase));
        palette.setColor(group, QPalette::Text, palette.color(group, QPalette::WindowText));
    }
    widget.setPalette(palette);
}

} // namespace quillbox
