#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <functional>
#include <initializer_list>

class QKeyEvent;
class QPushButton;

namespace quillbox {

// A list box that tells the user's choice of an item apart from the program's: a mouse
// click on an item (also on the item already current) and a keyboard move of the current
// item raise userClicked(); setting the current item by program raises nothing.
class ClickListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // The move userClicked reported was refused: the list goes back to the row it was at
    // before (no row: none), without change signals.
    void returnToRowBeforeMove();

signals:
    void userClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowAtPress_ = -1;
    int rowBeforeMove_ = -1;
};

// Rows of the list item height of the list and combo boxes, or taller where the font and
// style need more, so that no row cuts its text (the Ming face's descenders and an
// underscore reach below 12 pixels).
class MinimumHeightDelegate : public QStyledItemDelegate {
public:
    MinimumHeightDelegate(int height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int height_;
};

// The 8-pixel gap between groups of toolbar buttons: a button with no action that draws
// the toolbar's separator line.
class ToolSeparator : public QToolButton {
public:
    explicit ToolSeparator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A panel drawn with a lowered outer and a raised inner bevel.
class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A read-only, borderless one-line edit whose text is not selected when it takes the
// focus: the text can be selected and copied, never changed.
class InfoLine : public QLineEdit {
public:
    explicit InfoLine(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A window has no default-button handling of its own: Enter (or keypad Enter, with no other
// modifier) that no control took clicks the focused push button of the window, else the
// first default button of `buttons`. Enter in one of `textBoxes` (or inside one) is left
// alone. Returns whether the key was taken.
bool pressDefaultButtonOnEnter(QKeyEvent& event, QWidget& window,
                               std::initializer_list<QPushButton*> buttons,
                               std::initializer_list<QWidget*> textBoxes);

// Runs `entered` when the focus enters `box` (a control of `window`). Coming back from the
// box's own drop-down list or from another window is no entering of the box; a click into
// it that also activates the window is.
void onBoxEntered(QWidget& box, QWidget& window, std::function<void()> entered);

} // namespace quillbox
