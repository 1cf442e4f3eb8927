#pragma once

#include <QFont>

class QWidget;

namespace quillbox {

// The font of every form and control: 宋体, 12 pixels high. The Ming face installed on
// the system stands in for 宋体 (and SimSun) wherever the Windows font is missing.
QFont controlFont();

// The system's tooltip background behind text in the window-text colour: the look of the
// entry view and the notes box.
void useTooltipBackground(QWidget& widget);

} // namespace quillbox
