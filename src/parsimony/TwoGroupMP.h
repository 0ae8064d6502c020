// Sites that support splitting the sequences into two chosen groups: every
// member of group 1 has one state, every member of group 2 another (gaps,
// "?" and ambiguity codes are states like the bases). The report of the
// two-group dialog (frmTwoGroupMP): a summary table of the pairs of groups
// with their numbers of supporting sites, then the sites of each pair.
#pragma once

#include "formats/SubsetLists.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TwoGroupMP {

// c pairs: vGroup1[j] and vGroup2[j] hold the 0-based sequence numbers of
// pair j's groups in list order. Returns true.
bool CountSupportSites(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                       std::int32_t L, const std::vector<std::vector<std::int32_t>> &vGroup1,
                       const std::vector<std::vector<std::int32_t>> &vGroup2, std::int32_t c, std::string &sOut);


// The state of the two-group dialog (frmTwoGroupMP) behind its three list
// boxes: the available sequences and the two groups being put together,
// and the pairs of groups saved so far. The window mirrors the lists and
// calls these; tests drive them without a window.
struct Session {
  std::vector<std::string> sSeq, sName;
  std::int32_t lNumSeq = 0, lSeqLen = 0;
  SubsetLists::List lstOTU, lstOTU1, lstOTU2;
  std::int32_t lNumPair = 0;
  std::int32_t lPairCapacity = 10;
  std::vector<std::vector<std::int32_t>> vGroup1, vGroup2; // lPairCapacity + 1 slots

  // Load: every sequence available, no pair saved.
  void Load(const std::vector<std::string> &seq, const std::vector<std::string> &name, std::int32_t n,
            std::int32_t L);
  // "To group 1" / "To group 2": the highlighted available entries move.
  // Raises error 1 (ShiftList) when no sequence is left to move.
  void ToGroup(int iGroup);
  // "Save selection": false after a message when a group is empty.
  bool Save();
  // "Undo Save": the last saved pair is dropped; the groups being put
  // together stay.
  void Undo();
  // "Run": false after a message when no pair is saved; else the report.
  bool Run(std::string &sOut) const;
};

} // namespace TwoGroupMP
