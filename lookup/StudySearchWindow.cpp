/*
 * Runs the meaning and pinyin searches in a top-level window of its own. The window holds the
 * query, the mode and the regional option and asks for results by emitting searchRequested;
 * whoever handles it calls showResults with a StudyIndex, which runs the search and fills the
 * list. Typing restarts a single-shot timer, so a request follows a pause, while Return, a mode
 * switch or the regional option request at once. Choosing a row emits idiomChosen and remembers
 * the row shown before, which refused puts back; HitDelegate paints each row with its hit
 * emphasised.
 */
#include "lookup/StudySearchWindow.h"

#include "lookup/PinyinQuery.h"
#include "lookup/StudyIndex.h"
#include "widgets/Accessibility.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>

namespace quillbox {
namespace {

// Custom data roles from Qt::UserRole carry a hit's parts from showResults to the delegate.
enum Role { IdiomRole = Qt::UserRole, PhraseRole, HitStartRole, HitLengthRole };

// A result row: the idiom, then the phrase that matched with the hit in bold and in the
// style's highlight colour. The row's text (what a screen reader reads) is the same words.
class HitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // The style draws background, selection and focus from a copy with its text removed; the
        // text is then drawn in pieces.
        plain.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

        const QString idiom = index.data(IdiomRole).toString();
        const QString phrase = index.data(PhraseRole).toString();
        const qsizetype hitStart = index.data(HitStartRole).toLongLong();
        const qsizetype hitLength = index.data(HitLengthRole).toLongLong();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;

        painter->save();
        QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget);
        rect.adjust(2, 0, -2, 0);
        const auto draw = [&](const QString& text, const QFont& font, const QColor& color) {
            painter->setFont(font);
            painter->setPen(color);
            const QFontMetrics metrics(font);
            // Each piece is elided to the width left and the rect's left edge moves past it; e.g.
            // in a 300-pixel rect an idiom taking 80 leaves 220 for the phrase, and pieces past
            // the edge shrink to an ellipsis or nothing.
            const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
            rect.setLeft(rect.left() + metrics.horizontalAdvance(shown));
        };
        const QColor textColor = option.palette.color(QPalette::Active, textRole);
        draw(idiom + QStringLiteral("　"), option.font, textColor);
        if (!phrase.isEmpty()) {
            QFont bold = option.font;
            bold.setBold(true);
            // On a selected row the hit keeps the highlighted-text colour, set apart by bold
            // alone, so it stays readable on the selection.
            const QColor hitColor =
                selected ? textColor : option.palette.color(QPalette::Active, QPalette::Link);
            draw(phrase.left(hitStart), option.font, textColor);
            draw(phrase.mid(hitStart, hitLength), bold, hitColor);
            draw(phrase.mid(hitStart + hitLength), option.font, textColor);
        }
        painter->restore();
    }
};

QString statusText(qsizetype found, qsizetype listed) {
    if (found == 0)
        return QStringLiteral("没有找到");
    // found equals listed when the cap did not cut the list; otherwise the longer form gives both
    // counts.
    if (found == listed)
        return QStringLiteral("找到 %1 个成语").arg(found);
    return QStringLiteral("找到 %1 个成语，列出最前面的 %2 个").arg(found).arg(listed);
}

} // namespace

