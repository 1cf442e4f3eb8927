#pragma once

class QAbstractItemView;
class QAbstractScrollArea;
class QComboBox;
class QLabel;
class QString;
class QToolBar;

namespace quillbox {

// What assistive software (a screen reader over the accessibility bus) is told about the
// main window's controls where Qt's own account would mislead.

// The box keeps its accessible name ("关键字查询") whatever is typed into it; the typed
// text is its value and the text of its edit field, which answers to the box's name once
// the searches have made the box editable. (Qt names an editable combo box on Linux by
// its text.)
void keepAccessibleName(QComboBox& box, const QString& name);

// The toolbar lists only its working buttons: the separators and Qt's hidden extension
// button are left out.
void listOnlyVisibleButtons(QToolBar& toolBar);

// The view's current row is its keyboard focus only while the view has the keys. Qt
// reports a view's current row as focused whether or not the view has the keys, so a row
// chosen earlier would claim the focus beside the control that has it. When the keys go
// to another control of the window, the view has no current row (its selection stays);
// when they come back, the selected row is current again, or with nothing selected the
// row that was current. Keys that were away in a menu or another window (a message box)
// leave the current row as it is. None of these changes is the user's choice of a row, so
// none raises the view's change signals.
void keepCurrentRowWithKeys(QAbstractItemView& view);

// Only the box reports the focus, not also the scrolling area inside it that hands the
// keys on to the box.
void keepFocusOnBox(QAbstractScrollArea& box);

// The label is a notification whose text can be read as text: each change of the text is
// sent as a change of that text, and each new text that is not empty as the notification
// showing anew, which is what a screen reader speaks. Its accessible name is the text it
// is announced by: set it before the text.
void announceTextChanges(QLabel& label);
// Sets the label's text and announces the change.
void setAnnouncedText(QLabel& label, const QString& text);

} // namespace quillbox
