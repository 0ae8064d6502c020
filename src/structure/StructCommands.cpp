#include "structure/StructCommands.h"

#include "util/CancelProgress.h"
#include "formats/ReadSeq.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "structure/RnaFold.h"
#include "structure/RnaParams.h"
#include "structure/SecondaryStruct.h"
#include "structure/SeqLab.h"
#include "structure/mHMM_HomoRuns.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <cmath>
#include <cstdlib>

namespace StructCommands {

bool ParseNumber(const std::string &sText, double &d) {
  const size_t b = sText.find_first_not_of(" \t"), e = sText.find_last_not_of(" \t");
  if (b == std::string::npos)
    return false;
  const std::string t = sText.substr(b, e - b + 1);
  char *end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v))
    return false;
  d = v;
  return true;
}

// A temperature in Celsius asked in an input box. Cancel and an empty
// answer end the command without a word; an answer that is no number in the
// range the energy model takes is refused in words naming the range. False
// when the command is to end.
bool AskTemperature(const std::string &sPrompt, double &t) {
  const auto ans = Ui::InputBox(sPrompt, "Input", "37");
  if (!ans || ans->find_first_not_of(" \t") == std::string::npos)
    return false;
  if (const std::string why = RnaParams::ReadTempC(*ans, t); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return false;
  }
  return true;
}

namespace {
// A whole number of bases for a window or step box, from lMin to the
// longest sequence the folding takes. A text that is no number at all is
// first told the sentence the dialog always said.
bool ReadBases(const std::string &sText, const char *sWhat, const char *sNotNumber, int32_t lMin, int32_t &lValue) {
  std::string why = NumberField::ReadWhole(sText, sWhat, lMin, RnaFold::kMaxLength, lValue);
  if (why.empty())
    return true;
  double d = 0;
  if (!RnaParams::LooksNumeric(sText))
    why = std::string(sNotNumber) + " " + why;
  else if (lMin == 10 && StrUtil::ReadNumber(sText, d) && d < 10 && d == std::floor(d))
    why = "MFE with a window size less than 10 is hardly meaningful. " + why;
  Ui::MsgBox(why, Ui::vbInformation);
  return false;
}
} // namespace

