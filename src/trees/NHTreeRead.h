// Newick text and MyNode trees: the readers of the plain and the annotated
// dialect, the writers, the queries that work on the text alone (tip and
// node counts, names, NEXUS translation, removal of tips), re-rooting and
// the insertion of a new OTU on every branch.
//
// Plain dialect: names, an optional ":" and length on every node, text
// labels after ")" and after the root, comments in [ ]. Annotated dialect:
// internal nodes written ):[value]length, the value kept in BootstrapVal.
// Blanks, tabs and line breaks are dropped before reading (also inside
// names: "Homo sapiens" is read as Homosapiens). Numbers always use "." as
// the decimal point.
//
// Node numbers: tips 0..n-1 in text order, the root n (n = the number of
// commas of the text + 1), internal nodes n+1, n+2, ... in the order of
// their "(".
//
// Text that is not a tree (parentheses that do not match, a comment without
// its "]", a "]" without its "[", groups nested more than kMaxTreeDepth
// deep, no ")" at all, a ";" missing where the annotated dialect needs it,
// a branch length that is not a finite number: x, 1.5x, NaN, inf, 1e400)
// is refused with a plain message in the error text; nothing here raises
// on malformed input. Reading, writing and every walk here use explicit
// stacks; the depth limit keeps the walks of other parts of the program,
// some of them recursive, safe on every tree read.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NHTreeRead {

// The number at the start of a text: optional sign, digits, optional "."
// and fraction, optional exponent; reading stops at the first character
// that does not fit; 0 when the text does not begin with a number.
double ReadNumber(std::string_view sText);

// Gives n the branch length a tree text gives it (sText, read as
// ReadNumber reads it), noting the decimals that write it back as it was
// written (MyNode::LenDecimals).
void SetReadLength(MyNode &n, std::string_view sText);

// Why a branch length text is no branch length: "" when the text, blanks
// passed over, is one finite number as a whole (sign, digits with an
// optional "." and fraction, optional exponent); otherwise "is not a
// number (NaN)", "is infinite", "is too large for a number" (an overflow
// such as 1e400; an underflow such as 1e-400 reads as 0) or "is not a
// number" ("x", "", "1.5x", "0,5"): a typo read as 0 or as its first digits
// would silently change the tree.
std::string BranchLengthProblem(std::string_view sLen);

// The deepest nesting of groups a tree text may have. A tree of n tips
// nests at most n - 1 deep (a ladder), real trees of thousands of tips far
// less. Every walk over a tree read, recursive ones included (dating,
// likelihoods, CONTML, writers), stays far inside the stack of any thread
// at this depth: a sanitizer build takes up to about 2 KB a level, under 4
// MB of the 8 MB of a thread.
inline constexpr std::int32_t kMaxTreeDepth = 2000;

// What makes a text no tree whatever its lengths: a comment "[" that no
// "]" closes, a "]" that closes no comment (outside quoted names), groups
// nested more than kMaxTreeDepth deep. "" when none; otherwise the reason,
// with "{at}" where the place goes ("at character 12 of the tree"), and
// iAt the position in sTree.
std::string TreeTextProblem(std::string_view sTree, std::size_t &iAt);

// TreeTextProblem told with its place ("at character 12 of the tree",
// counted from 1); "" when there is none.
std::string TreeTextProblemPlaced(std::string_view sTree);

