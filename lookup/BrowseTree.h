#pragma once

#include "store/IdiomStore.h"

#include <QChar>
#include <QIcon>
#include <bitset>
#include <optional>

class QTreeWidget;

namespace quillbox {

// The browse tree TreeView1: one letter node per first letter of the pinyin (A..Z without
// I, U and V), under it one node per four-syllable idiom of that letter, in the order the
// store lists them. Nodes carry nothing but their text. Filled once at start-up; a letter's
// idiom nodes are made when its node is first expanded.
class BrowseTree {
public:
    // Pictures of the nodes: the letter node shows `letter` in every state; an idiom node
    // shows `idiom`, and `selected` while it is selected.
    struct Images {
        QPixmap letter;
        QPixmap idiom;
        QPixmap selected;
    };

    BrowseTree(QTreeWidget& view, const Images& images);

    // The settings of the view: one column without header, indent 23, no editing, no
    // sorting, expand buttons also at the root, uniform rows, and the selection shown
    // only while the view has the focus.
    static void Configure(QTreeWidget& view);

    // Whether a letter has a node: every capital letter but I, U and V.
    static bool HasBranch(QChar letter);

    // Removes every node.
    void Clear();

    // Appends the letter's node at the end of the root level, with one child per idiom
    // that ListByLetter returns (held connection), trimmed of blanks; the children are
    // made when the node is first expanded. A letter without
    // idioms keeps a node without children. When the store fails, the letter's node
    // stays, without children, and the store's error propagates. The first call after
    // Clear reads the lists of all letters in one pass (ListEveryLetter); the later
    // ones take theirs from it.
    void AddLetterBranch(IdiomStore& store, QChar letter);

private:
    QTreeWidget& view_;
    std::optional<IdiomStore::LetterLists> lists_; // read by the first branch of a fill
    std::bitset<26> taken_;                        // letters whose list went to a node
    QIcon letterIcon_;
    QIcon idiomIcon_;
};

} // namespace quillbox
