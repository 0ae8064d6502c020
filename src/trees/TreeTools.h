// The engine behind the tree-tool dialogs of the Phylogenetics menu: the
// checks the dialogs make on a chosen tree file, the output name of the
// rooting dialog, the trimming of tips without a full date, and the
// commands that run after the dialogs close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace TreeTools {

// ---- New OTU on each branch ---------------------------------------------------------

// A tree file read for the new-OTU dialog: the cleaned tree, its node count
// (tips + ")"), the summary the dialog shows. False with sMsg set when the
// file holds no tree.
struct NewOTUTree {
  std::string sTree;
  std::int32_t NumNode = 0;
  std::string sInfo;
};
bool ReadNewOTUTree(const std::string &sText, NewOTUTree &t, std::string &sMsg);
// The command: one topology per branch, lines joined by CR LF. A tree the
// reader refuses shows its message and gives "".
std::string AddNewOTUCommand(const std::string &sNewOTU, const std::string &sTree);

// ---- Rooting dialog -------------------------------------------------------------------

struct RootOptions {
  bool bHasCollectionDate = true;
  bool bOmitNegativeR = true;
  bool bPearson = true;
  bool bCV = false;
  bool bOmit0BL = true;
  bool bJackknife = false;
  std::string sNumJack = "100";
};
// Base name + "_Rooted" ["_NoNegR"] "_Pearson"|"_Spearman" (or "_CV"|"_MAD")
// ["_Omit0BL"] ["_Jack" + count when above 1] ".dnd".
std::string OutfileName(const std::string &sBase, const RootOptions &o);
// A tree file checked for rooting: the cleaned tree (labels dropped), its
// tip count and the text for the dialog's information label. False with
// sMsg (information box) or with only sInfo changed (no branch lengths);
// a tree the rooting cannot use (mCenterOfGravityRooting::TreeProblem) is
// refused here already.
struct RootTree {
  std::string sTree;
  std::int32_t NumOTU = 0;
  std::string sInfo;
  bool bInfoChanged = false;
};
bool CheckRootTree(const std::string &sText, bool bHasCollectionDate, RootTree &t, std::string &sMsg);
// Removes the tips whose names lack a complete date. False with sMsg when
// no tip has one (or the tree cannot be trimmed); sTrimmed lists the names
// taken out (empty when none).
bool TrimPartialDateOTUs(std::string &sTree, std::vector<std::string> &sTrimmed, std::string &sMsg,
                         Progress *ProgressBar);
// The rooting command after the dialog: the report for the display panel;
// empty when the tree was not rooted (the reason told in a message, naming
// sTreeFile) or an output file could not be written and the user
// cancelled.
struct RootRequest {
  std::string sTree, sTreeFile;
  bool bOmit0BL = true, bHasCollectionDate = true, bCV = false, bOmitNegativeR = true, bJackknife = false,
       bPearson = true;
  std::string sTreeOutfile;
  std::int32_t NumJack = 100;
};
std::string RootCGCommand(const RootRequest &r, Progress *ProgressBar);

// ---- NEXUS tree files ---------------------------------------------------------------

// "Convert multiple NEXUS tree files to Newick": the questions, the file
// choices, the converted text (also returned for the display panel; ""
// when the command ended early).
std::string NEX2NewickCommand();

} // namespace TreeTools
