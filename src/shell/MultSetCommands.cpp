// The multi-set commands of the File menu.
#include "shell/MultSetCommands.h"

#include "formats/MultSetBin.h"
#include "formats/ReadMultSet.h"
#include "formats/ReadSeq.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace MultSetCommands {

namespace {

const std::string CRLF = "\r\n";

const char *kFastaExt = "*.FAS;*.FASTA;*.FST;*.FFN;*.ffa;*.fsa;*.faa;*.frn;*.fa";

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tmNow{};
  localtime_r(&now, &tmNow);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tmNow);
  return buf;
}

std::string StemOf(const std::string &sPath) {
  const std::filesystem::path p(sPath);
  std::string s = p.stem().string();
  return s.empty() ? std::string("MultSet") : s;
}

void ShowSetsStatus(const std::string &sPanel1) {
  ShellPort &sh = Shell::Current();
  sh.SetStatusPanel(1, sPanel1);
  sh.SetStatusPanel(3, std::to_string(tSeqMult.NumSet) + " x " + std::to_string(tSeqMult.lNumSeq));
  sh.SetStatusPanel(4, tSeqMult.bAligned ? "Aligned" : "Unaligned");
}

// The new sets replace the old record and the buffer, which the analyses
// of the sets do not use.
void TakeSets(SeqMultData &tNew) {
  if (tSeqMult.lNumSeq > 0) ReadSeq::ClearMultSet(tSeqMult);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  Shell::Current().DisableDataMenus();
  tSeqMult = std::move(tNew);
}

// The sequence-type dialog once more, opening on the reader's guess: its
// answer is the data kind of the sets, whatever the reader decided. It is
// asked before the reader changes a letter, so that amino acids keep their
// T and nucleotides get U however they were guessed. Closed without an
// answer it ends the reading: the choice it stored last answered other
// data.
std::int32_t AskSeqTypeAgain(std::int32_t iGuess) {
  std::int16_t iType = static_cast<std::int16_t>(iGuess), iCode = 1;
  if (!Shell::Current().GetSeqTypeParam(false, iType, iCode, static_cast<std::int16_t>(iGuess)))
    return ReadSeq::kKindCancelled;
  if (iType == 2) {
    std::string sShort;
    mAACod::SetGeneticCode(iCode, tGenCode, sShort);
  }
  return iType;
}

// Runs one job; false when it did not run: a failure is told in a message,
// a cancel says nothing, and the display panel keeps its report.
bool RunJob(const MultJobs::JobOptions &opt, std::string &sOut, const std::vector<std::string> *files,
            Progress *jobProgress) {
  std::string sErr;
  sOut.clear();
  if (!MultJobs::DoSeqMult(tSeqMult, opt.DoWhat, opt.lOption, opt.sOption, opt.bTreeOnly, sOut, sErr,
                           jobProgress ? *jobProgress : Shell::Current().ProgressBar(), files)) {
    MultJobs::TellJobFailure(sErr);
    return false;
  }
  return true;
}

// The output of a job that ran goes to the display panel (the outside
// programs' report too: their windows say it will be shown there). A job
// that tells its result in a message and gives no text (the refinement,
// the conversion) leaves the panel's report as it was.
void ShowOutput(const std::string &sOut) {
  if (!sOut.empty()) Shell::Current().SetDisplayText(sOut);
}

std::string SuggestedName(const std::string &sSource, std::int32_t DoWhat) {
  static const char *words[] = {"convert", "disttrees", "mp", "ml", "saturation", "refine", "eval", "model", "external"};
  const std::string sWord = DoWhat >= 0 && DoWhat <= 8 ? words[DoWhat] : "job";
  return DatedOutputName(mORVAK::objIni().GetDefaultSaveDir(), StemOf(sSource) + "_" + sWord, Today(), ".txt");
}

