#include "lookup/IdiomSearch.h"

#include "core/Blanks.h"
#include "lookup/ByteLimitValidator.h"
#include "store/IdiomStore.h"
#include "widgets/Dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace quillbox {
namespace {

QString caption() {
    return QStringLiteral("确认");
}

} // namespace

// Each arrow step through an open drop-down list is a search, and a search moves its text
// to the top of the history. Reordering the open list would pull the rows from under the
// highlight, so while the list is open the pushes wait and the history takes its new order
// when the list closes, as if each had been made at once.
class IdiomSearch::OpenListHistory final : public QObject {
public:
    OpenListHistory(QComboBox& box, QListWidget& scratch, HistoryBox kind)
        : box_(box), scratch_(scratch), kind_(kind) {
        box.view()->window()->installEventFilter(this);
    }

    void push() {
        pending_.append(box_.currentText());
        if (!box_.view()->isVisible())
            replay();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // After the closing click or key has been handled: a selection it makes comes
        // last in the history, after the steps before it.
        if (event->type() == QEvent::Hide && !pending_.isEmpty())
            QTimer::singleShot(0, this, [this] { replay(); });
        return false;
    }

private:
    void replay() {
        const QStringList searched = std::exchange(pending_, {});
        for (const QString& text : searched) {
            if (box_.currentText() != text)
                box_.setEditText(text);
            PushHistory(box_, scratch_, kind_);
        }
    }

    QComboBox& box_;
    QListWidget& scratch_;
    HistoryBox kind_;
    QStringList pending_;
};

IdiomSearch::~IdiomSearch() = default;

IdiomSearch::IdiomSearch(SearchWidgets widgets, IdiomStore& store, QWidget* dialogParent,
                         DisplaySelected displaySelected, SetStatus setStatus)
    : w_(widgets), store_(store), dialogParent_(dialogParent),
      displaySelected_(std::move(displaySelected)), setStatus_(std::move(setStatus)) {
    const struct {
        QComboBox& box;
        int maxBytes;
    } boxes[] = {{w_.keywordBox, kKeywordMaxBytes}, {w_.initialsBox, kInitialsMaxBytes}};
    for (const auto& [box, maxBytes] : boxes) {
        // The line edit must exist before it is limited and detached.
        box.setEditable(true);
        box.setCompleter(nullptr);
        box.setInsertPolicy(QComboBox::NoInsert);
        // The edit field has the keys, so assistive software names it as the box.
        box.lineEdit()->setAccessibleName(box.accessibleName());
        limitInputBytes(box, maxBytes);
        selectOnEveryStep(box);
        if (!activateOnlyOnListSelection(box))
            qWarning("The search box %s may start searches when its editing finishes",
                     qPrintable(box.objectName()));
    }
    keywordHistory_ =
        std::make_unique<OpenListHistory>(w_.keywordBox, w_.scratchList, HistoryBox::Keyword);
    initialsHistory_ =
        std::make_unique<OpenListHistory>(w_.initialsBox, w_.scratchList, HistoryBox::Initials);
    applyCaptionRule();
}

QString IdiomSearch::countText(qsizetype count) {
    return QStringLiteral("查询结果：%1 条成语符合").arg(count);
}

int rowShownFirst(const QStringList& hits, const QStringList& whole) {
    int shown = -1;
    QString shownText;
    for (const QString& idiom : whole) {
        const QString text = trimBlanks(idiom);
        if (shown >= 0 && text == shownText)
            continue;
        const auto at = std::find_if(hits.cbegin(), hits.cend(),
                                     [&](const QString& hit) { return trimBlanks(hit) == text; });
        if (at == hits.cend())
            continue;
        if (shown >= 0)
            return 0; // two idioms named whole: none is the one meant
        shown = int(at - hits.cbegin());
        shownText = text;
    }
    return shown >= 0 ? shown : 0;
}

void IdiomSearch::keywordSearch() {
    const QString keyword = trimBlanks(w_.keywordBox.currentText());
    const QStringList hits = store_.FindByKeyword(keyword);
    showHits(hits, rowShownFirst(hits, {keyword}), *keywordHistory_);
}

