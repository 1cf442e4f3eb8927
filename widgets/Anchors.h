#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace quillbox {

// Anchoring of child controls to edges of their parent, as the form designer lays them
// out: a child keeps its distance to every edge it is anchored to. Anchored to both left
// and right it widens with the parent; to the right only it moves along; to neither it
// keeps its share of the free space. The same holds for top and bottom.
class Anchors : public QObject {
public:
    explicit Anchors(QObject* parent = nullptr);

    // Takes the child's geometry and its parent's size as they are now as the design.
    void anchor(QWidget* child, Qt::Edges edges);

    // Where a child designed at `design` inside a parent of `designParent` goes when the
    // parent is `parent` in size.
    static QRect place(const QRect& design, const QSize& designParent, Qt::Edges edges,
                       const QSize& parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> child;
        QWidget* parent;
        Qt::Edges edges;
        QRect design;
        QSize designParent;
    };
    std::vector<Entry> entries_;
};

} // namespace quillbox
