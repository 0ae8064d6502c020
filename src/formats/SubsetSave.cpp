#include "formats/SubsetSave.h"

#include "formats/SaveSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace SubsetSave {

namespace {

SubsetDialogFn &DialogFn() {
  static SubsetDialogFn fn;
  return fn;
}

const char *const kNameListPrompt =
    "You have two choices:\r\n\r\n"
    "1. If you save only a small subset of sequences, just enter a comma-delimited string that matches partially "
    "or wholly the name of the sequences to be saved.\r\n"
    "2. If you have a large subset of sequences to save, create a text file, e.g., '/tmp/Subset.txt', that "
    "contains a comma-delimited string that matches partially or wholly the name of the sequences to be saved, "
    "and then enter '2' (You will then be prompted for the location of the file).";

std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Puts the four fields the command changes back on every way out.
class BufferRestore {
public:
  explicit BufferRestore(SeqData &buf)
      : buf_(buf), sSeq_(buf.sSeq), sSeqName_(buf.sSeqName), lNumSeq_(buf.lNumSeq), lSeqLen_(buf.lSeqLen) {}
  ~BufferRestore() {
    buf_.sSeq = std::move(sSeq_);
    buf_.sSeqName = std::move(sSeqName_);
    buf_.lNumSeq = lNumSeq_;
    buf_.lSeqLen = lSeqLen_;
  }
  BufferRestore(const BufferRestore &) = delete;
  BufferRestore &operator=(const BufferRestore &) = delete;

private:
  SeqData &buf_;
  std::vector<std::string> sSeq_, sSeqName_;
  std::int32_t lNumSeq_, lSeqLen_;
};

// The name list typed or named in the input box; nothing when the command
// is to end quietly.
std::optional<std::string> AskNameList() {
  const std::optional<std::string> ans = Ui::InputBox(kNameListPrompt, "Input", "");
  const std::string sAns = TrimBlanks(ans.value_or(""));
  if (sAns.empty()) return std::nullopt;
  if (sAns != "2") return sAns;
  const std::string sFile =
      FileUtil::GetFileNameDlg("Open file", "txt", 1, std::filesystem::current_path().string(), "");
  if (sFile.empty() || !std::filesystem::is_regular_file(sFile)) return std::nullopt;
  return NameListFromFileText(FileUtil::GetFileText(sFile));
}

} // namespace

void SubsetDialog::Activate(const SeqData &buf, bool bDelete) {
  bDelete_ = bDelete;
  list1.Clear();
  list2.Clear();
  for (const std::string &s : SubsetLists::NumberedEntries(buf.sSeqName, buf.lNumSeq)) list1.Add(s);
}

bool SubsetDialog::Go(SeqData &buf) const {
  const SubsetLists::List &kept = bDelete_ ? list1 : list2;
  if (kept.Count() == 0) {
    Ui::MsgBox(SubsetLists::kMsgNothingToKeep, Ui::vbInformation, "Help");
    return false;
  }
  std::vector<std::int32_t> idx;
  idx.reserve(kept.items.size());
  for (const std::string &e : kept.items) {
    const std::int32_t k = SubsetLists::EntryIndex(e);
    if (k < 0 || k >= buf.lNumSeq) ErrHandler::Raise(ErrHandler::errSubscript, "SubsetDialog.Go");
    idx.push_back(k);
  }
  // Sorted lists give ascending indices; sort anyway so the in-place
  // compaction never overwrites a sequence still to be copied.
  std::sort(idx.begin(), idx.end());
  idx.erase(std::unique(idx.begin(), idx.end()), idx.end());
  KeepSeqs(buf, idx);
  return true;
}

std::string HelpText() {
  return "Enter a find string in the text box and click the 'Find' button. ORVAK will find those sequence names "
         "containing the string and highlight them. You can then click '-->' to shift them to the right and click "
         "'Go' to remove these 'Chosen sequences'\r\n\r\n"
         "You may also enter a set of search strings in the format of 'String1|String2|String3...'\r\n\r\n"
         "You may also use '^' or '$' to indicate the beginning or ending of sequence names.";
}

void KeepSeqs(SeqData &buf, const std::vector<std::int32_t> &idx) {
  std::int32_t lLen = 0;
  const std::size_t m = idx.size();
  for (std::size_t i = 0; i < m; ++i) {
    const auto k = static_cast<std::size_t>(idx[i]);
    if (k != i) {
      buf.sSeq[i] = std::move(buf.sSeq[k]);
      buf.sSeqName[i] = std::move(buf.sSeqName[k]);
    }
    lLen = std::max(lLen, static_cast<std::int32_t>(buf.sSeq[i].size()));
  }
  buf.sSeq.resize(m);
  buf.sSeqName.resize(m);
  buf.lNumSeq = static_cast<std::int32_t>(m);
  buf.lSeqLen = lLen;
}

std::int32_t SelectByNameList(SeqData &buf, const std::string &sList) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= sList.size()) {
    std::size_t c = sList.find(',', start);
    if (c == std::string::npos) c = sList.size();
    std::string item = sList.substr(start, c - start);
    start = c + 1;
    if (!TrimBlanks(item).empty()) items.push_back(std::move(item));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(buf.lNumSeq); ++i) {
    const std::string &name = buf.sSeqName[i];
    const bool bHit =
        std::any_of(items.begin(), items.end(), [&](const std::string &s) { return name.find(s) != std::string::npos; });
    if (!bHit) continue;
    if (kept != i) {
      buf.sSeq[kept] = std::move(buf.sSeq[i]);
      buf.sSeqName[kept] = std::move(buf.sSeqName[i]);
    }
    ++kept;
  }
  buf.sSeq.resize(kept);
  buf.sSeqName.resize(kept);
  buf.lNumSeq = static_cast<std::int32_t>(kept);
  return buf.lNumSeq;
}