// The one check every reader of tree text makes before reading: what
// TreeTextProblem finds is refused, told with its place, and so is any
// branch length of the text as written (plain or annotated dialect,
// comments and quoted names passed over) that BranchLengthProblem refuses:
// a length runs from its ":" (and a [value] right after it) up to the next
// "," "(" ")" ";" or "["; text before a tree's first "(" (a title such as
// "tree 1:") holds none. False, with sWhy saying what is wrong, where it
// stands ("character 12 of the tree": counted from 1 at the tree's first
// character that is no blank or line break) and, for a length, which node
// it belongs to. sWhere names the tree where a file holds several ("the
// tree con_50").
bool CheckBranchLengths(std::string_view sTree, std::string &sWhy, std::string_view sWhere = "the tree");
// The same for every tree of a text of several (a tree file), and for a
// bracket that pairs with none outside the trees ("after tree 3"): the trees
// are the ";"-ended stretches outside quoted names and comments that hold a
// "(", or the TREE statements of a NEXUS text. The refusal names the tree
// by its number in the text ("character 12 of tree 3"; a NEXUS tree also
// by its name, "of tree 2 (con_50)") and counts from that tree's start; a
// text of one tree speaks of "the tree". *pTree gets the number (from 1)
// of the tree refused.
bool CheckTreesBranchLengths(std::string_view sText, std::string &sWhy, std::int32_t *pTree = nullptr);
// The part of CheckTreesBranchLengths that looks at the brackets alone: a
// comment that never closes or a "]" that closes none, in a tree ("at
// character 12 of tree 3") or outside the trees ("after tree 3").
bool CheckTreesComments(std::string_view sText, std::string &sWhy, std::int32_t *pTree = nullptr);

// ---- Comments -----------------------------------------------------------------
// A comment is text in [ ] outside quoted names (NewickLabel::Mask); it may
// stand anywhere: after a length as Bayesian programs write them
// (A:0.1[&rate=1]), before a length ((C,D)[note]:0.5), after a name, before
// the tree ([&R]). Comments are no part of the tree: readers read lengths
// and names as if they were not there, as R ape and Biopython do. The one
// bracketed value that is read is a support value of the annotated
// dialect: a "[" right after a ":" that holds a number alone (":[95]0.5").

// True when the "[" at sTree[iOpen] opens a support value (see above).
bool IsSupportValue(std::string_view sTree, std::size_t iOpen);
// True when the text holds a support value of the annotated dialect.
bool HasSupportValues(std::string_view sTree);
// The text without its closed comments; with bKeepSupport the support
// values stay. Blanks stay; a "[" without its "]" stays (the readers
// refuse it).
std::string StripComments(std::string_view sTree, bool bKeepSupport);

// ---- Readers ----------------------------------------------------------------

// Reads the plain dialect. False with sErr set when the text is refused
// (Root then untouched). With bReRoot the tree is rooted where the tip
// sCaption attaches and that tip becomes the root's first child; a caption
// that no tip has raises error 5.
bool ReadNHTree(const std::string &sTree, std::unique_ptr<MyNode> &Root, bool bReRoot, std::string &sErr,
                const std::string &sCaption = "");
// Reads the annotated dialect ((A:[1]0.1,B:[1]0.1):[95]0.5,C:[1]0.1); the
// caller's text becomes the top-level group without blanks and without
// the comments that are no support values. Re-rooting as ReadNHTree, also
// when the tip is already a child of the root.
bool ReadNHTreeSupport(std::string &sTree, std::unique_ptr<MyNode> &Root, bool bReRoot, std::string &sErr,
                       const std::string &sCaption = "");
// The annotated dialect for dated trees (no re-rooting).
bool ReadNHTreeDated(std::string &sTree, std::unique_ptr<MyNode> &Root, std::string &sErr);
// Reads the plain dialect and, with bReRoot, roots the tree where the
// outgroup attaches: one name, at its tip's parent; several, at the parent
// of the smallest clade above the first name's tip that holds as many tips
// as there are names. An outgroup the tree cannot hold (an unknown first
// name, more names than tips, a clade that reaches the root) is refused
// with a message.
bool ReadNHTreeRootAtClade(const std::string &sTree, std::unique_ptr<MyNode> &Root, bool bReRoot,
                           std::string &sErr, const std::vector<std::string> &sOTUs);

// The parsers behind the readers; nullptr with sErr set on refusal.
// dMissingLen is the length of internal nodes written without one (and of
// tips followed by "," in a tree with lengths).
std::unique_ptr<MyNode> ParseNHTree(const std::string &sTree, std::string &sErr, double dMissingLen = 0.0001);
std::unique_ptr<MyNode> ParseNHTreeSupport(std::string &sTree, std::string &sErr);

// True when the root has two children: the root's group holds two
// elements, or, when it holds one group alone (a branch above the root),
// that group does, and so on down. For a tree whose groups all have two
// elements this is an even number of "," and ")" in the text; it holds
// for polytomies and one-child nodes too ("((A,B,C),(D,E));" is rooted,
// "(A,(B),C);" is not). A text without "(" falls back on the count.
bool IsRootedTree(std::string_view sTree);

