/*
 * Keeps each search box's drop-down history in step with its settings section. LoadHistory fills
 * the box from the stored items, PushHistory rebuilds its list after a search through a scratch
 * QListWidget, and SaveHistory and ClearHistory write it back. Between load and save the combo box
 * itself holds the only copy of the list. The scratch list is a working buffer that PushHistory
 * clears on each call.
 */
#include "lookup/SearchHistory.h"

#include "core/Blanks.h"
#include "core/SettingsFile.h"

#include <QComboBox>
#include <QListWidget>

namespace quillbox {
namespace {

void blankSection(const SettingsFile& settings, const QString& section) {
    // Every slot is blanked, not just the used ones, so saving a shorter list leaves no older
    // entries in the higher items.
    for (int n = 1; n <= kStoredHistoryEntries; ++n)
        settings.WriteString(section, settings::historyItemKey(n), QString());
}

// A combo box that gets its first item selects it on its own; the history's rules say
// when the box shows an entry, so the box is put back to no selection and no text.
void emptyBoxText(QComboBox& box) {
    box.setCurrentIndex(-1);
    box.clearEditText();
}

bool inScratch(const QListWidget& scratch, const QString& trimmed) {
    for (int i = 0; i < scratch.count(); ++i)
        if (trimBlanks(scratch.item(i)->text()) == trimmed)
            return true;
    return false;
}

} // namespace

void LoadHistory(QComboBox& box, const SettingsFile& settings, const QString& section) {
    QStringList entries;
    for (int n = 1; n <= kStoredHistoryEntries; ++n) {
        const QString value =
            trimBlanks(settings.ReadString(section, settings::historyItemKey(n), QString()));
        if (!value.isEmpty())
            entries.append(value);
    }
    const QString text = box.currentText();
    const int index = box.currentIndex();
    box.addItems(entries);
    // Adding items to a box with no current item makes the box select the first one; a changed
    // index shows that happened, and the earlier index and edit text are put back.
    if (box.currentIndex() != index) {
        box.setCurrentIndex(index);
        box.setEditText(text);
    }
}

void PushHistory(QComboBox& box, QListWidget& scratch, HistoryBox kind) {
    const QString searched = box.currentText();
    scratch.clear();
    scratch.addItem(searched);
    // Example: searching " 画蛇 " with the list 画蛇, 添足 gives the scratch rows " 画蛇 " and 添足, since
    // 画蛇 equals the trimmed first row; the box then becomes 画蛇, 添足.
    for (int i = 0; i < box.count(); ++i) {
        const QString entry = trimBlanks(box.itemText(i));
        if (!inScratch(scratch, entry))
            scratch.addItem(entry);
    }

    box.clear();
    emptyBoxText(box);

    QStringList entries;
    for (int i = 0; i < scratch.count(); ++i) {
        const QString entry = trimBlanks(scratch.item(i)->text());
        if (!entry.isEmpty())
            entries.append(entry);
    }
    // Nothing here limits the list to kStoredHistoryEntries; only SaveHistory cuts what is stored.
    box.addItems(entries);

    const bool selectFirst = kind == HistoryBox::Initials || !trimBlanks(searched).isEmpty();
    if (selectFirst && box.count() > 0)
        box.setCurrentIndex(0);
    else
        emptyBoxText(box);
}

void SaveHistory(const QComboBox& box, const SettingsFile& settings, const QString& section) {
    blankSection(settings, section);
    const int stored = qMin(kStoredHistoryEntries, box.count());
    for (int n = 1; n <= stored; ++n)
        settings.WriteString(section, settings::historyItemKey(n), box.itemText(n - 1));
}

void ClearHistory(QComboBox& box, const SettingsFile& settings, const QString& section) {
    blankSection(settings, section);
    box.clear();
    emptyBoxText(box);
}

void saveHistories(const QComboBox& keywordBox, const QComboBox& initialsBox,
                   const SettingsFile& settings) {
    SaveHistory(keywordBox, settings, keywordHistorySection());
    SaveHistory(initialsBox, settings, initialsHistorySection());
}

} // namespace quillbox
