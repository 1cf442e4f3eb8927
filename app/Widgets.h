#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QToolButton>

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

} // namespace quillbox