std::string NameListFromFileText(std::string sText) {
  const std::string sBreak = StrUtil::GetLineBreak(sText);
  std::string s;
  s.reserve(sText.size());
  for (char c : sText) {
    if (!sBreak.empty() && c == sBreak[0]) s += ',';
    else if (c != ' ') s += c;
  }
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (s[i] == ',' && i + 1 < s.size() && s[i + 1] == ',') ++i; // one pass: ",,," leaves ",,"
  }
  return out;
}

void SetSubsetDialog(SubsetDialogFn fn) { DialogFn() = std::move(fn); }
const SubsetDialogFn &GetSubsetDialog() { return DialogFn(); }

SubsetResult FileSubset(SeqData &buf, const SubsetOptions &opt) {
  SubsetResult r;
  cSeqFmt &fmt = mMain::objSeqFmt();
  clsIni &ini = mORVAK::objIni();

  Ui::FileDialogRequest req;
  req.bOpen = false;
  req.sFilter = fmt.OutFileFilter();
  req.iFilterIndex = ini.GetDefaultOutSeqFmt() + 1;
  req.sInitDir = ini.GetDefaultOpenDir();
  req.sFileName = FileUtil::StripFileExt(mORVAK::sCurFile, false);
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) return r;
  r.sPath = res.sFileName;
  r.iOutFmt = static_cast<std::int16_t>(res.iFilterIndex - 1);

  BufferRestore restore(buf);

  if (!buf.bAligned) {
    const std::string sMsg = SaveSeq::AlignedOnlyMessage(r.iOutFmt);
    if (!sMsg.empty()) {
      Ui::MsgBox(sMsg, Ui::vbInformation);
      r.status = SubsetStatus::Refused;
      return r;
    }
  }

  r.status = SubsetStatus::Ended;
  bool bChosen = false, bWritten = false;
  std::string sNameNote; // names the format could not keep as they are
  ErrHandler::Trap trap;
  const bool bDone = trap.Run({
      [&] {
        // Files carry the letters the data were read with, in every
        // sequence (a first sequence without U says nothing of the
        // others); the buffer is restored afterwards.
        buf.sSeq = ReadSeq::FileLetters(buf);
      },
      [&] {
        if (buf.lNumSeq < kDialogLimit) {
          const SubsetDialogFn &dlg = opt.handleSubSet ? opt.handleSubSet : DialogFn();
          // Closed without Go!: nothing is written and nothing said.
          if (!dlg || !dlg(buf, false)) {
            r.status = SubsetStatus::Cancelled;
            return;
          }
          bChosen = true;
          return;
        }
        const std::optional<std::string> sList = AskNameList();
        if (!sList) return;
        if (SelectByNameList(buf, *sList) == 0) {
          Ui::MsgBox(kMsgNoMatch, Ui::vbInformation);
          return;
        }
        bChosen = true;
      },
      [&] {
        if (!bChosen) return;
        r.status = SubsetStatus::NotWritten;
        if (r.iOutFmt == SeqFmt::outPHYLTEST) {
          const SaveSeq::PhyltestProvider &getText =
              opt.getPhyltestText ? opt.getPhyltestText : SaveSeq::GetPhyltestProvider();
          if (!getText) {
            Ui::MsgBox("Writing " + fmt.OutSeqFmt(SeqFmt::outPHYLTEST) + " files is not available in this version.",
                       Ui::vbInformation);
            return;
          }
          // PHYLTEST files are MEGA files: a name ends at its first blank.
          SeqData named = buf;
          const SeqUtilDepend::FileNames names =
              SeqUtilDepend::NamesForFormat(SeqFmt::outPHYLTEST, buf.sSeqName, buf.lNumSeq);
          named.sSeqName = names.sName;
          const std::optional<std::string> sText = getText(named);
          if (!sText) return;
          bWritten = ErrHandler::SaveStep(r.sPath,
                                          [&] { FileUtil::WriteTextFile(r.sPath, StrUtil::UnifyToLF(*sText)); });
          if (bWritten) sNameNote = names.sNote;
          return;
        }
        bWritten = SeqUtilDepend::SaveSeqFile(r.sPath, r.iOutFmt, buf.sSeq, buf.sSeqName, buf.lNumSeq, buf.bIsDNA,
                                              buf.sSeqType, &Shell::Current().ProgressBar(), buf.lSeqLen, &sNameNote);
      },
  });
  // Only a file written now is announced; an older file of that name is not.
  if (!bDone || !bWritten || !std::filesystem::is_regular_file(r.sPath)) return r;

  r.status = SubsetStatus::Saved;
  r.lNumSaved = buf.lNumSeq;
  Ui::MsgBox(std::to_string(buf.lNumSeq) + " converted sequences saved in file: " + r.sPath +
                 (sNameNote.empty() ? "" : "\r\n\r\n" + sNameNote),
             Ui::vbInformation);
  // The subset is shown whole, as written; a file gone meanwhile is said.
  SaveSeq::ShowSavedFile(r.sPath, std::numeric_limits<std::int64_t>::max());
  return r;
}

} // namespace SubsetSave
