#pragma once

#include "store/IdiomStore.h"

#include <QChar>
#include <QIcon>
#include <QPersistentModelIndex>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace quillbox {

// The browse tree TreeView1: one letter node per first letter of the pinyin (A..Z without
// I, U and V), under it one node per four-syllable idiom of that letter, in the order the
// store lists them. Nodes carry nothing but their text. Filled once at start-up with the
// letter nodes, each with its expand button when it has idioms; a letter's idioms are read
// and their nodes made when its node is first expanded.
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
    static void configure(QTreeWidget& view);

    // The node the user chose: the current one, not the selection (a mouse press makes the
    // node current before it selects it, and currentItemChanged comes in between). Without
    // the keys the view has no current node, and a node chosen then is the selected one.
    static QTreeWidgetItem* chosen(const QTreeWidget& view);

    // Assistive software chooses a node by selecting it; `show` then runs as after a click
    // or a key. The node becomes current only where the view has the keys (whose current
    // node change runs `show` itself), as the current node is what a screen reader takes
    // for the focus.
    static void followSelection(QTreeWidget& view, std::function<void()> show);

    // Whether a letter has a node: every capital letter but I, U and V.
    static bool hasBranch(QChar letter);

    // Removes every node.
    void clear();

    // Appends the letter's node at the end of the root level, with an expand button when
    // ListByLetter would list idioms for it (asked on the held connection). Their nodes,
    // one per idiom trimmed of blanks, are made when the node is first expanded, from
    // the store's list read then (an error then is reported over the tree's window and
    // leaves the node as it was). When the store fails here, the letter's node stays,
    // without children, and the store's error propagates.
    void AddLetterBranch(IdiomStore& store, QChar letter);

    // The node the tree stands at: the one a move went to that was not refused (no node at
    // first).
    void settle(const QTreeWidgetItem* node);
    // The unsaved-notes check refused a move: the tree goes back to the node it stands at,
    // without change signals, once the event that moved it has finished (a mouse press
    // selects its row after making it current). The node is current only where the tree
    // has the keys of its window.
    void returnToSettled();

private:
    QTreeWidget& view_;
    QPersistentModelIndex settled_;
    IdiomStore* store_ = nullptr; // the fill's, which reads a letter's idioms on expansion
    QIcon letterIcon_;
    QIcon idiomIcon_;
};

} // namespace quillbox
