#pragma once

#include <QString>

class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace quillbox {

class IdiomStore;

// The user's notes on the idiom shown: the notes box Memo1, NoteBaseline (the notes text
// as last loaded or saved) and the saving of the box into the idiom's row. The idiom the
// notes belong to is the first line of the entry view RichEdit1, trimmed. The boxes and
// the store it is given must outlive it.
class PersonalNotes {
public:
    // dialogParent is the parent of the message boxes (the main window).
    PersonalNotes(QPlainTextEdit& notesBox, const QTextEdit& entryView, IdiomStore& store,
                  QWidget* dialogParent);

    const QString& NoteBaseline() const { return baseline_; }
    // NoteBaseline := the notes box's text (start-up: both are empty then).
    void takeNoteBaseline();

    // The unsaved-notes check run before every display. True (go on) while the notes box
    // holds exactly NoteBaseline; otherwise shows "<idiom shown> 的个人见解已改动，请先保存"
    // (caption "确认", information icon) and answers false (stop), changing nothing.
    bool checkNotes();

    // Writes the whole notes box, unchanged, into the stored notes of the idiom shown.
    //  - row found: NoteBaseline := the box's text, then "个人见解保存成功！" ("确认",
    //    information icon);
    //  - nothing shown, or the idiom shown is no longer in the database: a message saying
    //    the notes were not saved and why ("确认", information icon, as every notes
    //    message); nothing is written and the notes stay marked as changed;
    //  - the database fails (for example it cannot be written): the store's error
    //    propagates; NoteBaseline stays and no box is shown.
    void SaveNotes();

    // The program is closing. With the notes changed, asks "<idiom shown> 的个人见解已改动，
    // 是否保存？" ("确认", information icon; 保存, 不保存, 取消) and answers whether the close
    // goes on: 保存 saves as SaveNotes does and goes on only when the notes are then saved;
    // 不保存 goes on; 取消 (or closing the box) stops. Unchanged notes: goes on, asks nothing.
    bool confirmClose();
    // The desktop session is ending: writes changed notes of the idiom shown without a
    // question or a confirmation; with nothing shown or no row there is nowhere to keep them.
    void saveForSessionEnd();

    // For the display of an idiom (EntryView::ShowEntry):
    // empties the notes box (a row was found, its notes follow);
    void clearBox();
    // fills the box with the stored notes, trimmed, and takes the box's text as the
    // baseline (read back from the box, so the check compares like with like).
    void load(const QString& storedNotes);

private:
    QPlainTextEdit& notesBox_;
    const QTextEdit& entryView_;
    IdiomStore& store_;
    QWidget* dialogParent_;
    QString baseline_;
};

// Texts of the notes messages, for the tests and the wiring.
QString notesChangedText(const QString& idiom);
QString notesSavedText();
QString notesCloseQuestionText(const QString& idiom);
// Saving with nothing shown; the advice depends on whether the notes box holds text.
QString notesNothingShownText(bool boxEmpty);
QString notesIdiomMissingText(const QString& idiom);

} // namespace quillbox
