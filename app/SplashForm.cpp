#include "app/SplashForm.h"

#include "artwork/Artwork.h"
#include "widgets/Appearance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace quillbox {

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), image1_(new QLabel(this)),
      progressBar1_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("Form4"));
    setFont(controlFont());
    setFixedSize(397, 242);
    setAccessibleName(QStringLiteral("Quillbox电子版"));

    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(0, 0, 397, 242);
    image1_->setPixmap(splashPicture());
    image1_->setAccessibleName(QStringLiteral("Quillbox电子版 2007"));

    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setGeometry(120, 200, 161, 9);
    progressBar1_->setTextVisible(false);
    progressBar1_->setAccessibleName(QStringLiteral("正在载入成语数据"));

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TForm4::showAndPaint() {
    show();
    raise();
    // The window system maps the window asynchronously; painting before it is exposed
    // would not reach the screen, so wait (briefly) for that.
    const QDeadlineTimer deadline(500);
    QCoreApplication::processEvents();
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    repaint();
}

} // namespace quillbox