bool CheckMFEParam(const std::string &sT, bool bSlidingWindow, const std::string &sWin, const std::string &sStep,
                   MFEParam &p) {
  double t = 0;
  if (const std::string why = RnaParams::ReadTempC(sT, t); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return false;
  }
  p.FoldT = t;
  p.bSlidingWindow = bSlidingWindow;
  if (!bSlidingWindow)
    return true;
  // Sizes are whole numbers of bases, taken exactly as typed: "40.5" or
  // "1e9" is refused, never rounded or cut into range.
  if (!ReadBases(sWin, "The window size", "Window size should be an integer.", 10, p.WindowSize))
    return false;
  if (p.WindowSize < 20 &&
      Ui::MsgBox("MFE with a window size less than 20 may miss important structural features. Do you want to "
                 "proceed?",
                 Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
    return false;
  if (!ReadBases(sStep, "The step size", "Step size should be an integer.", 1, p.StepSize))
    return false;
  if (p.StepSize > p.WindowSize / 2 &&
      Ui::MsgBox("Step size generally should be less than half of the window size. Do you want to set step size "
                 "to half of the window size?",
                 Ui::vbYesNo | Ui::vbQuestion) == Ui::vbYes)
    p.StepSize = p.WindowSize / 2;
  return true;
}

namespace {
// Folding and duplexes pair bases: amino-acid letters would be taken for
// unpaired "bases". Refused in words before any question.
bool RefuseProtein(const SeqData &buf) {
  if (buf.sSeqType != "AA") return false;
  Ui::MsgBox("This function is for nucleotide sequences, not for amino acid sequences.", Ui::vbInformation);
  return true;
}
} // namespace

void AnaRNAMFE(const SeqData &buf, const GetMFEParamFn &getParam) {
  if (buf.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return;
  }
  if (RefuseProtein(buf)) return;
  if (buf.lSeqLen > 200)
    Ui::MsgBox("This function is slow with long sequences. You are advised to use sliding windows in the option "
               "dialog",
               Ui::vbInformation);
  MFEParam p;
  // A cancelled dialog leaves the display panel as it was.
  if (!getParam(p))
    return;
  ShellPort &shell = Shell::Current();
  // The report names the parameters the energies come from, as the energy
  // report of given structures and the structure plot do: the shipped set
  // or the user's file loaded under Structure | RNA energy parameters; and
  // the temperature the energies hold at.
  const std::string sHead = "Minimum free energy folding by ORVAK's own RNA folding library (" +
                            RnaParams::SourceDescription(*RnaParams::Current()) + ")." + "\r\n" +
                            "Folding temperature: " + StrUtil::FormatGeneral(p.FoldT) + " degrees Celsius\r\n";
  std::string out;
  if (p.bSlidingWindow) {
    SecondaryStruct::FoldRNAWindows(p.bNoGUPair0Yes1No, p.bNoGUClosing0Yes1No, p.bNoLonelyPair0Yes1No, buf.sSeq,
                                    buf.sSeqName, buf.lNumSeq, p.FoldT, p.WindowSize, p.StepSize, out,
                                    &shell.ProgressBar());
  } else {
    std::vector<std::string> st, why;
    std::vector<double> e;
    std::vector<bool> ok;
    SecondaryStruct::FoldRNAMult(p.bNoGUPair0Yes1No, p.bNoGUClosing0Yes1No, p.bNoLonelyPair0Yes1No, buf.sSeq,
                                 buf.lNumSeq, p.FoldT, st, e, ok, &shell.ProgressBar(), &why);
    out = SecondaryStruct::MFEReport(buf.sSeqName, st, e, ok, why, buf.lNumSeq);
  }
  // Folding stops at Cancel: what it folded so far is no report.
  if (shell.ProgressBar().Cancelled()) return;
  shell.SetDisplayText(sHead + out);
}

void AnaRNAMFEStruct() {
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open seq/structure file", "FSTR", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return;
  // Read as File | Open reads FASTA (a byte-order mark passed over, a NUL
  // byte refused with its line); a file that gives no sequence and
  // structure to evaluate is refused, named and said why, before anything
  // else is asked, and the display panel keeps its report.
  std::vector<std::string> rec, recName;
  int32_t nRec = 0, lLen = 0;
  if (const std::string why = ReadSeq::ReadFASTAFile(sPath, rec, recName, nRec, lLen); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  if (nRec == 0) {
    Ui::MsgBox(ReadSeq::NoRecordReason(sPath) + SecondaryStruct::kSeqStructLayout, Ui::vbInformation);
    return;
  }
  std::vector<std::string> name, seq, st;
  int32_t bad = 0;
  std::string msg;
  if (!SecondaryStruct::SplitSeqStructRecords(sPath, rec, recName, nRec, name, seq, st, bad, msg)) {
    Ui::MsgBox(msg, Ui::vbInformation);
    return;
  }
  double t = 0;
  if (!AskTemperature("Input fold temperature in Celsius", t))
    return;
  std::string out;
  SecondaryStruct::StructEnergies(name, seq, st, static_cast<int32_t>(name.size()), t, out,
                                  &Shell::Current().ProgressBar());
  Shell::Current().SetDisplayText(out);
  const std::string sSave =
      FileUtil::GetFileNameDlg("Save result", "Out", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
  // A write that fails names the file, says why and keeps the old one.
  if (!sSave.empty())
    ErrHandler::SaveStep(sSave, [&] { FileUtil::WriteTextFile(sSave, StrUtil::UnifyToLF(out)); });
}

namespace {
bool NucleotideBuffer(const SeqData &buf) {
  if (buf.lNumSeq == 0) {
    Ui::MsgBox("There is no sequence in ORVAK. You need to open a sequence file first.", Ui::vbInformation);
    return false;
  }
  return !RefuseProtein(buf);
}
} // namespace

void AnaTm(const SeqData &buf) {
  if (NucleotideBuffer(buf))
    Shell::Current().SetDisplayText(SeqLab::TmReport(buf.sSeq, buf.sSeqName, buf.lNumSeq));
}

void AnaGibbsFE(const SeqData &buf) {
  if (NucleotideBuffer(buf))
    Shell::Current().SetDisplayText(SeqLab::DeltaGReport(buf.sSeq, buf.sSeqName, buf.lNumSeq));
}

void StructElementFreq() {
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open secondary structure file", "txt", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return; // a cancelled dialog ends the command
  std::vector<std::string> seq, name;
  int32_t n = 0, len = 0;
  // Read as File | Open reads FASTA: a damaged file (a NUL byte) is refused
  // with its line, never counted as a structure state; the stop ("*")
  // ending a protein record is dropped.
  ReadSeq::FASTAOptions opt;
  opt.bDropStop = true;
  if (const std::string why = ReadSeq::ReadFASTAFile(sPath, seq, name, n, len, opt); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  if (n < 1 || seq[0].empty()) {
    const std::string sWhat = n < 1 ? ReadSeq::NoRecordReason(sPath)
                                    : "The first record of the file " + sPath + " (\">" + name[0] +
                                          "\") holds no sequence.";
    Ui::MsgBox(sWhat + " A secondary structure file holds pairs of FASTA records, each protein sequence followed "
                       "by its secondary structure:\r\n\r\n>AASeq1\r\nCDQA...\r\n>SeqStruct1\r\nHHBB....\r\n"
                       ">AASeq2\r\nCDQA...\r\n>SeqStruct2\r\nHHBB....\r\n......",
               Ui::vbInformation);
    return;
  }
  std::vector<std::string> st;
  for (int32_t k = 1; k < n; k += 2)
    st.push_back(seq[static_cast<size_t>(k)]);
  std::vector<std::string> run;
  std::vector<int32_t> cnt;
  mHMM::CountHomoRuns(st, static_cast<int32_t>(st.size()), run, cnt, &Shell::Current().ProgressBar());
  Shell::Current().SetDisplayText(mHMM::HomoRunReport(run, cnt));
}

void AnaAnticodontRNA(const SeqData &buf) {
  if (buf.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return;
  }
  if (RefuseProtein(buf)) return;
  if (Ui::MsgBox("Are you sure that the sequences in ORVAK's buffer are tRNA sequences?", Ui::vbYesNo | Ui::vbQuestion) !=
      Ui::vbYes)
    return;
  double t = 0;
  if (!AskTemperature("Organism temperature, e.g., 37 for human", t))
    return;
  ShellPort &shell = Shell::Current();
  std::int16_t type = 2, code = 1;
  // Closed without a code, the dialog answers nothing (the code it stored
  // last was chosen for other data): the command ends as it stands.
  if (!shell.GetSeqTypeParam(true, type, code)) return;
  std::string shortName;
  mAACod::SetGeneticCode(code, tGenCode, shortName);
  std::string out;
  CancelOnValue cancel(shell.ProgressBar());
  SecondaryStruct::FindAnticodon(0, 0, 1, buf.sSeqName, buf.sSeq, buf.lNumSeq, out, &cancel, t);
  shell.SetDisplayText(out);
}

void RNAEnergyParams() {
  const auto cur = RnaParams::Current();
  const int ans = Ui::MsgBox("RNA folding uses the energy parameters of: " + cur->sSource +
                                 "\r\n\r\nYes: read a parameter file (the layout of data/structure/"
                                 "rna_turner2004.par).\r\nNo: use the built-in Turner 2004 set.",
                             Ui::vbYesNoCancel | Ui::vbQuestion, "RNA energy parameters");
  if (ans == Ui::vbNo) {
    RnaParams::ResetToDefault();
    return;
  }
  if (ans != Ui::vbYes)
    return;
  const std::string sPath = FileUtil::GetFileNameDlg("Open RNA energy parameter file", "par", 1,
                                                     mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return;
  std::string err;
  if (!RnaParams::LoadUserFile(sPath, err))
    Ui::MsgBox("The parameter file was not used: " + err, Ui::vbExclamation, "RNA energy parameters");
  else
    Ui::MsgBox("RNA folding now uses the energy parameters of " + sPath + ".", Ui::vbInformation,
               "RNA energy parameters");
}

} // namespace StructCommands
