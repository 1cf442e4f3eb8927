#pragma once

#include "lookup/SearchHistory.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace quillbox {

class IdiomStore;

// The widgets of the two searches, all owned by the main window.
struct SearchWidgets {
    QComboBox& keywordBox;       // set up here: editable, no completer, NoInsert
    QPushButton& keywordButton;  // "浏览全部" / "查询"
    QComboBox& initialsBox;      // set up as the keyword box
    QPushButton& initialsButton; // "查询"
    QListWidget& resultList;     // single selection, uniform item sizes
    QListWidget& scratchList;    // never shown; PushHistory builds the history in it
};

// The keyword and initials searches of the main window, their button captions, default
// buttons and input limits. Store and settings errors propagate to the caller; a failing
// store leaves the result list, status text, history and entry view as they were.
//
// The display callback is what a click on a result runs, not a handler with its own
// error boundary: an error of the display must end the search where it happens (no status
// text, no history), as it would end a click. The window raises its click handler only
// for the user's clicks: selecting the first hit by program raises none, and the search
// runs the display itself.
class IdiomSearch {
public:
    using DisplaySelected = std::function<void()>;
    using SetStatus = std::function<void(const QString&)>;

    // Sets both boxes up as the searches need them: editable, no automatic completion, no
    // insertion of typed text, input limits of 8 and 4 bytes of GB18030 text, activated
    // only by a selection from the list (activateOnlyOnListSelection), a selection at
    // every step through the open list (selectOnEveryStep). A box given a new
    // line edit afterwards (QComboBox::setLineEdit) loses this. Applies the caption rule.
    IdiomSearch(SearchWidgets widgets, IdiomStore& store, QWidget* dialogParent,
                DisplaySelected displaySelected, SetStatus setStatus);
    ~IdiomSearch();
    IdiomSearch(const IdiomSearch&) = delete;
    IdiomSearch& operator=(const IdiomSearch&) = delete;

    // The keyword search: trims the keyword box's text (empty lists every idiom), asks the store,
    // then fills the list, displays the keyword's own idiom where it is one of the hits
    // (else the first hit; rowShownFirst), sets the status text and pushes the
    // keyword history (while the box's list is open, when it closes); with no hit, status
    // "查询结果：0 条成语符合" and the warning "抱歉，没有找到符合的成语，请重新查询", nothing
    // else.
    void keywordSearch();

    // The initials search: a blank box gives the warning "请输入首字母" and nothing else;
    // otherwise as the keyword search, with FindByInitials and the initials history; the
    // idiom shown is the one whose initials are the typed ones, where only one is.
    void initialsSearch();

    // A choice from the keyword box's list: the box has put the chosen entry into its
    // text; keyword search, then the caption rule.
    void keywordSelected();

    // The keyword button's caption: "查询" while the keyword box holds any text (blanks
    // too), else "浏览全部".
    void applyCaptionRule();

    // Focus entering a box makes its button the default one and the other not.
    void keywordBoxEntered();
    void initialsBoxEntered();

    // "查询结果：<count> 条成语符合"
    static QString countText(qsizetype count);

private:
    class OpenListHistory;
    void showHits(const QStringList& hits, int shown, OpenListHistory& history);

    SearchWidgets w_;
    IdiomStore& store_;
    QWidget* dialogParent_;
    DisplaySelected displaySelected_;
    SetStatus setStatus_;
    std::unique_ptr<OpenListHistory> keywordHistory_;
    std::unique_ptr<OpenListHistory> initialsHistory_;
};

// The row of a search's hits that is selected and shown: where exactly one idiom (one
// text, however many rows carry it) among `whole` is among the hits, its first row;
// otherwise the first row. `whole` are the idioms the typed text names whole: for the
// keyword search the keyword itself, for the initials search the idioms whose initials
// are the typed ones. Texts are compared with blanks at their ends removed.
int rowShownFirst(const QStringList& hits, const QStringList& whole);

// An editable QComboBox also emits activated when editing finishes (Enter, or the focus
// leaving) with a typed text equal to another entry of its list: wired to a search,
// that would start a search the user never asked for, or a second one beside Enter's.
// This detaches that reaction, so activated means a selection from the list (mouse or
// arrow keys) only and a typed text stays just text. Returns false (and changes nothing)
// where the toolkit no longer has that reaction.
bool activateOnlyOnListSelection(QComboBox& box);

// Makes each step of the arrow keys (and Page Up, Page Down, Home, End) through the open list is a
// selection, as it is with the list closed; the mouse wheel selects only in the box that
// has the focus, and it does not take the focus.
void selectOnEveryStep(QComboBox& box);

} // namespace quillbox
