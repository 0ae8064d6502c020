#include "trees/TreeTools.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/mCenterOfGravityRooting.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TreeTools {

namespace {

// A tree file's text cleaned to its first tree and sized; false with the
// message the dialogs show.
bool CleanAndSize(const std::string &sText, bool bRemoveLabels, std::string &tree, std::int32_t &nodes,
                  std::int32_t &n, bool &bRooted, std::string &sMsg) {
  std::uint8_t kind = 0;
  bool bNoLen = false, bLabel = false;
  if (!NarySupport::GetNHTreeFromText(kind, sText, tree, bNoLen, sMsg, bRemoveLabels, bLabel))
    return false;
  if (!NHTreeRead::GetTreeInfo(tree, nodes, n, bRooted)) {
    sMsg = "Problem with parsing the tree.";
    return false;
  }
  return true;
}

} // namespace

bool ReadNewOTUTree(const std::string &sText, NewOTUTree &t, std::string &sMsg) {
  std::string tree;
  std::int32_t nodes = 0, n = 0;
  bool bRooted = false;
  if (!CleanAndSize(sText, false, tree, nodes, n, bRooted, sMsg))
    return false;
  t.sTree = tree;
  t.NumNode = nodes;
  t.sInfo = "The tree has " + std::to_string(n) + " OTUs.\r\n";
  if (bRooted)
    t.sInfo += "It is rooted.\r\n";
  if (tree.find(':') != std::string::npos)
    t.sInfo += "Branch lengths will not be used in generating topologies";
  return true;
}

std::string AddNewOTUCommand(const std::string &sNewOTU, const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  if (!NHTreeRead::ReadNHTree(sTree, root, false, sErr)) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return "";
  }
  std::vector<std::string> trees;
  NHTreeRead::AddOTUToEachBranch(*root, sNewOTU, trees);
  std::string out;
  for (std::size_t k = 0; k < trees.size(); ++k)
    out += (k ? "\r\n" : "") + trees[k];
  return out;
}

std::string OutfileName(const std::string &sBase, const RootOptions &o) {
  std::string s = sBase;
  if (o.bHasCollectionDate) {
    s += "_Rooted";
    if (o.bOmitNegativeR)
      s += "_NoNegR";
    s += o.bPearson ? "_Pearson" : "_Spearman";
  } else {
    s += o.bCV ? "_CV" : "_MAD";
  }
  if (o.bOmit0BL)
    s += "_Omit0BL";
  if (o.bJackknife && std::atof(o.sNumJack.c_str()) > 1) {
    std::string n = o.sNumJack;
    n.erase(0, n.find_first_not_of(" \t"));
    n.erase(n.find_last_not_of(" \t") + 1);
    s += "_Jack" + n;
  }
  return s + ".dnd";
}

bool CheckRootTree(const std::string &sText, bool bHasCollectionDate, RootTree &t, std::string &sMsg) {
  std::string tree;
  std::int32_t nodes = 0, n = 0;
  bool bRooted = false;
  if (!CleanAndSize(sText, true, tree, nodes, n, bRooted, sMsg))
    return false;
  const std::string I = "The tree has " + std::to_string(n) + " OTUs.\r\n";
  t.bInfoChanged = false;
  if (tree.find(':') == std::string::npos) {
    t.sInfo = I + "The tree has no branch lengths. This function requires a tree with branch lengths.";
    t.bInfoChanged = true;
    sMsg.clear();
    return false;
  }
  if (bRooted) {
    t.sInfo = I + "The tree is rooted. An unrooted tree is preferred.\r\n";
    t.bInfoChanged = true;
  }
  if (bHasCollectionDate) {
    // The name before the first ":" that does not follow ")".
    std::size_t p = tree.find(':');
    while (p != std::string::npos && p > 0 && tree[p - 1] == ')')
      p = tree.find(':', p + 2);
    std::string ten = p != std::string::npos && p >= 10 ? tree.substr(p - 10, 10) : "";
    std::replace(ten.begin(), ten.end(), '-', '/');
    if (!mCenterOfGravityRooting::HasCompleteDate(ten)) {
      sMsg = "The date format may be wrong";
      return false;
    }
  }
  if (sMsg = mCenterOfGravityRooting::TreeProblem(tree); !sMsg.empty())
    return false;
  t.sTree = tree;
  t.NumOTU = n;
  return true;
}

