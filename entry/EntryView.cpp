#include "entry/EntryView.h"

#include "core/Blanks.h"
#include "core/Errors.h"
#include "entry/EntryDocument.h"
#include "entry/PersonalNotes.h"
#include "store/IdiomStore.h"

#include <QListWidget>
#include <QTextEdit>
#include <QTreeWidgetItem>

namespace quillbox {

EntryView::EntryView(QTextEdit& view, PersonalNotes& notes, IdiomStore& store,
                     const FieldCipher& cipher)
    : view_(view), notes_(notes), store_(store), cipher_(cipher) {
    view_.setUndoRedoEnabled(false);
}

void EntryView::clear() {
    view_.clear();
}

void EntryView::ShowEntry(const QString& idiom) {
    // The store is asked first: a missing row or a failing store must leave the view, the
    // box and the baseline together on the idiom shown so far.
    const std::optional<IdiomRecord> record = store_.GetEntry(idiom);
    if (!record)
        return;

    notes_.clearBox();
    QTextDocument& document = *view_.document();
    try {
        renderEntry(document, *record, cipher_);
    } catch (const ConversionError&) {
        // The view already names the new idiom: its notes must be the ones in the box.
        notes_.load(record->notes);
        throw;
    }
    notes_.load(record->notes);
    removeTrailingBlankLines(document);

    QTextCursor top(&document);
    view_.setTextCursor(top);
}

bool EntryView::showSelectedResult(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return true;
    return showChecked(trimBlanks(selected.first()->text()));
}

bool EntryView::showNode(const QTreeWidgetItem* node) {
    if (!node)
        return true;
    const bool idiomNode = node->parent() && !node->parent()->parent();
    if (!idiomNode)
        return true;
    return showChecked(trimBlanks(node->text(0)));
}

bool EntryView::showChecked(const QString& idiom) {
    if (!notes_.checkNotes())
        return false;
    ShowEntry(idiom);
    return true;
}

} // namespace quillbox