// Overwrites every comment [..] from the 1-based position lStart on with
// blanks in sTree and returns the text without comments and without any
// blank. Comments do not nest. A "[" without a later "]" stays with what
// follows it, so that the reader then refuses the text in words.
std::string RemoveTreeComments(std::string &sTree, std::size_t lStart);

// ---- Writers ----------------------------------------------------------------
// Each appends to sText; the starting node contributes only its
// parentheses; no ";" is written unless stated. Lengths have 8 decimals,
// heights and means 3; the decimal point is always ".". The tree length
// grows by |BranchLen| of every node written.
//
// Numbers keep their value at any scale (a tree at 1e-7 substitutions per
// site per year has branches of 1e-8). A tree read from text is written
// with the digits it was read with: a length that its decimals as read
// give back exactly is written with them ("0.406" as 0.406, 9.418803897e-07
// as 0.0000009418803897), however the tree was re-rooted (LengthText). A
// number that the writer's decimals, or as many as the longest-written
// length of the tree had, give back exactly is written so, with at least
// the writer's decimals. A half of a branch that rooting on a tip split in
// two notes the decimals of its own shortest text (SplitDecimals) and is
// written with every digit of it, so that the halves read back add up to
// the branch. Any other number (computed, or a part of a branch split at
// an estimated root, which gets at least that branch's decimals) gets
// those decimals, or, when the tree is so short that its longest
// branch would show fewer than four significant digits, the decimals that
// show it with six (node values: their largest with fewer than two, three),
// so a tree of 1e-6 is written as one of 1 would be. Numbers far below the
// longest one stay rounded at that precision.
struct NumberStyle {
  int nDec = 8;     // the writer's decimals, or those the tree's scale needs
  int nReadDec = 0; // decimals of the longest-written length of the tree as read
};
// The style of the lengths of the tree below Root, with nDec decimals.
NumberStyle NumberStyleOf(const MyNode &Root, int nDec);
// The style of computed branch lengths (a tree builder's, held in its own
// arrays) with nDec decimals: those decimals, or the ones that show the
// longest with six significant digits where it would show fewer than four.
NumberStyle LengthStyleOf(const std::vector<double> &lengths, int nDec);
// The style of node values (heights, times) of the given size with nDec
// decimals.
NumberStyle ValueStyleOf(const std::vector<double> &values, int nDec);
// A number of a tree text (a length or a node value) in that style.
std::string NumberText(double v, const NumberStyle &style);

// The layout every writer shares: "(" children ")" from Node; a child
// without children is written by tipText, a child with children as its
// own group followed by groupSuffix. Explicit stack: any depth.
void WriteLayout(const MyNode &Node, std::string &sText,
                 const std::function<void(const MyNode &, std::string &)> &tipText,
                 const std::function<void(const MyNode &, std::string &)> &groupSuffix);

// The length of the branch above n as the writers put it: in the style
// (NumberText), or with nDec the style of nDec decimals alone, or with
// nDec < 0 the general form (FormatGeneral); "." as the decimal point. The
// text always reads back: a length so near the largest double that its 15
// rounded digits would read as an overflow is written with every digit of
// its double. A length that is no finite number (inf, NaN) raises error 6
// naming the branch, since no reader takes it: such a tree is never
// written.
std::string LengthText(const MyNode &n, const NumberStyle &style);
std::string LengthText(const MyNode &n, int nDec);
// The decimals a part of a branch split by a rooting notes as its
// MyNode::LenDecimals: those of its shortest text that reads back as the
// same double (0.000000025 for half of 5E-8). Rounded to the tree's
// decimals the halves of 5E-8 would read back as 3E-8 each; -1 for a
// length that is no finite number.
std::int16_t SplitDecimals(double dPart);

