#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quillbox {

// The maker's lines shown in the status bar and the About dialog.
QString makerCredit();      // status bar panel 1: studio and where the instructions are
QString makerAuthorLine();  // About: "作者：" and the studio
QString makerContactLine(); // About: whom to ask
QString makerWebLine();     // About: where the instructions are

// The pictures of the splash form, the About dialog and the program's icon (see
// ArtworkDrawing.h: splash and banner come from the resources, the rest is drawn).
QPixmap splashPicture();   // 397 x 242: title art, loading notice, date and credit
QPixmap aboutBanner();     // 300 x 66: the maker's logo, name and where the instructions are
QPixmap aboutBackground(); // 8 x 8, very light, stretched behind the About panel
QPixmap applicationIconPixmap(int size);
QIcon applicationIcon(); // 16, 24, 32 and 48 pixels

} // namespace quillbox
