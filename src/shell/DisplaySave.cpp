#include "shell/DisplaySave.h"

#include "platform/Ui.h"
#include "shell/TreeText.h"
#include "trees/NarySupport.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cctype>

namespace DisplaySave {

namespace {

const char *const kTextTitle = "Save file in text format";

bool EndsWithRtf(const std::string &sPath) {
  if (sPath.size() < 4)
    return false;
  std::string s = sPath.substr(sPath.size() - 4);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s == ".rtf";
}

std::string AskSave(const std::string &sTitle, const std::string &sExt) {
  return FileUtil::GetFileNameDlg(sTitle, sExt, 2, mORVAK::objIni().GetDefaultSaveDir(), "");
}

// A write that fails (a full disk, a folder that went away) names the file,
// says why and that the old file, if any, is kept; Retry tries again.
std::string Write(const std::string &sPath, const std::string &sText) {
  return ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sText); }) ? sPath : "";
}

std::string SaveTree(const std::string &sSelected) {
  // A selected NEXUS trees block is saved as its trees, the codes of its
  // TRANSLATE table replaced by the names (its "begin trees;", table and
  // "end;" were counted as trees and written as PHYLIP text).
  std::string sText = sSelected;
  if (NarySupport::IsNexus(sSelected)) {
    std::string why;
    if (!NarySupport::NewickText(sSelected, sText, why)) {
      Ui::MsgBox("The selected NEXUS text cannot be saved as trees: " + why, Ui::vbInformation);
      return "";
    }
  }
  const bool bSeveral = HasSeveralTrees(sText);
  std::int32_t lCount = 1;
  const bool bNexus = Ui::MsgBox("Save in NEXUS format (Click no will save the tree in PHYLIP format)?",
                                 Ui::vbYesNo, "Tree Format") == Ui::vbYes;
  std::string sOut;
  std::string sPath;
  if (bNexus) {
    sPath = AskSave(kTextTitle, "nex");
    if (sPath.empty())
      return "";
    // The NEXUS text's lines end in LF in the file, as the tree text's do.
    sOut = StrUtil::UnifyToLF(bSeveral ? TreeText::WriteNexusTrees(sText, lCount) : TreeText::NewickToNexus(sText));
  } else {
    sPath = AskSave(kTextTitle, bSeveral ? "nhm" : "dnd");
    if (sPath.empty())
      return "";
    sOut = sText;
    lCount = static_cast<std::int32_t>(TreeText::SplitTrees(sText).size());
  }
  if (Write(sPath, sOut).empty())
    return "";
  if (bSeveral)
    Ui::MsgBox("Number of trees saved to file " + sPath + ": " + std::to_string(lCount), Ui::vbInformation);
  else
    Ui::MsgBox("Saved tree to file: " + sPath, Ui::vbInformation);
  return sPath;
}

} // namespace

bool IsTreeText(const std::string &sText) {
  const auto p = sText.rfind(");");
  return p != std::string::npos && p + 4 >= sText.size();
}

bool HasSeveralTrees(const std::string &sText) { return TreeText::SplitTrees(sText).size() > 1; }

std::string SaveDisplayBuffer(const DisplayContent &content) {
  if (content.sSelText.find_first_not_of(" ") == std::string::npos) {
    const std::string sPath = AskSave(kTextTitle, "txt,out,rtf");
    if (sPath.empty())
      return "";
    std::string sText;
    if (EndsWithRtf(sPath)) {
      sText = content.sWholeRtf;
    } else {
      // Text files end their lines with LF, as Linux tools expect.
      sText = content.sWholeText;
      StrUtil::GetLineBreak(sText);
    }
    return Write(sPath, sText);
  }
  std::string sText = content.sSelText;
  StrUtil::GetLineBreak(sText);
  if (IsTreeText(sText))
    return SaveTree(sText);
  std::string sPath = AskSave("Save file in rich text format", "txt,res,dat");
  if (sPath.empty())
    return "";
  // A file is never replaced without the user's word: No turns to the name
  // with ".txt" added, and asks again while that one exists too.
  while (FileUtil::FileExists(sPath) &&
         Ui::MsgBox("Overwriting the existing file?", Ui::vbYesNo) == Ui::vbNo)
    sPath += ".txt";
  return Write(sPath, sText);
}

} // namespace DisplaySave
