#include "app/Artwork.h"

#include "app/ArtworkDrawing.h"

namespace quillbox {

QString makerCredit() {
    return QStringLiteral("墨羽工作室 出品  www.example.org");
}
QString makerAuthorLine() {
    return QStringLiteral("作者：墨羽");
}
QString makerContactLine() {
    return QStringLiteral("联系：QQ 00000000  邮箱 moyu@example.org");
}
QString makerWebLine() {
    return QStringLiteral("网址：http://www.example.org/quillbox");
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
