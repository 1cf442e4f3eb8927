/*
 * Steps the zoom of the entry view and the notes box through the sorted kZoomLevels and applies a
 * level. The free functions snap, raise or lower a level: zoomedIn(150) gives 175, zoomedIn(300)
 * stays at 300, zoomedOut(110) gives 100. EntryZoom filters wheel events on both viewports, so
 * Ctrl with the wheel reaches only the step callback. setPercent keeps percent_, then sets the
 * view's layout device resolution and both fonts, and relays the document.
 */
#include "entry/EntryZoom.h"

#include "entry/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace quillbox {

int zoomLevelOf(int stored) {
    return std::find(kZoomLevels.begin(), kZoomLevels.end(), stored) != kZoomLevels.end() ? stored
                                                                                          : 100;
}

int zoomedIn(int percent) {
    const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), percent);
    return next != kZoomLevels.end() ? *next : kZoomLevels.back();
}

int zoomedOut(int percent) {
    const auto at = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), percent);
    return at != kZoomLevels.begin() ? *std::prev(at) : kZoomLevels.front();
}

EntryZoom::EntryZoom(QTextEdit& view, QPlainTextEdit& notes, Step wheelStep)
    : view_(view), notes_(notes), device_(1, 1, QImage::Format_ARGB32),
      wheelStep_(std::move(wheelStep)) {
    // The filter goes on the viewports because that is where a scroll area's wheel events arrive.
    view_.viewport()->installEventFilter(this);
    notes_.viewport()->installEventFilter(this);
}

bool EntryZoom::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    const int delta = wheel->angleDelta().y();
    if (delta != 0 && wheelStep_)
        wheelStep_(delta > 0 ? 1 : -1);
    // Every Ctrl+wheel event is consumed, even with no delta or no callback, so Qt's own font zoom
    // never runs.
    return true;
}

namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

// The font a widget takes from its parent.
QFont parentFont(const QWidget& widget) {
    return widget.parentWidget() ? widget.parentWidget()->font() : QFont();
}

} // namespace

void EntryZoom::setPercent(int percent) {
    percent_ = zoomLevelOf(percent);
    QAbstractTextDocumentLayout* layout = view_.document()->documentLayout();
    if (percent_ == 100) {
        // As made: the fonts inherited again, the layout on the screen's own resolution.
        layout->setPaintDevice(nullptr);
        view_.setFont(QFont());
        notes_.setFont(QFont());
    } else {
        const double scale = percent_ / 100.0;
        // A logical resolution of 96 dpi at 150 % gives 144 dpi, which is 144 / 0.0254 ≈ 5669 dots
        // per metre.
        device_.setDotsPerMeterX(qRound(view_.logicalDpiX() * scale * kInchesPerMetre));
        device_.setDotsPerMeterY(qRound(view_.logicalDpiY() * scale * kInchesPerMetre));
        layout->setPaintDevice(&device_);
        // A size in pixels does not follow the resolution; the same size in points does.
        // Only the size is set: every other attribute stays inherited.
        QFont base;
        base.setPointSizeF(pointSizeOf(parentFont(view_)));
        view_.setFont(base);

        const QFont inherited = parentFont(notes_);
        QFont notesFont;
        // A pixel-sized font is scaled in pixels: 12 px at 125 % becomes 15 px. Otherwise the
        // point size is scaled.
        if (inherited.pixelSize() > 0)
            notesFont.setPixelSize(int(std::lround(inherited.pixelSize() * scale)));
        else
            notesFont.setPointSizeF(inherited.pointSizeF() * scale);
        notes_.setFont(notesFont);
    }
    // The layout measures anew on its device.
    QTextDocument& document = *view_.document();
    // The layout keeps its old measurements until the whole character range is marked dirty.
    document.markContentsDirty(0, document.characterCount());
}

} // namespace quillbox
