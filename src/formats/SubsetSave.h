// Choosing a subset of the buffer's sequences: the state and Go! of the
// subset dialog (save mode keeps the chosen sequences, delete mode removes
// them), the name-list selection for very large data sets, and the File
// menu command "Save a Subset of Sequences", which writes the subset and
// puts the full buffer back.
#pragma once

#include "formats/SubsetLists.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SubsetSave {

// The subset dialog without its window: both lists sorted by text, which
// with equal-width numbers is buffer order.
class SubsetDialog {
public:
  // Every activation: mode, captions, and List1 refilled from the buffer.
  void Activate(const SeqData &buf, bool bDelete);
  // Go!: cuts buf down to the kept entries (List2 in save mode, List1 in
  // delete mode) and returns true; with nothing to keep shows the "Help"
  // box, leaves buf alone and returns false.
  bool Go(SeqData &buf) const;

  bool Delete() const { return bDelete_; }
  std::string WindowCaption() const { return bDelete_ ? "Delete sequences" : "Save subset of sequences"; }
  std::string FrameCaption() const {
    return bDelete_ ? "Choose sequences to be deleted" : "Choose sequences to be saved";
  }
  // "Add all" and "Remove all" are offered in save mode only.
  bool ShowMoveAllButtons() const { return !bDelete_; }

  SubsetLists::List list1{{}, {}, true}; // available
  SubsetLists::List list2{{}, {}, true}; // chosen

private:
  bool bDelete_ = false;
};

// The three paragraphs of the dialog's Help button.
std::string HelpText();

// Keeps the sequences at the given ascending 0-based indices, in order,
// compacting sSeq and sSeqName in place; lNumSeq becomes their count and
// lSeqLen the longest kept length. Other fields stay.
void KeepSeqs(SeqData &buf, const std::vector<std::int32_t> &idx);

// Keeps, in buffer order, the sequences whose name contains at least one
// non-blank item of the comma-separated list (case-sensitive substring);
// lSeqLen is left as it was. Returns the number kept.
std::int32_t SelectByNameList(SeqData &buf, const std::string &sList);
// The name list held in a list file: lines joined by ",", blanks removed,
// ",," squeezed once.
std::string NameListFromFileText(std::string sText);

// From this many sequences on the command asks for a name list instead of
// opening the dialog (the dialog's list positions are 16-bit).
inline constexpr std::int32_t kDialogLimit = 32768;

// Shows the subset dialog modally on buf (save mode when bDelete is false)
// and returns true when Go! cut buf down. The main window registers its
// window here; without one the dialog counts as cancelled.
using SubsetDialogFn = std::function<bool(SeqData &buf, bool bDelete)>;
void SetSubsetDialog(SubsetDialogFn fn);
const SubsetDialogFn &GetSubsetDialog();

struct SubsetOptions {
  SubsetDialogFn handleSubSet; // empty: the registered dialog
  // Grouped PHYLTEST text (output code 8); empty: SaveSeq's provider.
  std::function<std::optional<std::string>(const SeqData &)> getPhyltestText;
};

enum class SubsetStatus { Cancelled, Refused, Ended, NotWritten, Saved };

struct SubsetResult {
  SubsetStatus status = SubsetStatus::Cancelled;
  std::string sPath;
  std::int16_t iOutFmt = -1;
  std::int32_t lNumSaved = 0; // size of the subset written
};

// "Save a Subset of Sequences" on buf. Whatever way it ends, buf's sSeq,
// sSeqName, lNumSeq and lSeqLen are as they were before the call.
SubsetResult FileSubset(SeqData &buf, const SubsetOptions &opt = {});

inline constexpr const char *kMsgNoMatch = "No sequence name contains any item of the list. Nothing was saved.";

} // namespace SubsetSave
