#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace quillbox {

// The font of every form and control: 宋体, 12 pixels high. The faces of songStandIns()
// stand in for 宋体 (and SimSun) wherever that font is missing.
QFont controlFont();

// The installed faces closest to 宋体, best first: on Linux the Ming face of AR PL UMing, on
// Windows (where 宋体 is optional on other than Chinese editions) the system's own
// Chinese faces.
QStringList songStandIns();

// The system's tooltip background behind text in the window-text colour: the look of the
// entry view and the notes box.
void useTooltipBackground(QWidget& widget);

} // namespace quillbox
