// The main window's commands that bring a tree from outside the current
// analysis into the tree windows: a tree file (one tree, a consensus tree,
// or a file of several trees listed in the display panel), a tree on the
// clipboard, and the tree the user-tree editor opens on.
//
// Viewing a tree file leaves the current data file as it is.
#pragma once

#include <cstdint>
#include <string>

namespace TreeViewCommands {

// The tree-text check of every tree command (NarySupport's cleaning and
// kind), with one correction: a text taken for a consensus tree (a "["
// after the first length) that the consensus reader refuses, such as a
// PHYLIP tree file with a weight comment "[0.1667]", is an ordinary tree.
// The tree is also read as the tree window reads it, so that a text the
// window would refuse (unbalanced parentheses) is refused here, before any
// question or window.
bool CheckTreeText(const std::string &sText, std::uint8_t &TreeType, std::string &sTree, bool &bNoLen,
                   bool &bLabels, std::string &sErr);

// The number of trees of a tree file's text: the TREE (or UTREE)
// statements of a NEXUS text, else the ";"-ended pieces of Newick text
// that hold a "(", outside quoted names and [comments].
std::int32_t CountTrees(const std::string &sText);

// "View Tree Files (in NH format)": asks for the file and shows it as its
// content says, whatever the type chosen in the dialog: a file of several
// trees listed in the display panel (the message says how many), one
// tree (ordinary, or consensus with [support] annotations) in the tree
// window; an unreadable or empty file, or one whose tree is refused
// ("Error encountered:", the file and why), is named in a message. The current
// data file (mORVAK::sCurFile) stays the one the sequences came from: the
// reports on the sequences name it and files written beside the data take
// their names from it.
void ViewTreeFile();
// "Paste tree into tree display panel": shows the tree in the text.
void PasteTree(const std::string &sClipboard);
// "Draw user tree": the star tree of the buffer's names when it holds more
// than three sequences, else a tree file the user chooses, without its
// branch lengths. False when there is none (cancelled or refused, after
// the message, which names the file).
bool UserTreeText(std::string &sTree);

} // namespace TreeViewCommands
