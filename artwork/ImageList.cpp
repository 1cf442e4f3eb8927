#include "artwork/ImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace quillbox {
namespace {

const QColor kInk(43, 33, 24);
const QColor kPaper(255, 253, 244);
const QColor kOutline(70, 78, 96);

void drawPage(QPainter& p, const QRectF& page) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    QPainterPath path;
    const qreal fold = 4;
    path.moveTo(page.topLeft());
    path.lineTo(page.right() - fold, page.top());
    path.lineTo(page.right(), page.top() + fold);
    path.lineTo(page.bottomRight());
    path.lineTo(page.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(page.right() - fold, page.top()),
               QPointF(page.right() - fold, page.top() + fold));
    p.drawLine(QPointF(page.right() - fold, page.top() + fold),
               QPointF(page.right(), page.top() + fold));
}

void drawLines(QPainter& p, qreal left, qreal right, qreal top, int count,
               std::initializer_list<QColor> colours) {
    auto colour = colours.begin();
    for (int i = 0; i < count; ++i) {
        p.setPen(QPen(*colour, 1));
        if (colour + 1 != colours.end())
            ++colour;
        const qreal y = top + i * 2.5;
        p.drawLine(QPointF(left, y), QPointF(i == count - 1 ? (left + right) / 2 : right, y));
    }
}

void drawBook(QPainter& p) {
    // A closed book: blue cover, gold band, the page edges along the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 230, 214));
    p.drawRect(QRectF(5, 15, 12, 3));
    p.setPen(QPen(QColor(24, 52, 110), 1));
    p.setBrush(QColor(45, 92, 170));
    p.drawRoundedRect(QRectF(3.5, 1.5, 13, 14.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 62, 128));
    p.drawRect(QRectF(4, 2, 2.5, 13.5));
    p.setBrush(QColor(230, 186, 70));
    p.drawRect(QRectF(8.5, 5, 6, 2));
    p.drawRect(QRectF(8.5, 9, 6, 1));
    p.setPen(QPen(QColor(24, 52, 110), 1));
    p.drawLine(QPointF(4, 18.5), QPointF(17, 18.5));
}

void drawDisk(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 80), 1));
    p.setBrush(QColor(52, 90, 160));
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(15, 2.5);
    body.lineTo(17.5, 5);
    body.lineTo(17.5, 17.5);
    body.lineTo(2.5, 17.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(5, 3, 9, 6));
    p.setBrush(QColor(190, 196, 206));
    p.drawRect(QRectF(6, 12, 8, 5.5));
    p.setBrush(QColor(52, 90, 160));
    p.drawRect(QRectF(11, 13, 2, 3.5));
}

void drawInfo(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(50, 110, 210));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8.75, 4.5, 2.5, 2.5));
    p.drawRoundedRect(QRectF(8.75, 8.5, 2.5, 7.5), 1, 1);
}

void drawCopy(QPainter& p) {
    drawPage(p, QRectF(2.5, 1.5, 10, 12));
    drawLines(p, 4.5, 10, 5, 3, {QColor(150, 150, 150)});
    drawPage(p, QRectF(7.5, 6.5, 10, 12));
    drawLines(p, 9.5, 15, 10, 3, {QColor(40, 90, 180)});
}

void drawRichText(QPainter& p) {
    drawPage(p, QRectF(3.5, 1.5, 13, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(5.5, 4, 7, 2));
    drawLines(p, 5.5, 14.5, 8.5, 4,
              {QColor(40, 90, 180), QColor(0, 128, 0), QColor(40, 90, 180), QColor(90, 90, 90)});
}

void drawPlainText(QPainter& p) {
    drawPage(p, QRectF(3.5, 1.5, 13, 17));
    drawLines(p, 5.5, 14.5, 5, 5, {QColor(110, 110, 110)});
}

void drawScroll(QPainter& p) {
    // An unrolled scroll of writing between two wooden rods.
    p.setPen(QPen(QColor(150, 120, 70), 1));
    p.setBrush(QColor(246, 232, 196));
    p.drawRect(QRectF(4.5, 3.5, 11, 13));
    p.setPen(QPen(QColor(60, 45, 30), 1));
    for (qreal x : {12.5, 9.5, 6.5})
        p.drawLine(QPointF(x, 6), QPointF(x, x == 6.5 ? 10.5 : 13.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 30));
    p.drawRect(QRectF(6, 12, 2.5, 2.5));
    p.setPen(QPen(QColor(90, 55, 25), 1));
    p.setBrush(QColor(140, 90, 40));
    p.drawRoundedRect(QRectF(2.5, 1.5, 15, 2.5), 1, 1);
    p.drawRoundedRect(QRectF(2.5, 16, 15, 2.5), 1, 1);
}

void drawOutput(QPainter& p) {
    drawPage(p, QRectF(2.5, 1.5, 11, 16));
    drawLines(p, 4.5, 9.5, 5, 4, {QColor(120, 120, 120)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 150, 60));
    QPainterPath arrow;
    arrow.moveTo(9, 10);
    arrow.lineTo(13, 10);
    arrow.lineTo(13, 7);
    arrow.lineTo(18.5, 12);
    arrow.lineTo(13, 17);
    arrow.lineTo(13, 14);
    arrow.lineTo(9, 14);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawPrinter(QPainter& p) {
    drawPage(p, QRectF(5.5, 1.5, 9, 7));
    p.setPen(QPen(QColor(60, 60, 66), 1));
    p.setBrush(QColor(170, 174, 182));
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(QColor(120, 124, 132));
    p.drawRect(QRectF(4.5, 13.5, 11, 2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 15.5, 9, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 80));
    p.drawEllipse(QRectF(14.5, 9.5, 2, 2));
}

using Drawing = void (*)(QPainter&);

Drawing drawingOf(int index) {
    switch (index) {
    case ImageList::Book:
        return drawBook;
    case ImageList::Disk:
        return drawDisk;
    case ImageList::Info:
        return drawInfo;
    case ImageList::Copy:
        return drawCopy;
    case ImageList::RichText:
        return drawRichText;
    case ImageList::PlainText:
        return drawPlainText;
    case ImageList::Scroll:
        return drawScroll;
    case ImageList::Output:
        return drawOutput;
    case ImageList::Printer:
        return drawPrinter;
    default:
        return nullptr;
    }
}

} // namespace

ImageList::ImageList(QObject* parent) : QObject(parent) {}

QPixmap ImageList::pixmap(int index) const {
    if (index < 0 || index >= kCount)
        return {};
    QPixmap& picture = pixmaps_[static_cast<std::size_t>(index)];
    if (picture.isNull()) {
        picture = QPixmap(kSize, kSize);
        picture.fill(Qt::transparent);
        if (const Drawing draw = drawingOf(index)) {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
        }
    }
    return picture;
}

QIcon ImageList::icon(int index) const {
    return QIcon(pixmap(index));
}

} // namespace quillbox
