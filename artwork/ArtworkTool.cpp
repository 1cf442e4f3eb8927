// quillbox_artwork <folder>: draws the pictures with lettering into <folder> as
// splash.bmp and banner.png, for the program's resources. The splash is kept as an
// uncompressed bitmap: it is shown at every start, and copying it is quicker than
// inflating it.
#include "artwork/ArtworkDrawing.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const bool written =
        quillbox::drawSplashPicture().save(folder.filePath(QStringLiteral("splash.bmp"))) &&
        quillbox::drawAboutBanner().save(folder.filePath(QStringLiteral("banner.png")));
    if (!written)
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
    return written ? 0 : 1;
}
