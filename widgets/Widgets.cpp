#include "widgets/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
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

bool pressDefaultButtonOnEnter(QKeyEvent& event, QWidget& window,
                               std::initializer_list<QPushButton*> buttons,
                               std::initializer_list<QWidget*> textBoxes) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* box : textBoxes)
        if (focus && (focus == box || box->isAncestorOf(focus)))
            return false;
    event.accept();
    if (auto* focused = qobject_cast<QPushButton*>(focus);
        focused && window.isAncestorOf(focused)) {
        focused->click();
        return true;
    }
    for (QPushButton* button : buttons)
        if (button->isDefault()) {
            button->click();
            return true;
        }
    return true;
}

namespace {

class BoxEntryWatch : public QObject {
public:
    BoxEntryWatch(QWidget& box, QWidget& window, std::function<void()> entered)
        : QObject(&box), box_(box), entered_(std::move(entered)) {
        box.installEventFilter(this);
        // Which control of the window had the focus last, across other windows in between.
        connect(qApp, &QApplication::focusChanged, this, [this, &window](QWidget*, QWidget* now) {
            if (now && window.isAncestorOf(now))
                lastFocusInside_ = now;
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool returning =
                reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
            const bool wasInBox = lastFocusInside_ && (lastFocusInside_ == &box_ ||
                                                       box_.isAncestorOf(lastFocusInside_));
            if (!(returning && wasInBox))
                entered_();
        }
        return false;
    }

private:
    QWidget& box_;
    std::function<void()> entered_;
    QPointer<QWidget> lastFocusInside_;
};

} // namespace

void onBoxEntered(QWidget& box, QWidget& window, std::function<void()> entered) {
    new BoxEntryWatch(box, window, std::move(entered));
}

} // namespace quillbox
