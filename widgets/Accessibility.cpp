#include "widgets/Accessibility.h"

#include "widgets/Widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>
#include <mutex>

namespace quillbox {
namespace {

constexpr char kKeepName[] = "quillboxKeepsAccessibleName";
constexpr char kVisibleButtons[] = "quillboxListsVisibleButtons";
constexpr char kAnnounced[] = "quillboxAnnouncesText";
constexpr char kInnerViewport[] = "quillboxInnerViewport";

// What every description of ours is, so that marking a widget can tell ours from Qt's.
class OwnDescription {
public:
    virtual ~OwnDescription() = default;
};

// An editable combo box as Qt describes one, except that its name is its own.
class NamedComboBox final : public QAccessibleWidget, public OwnDescription {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    // The box hands the keys to its edit field.
    QAccessibleInterface* focusChild() const override { return child(1); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The edit field, which has the keys, reports the focus; the box would repeat it.
        s.focused = false;
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            box()->showPopup();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

bool explicitlyHidden(const QWidget& widget) {
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// A toolbar whose children are only its shown, working widgets.
class VisibleButtonsToolBar final : public QAccessibleWidget, public OwnDescription {
public:
    explicit VisibleButtonsToolBar(QToolBar* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

    int childCount() const override { return int(listed().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = listed();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(listed().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> listed() const {
        QList<QWidget*> result;
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!explicitlyHidden(*child) && !child->isWindow() &&
                !dynamic_cast<ToolSeparator*>(child))
                result.append(child);
        return result;
    }
};

// A label whose text is news: a notification, read as a single line of text.
class NoticeLabel final : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public OwnDescription {
public:
    explicit NoticeLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        return label()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(label()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// The viewport of a text box: Qt reports it focused whenever the box is, since it hands
// the keys on to the box.
class InnerViewport final : public QAccessibleWidget, public OwnDescription {
public:
    explicit InnerViewport(QWidget* viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        s.focusable = false;
        return s;
    }
};

// See keepCurrentRowWithKeys.
class CurrentRowWithKeys final : public QObject {
public:
    explicit CurrentRowWithKeys(QAbstractItemView& view) : QObject(&view), view_(view) {
        view.installEventFilter(this);
        if (!view.hasFocus())
            setCurrentQuietly(QModelIndex());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && movesWithinWindow(*event)) {
            setAside_ = view_.currentIndex();
            setCurrentQuietly(QModelIndex());
        } else if (event->type() == QEvent::FocusIn) {
            // Back from a menu or another window (a message box, say), the keys are where
            // they were: a current row stays, even where a move to it is still selecting it.
            if (!movesWithinWindow(*event) && view_.currentIndex().isValid())
                return QObject::eventFilter(watched, event);
            // The row chosen meanwhile (by assistive software, or a search) wins; with
            // nothing chosen, the keys take up where they left off.
            const QModelIndex chosen = firstSelected();
            if (chosen.isValid())
                setCurrentQuietly(chosen);
            else if (!view_.currentIndex().isValid())
                setCurrentQuietly(setAside_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A menu over the view, or another window in front (a message box, say), has the keys
    // only until the view gets them back.
    static bool movesWithinWindow(const QEvent& focusOut) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(focusOut).reason();
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }

    QModelIndex firstSelected() const {
        const QItemSelectionModel* model = view_.selectionModel();
        return model && model->hasSelection() ? QModelIndex(model->selection().first().topLeft())
                                              : QModelIndex();
    }

    void setCurrentQuietly(const QModelIndex& index) {
        QItemSelectionModel* model = view_.selectionModel();
        if (!model || model->currentIndex() == index)
            return;
        const QSignalBlocker quiet(model);
        model->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView& view_;
    QPersistentModelIndex setAside_;
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == u"QComboBox" && object->property(kKeepName).toBool())
        return new NamedComboBox(static_cast<QComboBox*>(object));
    if (className == u"QToolBar" && object->property(kVisibleButtons).toBool())
        return new VisibleButtonsToolBar(static_cast<QToolBar*>(object));
    if (className == u"QLabel" && object->property(kAnnounced).toBool())
        return new NoticeLabel(static_cast<QLabel*>(object));
    if (className == u"QWidget" && object->property(kInnerViewport).toBool())
        return new InnerViewport(static_cast<QWidget*>(object));
    return nullptr;
}

// The factory must be in place before a marked widget is first asked for; Qt keeps one
// list of factories for the whole application.
void installFactory() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(accessibleFor); });
}

void mark(QWidget& widget, const char* property) {
    installFactory();
    widget.setProperty(property, true);
    // Qt keeps the description it made first; one made before the mark is dropped, so
    // the next question gets the marked one.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made && !dynamic_cast<OwnDescription*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void keepAccessibleName(QComboBox& box, const QString& name) {
    mark(box, kKeepName);
    box.setAccessibleName(name);
    QObject::connect(&box, &QComboBox::editTextChanged, &box, [&box] {
        QAccessibleValueChangeEvent event(&box, box.currentText());
        QAccessible::updateAccessibility(&event);
    });
}

void listOnlyVisibleButtons(QToolBar& toolBar) {
    mark(toolBar, kVisibleButtons);
}

void keepCurrentRowWithKeys(QAbstractItemView& view) {
    new CurrentRowWithKeys(view);
}

void keepFocusOnBox(QAbstractScrollArea& box) {
    mark(*box.viewport(), kInnerViewport);
}

void announceTextChanges(QLabel& label) {
    mark(label, kAnnounced);
}

void setAnnouncedText(QLabel& label, const QString& text) {
    const QString old = label.text();
    label.setText(text);
    if (old == text)
        return;
    QAccessibleTextUpdateEvent event(&label, 0, old, text);
    QAccessible::updateAccessibility(&event);
    // A screen reader speaks a notification when it shows, not when its text changes: Qt
    // has no announcement of its own, and its bridge drops QAccessible::Alert.
    if (label.property(kAnnounced).toBool() && !text.isEmpty()) {
        QAccessibleEvent shown(&label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

} // namespace quillbox
