// The text-level tree operations around every outside tree builder:
// placeholder coding of OTU names, buffer sizes, stripping or setting
// branch lengths, consensus counts as support annotations, tree lengths,
// NEXUS blocks of several trees, tree files read into clean one-line trees,
// and the sequence order of the parsimony search.
//
// Placeholder coding of OTU names in Newick tree text.
//
// Outside programs and libraries get trees whose tips are short placeholder
// names (mMain::sOTUPrefix followed by an index); afterwards the real names
// are put back. Both directions work on whole tip labels only: a label is
// found where a tip can start (at the start of the text, after "(", "," or
// ";", blanks and line breaks allowed in between) and must end where a tip
// label ends (":", ",", ")", ";", "[", a blank or line break, or the end).
// So a name that is part of another name, of a placeholder with more
// digits (xzxz1 in xzxz12) or of a branch length (the name "1" in ":0.1")
// is never touched, whatever order the names come in. Internal node labels
// (text after ")") are never coded.
//
// Names go back into the text as the Newick rules want them
// (NewickLabel::Quote: 'chrM:1-16569', 'Homo sapiens'), and a quoted tip
// label in the text is matched as the name it stands for. Decoding is one
// pass over the text, so a restored name that looks like a placeholder is
// never replaced again.
//
// Indices in the name lists are 0-based; the zero-based flag decides
// whether placeholders count from 0 or from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Phylogeny {

// Replaces every tip label of sTree that equals one of the first n names by
// sPrefix + k (k the name's index, or k + 1 when bZeroBased is false).
// With lCodes (n entries) the label becomes the decimal text of lCodes[k]
// instead and the prefix and flag play no part. When two names are equal
// the first one wins. n beyond the list raises error 9.
void CodeOTUNames(std::string &sTree, const std::vector<std::string> &sNames, int32_t n, bool bZeroBased,
                  const std::string &sPrefix, const std::vector<int32_t> *lCodes = nullptr);

// One pass over the tip labels of sTree: a whole tip label (bare or
// quoted) that stands for sFrom[k] becomes sTo[k], quoted where tree text
// needs it; at most lMaxRepl times per name (-1: every one). A name that
// comes in is never looked at again, so names that look like other
// entries of sFrom stay as they are. When sFrom holds a name twice the
// first wins.
std::string RenameTipLabels(const std::string &sTree, const std::vector<std::string> &sFrom,
                            const std::vector<std::string> &sTo, int32_t lMaxRepl = -1);

// Codes the first lMaxRepl tip labels of each of the first n names (-1: all)
// by sPrefix + (lFirst + k), k counted from 0, and sets sNames[k] to that code.
void CodeOTUNamesAndList(int32_t lMaxRepl, std::string &sTree, std::vector<std::string> &sNames, int32_t n,
                         const std::string &sPrefix, int32_t lFirst = 0);

// Puts the real names back, quoted where tree text needs it: with a
// non-empty prefix, every placeholder sPrefix + k (k in 0..n-1 with
// bZeroBased, 1..n otherwise) becomes the name, at most lMaxRepl times
// per name (-1: every occurrence). With an empty prefix a tip label that is
// the bare number followed by ":" becomes the name followed by ":". The
// caller's list is not changed. bQuoteNames false puts the names in as
// they are, for report text and messages rather than tree text.
void DecodeOTUNames(int32_t n, std::string &sText, std::vector<std::string> &sNames, bool bZeroBased,
                    int32_t lMaxRepl, const std::string &sPrefix, bool bQuoteNames = true);

// Every tip label sLetter + k followed by ":" (k in 0..n-1) becomes
// sNames[k] (quoted where needed) followed by ":".
void DecodeConsenseNames(const std::vector<std::string> &sNames, const std::string &sLetter, int32_t n,
                         std::string &sTree);

// ---- Sizes ---------------------------------------------------------------------

// (2n - 2)(w + 2) + n c + n characters: a tree of n OTUs with lengths of w
// characters and names of c characters, with room to spare.
int32_t GetTreeBufLen(int32_t n, int32_t w, int32_t c);
// The exact length of one tree of the first n names with every branch
// written as ":" and w characters: names + parentheses + commas + ";".
int32_t GetNHTreeStrLen(const std::vector<std::string> &sNames, int32_t n, int32_t w, bool bRooted);

// ---- Lengths and labels ------------------------------------------------------------

// Drops every ":" and the length after it (up to the next ")", "," or ";").
void StripBranchLen(std::string &sTree);
// Every tip and internal node below the root gets ":" + sLen.
std::string SetUniformBranchLen(const std::string &sTree, const std::string &sLen);
// Every branch value v (a consensus count) becomes "[v]0.1". A ":" with no
// ")" or "," after it (a length on the root) raises error 5.
void ConvertLenToSupport(std::string &sTree);
// The consensus as other programs read it: each group's support as the
// group's node label, at most one decimal ("100", "66.7"), and no branch
// lengths at all; the values of tips and of the root are dropped. The
// support is the branch value a consensus program gives the group
// (":60.0"), or the bracketed value of the form ConvertLenToSupport makes
// for the tree window (":[60.0]0.1").
std::string SupportsAsNodeLabels(const std::string &sCons);
// Drops the labels after ")" (up to the next ":", ";", "," or ")"), the
// text after the last ";" and every blank.
void RemoveNodeLabels(std::string &sTree);
// Sum of the numbers after every ":" (signed).
double GetNHTreeLen(const std::string &sTree);
// One length per ";"-ended tree of the text (nothing without a ";").
void GetNHTreeLens(const std::string &sText, int32_t &lNumTree, std::vector<double> &dLen);
// "#NEXUS", "BEGIN TREES;", "  UTREE T<i> = <tree>;" per tree, "ENDBLOCK;",
// CR LF lines. Line breaks are removed from sText; the trees are the
// pieces before each ";".
void WriteNexusTrees(std::string &sText, int32_t &lNumTree, std::string &sNexus);

// ---- Tree files ------------------------------------------------------------------

// The whole file without line breaks and blanks, node labels removed when
// the tree has lengths and labels. "" when the file cannot be read.
std::string ReadTreeFile(const std::string &sPath);
// The trees of a Newick or NEXUS file (every TREE statement, names
// translated) as clean one-line trees: comments, blanks and node labels
// dropped, lengths stripped with bStripLen, every node given length 1 with
// bSetLen when the tree has none. A tree may be wrapped over lines. False
// with sErr set when the file holds no tree, or a bracket that pairs with
// none (NHTreeRead::CheckTreesComments).
bool TreeNoFrill(const std::string &sPath, bool bStripLen, std::vector<std::string> &sTrees, int32_t &lNumTree,
                 bool &bRooted, std::string &sErr, bool &bSetLen);

// ---- Sequence order ---------------------------------------------------------------

// Puts the most divergent pair (K80) first, larger index first, and the
// other sequences in order of decreasing summed distance to that pair.
// With no distance above 0 the order stays.
void SortSeqByDist(std::vector<std::string> &sSeq, std::vector<std::string> &sName, int32_t n, int32_t lNumSite);

} // namespace Phylogeny
