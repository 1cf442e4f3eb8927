#pragma once

#include <QString>

class QListWidget;
class QTextEdit;
class QTreeWidgetItem;

namespace quillbox {

class FieldCipher;
class IdiomStore;
class PersonalNotes;

// The entry view RichEdit1: the display of one idiom (ShowEntry) and the two ways the
// user asks for it, the result list and the browse tree, each guarded by the
// unsaved-notes check. The view, the notes, the store and the cipher it is given must
// outlive it. Errors (DatabaseError, ConversionError) propagate to the caller.
class EntryView {
public:
    // Turns off the view's undo history: the view is read-only and is rebuilt by every
    // display, so the history would only grow.
    EntryView(QTextEdit& view, PersonalNotes& notes, IdiomStore& store, const FieldCipher& cipher);

    // Empties the entry view (start-up).
    void clear();

    // Displays the idiom whose idiom text equals the text. The entry view's first line, the
    // notes box and NoteBaseline always belong to one idiom:
    //  - no row, or GetEntry throws: all three stay exactly as they were;
    //  - row found: the notes box is emptied, the entry built, the notes loaded (trimmed)
    //    and NoteBaseline taken from the box; blank last lines are removed;
    //  - a non-hexadecimal enciphered column (ConversionError): the entry stops at that
    //    part (the lines before it stay), the new idiom's notes are loaded and NoteBaseline
    //    taken, then the error propagates.
    // Afterwards the view shows its top, with nothing selected.
    void ShowEntry(const QString& idiom);

    // ListBox1Click: the selected item's text, trimmed; nothing when no item is selected.
    // Runs the unsaved-notes check, then ShowEntry. False when the check refused the
    // display (nothing changed); true otherwise.
    bool showSelectedResult(const QListWidget& list);

    // Shows the entry of the chosen node of the browse tree: acts only on an idiom node
    // (level 1); a letter node (level 0) or no node does nothing at all, not even the
    // unsaved-notes check. False when the check refused the display; true otherwise.
    bool showNode(const QTreeWidgetItem* node);

    // What both do with the idiom they found: the unsaved-notes check, then ShowEntry.
    // False when the check refused the display (nothing changed); true otherwise.
    bool showChecked(const QString& idiom);

private:
    QTextEdit& view_;
    PersonalNotes& notes_;
    IdiomStore& store_;
    const FieldCipher& cipher_;
};

} // namespace quillbox
