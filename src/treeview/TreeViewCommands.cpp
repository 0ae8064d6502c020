#include "treeview/TreeViewCommands.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "trees/NAryNode.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"

#include <cstdint>
#include <filesystem>

namespace TreeViewCommands {

namespace {

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Checks a text and shows its tree; false after the check's message.
bool ShowTreeText(const std::string &sText, const std::string &sMsgHead, int iIcon) {
  std::uint8_t type = 0;
  std::string sTree, sErr;
  bool bNoLen = false, bLabels = false;
  if (!CheckTreeText(sText, type, sTree, bNoLen, bLabels, sErr)) {
    Ui::MsgBox(sMsgHead + sErr, iIcon);
    return false;
  }
  TreePlotPort::PlotTree(type, sTree, bNoLen, true, false, nullptr, false, bLabels);
  return true;
}

} // namespace

bool CheckTreeText(const std::string &sText, std::uint8_t &TreeType, std::string &sTree, bool &bNoLen,
                   bool &bLabels, std::string &sErr) {
  TreeType = NarySupport::kTreeNH;
  if (!NarySupport::GetNHTreeFromText(TreeType, sText, sTree, bNoLen, sErr, false, bLabels))
    return false;
  if (TreeType == NarySupport::kTreeConsensus) {
    std::string copy = sTree, err;
    if (!NHTreeRead::ParseNHTreeSupport(copy, err)) {
      TreeType = NarySupport::kTreeNH;
      bNoLen = NewickLabel::Mask(sTree).find(':') == std::string::npos; // not a colon of a quoted name
    }
  }
  return true;
}

void ViewTreeFile() {
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.sTitle = "View Tree Files";
  req.sFilter = "New Hampshire Format (treefile;*.dnd;*.tre;*.nwk)|treefile;*.dnd;*.DND;*.tre;*.TRE;*.nwk;*.newick|"
                "Majority-rule consensus tree (*.mrc)|*.mrc;*.MRC|"
                "File with multiple trees in N-H format (*.nhm)|*.nhm;*.NHM|"
                "All Files (*.*)|*|";
  req.iFilterIndex = 1;
  req.sInitDir = NAryTree::CurrentFolder();
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty())
    return;
  const std::string &path = res.sFileName;
  if (res.iFilterIndex == 2) {
    const std::string sTree = Phylogeny::ReadTreeFile(path);
    if (sTree.empty()) {
      Ui::MsgBox("The file " + path + " seems empty. Please try another file.", Ui::vbExclamation, "Warning");
      return;
    }
    TreePlotPort::PlotTree(TreePlotPort::kConsensus, sTree, true, true, false, nullptr, false, false);
    return;
  }
  if (res.iFilterIndex == 3) {
    Shell::Current().SetDisplayText(FileUtil::GetFileText(path));
    Ui::MsgBox("The trees have been retrieved. To display individual trees, just copy and click "
               "'Phylogenetics|Paste tree into tree display panel'");
    return;
  }
  ShowTreeText(FileUtil::GetFileText(path), "Error encountered:\r\n", Ui::vbOKOnly);
}

void PasteTree(const std::string &sClipboard) { ShowTreeText(Trim(sClipboard), "", Ui::vbInformation); }

bool UserTreeText(std::string &sTree) {
  if (tSeq.lNumSeq > 3) {
    sTree = "(";
    for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
      sTree += (i ? "," : "") + tSeq.sSeqName[i];
    sTree += ");";
    return true;
  }
  const std::string path = FileUtil::GetFileNameDlg("Open tree file", "dnd,tre,mrc,nhm", 1,
                                                    NAryTree::CurrentFolder(), "");
  if (path.empty())
    return false;
  std::uint8_t type = 0;
  std::string sErr;
  bool bNoLen = false, bLabels = false;
  if (!CheckTreeText(Trim(FileUtil::GetFileText(path)), type, sTree, bNoLen, bLabels, sErr)) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return false;
  }
  if (!bNoLen)
    Phylogeny::StripBranchLen(sTree);
  return true;
}

} // namespace TreeViewCommands
