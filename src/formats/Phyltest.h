// Grouped output for PHYLTEST (output code 8): the user sorts the buffer's
// sequences into groups; each Go! appends the chosen sequences with the
// typed group ID, until no sequence is left. The Session is the dialog
// without its window; the window (formats/ui/frmOutPHYL) mirrors its lists.
#pragma once

#include "formats/SubsetLists.h"
#include "seqdata/SeqData.h"

#include <optional>
#include <string>
#include <vector>

namespace Phyltest {

// Lines 1 and 2 of the text: "#mega" and the title line ("TITLE:",
// description, " protein"/" nucleotide", count, " OTUs ", length, " sites.").
std::string Header(const std::string &sDesc, const SeqData &buf);
// The entries of one group: for each numbered entry, an empty line,
// "#name{ID}" and the sequence in lines of 60 sites; every sequence gets
// ceil(lSeqLen / 60) lines (shorter sequences get short or empty ones).
std::string GroupText(const SeqData &buf, const std::vector<std::string> &sEntries, const std::string &sGroupId);

inline constexpr const char *kDescPrompt = "Enter a brief description of the sequences";
inline constexpr const char *kDescTitle = "Jorvath's PHYLTEST Output";

class Session {
public:
  // Opening: lists refilled (all sequences available), text = header,
  // done flag cleared.
  void Open(const SeqData &buf, const std::string &sDesc);

  // The four moves; each then sets the group ID box (GroupId()).
  void ToRight();
  void ToLeft();
  void AddAll();
  void RemoveAll();

  enum class GoResult { Refused, More, Finished };
  // Appends the chosen list as one group with sGroupId. Refused (after the
  // "Help" box) when nothing is chosen; Finished when no sequence is left.
  GoResult Go(const SeqData &buf);

  // The text once at least one group is written; nothing otherwise.
  std::optional<std::string> Result() const;

  SubsetLists::List list1; // available, in arrival order
  SubsetLists::List list2; // chosen for the next group
  std::string sGroupId;    // the group ID box

private:
  void AfterMove();
  std::string sText_;
  bool bDone_ = false;
};

} // namespace Phyltest
