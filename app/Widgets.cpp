#include "app/Widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>
#include <algorithm>
#include <qdrawutil.h>

namespace quillbox {

void ClickListBox::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0) {
        rowBeforeMove_ = before;
        emit userClicked();
    }
}

void ClickListBox::mousePressEvent(QMouseEvent* event) {
    rowAtPress_ = currentRow();
    QListWidget::mousePressEvent(event);
}

void ClickListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // A drag that moved the selection and ended off the items still chose an item.
    const bool onItem = itemAt(event->position().toPoint()) != nullptr;
    if (event->button() == Qt::LeftButton && currentRow() >= 0 &&
        (onItem || currentRow() != rowAtPress_)) {
        rowBeforeMove_ = rowAtPress_;
        emit userClicked();
    }
}

void ClickListBox::returnToRowBeforeMove() {
    const QSignalBlocker quiet(this);
    setCurrentRow(rowBeforeMove_ < count() ? rowBeforeMove_ : -1);
}

MinimumHeightDelegate::MinimumHeightDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), height_(height) {}

QSize MinimumHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    // The Ming face declares a descent of one pixel at 12 pixels, but its underscore and
    // some descenders reach lower: a row leaves a sixth of the line below and above.
    const int room = option.fontMetrics.height() / 6;
    return QSize(natural.width(), std::max(height_, natural.height() + 2 * room));
}

ToolSeparator::ToolSeparator(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
    setAutoRaise(true);
}

void ToolSeparator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
}

InfoLine::InfoLine(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Flat on the panel's background picture.
    QPalette flat = palette();
    flat.setColor(QPalette::Base, Qt::transparent);
    setPalette(flat);
}

void InfoLine::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click places the cursor where it lands; any other way in starts at the beginning
    // with nothing selected.
    if (event->reason() != Qt::MouseFocusReason) {
        deselect();
        setCursorPosition(0);
    }
}

} // namespace quillbox
