// The Newick text of the tree the window shows, as other programs read
// it: the tree in its current rooting, internal labels written as plain
// Newick node labels (R ape's read.tree, dendropy and FigTree read them as
// node labels), and lengths only where the tree has real ones.
#pragma once

#include "trees/MyNode.h"

#include <functional>
#include <string>

namespace ShownTreeText {

// A support percentage as a node label: one decimal at most, "66.7",
// "100", "50".
std::string SupportLabel(double dPercent);

// The readers keep support values as whole numbers; this puts back the
// values written in the annotated text sMRC (":[66.7]0.1") into the
// internal nodes of the tree read from it, so that 2 of 3 trees stays
// 66.7. The k-th internal node in preorder is the group whose "(" comes
// k-th in the text (as for a tree just read from it).
void ExactSupport(const std::string &sMRC, MyNode &Root);

// The whole tree from Root with ";": tips by name (quoted where tree text
// needs it, as every name written into tree text), internal nodes followed
// by label(node) when that is not empty, ":" and the length of every
// branch when bLengths. A node with a single child is folded into it (the
// lengths add up), so the text has no unary nodes; the root's own length
// and label are not written.
// A length that is no finite number raises error 6 (NHTreeRead::LengthText).
std::string Write(const MyNode &Root, bool bLengths, const std::function<std::string(const MyNode &)> &label);

// True when every branch Write would put out has a finite length: single
// children folded as Write folds them, so two branches of 1E+308 joined
// at a node of one child count as the infinite branch they become.
bool WrittenLengthsFinite(const MyNode &Root);

} // namespace ShownTreeText
