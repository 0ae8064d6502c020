// What the Alignment menu's search handlers offer the other menus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frmStartSearch {

// BLAST anchors for the pairwise alignments of the distances of unaligned
// sequences (DistTree::BlastAnchorFn); the pairs without an anchor are
// named in a message.
bool Anchors(bool bProtein, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
             std::int32_t n, double dEValue);

} // namespace frmStartSearch
