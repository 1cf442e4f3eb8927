#include "artwork/Artwork.h"

#include "artwork/ArtworkDrawing.h"

namespace quillbox {

// The program has no web site or public contact of its own: the lines point to what
// really comes with it, the README in its folder and whoever handed the folder over.
QString makerCredit() {
    return QStringLiteral("墨羽工作室 出品  说明见 README.md");
}
QString makerAuthorLine() {
    return QStringLiteral("作者：墨羽");
}
QString makerContactLine() {
    return QStringLiteral("联系：请找把本程序交给你的老师或管理员");
}
QString makerWebLine() {
    return QStringLiteral("说明：程序文件夹里的 README.md");
}

QPixmap splashPicture() {
    return QPixmap(QStringLiteral(":/quillbox/splash.bmp"));
}

QPixmap aboutBanner() {
    return QPixmap(QStringLiteral(":/quillbox/banner.png"));
}

QPixmap aboutBackground() {
    return drawAboutBackground();
}

QPixmap applicationIconPixmap(int size) {
    return drawApplicationIcon(size);
}

QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(drawApplicationIcon(size));
    return icon;
}

} // namespace quillbox
