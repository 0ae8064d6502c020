// Small checks and changes of Newick tree text for the model fits: is the
// tree rooted, which tips does it name, and the same tree unrooted.
//
// PAML fits a rooted tree without a clock with one branch too many (the two
// branches at the root cannot be told apart), so the fits hand it an
// unrooted tree; and a tree whose tips are not exactly the sequences of
// the run is refused before any program sees it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ModelTreeText {

// The top-level parts of a tree "(A,B,(C,D):0.1);" -> "A", "B", "(C,D):0.1".
// Empty when the text is not one parenthesised group (after trimming blanks
// and line breaks, an optional ";" ending it).
std::vector<std::string> TopLevelParts(std::string_view sTree);

// Whether the root has exactly two children.
bool IsRooted(std::string_view sTree);

// The same tree with its root removed: a root with two children where one
// is a group becomes that group's children plus the other child, whose
// length becomes the sum of both root branches (a missing length counts
// as 0, and no length is written when both were missing). A tree that is
// not rooted, or whose root joins two tips, comes back unchanged
// (trimmed, with ";").
std::string Unroot(std::string_view sTree);

// The tip names in text order (lengths, support labels after ")" and
// blanks dropped; a quoted label gives the name it stands for).
std::vector<std::string> TipNames(std::string_view sTree);

// "" when the tips of the tree are exactly the names, each once; otherwise
// a message for the user that says what is wrong (count, unknown names,
// missing names, names twice). sWhich names the tree in the message
// ("The tree", "User tree 2").
std::string CheckTips(std::string_view sTree, const std::vector<std::string> &sNames, const std::string &sWhich);

// Whether every branch of the tree has a length (every tip and every
// group but the root is followed by ":").
bool AllBranchLengths(std::string_view sTree);

// The tree with every tip name found in the map replaced by its value,
// quoted where tree text needs it, in one pass (lengths, groups and
// support labels stay as written).
std::string RenameTips(std::string_view sTree, const std::map<std::string, std::string> &names);

// A sequence name as older tree files write it: "(", ")", ",", ":", ";"
// and blanks become "_". Looked for beside the name itself; trees written
// here carry the name quoted instead.
std::string SafeTipName(std::string_view sName);

// A branch whose length was negative: the tips below it as the tree text
// groups them (one name for a tip's own branch) and its length as written.
struct NegativeBranch {
  std::vector<std::string> sTips;
  std::string sLength;
};

// The tree with every negative branch length written as 0, the branches so
// changed (in text order) in neg. A negative length, as distance trees
// give them, is no amount of evolution: programs that take the lengths as
// they stand compute a likelihood with negative times (baseml) or none at
// all (PHYLIP). The root's own length, no branch, stays as written.
std::string ZeroNegativeLengths(std::string_view sTree, std::vector<NegativeBranch> &neg);

// The report text on the branches of neg ("" when there are none): how
// many of sWhich ("the tree", "user tree 2") were set to 0 and which, with
// their lengths as written; tip names found in names are replaced by their
// values. One line, not wrapped.
std::string NegativeLengthNote(const std::vector<NegativeBranch> &neg, const std::string &sWhich,
                               const std::map<std::string, std::string> &names = {});

// Splits a text of several trees (each ending with ";") into the trees,
// trimmed, each with its ";".
std::vector<std::string> SplitTrees(std::string_view sText);
// The first tree of each line of sText (as SplitTrees gives it), "" for a
// line that holds none: one entry per line, in order.
std::vector<std::string> TreeLines(std::string_view sText);

} // namespace ModelTreeText
