#include "lookup/BrowseTree.h"

#include "core/Blanks.h"
#include "store/IdiomStore.h"
#include "widgets/ErrorReport.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <memory>

namespace quillbox {
namespace {

// Hides the selection of a view while it does not have the focus by giving the selection
// colours the colours of ordinary items; the selected node keeps its selected picture.
class HideSelectionWithoutFocus : public QObject {
public:
    explicit HideSelectionWithoutFocus(QWidget& view)
        : QObject(&view), shown_(view.palette()), hidden_(shown_) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            hidden_.setColor(group, QPalette::Highlight, shown_.color(group, QPalette::Base));
            hidden_.setColor(group, QPalette::HighlightedText, shown_.color(group, QPalette::Text));
        }
        view.setPalette(view.hasFocus() ? shown_ : hidden_);
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            static_cast<QWidget*>(watched)->setPalette(shown_);
        else if (event->type() == QEvent::FocusOut)
            static_cast<QWidget*>(watched)->setPalette(hidden_);
        return QObject::eventFilter(watched, event);
    }

private:
    QPalette shown_;
    QPalette hidden_;
};

// A node that holds nothing but its text and a shared picture: the tree has some 30,000
// of them, and the general item's per-role storage would cost an allocation per role.
class BrowseNode : public QTreeWidgetItem {
public:
    BrowseNode(QString text, const QIcon& icon, int type = QTreeWidgetItem::UserType)
        : QTreeWidgetItem(type), text_(std::move(text)), icon_(icon) {}

    QVariant data(int column, int role) const override {
        if (column == 0) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return text_;
            if (role == Qt::DecorationRole)
                return icon_;
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            text_ = value.toString();
            emitDataChanged();
        } else if (column == 0 && role == Qt::DecorationRole) {
            icon_ = value.value<QIcon>();
            emitDataChanged();
        } else {
            QTreeWidgetItem::setData(column, role, value);
        }
    }

private:
    QString text_;
    QIcon icon_;
};

// A letter node reads its idioms and makes their nodes when it is first expanded: reading
// and making all 30,000 at start-up would cost more than the rest of the start-up
// together. Until then it shows its expand button as if the nodes were there.
class LetterNode final : public BrowseNode {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    LetterNode(QChar letter, const QIcon& letterIcon, const QIcon& idiomIcon)
        : BrowseNode(QString(letter), letterIcon, Type), letter_(letter), idiomIcon_(idiomIcon) {}

    void holdIdioms(bool any) {
        unread_ = any;
        if (any)
            setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }

    // Throws the store's error, leaving the node unread.
    void makeIdiomNodes(IdiomStore& store);

private:
    QChar letter_;
    QIcon idiomIcon_;
    bool unread_ = false;
};

// The program's style draws a tree's expand arrows but not the lines that join each node
// to its siblings and its parent; the classic Windows style draws both, with its plus and
// minus boxes, so the branches are drawn by that one.
class BranchLinesStyle final : public QProxyStyle {
public:
    BranchLinesStyle() : branches_(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorBranch && branches_)
            branches_->drawPrimitive(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    std::unique_ptr<QStyle> branches_;
};

// trimBlanks, sparing the copy for the usual text without blanks at its ends.
QString trimmed(const QString& text) {
    if (!text.isEmpty() && !isBlankChar(text.front()) && !isBlankChar(text.back()))
        return text;
    return trimBlanks(text);
}

void LetterNode::makeIdiomNodes(IdiomStore& store) {
    if (!unread_)
        return;
    const QStringList idioms = store.readLetterIdioms(letter_);
    unread_ = false;
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(idioms.size());
    for (const QString& idiom : idioms)
        nodes.append(new BrowseNode(trimmed(idiom), idiomIcon_));
    // One insertion for the whole branch.
    addChildren(nodes);
    setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

} // namespace

BrowseTree::BrowseTree(QTreeWidget& view, const Images& images) : view_(view) {
    QObject::connect(&view, &QTreeWidget::itemExpanded, &view, [this](QTreeWidgetItem* node) {
        if (node->type() != LetterNode::Type || !store_)
            return;
        // However it opened (a key, a click, assistive software), a failed read is
        // reported here and the letter closes again, to be read at its next opening.
        if (!guarded(view_.window(),
                     [&] { static_cast<LetterNode*>(node)->makeIdiomNodes(*store_); }))
            view_.collapseItem(node);
    });
    letterIcon_.addPixmap(images.letter, QIcon::Normal);
    letterIcon_.addPixmap(images.letter, QIcon::Selected);
    idiomIcon_.addPixmap(images.idiom, QIcon::Normal);
    idiomIcon_.addPixmap(images.selected, QIcon::Selected);
}

void BrowseTree::configure(QTreeWidget& view) {
    view.setColumnCount(1);
    view.setHeaderHidden(true);
    view.header()->setStretchLastSection(true);
    view.setIndentation(23);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSortingEnabled(false);
    view.setRootIsDecorated(true);
    view.setItemsExpandable(true);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    // Items rather than rows, the same with one column: assistive software selecting a
    // row by its own action would get the row of that number within the whole tree, not
    // within the letter the node is under.
    view.setSelectionBehavior(QAbstractItemView::SelectItems);
    view.setIconSize(QSize(20, 20));
    // Every row has the same height, which spares the view from measuring 30,000 rows.
    view.setUniformRowHeights(true);
    view.setAnimated(false);
    auto* style = new BranchLinesStyle;
    style->setParent(&view);
    view.setStyle(style);
    new HideSelectionWithoutFocus(view);
}

bool BrowseTree::hasBranch(QChar letter) {
    return letter >= u'A' && letter <= u'Z' && letter != u'I' && letter != u'U' && letter != u'V';
}

void BrowseTree::clear() {
    view_.clear();
}

void BrowseTree::AddLetterBranch(IdiomStore& store, QChar letter) {
    store_ = &store;
    auto letterNode = std::make_unique<LetterNode>(letter, letterIcon_, idiomIcon_);
    bool any = false;
    try {
        any = store.hasLetterIdioms(letter);
    } catch (...) {
        view_.addTopLevelItem(letterNode.release());
        throw;
    }
    letterNode->holdIdioms(any);
    view_.addTopLevelItem(letterNode.release());
}

QTreeWidgetItem* BrowseTree::chosen(const QTreeWidget& view) {
    if (QTreeWidgetItem* current = view.currentItem())
        return current;
    const QList<QTreeWidgetItem*> selected = view.selectedItems();
    return selected.size() == 1 ? selected.first() : nullptr;
}

void BrowseTree::followSelection(QTreeWidget& view, std::function<void()> show) {
    QObject::connect(&view, &QTreeWidget::itemSelectionChanged, &view,
                     [&view, show = std::move(show)] {
                         const QList<QTreeWidgetItem*> selected = view.selectedItems();
                         if (selected.size() != 1 || view.currentItem() == selected.first())
                             return;
                         if (view.hasFocus())
                             view.setCurrentItem(selected.first());
                         else
                             show();
                     });
}

void BrowseTree::settle(const QTreeWidgetItem* node) {
    settled_ = node ? view_.indexFromItem(node) : QModelIndex();
}

void BrowseTree::returnToSettled() {
    QTimer::singleShot(0, &view_, [view = &view_, settled = settled_] {
        const QSignalBlocker quiet(view);
        const auto rows = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        // The keys may be away in another window meanwhile: they come back to the tree.
        if (view->window()->focusWidget() == view)
            view->selectionModel()->setCurrentIndex(settled, rows);
        else
            view->selectionModel()->select(settled, rows);
    });
}

} // namespace quillbox