// Sets whose count differs from the others cannot share their names: they
// are emptied, so that the jobs report them instead of mislabelling them.
void DropMismatchedSets(const std::vector<std::string> &sFiles) {
  std::string sList;
  for (std::size_t k = 0; k < tSeqMult.vSeqSet.size(); ++k) {
    auto &set = tSeqMult.vSeqSet[k];
    if (set.empty() || static_cast<std::int32_t>(set.size()) == tSeqMult.lNumSeq) continue;
    sList += (k < sFiles.size() ? std::filesystem::path(sFiles[k]).filename().string() : std::to_string(k + 1)) +
             ": " + std::to_string(set.size()) + " sequences" + CRLF;
    set.clear();
  }
  if (!sList.empty())
    Ui::MsgBox("These files do not hold " + std::to_string(tSeqMult.lNumSeq) +
                   " sequences, as the last file does, and are left out:" + CRLF + sList,
               Ui::vbExclamation);
}

// While the sets of one command are read, a question the PHYLIP reader asks
// about the layout (the width of the names) is put to the user once: every
// set of a file (every file of a batch) is written the same way, and a
// file of 100 bootstrap sets must not ask 100 times. Everything else goes
// to the installed port as it stands.
class AskOnceUi : public Ui::Port {
public:
  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    return inner_->MsgBox(sPrompt, iFlags, sTitle);
  }
  std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                      const std::string &sDefault) override {
    if (sTitle != "Info request for PHYLIP format") return inner_->InputBox(sPrompt, sTitle, sDefault);
    const auto key = sTitle + '\0' + sPrompt;
    auto it = answers_.find(key);
    if (it == answers_.end()) it = answers_.emplace(key, inner_->InputBox(sPrompt, sTitle, sDefault)).first;
    return it->second;
  }
  Ui::FileDialogResult FileDialog(const Ui::FileDialogRequest &req) override { return inner_->FileDialog(req); }
  std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) override {
    return inner_->BrowseForFolder(sTitle, sStartFolder);
  }
  int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
             int iDefault, int iCancel, int iIcon) override {
    return inner_->Choose(sPrompt, sTitle, buttons, iDefault, iCancel, iIcon);
  }

  std::unique_ptr<Ui::Port> inner_;

private:
  std::map<std::string, std::optional<std::string>> answers_;
};

// Installs AskOnceUi for its lifetime and puts the previous port back.
class ScopedAskOnce {
public:
  ScopedAskOnce() {
    auto once = std::make_unique<AskOnceUi>();
    AskOnceUi *p = once.get();
    p->inner_ = Ui::Install(std::move(once));
    once_ = p;
  }
  ~ScopedAskOnce() {
    std::unique_ptr<Ui::Port> previous = std::move(once_->inner_);
    Ui::Install(std::move(previous)); // destroys the AskOnceUi
  }
  ScopedAskOnce(const ScopedAskOnce &) = delete;
  ScopedAskOnce &operator=(const ScopedAskOnce &) = delete;

private:
  AskOnceUi *once_ = nullptr;
};

} // namespace

std::string MultSetFilter(bool bPAML) {
  std::string s = std::string("Pearson/FASTA (") + kFastaExt + ")|" + kFastaExt;
  s += "|PHYLIP (*.PHY;*.PHYLIP)|*.PHY;*.PHYLIP";
  s += "|PAUP/NEXUS (*.NEX;*.PAUP;*.NEXUS;*.NX)|*.NEX;*.PAUP;*.NEXUS;*.NX";
  // The multi-set dialog also lists every file: the format is then taken
  // from the file itself.
  if (bPAML) s += "|PAML (*.PAML;*.PML)|*.PAML;*.PML|All files (*)|*";
  return s + "|";
}

std::int16_t MultSetFormatOf(const std::string &sPath, const std::string &sHead, std::int16_t iChosen) {
  if (iChosen >= ReadSeq::kMultFASTA && iChosen <= ReadSeq::kMultPAML && HeadFitsFormat(sHead, iChosen))
    return iChosen;
  std::string ext = std::filesystem::path(sPath).extension().string();
  for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::int16_t byExt = 0;
  if (ext == ".paml" || ext == ".pml") byExt = ReadSeq::kMultPAML;
  else if (ext == ".phy" || ext == ".phylip") byExt = ReadSeq::kMultPHYLIP;
  else if (ext == ".nex" || ext == ".nexus" || ext == ".paup" || ext == ".nx") byExt = ReadSeq::kMultNEXUS;
  else if (ext == ".fas" || ext == ".fasta" || ext == ".fa") byExt = ReadSeq::kMultFASTA;
  if (byExt && HeadFitsFormat(sHead, byExt)) return byExt;
  for (std::int16_t f : {ReadSeq::kMultFASTA, ReadSeq::kMultNEXUS, ReadSeq::kMultPHYLIP})
    if (HeadFitsFormat(sHead, f)) return f;
  return 0;
}

