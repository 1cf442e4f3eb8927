#include "artwork/ArtworkDrawing.h"

#include "widgets/Appearance.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace quillbox {
namespace {

const QColor kInk(43, 33, 24);
const QColor kSealRed(178, 34, 34);
const QColor kCream(250, 244, 228);

QFont fontOf(int pixels, bool bold = false) {
    QFont font = controlFont();
    // Latin letters and digits from a serif face that sits well beside the Ming one.
    font.setFamilies({QStringLiteral("DejaVu Serif"), font.family()});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A quill feather lying from the lower left to the upper right of the box.
void drawQuill(QPainter& p, const QRectF& box, const QColor& vane, const QColor& shaft) {
    const QPointF tip(box.left() + box.width() * 0.12, box.bottom() - box.height() * 0.08);
    const QPointF top(box.right() - box.width() * 0.08, box.top() + box.height() * 0.06);
    QPainterPath feather;
    feather.moveTo(top);
    feather.cubicTo(QPointF(box.right() - box.width() * 0.05, box.top() + box.height() * 0.45),
                    QPointF(box.left() + box.width() * 0.55, box.bottom() - box.height() * 0.3),
                    QPointF(box.left() + box.width() * 0.3, box.bottom() - box.height() * 0.3));
    feather.cubicTo(QPointF(box.left() + box.width() * 0.35, box.top() + box.height() * 0.5),
                    QPointF(box.left() + box.width() * 0.6, box.top() + box.height() * 0.1), top);
    p.setPen(Qt::NoPen);
    p.setBrush(vane);
    p.drawPath(feather);
    p.setPen(QPen(shaft, std::max<qreal>(1.0, box.width() / 24.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, top);
}

// The red seal with "成语" written down its middle.
void drawSeal(QPainter& p, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(kSealRed);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QPen(kCream, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(3, 3, -3, -3));
    p.setFont(fontOf(static_cast<int>(box.height() * 0.36), true));
    p.drawText(QRectF(box.left(), box.top() + 3, box.width(), box.height() / 2 - 3),
               Qt::AlignCenter, QStringLiteral("成"));
    p.drawText(QRectF(box.left(), box.center().y(), box.width(), box.height() / 2 - 3),
               Qt::AlignCenter, QStringLiteral("语"));
}

} // namespace

QPixmap drawSplashPicture() {
    QPixmap picture(397, 242);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient paper(0, 0, 0, 242);
    paper.setColorAt(0, QColor(251, 246, 233));
    paper.setColorAt(1, QColor(233, 222, 198));
    p.fillRect(picture.rect(), paper);

    // A faint brush circle behind the title.
    p.setPen(QPen(QColor(120, 96, 70, 40), 14, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(18, 14, 150, 150), 40 * 16, 300 * 16);
    drawQuill(p, QRectF(300, 18, 80, 80), QColor(120, 96, 70, 70), QColor(90, 70, 50, 140));

    p.setPen(kInk);
    p.setFont(fontOf(34, true));
    p.drawText(QRect(0, 48, 397, 48), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Quillbox电子版"));
    p.setPen(kSealRed);
    p.setFont(fontOf(20, true));
    p.drawText(QRect(0, 100, 397, 26), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("2007"));
    p.setPen(QColor(96, 78, 60));
    p.setFont(fontOf(14));
    p.drawText(QRect(0, 130, 397, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("成 语 词 典 · 学 生 版"));
    drawSeal(p, QRectF(326, 112, 36, 44));

    // The loading notice, just above the progress bar at 120,200.
    p.setPen(kInk);
    p.setFont(fontOf(12));
    p.drawText(QRect(0, 180, 397, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("正在载入成语数据，请稍候……"));

    // Date and credit along the bottom edge.
    p.fillRect(QRect(0, 218, 397, 24), QColor(58, 45, 34));
    p.setPen(QColor(236, 226, 204));
    p.drawText(QRect(10, 218, 180, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("2007年1月8日发布"));
    p.drawText(QRect(150, 218, 237, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("墨羽工作室 出品"));
    p.setPen(QColor(90, 70, 50));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 396, 241));
    return picture;
}

QPixmap drawAboutBanner() {
    QPixmap picture(300, 66);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 300, 0);
    band.setColorAt(0, QColor(58, 45, 34));
    band.setColorAt(1, QColor(120, 92, 64));
    p.fillRect(picture.rect(), band);
    drawSeal(p, QRectF(8, 8, 40, 50));
    drawQuill(p, QRectF(232, 4, 60, 58), QColor(250, 244, 228, 90), QColor(250, 244, 228, 170));
    p.setPen(kCream);
    p.setFont(fontOf(20, true));
    p.drawText(QRect(60, 8, 180, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("墨羽工作室"));
    p.setFont(fontOf(12));
    p.drawText(QRect(60, 38, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("说明见 README.md"));
    return picture;
}

QPixmap drawAboutBackground() {
    QPixmap picture(8, 8);
    QPainter p(&picture);
    QLinearGradient wash(0, 0, 8, 8);
    wash.setColorAt(0, QColor(253, 251, 245));
    wash.setColorAt(1, QColor(244, 238, 224));
    p.fillRect(picture.rect(), wash);
    return picture;
}

QPixmap drawApplicationIcon(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, size - 1, size - 1);
    QRadialGradient face(box.center(), size * 0.7, QPointF(size * 0.3, size * 0.3));
    face.setColorAt(0, QColor(214, 64, 52));
    face.setColorAt(1, QColor(150, 24, 24));
    p.setPen(QPen(QColor(110, 16, 16), 1));
    p.setBrush(face);
    p.drawRoundedRect(box, size / 6.0, size / 6.0);
    drawQuill(p, box.adjusted(size * 0.12, size * 0.1, -size * 0.1, -size * 0.12), kCream,
              QColor(255, 226, 150));
    return picture;
}

} // namespace quillbox
