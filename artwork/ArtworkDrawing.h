#pragma once

#include <QPixmap>

namespace quillbox {

// The program's pictures, drawn. The two with lettering (splash and banner) are drawn
// once when the program is built (quillbox_artwork) and shipped as resources, since
// setting type in several sizes is the slowest part of showing them.
QPixmap drawSplashPicture();           // 397 x 242
QPixmap drawAboutBanner();             // 300 x 66
QPixmap drawAboutBackground();         // 8 x 8
QPixmap drawApplicationIcon(int size); // size x size

} // namespace quillbox
