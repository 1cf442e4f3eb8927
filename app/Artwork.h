#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quillbox {

// The maker's lines shown in the status bar and the About dialog.
QString makerCredit();      // status bar panel 1: studio and web address
QString makerAuthorLine();  // About: "作者：" and the studio
QString makerContactLine(); // About: messenger number and e-mail address
QString makerWebLine();     // About: web address

// The pictures of the splash form, the About dialog and the program's icon (see
// ArtworkDrawing.h: splash and banner come from the resources, the rest is drawn).
QPixmap splashPicture();   // 397 x 242: title art, loading notice, date and credit
QPixmap aboutBanner();     // 300 x 66: the maker's logo, name and web address
QPixmap aboutBackground(); // 8 x 8, very light, stretched behind the About panel
QPixmap applicationIconPixmap(int size);
QIcon applicationIcon(); // 16, 24, 32 and 48 pixels

} // namespace quillbox