int FilterIndexFromDefault(std::uint8_t iDefaultInFmt, bool bPAML) {
  switch (iDefaultInFmt) {
  case 0: return 1;
  case 6: return 2;
  case 7: return 3;
  case 9: return bPAML ? 4 : 0;
  default: return 0;
  }
}

bool HeadFitsFormat(const std::string &sHead, std::int16_t iFmt) {
  std::size_t i = 0;
  while (i < sHead.size() && (sHead[i] == '\r' || sHead[i] == '\n' || sHead[i] == ' ')) ++i;
  std::string h = i < sHead.size() ? sHead.substr(i) : sHead;
  const auto b = h.find_first_not_of(' ');
  const char c = b == std::string::npos ? '\0' : h[b];
  switch (iFmt) {
  case ReadSeq::kMultFASTA: return c == '>';
  case ReadSeq::kMultNEXUS: return c == '#';
  case ReadSeq::kMultPHYLIP:
  case ReadSeq::kMultPAML: return std::isdigit(static_cast<unsigned char>(c)) != 0;
  default: return false;
  }
}

std::string DatedOutputName(const std::string &sFolder, const std::string &sStem, const std::string &sDate,
                            const std::string &sExt) {
  const std::filesystem::path dir(sFolder.empty() ? std::string(".") : sFolder);
  std::string sName = sStem + "_" + sDate + sExt;
  for (int k = 2; std::filesystem::exists(dir / sName); ++k)
    sName = sStem + "_" + sDate + "_" + std::to_string(k) + sExt;
  return sFolder.empty() ? sName : (dir / sName).string();
}

bool SaveOutputOffer(const std::string &sOut, const std::string &sSuggestedName) {
  if (Ui::MsgBox("Do you wish to save the output?", Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes) return false;
  std::string sName = sSuggestedName;
  for (;;) {
    const std::string sPath =
        FileUtil::GetFileNameDlg("Save", "txt,out", 2, mORVAK::objIni().GetDefaultSaveDir(), sName);
    if (sPath.empty()) return false;
    if (FileUtil::FileExists(sPath) &&
        Ui::MsgBox("Overwriting existing file?" + CRLF + sPath, Ui::vbYesNo | Ui::vbQuestion | Ui::vbDefaultButton2) !=
            Ui::vbYes) {
      // Another name, rather than output sent where the user never sees it.
      sName.clear();
      continue;
    }
    // A write that fails names the file, says why and keeps the old one.
    const std::string sText = StrUtil::UnifyToLF(sOut);
    if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sText); })) return false;
    Shell::Current().SetStatusPanel(2, "Saved: " + sPath);
    return true;
  }
}