void IdiomSearch::initialsSearch() {
    const QString initials = trimBlanks(w_.initialsBox.currentText());
    if (initials.isEmpty()) {
        showMessage(dialogParent_, QStringLiteral("请输入首字母"), caption(), QMessageBox::Warning);
        return;
    }
    const QStringList hits = store_.FindByInitials(initials);
    // With one hit there is nothing to choose, and no second query.
    const int shown =
        hits.size() > 1 ? rowShownFirst(hits, store_.FindByWholeInitials(initials)) : 0;
    showHits(hits, shown, *initialsHistory_);
}

void IdiomSearch::showHits(const QStringList& hits, int shown, OpenListHistory& history) {
    // Cleared only now that the store has answered: a failing store keeps the old list.
    w_.resultList.clear();
    if (hits.isEmpty()) {
        setStatus_(countText(0));
        showMessage(dialogParent_, QStringLiteral("抱歉，没有找到符合的成语，请重新查询"),
                    caption(), QMessageBox::Warning);
        return;
    }
    w_.resultList.addItems(hits);
    // Selecting by program raises no click; the display a click runs follows explicitly.
    // The hit shown becomes the current row only where the list has the keys: assistive
    // software reads a list's current row as the keyboard focus.
    QListWidgetItem* item = w_.resultList.item(shown);
    if (w_.resultList.hasFocus())
        w_.resultList.setCurrentItem(item);
    else
        item->setSelected(true);
    w_.resultList.scrollToItem(item);
    displaySelected_();
    setStatus_(countText(hits.size()));
    history.push();
}

void IdiomSearch::keywordSelected() {
    keywordSearch();
    applyCaptionRule();
}

void IdiomSearch::applyCaptionRule() {
    w_.keywordButton.setText(w_.keywordBox.currentText().isEmpty() ? QStringLiteral("浏览全部")
                                                                   : QStringLiteral("查询"));
}

void IdiomSearch::keywordBoxEntered() {
    w_.keywordButton.setDefault(true);
    w_.initialsButton.setDefault(false);
}

void IdiomSearch::initialsBoxEntered() {
    w_.initialsButton.setDefault(true);
    w_.keywordButton.setDefault(false);
}

namespace {

// See selectOnEveryStep.
class SelectionSteps final : public QObject {
public:
    explicit SelectionSteps(QComboBox& box) : QObject(&box), box_(box) {
        box.setFocusPolicy(Qt::StrongFocus);
        box.installEventFilter(this);
        box.view()->installEventFilter(this);
        QObject::connect(box.view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this](const QModelIndex& current) { stepped(current); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_)
            return event->type() == QEvent::Wheel && !box_.hasFocus();
        if (event->type() == QEvent::KeyPress)
            stepping_ = isStepKey(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::MouseMove)
            stepping_ = false;
        return false;
    }

private:
    static bool isStepKey(int key) {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
               key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
    }

    void stepped(const QModelIndex& current) {
        if (!std::exchange(stepping_, false) || !current.isValid())
            return;
        // After the key has been handled: the selection's search may refill the list.
        const int row = current.row();
        QTimer::singleShot(0, &box_, [box = &box_, row] {
            if (row >= box->count() || row == box->currentIndex())
                return;
            box->setCurrentIndex(row);
            emit box->activated(row);
            // The search may have refilled the list: the open list marks the entry in the box.
            if (box->currentIndex() >= 0)
                box->view()->setCurrentIndex(box->model()->index(box->currentIndex(), 0));
        });
    }

    QComboBox& box_;
    bool stepping_ = false;
};

} // namespace

void selectOnEveryStep(QComboBox& box) {
    new SelectionSteps(box);
}

bool activateOnlyOnListSelection(QComboBox& box) {
    QLineEdit* edit = box.lineEdit();
    // The box's only connection to its own edit field's editingFinished is that reaction.
    return edit && QObject::disconnect(edit, &QLineEdit::editingFinished, &box, nullptr);
}

} // namespace quillbox