bool TrimPartialDateOTUs(std::string &sTree, std::vector<std::string> &sTrimmed, std::string &sMsg,
                         Progress *ProgressBar) {
  std::vector<std::string> names;
  std::int32_t N = 0;
  NHTreeRead::ExtractOTUNames(sTree, names, N);
  if (ProgressBar)
    ProgressBar->SetRange(0, N);
  sTrimmed.clear();
  for (std::int32_t k = 0; k < N; ++k) {
    if (!mCenterOfGravityRooting::HasCompleteDate(names[static_cast<std::size_t>(k)]))
      sTrimmed.push_back(names[static_cast<std::size_t>(k)]);
    if (ProgressBar)
      ProgressBar->SetValue(k);
  }
  if (ProgressBar)
    ProgressBar->SetValue(0);
  if (sTrimmed.empty())
    return true;
  if (static_cast<std::int32_t>(sTrimmed.size()) == N) {
    sMsg = "No OTU in the input tree has complete date information.";
    return false;
  }
  try {
    NHTreeRead::RemoveOTUsFromNHTree(sTree, sTrimmed, static_cast<std::int32_t>(sTrimmed.size()));
  } catch (const OrvakError &e) {
    sMsg = "The tree could not be trimmed: " + e.Description;
    return false;
  }
  if (Ui::MsgBox("There are " + std::to_string(sTrimmed.size()) +
                     " OTUs with incomplete date information. They have been trimmed from the tree. Do you want to "
                     "save the trimmed tree?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
    const std::string p =
        FileUtil::GetFileNameDlg("Save trimmed tree", "dnd,txt", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
    // A write that fails names the file, says why and keeps the old one.
    if (!p.empty())
      ErrHandler::SaveStep(p, [&] { FileUtil::WriteTextFile(p, sTree + "\n"); });
  }
  return true;
}

std::string RootCGCommand(const RootRequest &r, Progress *ProgressBar) {
  std::string sOut, sOutfile = r.sTreeOutfile;
  const bool ok = r.bHasCollectionDate
                      ? mCenterOfGravityRooting::RootByTipDate(r.sTree, r.bOmit0BL, r.bOmitNegativeR, r.bJackknife,
                                                               r.bPearson, sOutfile, sOut, ProgressBar, r.NumJack)
                      : mCenterOfGravityRooting::RootByCenterOfGravity(r.sTree, r.bOmit0BL, r.bCV, r.bJackknife,
                                                                       sOutfile, sOut, ProgressBar, 100);
  if (ok || sOut.empty())
    return sOut; // empty: a file not written, told by the checked save
  // The report stays as it was; the reason is told.
  Ui::MsgBox("The tree" + (r.sTreeFile.empty() ? std::string() : " in " + r.sTreeFile) + " was not rooted.\r\n\r\n" +
                 sOut,
             Ui::vbInformation);
  return "";
}

std::string NEX2NewickCommand() {
  if (Ui::MsgBox("This function will take a set of NEXUS tree files, each containing one tree, convert them to Newick "
                 "tree format and save them to a single file containing all converted trees. Is this what you want to "
                 "do?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return "";
  std::vector<std::string> files;
  std::string folder;
  if (!FileUtil::GetFileNamesDlg("Open multiple NEXUS tree files", "nex,nexus,pau,paup,tre",
                                 mORVAK::objIni().GetDefaultOpenDir(), files, folder) ||
      files.empty())
    return "";
  for (auto &f : files)
    if (!f.empty() && f[0] != '/')
      f = FileUtil::AddBackslash(folder) + f;
  std::string out, sErr;
  if (!NarySupport::NexusFilesToNewick(files, static_cast<std::int32_t>(files.size()), out, sErr)) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return "";
  }
  Shell::Current().SetDisplayText(out);
  if (Ui::MsgBox("The converted trees are displayed. Do you want to save it to a file?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
    const std::string p =
        FileUtil::GetFileNameDlg("Save trees", "nhm,dnd,tre", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
    // A write that fails names the file, says why and keeps the old one.
    if (!p.empty())
      ErrHandler::SaveStep(p, [&] { FileUtil::WriteTextFile(p, out); });
  }
  return out;
}

} // namespace TreeTools
