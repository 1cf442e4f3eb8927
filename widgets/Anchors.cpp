#include "widgets/Anchors.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace quillbox {
namespace {

// One axis: start and length of the child inside a parent that went from designExtent
// to extent.
std::pair<int, int> placeAxis(int start, int length, int designExtent, bool anchoredStart,
                              bool anchoredEnd, int extent) {
    const int growth = extent - designExtent;
    if (anchoredStart && anchoredEnd)
        return {start, std::max(0, length + growth)};
    if (anchoredEnd)
        return {start + growth, length};
    if (anchoredStart)
        return {start, length};
    // Neither edge: the child keeps its centre at the same fraction of the parent.
    const int free = designExtent - length;
    if (free <= 0)
        return {start, length};
    const int newFree = std::max(0, extent - length);
    return {static_cast<int>(static_cast<qint64>(start) * newFree / free), length};
}

} // namespace

Anchors::Anchors(QObject* parent) : QObject(parent) {}

void Anchors::anchor(QWidget* child, Qt::Edges edges) {
    QWidget* parent = child->parentWidget();
    const bool watched = std::any_of(entries_.begin(), entries_.end(),
                                     [&](const Entry& entry) { return entry.parent == parent; });
    if (!watched)
        parent->installEventFilter(this);
    entries_.push_back({child, parent, edges, child->geometry(), parent->size()});
}

QRect Anchors::place(const QRect& design, const QSize& designParent, Qt::Edges edges,
                     const QSize& parent) {
    const auto [x, width] = placeAxis(design.x(), design.width(), designParent.width(),
                                      edges & Qt::LeftEdge, edges & Qt::RightEdge, parent.width());
    const auto [y, height] =
        placeAxis(design.y(), design.height(), designParent.height(), edges & Qt::TopEdge,
                  edges & Qt::BottomEdge, parent.height());
    return QRect(x, y, width, height);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (const Entry& entry : entries_) {
            if (entry.parent != watched || !entry.child)
                continue;
            entry.child->setGeometry(
                place(entry.design, entry.designParent, entry.edges, entry.parent->size()));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillbox
