#pragma once

#include "app/SettingsKeys.h"

#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

namespace quillbox {

class SettingsFile;

// The histories of the two search boxes: each box's drop-down list, most recent first,
// kept in the settings file as Item1..Item10 of its section. The functions throw what
// SettingsFile throws (SettingsWriteError); the caller's handler reports it.
//
// Wiring in the main window:
//   start-up, after the skin:  LoadHistory(*edit1, settings, keywordHistorySection());
//                              LoadHistory(*edit2, settings, initialsHistorySection());
//   N16Click: handle([&] { ClearHistory(*edit1, settings, keywordHistorySection()); });
//   N17Click: handle([&] { ClearHistory(*edit2, settings, initialsHistorySection()); });
//   ToolButton6Click: handle([&] { N16Click(); N17Click(); });
//     (one boundary: a clear that cannot write ends the command, and the second clear
//     is not tried)
//   FormCloseQuery: saveHistoriesOnClose(this, *edit1, *edit2, SettingsFile(path));
//                   canClose = true;
// PushHistory is run by IdiomSearch after a search with hits.

using settings::initialsHistorySection;
using settings::keywordHistorySection;
inline constexpr int kStoredHistoryEntries = 10;

enum class HistoryBox {
    Keyword,  // edit1: the first entry is selected only when a keyword was searched
    Initials, // edit2: the first entry is always selected
};

// Appends the non-blank values of Item1..Item10, trimmed, in order, duplicates kept.
// The box's own text stays empty.
void LoadHistory(QComboBox& box, const SettingsFile& settings, const QString& section);

// Rebuilds the box's list after a search with hits, through the scratch list:
//  1. scratch := [the box's text, untrimmed];
//  2. each list entry, trimmed, is appended unless equal to a trimmed scratch entry;
//  3. the box's text and list are emptied;
//  4. the non-blank scratch entries, trimmed, become the list;
//  5. Keyword: when the trimmed text of step 1 is not empty, the first entry is selected
//     (and so becomes the box's text); the box stays empty otherwise.
//     Initials: the first entry is selected.
void PushHistory(QComboBox& box, QListWidget& scratch, HistoryBox kind);

// Writes "" to Item1..Item10, then the first (at most ten) entries to Item1 onwards.
void SaveHistory(const QComboBox& box, const SettingsFile& settings, const QString& section);

// Writes "" to Item1..Item10, then empties the box (text and list). A failed write ends it
// before the box is touched.
void ClearHistory(QComboBox& box, const SettingsFile& settings, const QString& section);

// The close request: saves the keyword history, then the initials history. A write error
// is reported (the application's error report, parented to `parent`) and ends the saving;
// the close is never refused, so there is nothing to return.
void saveHistoriesOnClose(QWidget* parent, const QComboBox& keywordBox,
                          const QComboBox& initialsBox, const SettingsFile& settings);

} // namespace quillbox