void WriteNHTopology(const MyNode &Node, std::string &sText);
void WriteNHTree(const MyNode &Node, std::string &sText, double &dTreeLen);
// Groups are followed by ":[" annotation "]" length: with bCaption the
// node's Caption without commas, otherwise its Dist2Tip with 3 decimals.
void WriteNHTreeLabel(const MyNode &Node, std::string &sText, double &dTreeLen, bool bCaption);
// Groups carry [mean±SD] of their T values (one value: [v±0]); every
// internal node's Caption and the root's are set to that text; ";" is
// appended. A node without T values raises error 5.
void WriteNHTreeMeanSD(MyNode &Root, std::string &sText, double &dTreeLen);
// A dated tree as WriteNHTreeLabel or WriteNHTreeMeanSD write it (each
// group followed by ":[" its time "]" and its length) as plain Newick with
// the times as node labels: "(A:0.1,B:0.2)1995.839:0.398", the root's time
// (from Root: its label when the groups carry theirs, else its Dist2Tip
// in the style of the node values) after the last ")". Other programs (R
// ape's read.tree) and the program's own readers take such a file as a
// tree with its lengths and its times as labels, while ":[1995.839]" is
// the support value of a consensus tree.
std::string DatedTreeWithNodeLabels(const std::string &sAnnotated, const MyNode &Root);
// The three rooted arrangements of a tree whose root has three subtrees
// A, B, C: (C,(A,B)), ((A,C),B), ((B,C),A), one per line with ";" CR LF.
// Other trees raise error 5.
void GetRootRearrangements(const std::string &sTree, const std::vector<std::string> &sNames, std::int32_t n,
                           std::string &sOut);
// Adds the signed lengths of every branch below Node to dTotal.
void SumBranchLenBelow(const MyNode &Node, double &dTotal);

// ---- Text queries -------------------------------------------------------------

// NumOTU = 1 + commas, NumNode = NumOTU + ")" count (set in every case).
// False when "(" and ")" counts differ (bRooted untouched); otherwise
// bRooted = IsRootedTree (for bifurcating trees: NumOTU == ")" count + 1).
bool GetTreeInfo(std::string_view sTree, std::int32_t &NumNode, std::int32_t &NumOTU, bool &bRooted);
// Tip names in text order (blanks dropped first); labels after ")" and
// lengths are not names.
void ExtractOTUNames(std::string_view sTree, std::vector<std::string> &sNames, std::int32_t &lNumOTU);
// Tip names (split at white space, line breaks included: "Homo sapiens"
// counts as two names and sets bMoreNames; a name that begins a line is
// that name; a quoted name is one name, its blanks kept), the tip count
// from the "," and ")" counts (a tree of two children a node: more names
// than that count tell a polytomy, which sets bMoreNames too), and bRooted
// set when that count is even. Flags are only ever set.
void GetTreeOTUNames(const std::string &sTree, std::vector<std::string> &sNames, std::int32_t &lNumOTU,
                     bool &bRooted, bool &bMoreNames);
// The tree as a NEXUS trees block with a translate table (codes from 0);
// sTree is left with its tip names replaced by their codes.
std::string NewickToNexus(std::string &sTree);
// Removes the named tips (and groups left empty) from a tree with branch
// lengths. A name that is not a tip of the tree raises error 9.
void RemoveOTUsFromNHTree(std::string &sTree, const std::vector<std::string> &sNames, std::int32_t lNum);

// The node of the tree below Root that has a single child, in words, for
// a command that needs two branches or more below every node: "the root",
// or "the node above Ant", "the node above Ant and Bee", "the node above
// Ant, Bee and 6 more tips" (the tips below it in text order). "" when
// every node has none or two or more.
std::string NodeWithOneChild(MyNode &Root);

// ---- Re-rooting and new OTUs ----------------------------------------------------

// Makes X the root of the tree held by Root by reversing the parent links on
// the path from the old root; branch values move with their branches. The
// old root stays as an ordinary node (with one child less).
void ReRootAtNode(std::unique_ptr<MyNode> &Root, MyNode *X);
// One topology per non-root node of the tree: the new OTU inserted on the
// branch above it, written as Newick topology with ";". The children of
// every internal node end in reverse order.
void AddOTUToEachBranch(MyNode &Root, const std::string &sNewOTU, std::vector<std::string> &sTrees);

} // namespace NHTreeRead