StudySearchWindow::StudySearchWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("StudySearchWindow"));
    setAttribute(Qt::WA_StyledBackground); // the skins give it their panel colour
    setAccessibleName(QStringLiteral("释义查询和拼音查询"));
    resize(420, 460);

    auto* queryLabel = new QLabel(QStringLiteral("查询(&Q)："), this);
    query_ = new QLineEdit(this);
    query_->setObjectName(QStringLiteral("StudyQuery"));
    query_->setAccessibleName(QStringLiteral("查询内容"));
    query_->setClearButtonEnabled(true);
    queryLabel->setBuddy(query_);

    meaning_ = new QRadioButton(QStringLiteral("释义"), this);
    meaning_->setObjectName(QStringLiteral("StudyMeaningMode"));
    meaning_->setAccessibleName(QStringLiteral("按释义查询"));
    sound_ = new QRadioButton(QStringLiteral("拼音"), this);
    sound_->setObjectName(QStringLiteral("StudySoundMode"));
    sound_->setAccessibleName(QStringLiteral("按拼音查询"));
    modes_ = new QButtonGroup(this);
    modes_->addButton(meaning_);
    modes_->addButton(sound_);
    // Checked before the group's signal is connected, so this raises no search; the modeChanged
    // call at the end sets the title, placeholder and option state for the first time.
    meaning_->setChecked(true);

    regional_ =
        new QCheckBox(QStringLiteral("模糊音（z/zh、c/ch、s/sh、n/l、en/eng、in/ing）"), this);
    regional_->setObjectName(QStringLiteral("StudyRegional"));
    regional_->setAccessibleName(QStringLiteral("模糊音"));

    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("StudyResults"));
    results_->setAccessibleName(QStringLiteral("查询结果"));
    results_->setItemDelegate(new HitDelegate(results_));
    results_->setUniformItemSizes(true);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // rows are cut with …
    results_->installEventFilter(this);
    query_->installEventFilter(this);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StudyStatus"));
    announceTextChanges(*status_);
    setStatus({});

    auto* layout = new QGridLayout(this);
    layout->addWidget(queryLabel, 0, 0);
    layout->addWidget(query_, 0, 1);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(meaning_);
    modeRow->addWidget(sound_);
    modeRow->addStretch();
    layout->addLayout(modeRow, 1, 1);
    layout->addWidget(regional_, 2, 1);
    layout->addWidget(results_, 3, 0, 1, 2);
    layout->addWidget(status_, 4, 0, 1, 2);

    setTabOrder(query_, meaning_);
    setTabOrder(meaning_, sound_);
    setTabOrder(sound_, regional_);
    setTabOrder(regional_, results_);

    typing_ = new QTimer(this);
    typing_->setSingleShot(true);
    typing_->setInterval(kTypingPauseMs);
    connect(typing_, &QTimer::timeout, this, &StudySearchWindow::requestNow);
    // textEdited comes only from user edits, and start on a running timer restarts it, so a search
    // is requested kTypingPauseMs after the last keystroke.
    connect(query_, &QLineEdit::textEdited, typing_, qOverload<>(&QTimer::start));
    connect(query_, &QLineEdit::returnPressed, this, &StudySearchWindow::requestNow);
    // The group signals for the button turned off as well as the one turned on; reacting only to
    // on runs modeChanged once per switch.
    connect(modes_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            modeChanged();
    });
    connect(regional_, &QCheckBox::toggled, this, &StudySearchWindow::requestNow);
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(results_->row(item)); });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context Escape closes the window wherever focus is inside it.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    modeChanged();
}

// Checking a button already checked emits nothing, so reopening in the same mode keeps the shown
// results, while a mode change requests a new search through modeChanged.
void StudySearchWindow::openIn(Mode mode) {
    (mode == Mode::Meaning ? meaning_ : sound_)->setChecked(true);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // Focus goes to the query with its text selected, so typing replaces the last query.
    query_->setFocus(Qt::OtherFocusReason);
    query_->selectAll();
}

StudySearchWindow::Mode StudySearchWindow::mode() const {
    return sound_->isChecked() ? Mode::Sound : Mode::Meaning;
}

void StudySearchWindow::modeChanged() {
    const bool sound = mode() == Mode::Sound;
    setWindowTitle(sound ? QStringLiteral("拼音查询") : QStringLiteral("释义查询"));
    regional_->setEnabled(sound);
    query_->setPlaceholderText(sound ? QStringLiteral("例如 shou zhu dai tu、hua4 she2、huasheti")
                                     : QStringLiteral("例如 非常害怕，几个词用空格隔开"));
    requestNow();
}