void FileOpenMultSet(const MultDoWhatFn &multDoWhat, Progress *jobProgress) {
  if (Ui::MsgBox("This function read in multiple sets of sequence data but with the same sequence name in "
                 "different sets. OK to proceed?",
                 Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
    return;
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.sTitle = "Open file with multiple data sets";
  req.sFilter = MultSetFilter(true);
  req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
  const int iPreset = FilterIndexFromDefault(mORVAK::objIni().GetDefaultInSeqFmt(), true);
  req.iFilterIndex = iPreset > 0 ? iPreset : 1;
  // The format is the chosen entry's when the file fits it, else the one
  // the file's name and first characters show; a file in none of them is
  // reported and the dialog comes back.
  std::string sPath;
  std::int16_t iFmt = 0;
  const std::string sFileBefore = mORVAK::sCurFile;
  while (iFmt == 0) {
    const Ui::FileDialogResult res = Ui::FileDialog(req);
    if (res.bCancelled || res.sFileName.empty()) {
      mORVAK::sCurFile = sFileBefore; // a file refused before the cancel is not the current one
      return;
    }
    sPath = res.sFileName;
    mORVAK::sCurFile = sPath;
    iFmt = MultSetFormatOf(sPath, FileUtil::ReadFilePart(sPath, 1, 10), static_cast<std::int16_t>(res.iFilterIndex));
    if (iFmt == 0)
      Ui::MsgBox("The input file " + sPath + " is not in FASTA, PHYLIP, PAUP/NEXUS or PAML format.",
                 Ui::vbInformation);
    req.iFilterIndex = res.iFilterIndex;
  }

  SeqMultData tNew;
  bool bRead = false;
  try {
    ScopedAskOnce once;
    CancelOnValue cancel(Shell::Current().ProgressBar());
    bRead = ReadSeq::ReadMultSet(sPath, iFmt, tNew, cancel, AskSeqTypeAgain);
  } catch (const OrvakError &e) {
    mORVAK::sCurFile = sFileBefore;
    // Cancel while reading: nothing was taken and nothing is said.
    if (e.Number == ErrHandler::errCancel) return;
    Ui::MsgBox("The file " + sPath + " could not be read as data sets: " + e.Description, Ui::vbInformation);
    return;
  }
  // A refusal has told its reason; a cancelled question says nothing. The
  // sets, the buffer and the current file stay as they were.
  if (!bRead) {
    mORVAK::sCurFile = sFileBefore;
    return;
  }
  TakeSets(tNew);
  ShowSetsStatus(sPath);

  MultJobs::JobOptions opt;
  for (;;) {
    if (!multDoWhat(tSeqMult.bAligned, tSeqMult.Nuc0AA1Cod2, tSeqMult.NumSet, opt)) return;
    std::string sOut;
    if (!RunJob(opt, sOut, nullptr, jobProgress)) return;
    if (opt.DoWhat == MultJobs::kConvert) continue;
    // After an alignment the sets are offered again for the next job.
    if (opt.DoWhat == MultJobs::kParsimonyOrAlign && !opt.sOption.empty() &&
        std::string("MAFFT_MUSCLE_CLUSTAL").find(opt.sOption) != std::string::npos)
      continue;
    ShowOutput(sOut);
    if (opt.DoWhat != MultJobs::kExternal && !sOut.empty()) SaveOutputOffer(sOut, SuggestedName(sPath, opt.DoWhat));
    return;
  }
}

void FileOpenBatch(const MultDoWhatFn &multDoWhat, Progress *jobProgress) {
  if (Ui::MsgBox("This function read in multiple sequence files, each with a set of sequences, but the sequence "
                 "names (and consequently the number of sequences per file) are assumed to be the same in all "
                 "files. OK to proceed?",
                 Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
    return;
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.bMulti = true;
  req.sTitle = "Open multiple files for batch processing";
  req.sFilter = MultSetFilter(false);
  req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
  const int iPreset = FilterIndexFromDefault(mORVAK::objIni().GetDefaultInSeqFmt(), false);
  req.iFilterIndex = iPreset > 0 ? iPreset : 1;
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) return;
  const std::string &s = res.sFileName;
  const std::size_t nul = s.find('\0');
  if (nul == std::string::npos) {
    Ui::MsgBox("You have chosen a single file. This function is for batch-processing multiple files. For analyze "
               "a single file, click 'File|Open standard sequence file'",
               Ui::vbInformation, "Info");
    return;
  }
  const std::filesystem::path folder(s.substr(0, nul));
  std::vector<std::string> sFiles;
  for (std::size_t start = nul + 1; start <= s.size();) {
    std::size_t end = s.find('\0', start);
    if (end == std::string::npos) end = s.size();
    if (end > start) sFiles.push_back((folder / s.substr(start, end - start)).string());
    start = end + 1;
  }
  if (sFiles.size() < 2) {
    Ui::MsgBox("You have chosen a single file. This function is for batch-processing multiple files. For analyze "
               "a single file, click 'File|Open standard sequence file'",
               Ui::vbInformation, "Info");
    return;
  }
  static const std::int16_t inCode[] = {0, 0, 6, 7};
  const std::int16_t iInFmt = res.iFilterIndex >= 1 && res.iFilterIndex <= 3 ? inCode[res.iFilterIndex] : 0;

  SeqMultData tNew;
  {
    ScopedAskOnce once;
    // A closed type question ends the command: the sets and the buffer
    // stay as they were.
    if (!ReadSeq::ReadMultSetFiles(sFiles, iInFmt, tNew, Shell::Current().ProgressBar(), AskSeqTypeAgain)) return;
  }
  TakeSets(tNew);
  DropMismatchedSets(sFiles);
  ShowSetsStatus("Multiple files");

  MultJobs::JobOptions opt;
  if (!multDoWhat(tSeqMult.bAligned, tSeqMult.Nuc0AA1Cod2, tSeqMult.NumSet, opt)) return;
  std::string sOut;
  if (!RunJob(opt, sOut, &sFiles, jobProgress)) return;
  ShowOutput(sOut);
  if (opt.DoWhat == MultJobs::kConvert || opt.DoWhat == MultJobs::kExternal) return;
  if (!sOut.empty()) SaveOutputOffer(sOut, SuggestedName(folder.string() + "/batch", opt.DoWhat));
}

void FileSaveMultSetBin() {
  if (tSeqMult.NumSet <= 0) {
    if (tSeq.lNumSeq <= 0)
      Ui::MsgBox("There is no sequence data in ORVAK.", Ui::vbOKOnly);
    else
      Ui::MsgBox("There is no mult-set data in ORVAK. There is only a single set of data with " +
                     std::to_string(tSeq.lNumSeq) + " sequences.",
                 Ui::vbOKOnly);
    return;
  }
  const std::string sPath = FileUtil::GetFileNameDlg("Save multi-set data", "MultSet", 2,
                                                     mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty()) return;
  if (FileUtil::FileExists(sPath) &&
      Ui::MsgBox("Overwriting existing file?" + CRLF + sPath, Ui::vbYesNo | Ui::vbQuestion | Ui::vbDefaultButton2) !=
          Ui::vbYes)
    return;
  if (!ErrHandler::SaveStep(sPath, [&] { MultSetBin::WriteMultSetFile(sPath, tSeqMult); })) return;
  Ui::MsgBox("ORVAK saved " + std::to_string(tSeqMult.NumSet) + " sets of data into file: " + sPath +
                 ", with each set containing " + std::to_string(tSeqMult.lNumSeq) + " sequences.",
             Ui::vbOKOnly);
}

void FileReadMultSetBin(const MultDoWhatFn &multDoWhat, Progress *jobProgress) {
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open", "MultSet", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty() || !FileUtil::FileExists(sPath)) return;
  SeqMultData tNew;
  try {
    tNew = MultSetBin::ReadMultSetFile(sPath);
  } catch (const OrvakError &e) {
    Ui::MsgBox("The file " + sPath + " holds no multi-set data: " + e.Description, Ui::vbInformation);
    return;
  }
  if (tNew.NumSet == 0) {
    Ui::MsgBox("There is no data in file: " + sPath, Ui::vbOKOnly);
    return;
  }
  tNew.sFile = sPath;
  ReadSeq::ClearMultSet(tSeqMult);
  tSeqMult = std::move(tNew);

  MultJobs::JobOptions opt;
  if (!multDoWhat(tSeqMult.bAligned, tSeqMult.Nuc0AA1Cod2, tSeqMult.NumSet, opt)) return;
  std::string sOut;
  const bool ok = RunJob(opt, sOut, nullptr, jobProgress);
  Shell::Current().SetStatusPanel(1, tSeqMult.sFile);
  Shell::Current().SetStatusPanel(4, std::to_string(tSeqMult.lNumSeq));
  if (!ok) return;
  ShowOutput(sOut);
  if (!sOut.empty() && opt.DoWhat != MultJobs::kConvert && opt.DoWhat != MultJobs::kExternal)
    SaveOutputOffer(sOut, SuggestedName(sPath, opt.DoWhat));
}

} // namespace MultSetCommands
