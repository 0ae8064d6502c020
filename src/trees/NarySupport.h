// Tree text as a user supplies it (a tree file's content or the
// clipboard's text) turned into clean Newick text: the first tree of plain
// text or of a NEXUS trees block (names translated), several trees one per
// line, and the kind of tree for the tree window.
//
// Text that holds no tree, or a tree with a branch length that is not a
// finite number (NaN, inf, 1e400), is refused with a plain message in the
// error text; none of these operations raises on malformed input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NarySupport {

// Tree kind for the tree window: 0 ordinary, 2 consensus (support values
// written ):[value]length). 1 (dated) is never produced here.
inline constexpr std::uint8_t kTreeNH = 0;
inline constexpr std::uint8_t kTreeConsensus = 2;

// The first tree of sText, cleaned (blanks, tabs, line breaks dropped; from
// the first "(" up to the first ";"), its comments dropped wherever they
// stand except the support values of a consensus tree (":[95]0.5"). A
// NEXUS text gives its first tree with names translated and every comment
// dropped (the kind and flags are then left as they were).
// The kind is consensus when the tree holds support values, else ordinary.
// bNoBranchLen: no ":" in the tree, or a consensus tree. bInternalLabel:
// some ")" is not followed by ":" (with bRemoveLabels the labels are then
// dropped). False with sErr set when no tree can be taken.
bool GetNHTreeFromText(std::uint8_t &TreeType, const std::string &sText, std::string &sTree, bool &bNoBranchLen,
                       std::string &sErr, bool bRemoveLabels, bool &bInternalLabel);
// Several trees: each cleaned tree followed by a line feed. A length that
// is no number is refused naming the tree of the text it stands in
// (NHTreeRead::CheckTreesBranchLengths).
bool GetNHTreeMultFromText(const std::string &sText, std::string &sTrees, bool &bNoBranchLen, std::string &sErr,
                           bool bRemoveLabels, bool &bInternalLabel);
// True when the text is a NEXUS file (it begins with "#NEXUS", in any
// case).
bool IsNexus(const std::string &sText);

// The first tree of a tree file's text for a command that hands it on as
// text (the simulation's tree, the user tree of the rate-over-sites
// estimate), read as GetNHTreeFromText reads it: a NEXUS file's first
// TREE statement with the names of its table; every comment (support
// values too) and blank removed. False with sMsg "The file " + sPath + "
// seems empty. Please try another file." when the text holds no "("
// followed by a ";", else "The tree in " + sPath + " cannot be read: " and
// the reader's reason (sTree then untouched).
bool FirstTreeOfFile(const std::string &sText, const std::string &sPath, std::string &sTree, std::string &sMsg);

// The trees of a text of one or several trees (a tree file), each as
// Newick text up to its ";": in a NEXUS text the TREE statements of its
// trees blocks, the codes of the block's TRANSLATE table replaced by their
// names (without a table, tips written as numbers by the taxa of
// TAXLABELS) and every comment dropped (blanks too). Every name of the
// table, of TAXLABELS and of a TREE statement is a NEXUS word
// (formats/NexusWord.h): quoted names may hold blanks, punctuation and
// doubled quotes. A table that is not one (a missing comma, a code
// without its name, a code or a name given twice), a tip that is neither
// a code nor a name of the table, and a TREE statement whose ";" is
// missing (the next command would be read as part of the tree) are
// refused in words. In Newick text, each
// stretch from a "(" up to the next ";" outside quoted names and comments,
// however its lines break (a tree wrapped over lines is one tree) and
// whatever stands before its "(". False with sErr set when the text holds
// no tree, when a bracket pairs with none (a tree after a "[" that never
// closes is inside it) or, with bCheck, when
// NHTreeRead::CheckTreesBranchLengths refuses it (without, each tree is
// left for its reader to refuse on its own).
bool TreesOfText(const std::string &sText, std::vector<std::string> &sTrees, std::string &sErr, bool bCheck = true);
// The text of a tree file as Newick text: a NEXUS file's trees as
// TreesOfText gives them, each followed by a line feed; any other text as
// it is. False with sErr set when a NEXUS file gives no tree.
bool NewickText(const std::string &sText, std::string &sNewick, std::string &sErr);
// Replaces the text of a NEXUS file by its first tree, translated through
// the TRANSLATE table when there is one. False with sErr set (the text
// untouched) when the file has no usable TREE statement or table.
bool NexusTreeToNewick(std::string &sText, std::string &sErr);
// The first trees of the files, in order, each followed by a line feed.
// False with sErr naming the first file that could not be converted.
bool NexusFilesToNewick(const std::vector<std::string> &sFiles, std::int32_t lNumFile, std::string &sOut,
                        std::string &sErr);

// The message for text without ";". The reasons these operations give
// speak of the text alone, wherever it came from: the caller names a file
// as the file, and the clipboard through ClipboardMessage.
extern const char *const kNoSemicolon;

// The reason for a text taken from the clipboard: a text that holds no tree
// at all gets the advice to check the clipboard.
std::string ClipboardMessage(const std::string &sWhy);

} // namespace NarySupport
