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

// Codes the first lMaxRepl tip labels of each of the first n names (-1: all)
// by sPrefix + k, k counted from 0 always, and sets sNames[k] to that code.
void CodeOTUNamesAndList(int32_t lMaxRepl, std::string &sTree, std::vector<std::string> &sNames, int32_t n,
                         const std::string &sPrefix);

// Puts the real names back: first every "(" and ")" in the first n names
// becomes "_" (in the caller's list, so the restored tree stays a tree).
// Then, with a non-empty prefix, every tip label sPrefix + k (k in 0..n-1
// with bZeroBased, 1..n otherwise) becomes the name, at most lMaxRepl times
// per name (-1: every occurrence). With an empty prefix a tip label that is
// the bare number followed by ":" becomes the name followed by ":".
void DecodeOTUNames(int32_t n, std::string &sText, std::vector<std::string> &sNames, bool bZeroBased,
                    int32_t lMaxRepl, const std::string &sPrefix);

// Every tip label sLetter + k followed by ":" (k in 0..n-1) becomes
// sNames[k] followed by ":".
void DecodeConsenseNames(const std::vector<std::string> &sNames, const std::string &sLetter, int32_t n,
                         std::string &sTree);

} // namespace Phylogeny
