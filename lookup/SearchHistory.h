#pragma once

#include "core/SettingsKeys.h"

#include <QString>

class QComboBox;
class QListWidget;

namespace quillbox {

class SettingsFile;

// The histories of the two search boxes: each box's drop-down list, most recent first,
// kept in the settings file as Item1..Item10 of its section. The functions throw what
// SettingsFile throws (SettingsWriteError) to the caller.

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

// Rebuilds the box's list after a search with hits, through the scratch list: the
// scratch list starts with the box's text, untrimmed; each list entry, trimmed, follows
// unless it equals a trimmed scratch entry; the box is emptied and takes the non-blank
// scratch entries, trimmed, as its list. The keyword box then selects its first entry
// (which becomes its text) when the searched text was not blank, and stays empty
// otherwise; the initials box always selects its first entry.
void PushHistory(QComboBox& box, QListWidget& scratch, HistoryBox kind);

// Writes "" to Item1..Item10, then the first (at most ten) entries to Item1 onwards.
void SaveHistory(const QComboBox& box, const SettingsFile& settings, const QString& section);

// Writes "" to Item1..Item10, then empties the box (text and list). A failed write ends it
// before the box is touched.
void ClearHistory(QComboBox& box, const SettingsFile& settings, const QString& section);

// Saves the keyword history, then the initials history; a write error ends it.
void saveHistories(const QComboBox& keywordBox, const QComboBox& initialsBox,
                   const SettingsFile& settings);

} // namespace quillbox