void StudySearchWindow::requestNow() {
    // A pending pause timeout is cancelled so the same query is not requested twice.
    typing_->stop();
    // A blank query clears the list and status here and emits nothing, so the receiver of
    // searchRequested never gets one.
    if (query_->text().trimmed().isEmpty()) {
        results_->clear();
        setStatus({});
        shownRow_ = -1;
        return;
    }
    emit searchRequested();
}

void StudySearchWindow::showResults(const StudyIndex& index) {
    typing_->stop();
    const QString query = query_->text();
    const bool sound = mode() == Mode::Sound;
    const StudyResults found = sound ? index.findBySound(query, regional_->isChecked(), kMaxRows)
                                     : index.findByMeaning(query, kMaxRows);
    results_->clear();
    // The rows it pointed at are gone, so no row counts as shown.
    shownRow_ = -1;
    for (const StudyHit& hit : found.hits) {
        // The item text is the idiom, an ideographic space and the phrase, the same words the
        // delegate paints, for anything that reads the item's text.
        auto* item = new QListWidgetItem(
            hit.phrase.isEmpty() ? hit.idiom : hit.idiom + QStringLiteral("　") + hit.phrase,
            results_);
        item->setData(IdiomRole, hit.idiom);
        item->setData(PhraseRole, hit.phrase);
        item->setData(HitStartRole, qint64(hit.hitStart));
        item->setData(HitLengthRole, qint64(hit.hitLength));
    }
    // findBySound returns nothing both for a query that is no pinyin and for one that matches
    // nothing; reading the query again tells the two apart for the status.
    if (sound && pinyin::readQuery(query).isEmpty())
        setStatus(QStringLiteral("不是拼音：请用字母输入，声调可用数字 1–4 或标调字母"));
    else
        setStatus(statusText(found.found, found.hits.size()));
}

void StudySearchWindow::setStatus(const QString& text) {
    // Read out by what it says; the name first, as the label is announced by it.
    status_->setAccessibleName(text.isEmpty() ? QStringLiteral("查询结果数") : text);
    setAnnouncedText(*status_, text);
}

QString StudySearchWindow::idiomOf(int row, const QListWidget& list) {
    const QListWidgetItem* item = list.item(row);
    // item() gives null for a row out of range, so such a row yields an empty idiom and choose
    // does nothing.
    return item ? item->data(IdiomRole).toString() : QString();
}

void StudySearchWindow::choose(int row) {
    const QString idiom = idiomOf(row, *results_);
    if (idiom.isEmpty())
        return;
    // The row shown before is kept so that refused can return to it.
    rowBeforeChoice_ = shownRow_;
    shownRow_ = row;
    emit idiomChosen(idiom);
}

void StudySearchWindow::refused() {
    shownRow_ = rowBeforeChoice_;
    // The list's signals are blocked while its current row is put back, so restoring it emits none
    // of them.
    const QSignalBlocker blocker(results_);
    results_->setCurrentRow(shownRow_);
    // setCurrentRow(-1) clears only the current item; with no row shown the selection is cleared
    // as well.
    if (shownRow_ < 0)
        results_->clearSelection();
}

void StudySearchWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    QWidget::closeEvent(event);
}

bool StudySearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // Return or Enter in the list opens the current row and is consumed; with no current row the
    // list handles the key itself.
    if (watched == results_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            results_->currentRow() >= 0) {
            choose(results_->currentRow());
            return true;
        }
    }
    // Down from the query box goes on to the results, as in a combo box's list.
    if (watched == query_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && results_->count() > 0) {
        // The key is consumed so the line edit does not see it; the first row becomes current when
        // none is, so Down always lands on a row.
        results_->setFocus(Qt::TabFocusReason);
        if (results_->currentRow() < 0)
            results_->setCurrentRow(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillbox
