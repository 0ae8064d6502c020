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
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <filesystem>

namespace TreeViewCommands {

namespace {

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Checks a text and shows its tree; false after the check's message: a
// file's (sFile) names the file, the clipboard's says to check it when it
// holds no tree at all.
bool ShowTreeText(const std::string &sText, const std::string &sFile, int iIcon) {
  std::uint8_t type = 0;
  std::string sTree, sErr;
  bool bNoLen = false, bLabels = false;
  if (!CheckTreeText(sText, type, sTree, bNoLen, bLabels, sErr)) {
    Ui::MsgBox(sFile.empty() ? NarySupport::ClipboardMessage(sErr) : "Error encountered:\r\n" + sFile + ": " + sErr,
               iIcon);
    return false;
  }
  TreePlotPort::PlotTree(type, sTree, bNoLen, true, false, nullptr, false, bLabels);
  return true;
}

} // namespace

std::int32_t CountTrees(const std::string &sText) {
  const std::string m = NewickLabel::Mask(sText);
  std::string head = m.substr(0, 6);
  for (char &c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool bNexus = head == "#NEXUS";
  std::int32_t n = 0;
  bool bParen = false;     // a "(" since the last ";" (Newick)
  bool bStatement = true;  // at the start of a statement (NEXUS)
  int iDepth = 0;          // of [comments]
  for (std::size_t i = 0; i < m.size(); ++i) {
    const char c = m[i];
    if (c == '[') ++iDepth;
    if (c == ']' && iDepth > 0) --iDepth;
    if (iDepth > 0 || c == ']') continue;
    if (bNexus) {
      if (std::isspace(static_cast<unsigned char>(c))) continue;
      if (bStatement) {
        std::size_t e = i;
        while (e < m.size() && std::isalpha(static_cast<unsigned char>(m[e]))) ++e;
        std::string w = m.substr(i, e - i);
        for (char &k : w) k = static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
        if ((w == "TREE" || w == "UTREE") && e < m.size() && std::isspace(static_cast<unsigned char>(m[e]))) ++n;
      }
      bStatement = c == ';';
      continue;
    }
    if (c == '(') bParen = true;
    if (c == ';') {
      if (bParen) ++n;
      bParen = false;
    }
  }
  return n;
}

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
  std::unique_ptr<MyNode> root;
  std::string copy = sTree;
  bool ok;
  if (TreeType == NarySupport::kTreeConsensus) {
    ok = NHTreeRead::ReadNHTreeSupport(copy, root, false, sErr);
  } else {
    if (copy.find('[') != std::string::npos)
      copy = NHTreeRead::RemoveTreeComments(copy, 1);
    ok = NHTreeRead::ReadNHTree(copy, root, false, sErr);
  }
  if (!ok || !root) {
    sErr = sErr.substr(0, sErr.find("\r\n")); // the reason, without the tree text
    return false;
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
  // The file decides, whatever type the dialog's filter named: a file of
  // several trees opened as one tree would show its first tree and hide
  // the others.
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(path, &err);
  if (err) {
    Ui::MsgBox("The tree file could not be read: " + ErrHandler::ErrDescription(err->Number) + ": " + path,
               Ui::vbExclamation, "Warning");
    return;
  }
  if (Trim(sText).empty()) {
    Ui::MsgBox("The file " + path + " seems empty. Please try another file.", Ui::vbExclamation, "Warning");
    return;
  }
  if (const std::int32_t n = CountTrees(sText); n > 1) {
    // The trees as they are, for one to be copied and pasted; a NEXUS file's
    // as Newick trees with their names translated (a tree copied from the
    // file itself would name its tips by their codes). A file whose trees
    // no reader takes is refused as a file of one tree is.
    std::vector<std::string> trees;
    std::string sErr;
    if (!NarySupport::TreesOfText(sText, trees, sErr)) {
      Ui::MsgBox("Error encountered:\r\n" + path + ": " + sErr, Ui::vbOKOnly);
      return;
    }
    std::string sShown = sText;
    if (NarySupport::IsNexus(sText)) {
      sShown.clear();
      for (const std::string &t : trees)
        sShown += t + "\r\n";
    }
    Shell::Current().SetDisplayText(sShown);
    Ui::MsgBox("The file " + path + " holds " + std::to_string(n) +
               " trees. The trees have been retrieved. To display individual trees, just copy and click "
               "'Phylogenetics|Paste tree into tree display panel'");
    return;
  }
  // One tree: an ordinary or a consensus tree, as its text shows.
  ShowTreeText(sText, path, Ui::vbOKOnly);
}

void PasteTree(const std::string &sClipboard) { ShowTreeText(Trim(sClipboard), "", Ui::vbInformation); }

bool UserTreeText(std::string &sTree) {
  if (tSeq.lNumSeq > 3) {
    sTree = "(";
    for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
      sTree += (i ? "," : "") + NewickLabel::Quote(tSeq.sSeqName[i]);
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
    Ui::MsgBox(path + ": " + sErr, Ui::vbInformation);
    return false;
  }
  if (!bNoLen)
    Phylogeny::StripBranchLen(sTree);
  return true;
}

} // namespace TreeViewCommands
