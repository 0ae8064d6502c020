#include "motifs/MotifCommands.h"

#include "util/NumberField.h"

#include "motifs/PWM.h"
#include "numeric/MultiVar.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/SysInfo.h"
#include "platform/Ui.h"
#include "formats/ReadSeq.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace MotifCommands {

void AnaPWMORVAK(const SeqData &tSeq, ShellPort &shell, const DoPWMFn &doPWM) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("There is no sequence in ORVAK. Please click 'File' menu to open a sequence file containing the motif. "
               "The file " + mORVAK::ProgramFolder() + "/examples/SampleExonIntron.fas is a sample file for PWM.",
               Ui::vbInformation);
    return;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox("Sequences in ORVAK are not aligned. If you wish to find if the sequences contain a strong sequence "
               "motif, you should click 'Bioinfo | Gibbs sampler'",
               Ui::vbInformation);
    return;
  }
  std::string sOut;
  if (doPWM(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, tSeq.sSeqType == "AA", sOut))
    shell.SetDisplayText(sOut);
}

void AnaPWMTable(ShellPort &shell, const DoPWMTableFn &doPWMTable) {
  const std::string q =
      "This function takes 'nuc x site' or 'AA x site' frequency (or count) table, compute a position weight matrix "
      "(PWM) and optionally use the PWM to scan sequences for regulatory motifs. The input is a text file in the "
      "following format:\n\nA  0.001  ...\nC  0.010  ...\nG  0.952  ...\nT  0.037  ...\n\nFor amino acid data, "
      "there would be 20 rows instead of 4.\n\nYou may also input the raw count data of the same matrix "
      "configuration. Count data are more informative than proportions.Do you have such a text file ready?";
  if (Ui::MsgBox(q, Ui::vbYesNo, "") != Ui::vbYes)
    return;
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open file ...", "txt,dat", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return;
  std::string sOut;
  if (doPWMTable(sPath, sOut))
    shell.SetDisplayText(sOut);
}

void AnaPWM2(const SeqData &tSeq, ShellPort &shell) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("There is no sequence in ORVAK.", Ui::vbInformation);
    return;
  }
  if (Ui::MsgBox("This function is for two groups of sequences of equal length (e.g., one group, i.e., the sequences"
                 " already in ORVAK's buffer, could be translation initiation sites of HIV1 genes, and the other "
                 "group could be translation initiation sites of human genes. The objective is to find the difference "
                 "between the two by position weight matrix.\n\nIs this what you want to do (You will need a FASTA "
                 "file for the other group)?",
                 Ui::vbYesNo, "") != Ui::vbYes)
    return;
  const std::string sPath = FileUtil::GetFileNameDlg("Open FASTA file", "FAS,FASTA,ffn,fft,fsa,faa", 1, ".", "");
  if (sPath.empty())
    return;
  std::vector<std::string> sSeq, sName;
  std::int32_t n = 0, len = 0;
  const bool bAA = tSeq.sSeqType == "AA";
  ReadSeq::FASTAOptions opt;
  opt.bT2U = !bAA;
  if (const std::string why = ReadSeq::ReadFASTAFile(sPath, sSeq, sName, n, len, opt); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  if (n == 0 || sSeq[0].empty()) {
    Ui::MsgBox(n == 0 ? ReadSeq::NoRecordReason(sPath)
                      : "The first record of the file " + sPath + " (\">" + sName[0] + "\") holds no sequence.",
               Ui::vbInformation);
    return;
  }
  // The length compared is that of the shorter of the two groups' shortest
  // sequences; each group must reach it.
  std::int32_t L = tSeq.lSeqLen;
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
    L = std::min<std::int32_t>(L, static_cast<std::int32_t>(tSeq.sSeq[i].size()));
  if (!tSeq.bAligned || std::any_of(sSeq.begin(), sSeq.begin() + n,
                                    [&](const std::string &q) { return q.size() != sSeq[0].size(); }) ||
      static_cast<std::int32_t>(sSeq[0].size()) != tSeq.lSeqLen) {
    Ui::MsgBox("The sequences in ORVAK and in " + sPath + " should all be of the same length.", Ui::vbInformation);
    return;
  }
  std::string sOut;
  if (PWM::TwoGroupPWM(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, L, sSeq, sName, n, bAA ? PWM::kAACode : PWM::kNucCode,
                       sOut, 1.0, false))
    shell.SetDisplayText(sOut);
}

namespace {

// The checks shared by both analyses before the question: false (message
// shown) when the data cannot be coded. lNumCol: the number of 0/1
// columns the coding will make (counted, not made).
bool CheckCoding(const SeqData &tSeq, int64_t &lNumCol) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("No data in ORVAK", Ui::vbInformation);
    return false;
  }
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
    if (static_cast<std::int32_t>(tSeq.sSeq[i].size()) < tSeq.lSeqLen) {
      Ui::MsgBox("The sequences in ORVAK are not aligned (sequence " + tSeq.sSeqName[i] +
                     " is shorter than the others). Motif PCA and MCA need aligned motif sites.",
                 Ui::vbInformation);
      return false;
    }
  lNumCol = MultiVar::CountBinaryColumns(tSeq.sSeq, tSeq.lNumSeq, tSeq.lSeqLen);
  if (lNumCol < 2) {
    Ui::MsgBox("The sequences have fewer than two states at their variable sites, so there is nothing to analyse.",
               Ui::vbInformation);
    return false;
  }
  return true;
}

// The coding itself, once the memory it and the analysis need is known to
// be there.
bool Code(const SeqData &tSeq, ShellPort &shell, MultiVar::Matrix &M, std::int32_t &lNumCol,
          std::vector<std::string> &sCol) {
  if (!MultiVar::CharToBinary(tSeq.sSeq, tSeq.lNumSeq, tSeq.lSeqLen, M, lNumCol, sCol, &shell.ProgressBar())) {
    Ui::MsgBox("The motif sites could not be coded as binary characters.", Ui::vbInformation);
    return false;
  }
  return true;
}

// A report of this many columns or fewer shows their correlation matrix
// (two million figures, 16 MB of text, which the display panel lays out in
// about 2 s); a larger one would take the panel minutes and gigabytes
// (17,980 columns: 1.5 GB of text).
constexpr std::int32_t kMaxPrintedColumns = 2000;

// The axis question: the whole answer must be a whole number from 2 to
// lMax ("-1", "3abc", "3.5" and numbers past lMax are refused in words,
// with nothing changed). Cancel, Escape and an empty answer give no value:
// the command stops there.
std::optional<std::int32_t> AskAxes(const std::string &sPrompt, const char *sWhat, std::int64_t lMax) {
  const auto ans = Ui::InputBox(sPrompt, "Input", "2");
  if (!ans || ans->find_first_not_of(" \t") == std::string::npos)
    return std::nullopt;
  std::int64_t n = 0;
  const std::string sWhy = NumberField::ReadWhole(*ans, sWhat, 2, std::max<std::int64_t>(2, lMax), n);
  if (!sWhy.empty()) {
    Ui::MsgBox(sWhy + " Nothing has been changed.", Ui::vbInformation);
    return std::nullopt;
  }
  return static_cast<std::int32_t>(n);
}

} // namespace

namespace {

// The sink of the long steps: the one makeProgress makes (gone with this
// object), else the shell's bar.
class StepsProgress {
public:
  StepsProgress(ShellPort &shell, const ProgressFactory &make) : own_(make ? make() : nullptr) {
    bar_ = own_ ? own_.get() : &shell.ProgressBar();
  }
  // The shell's bar goes back to 0; a sink of our own takes its window
  // and the bar it drives with it.
  ~StepsProgress() {
    if (!own_)
      bar_->SetValue(0);
  }
  StepsProgress(const StepsProgress &) = delete;
  StepsProgress &operator=(const StepsProgress &) = delete;
  Progress *get() { return bar_; }

private:
  std::unique_ptr<Progress> own_;
  Progress *bar_;
};

} // namespace

std::string MotifMemoryProblem(bool bPCA, std::int64_t lNumSeq, std::int64_t lNumCol, std::int32_t nAxis,
                               std::int64_t lFree) {
  // The coded matrix, one row per sequence, then the analysis.
  const double dNeed = static_cast<double>(lNumSeq) * (static_cast<double>(lNumCol) * sizeof(double) + 32.0) +
                       (bPCA ? MultiVar::PCAMemoryNeed(lNumSeq, lNumCol, nAxis, kMaxPrintedColumns)
                             : MultiVar::CAMemoryNeed(lNumSeq, lNumCol, nAxis));
  if (lFree <= 0 || dNeed <= static_cast<double>(lFree))
    return "";
  auto Size = [](double d) {
    return d >= 1e9 ? StrUtil::FormatDecimals(d / 1e9, 1) + " GB" : StrUtil::FormatDecimals(d / 1e6, 1) + " MB";
  };
  return std::string(bPCA ? "Motif PCA" : "Motif MCA") + " of " + std::to_string(lNumSeq) + " sequences coded in " +
         std::to_string(lNumCol) + " state columns (one per state of each variable site) with " +
         std::to_string(nAxis) + (bPCA ? " components" : " axes") + " needs about " + Size(dNeed) +
         " of memory, and " + Size(static_cast<double>(lFree)) +
         " are free. Use fewer sequences or sites (or close other programs); nothing has been changed.";
}

void MotifPCA(const SeqData &tSeq, ShellPort &shell, const ProgressFactory &makeProgress, std::int64_t lFree) {
  MultiVar::Matrix M, Score, EigenVec;
  std::int64_t lNumColWanted = 0;
  if (!CheckCoding(tSeq, lNumColWanted))
    return;
  // There are at most as many components as state columns.
  const auto nAsked = AskAxes("How many principal components to extract (usually 2 or 3)?",
                              "The number of principal components",
                              std::min<std::int64_t>(lNumColWanted, std::numeric_limits<std::int32_t>::max()));
  if (!nAsked)
    return;
  const std::int32_t nPC = *nAsked;
  if (const std::string why = MotifMemoryProblem(true, tSeq.lNumSeq, lNumColWanted, nPC, lFree); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  std::int32_t lNumCol = 0;
  std::vector<std::string> sCol;
  if (!Code(tSeq, shell, M, lNumCol, sCol))
    return;
  std::vector<double> EigenVal;
  std::string sReport;
  {
    StepsProgress progress(shell, makeProgress);
    // Cancel during the correlations, the decomposition, the scores or the
    // printed correlation matrix: the report stays and nothing is drawn.
    if (!MultiVar::DoPCA(M, tSeq.lNumSeq, lNumCol, sCol, true, Score, nPC, EigenVal, EigenVec, progress.get(), true,
                         true, false, 0, sReport, 1e-5, true, MultiVar::PCARoad::Auto, kMaxPrintedColumns))
      return;
  }
  if (sReport.empty() || Score.empty() || Score[0].size() < 2) {
    // The report stays; the failure is told.
    Ui::MsgBox("The principal components of these motif sites could not be computed.", Ui::vbInformation);
    return;
  }
  GraphPort::Graph2To3Request r;
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i) {
    r.XArray.push_back(Score[i][0]);
    r.ZArray.push_back(Score[i][1]);
  }
  r.XCount = tSeq.lNumSeq;
  r.XName = "PC1";
  r.ZName = "PC2";
  r.GraphType = 9;
  r.XAllowNeg = r.ZAllowNeg = true;
  r.DataLabel.assign(tSeq.sSeqName.begin(), tSeq.sSeqName.begin() + tSeq.lNumSeq);
  GraphPort::Current().Graph2To3(r);
  shell.SetDisplayText(sReport);
}

void MotifMCA(const SeqData &tSeq, ShellPort &shell, const ProgressFactory &makeProgress, std::int64_t lFree) {
  MultiVar::Matrix M;
  std::int64_t lNumColWanted = 0;
  if (!CheckCoding(tSeq, lNumColWanted))
    return;
  const std::int32_t lMaxAxis =
      static_cast<std::int32_t>(std::min<std::int64_t>(tSeq.lNumSeq, lNumColWanted)) - 1;
  if (lMaxAxis < 2) {
    Ui::MsgBox("Correspondence analysis needs at least three sequences with variable sites.", Ui::vbInformation);
    return;
  }
  const auto nAsked = AskAxes("How many CA axes to extract (usually 2 or 3)?", "The number of CA axes", lMaxAxis);
  if (!nAsked)
    return;
  const std::int32_t nAxis = *nAsked;
  if (const std::string why = MotifMemoryProblem(false, tSeq.lNumSeq, lNumColWanted, nAxis, lFree); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  std::int32_t lNumCol = 0;
  std::vector<std::string> sCol;
  if (!Code(tSeq, shell, M, lNumCol, sCol))
    return;
  std::string sReport;
  std::vector<std::string> sRow(tSeq.sSeqName.begin(), tSeq.sSeqName.begin() + tSeq.lNumSeq);
  std::vector<GraphPort::Graph2To3Request> plots;
  {
    StepsProgress progress(shell, makeProgress);
    // DoCA draws its two plots as soon as its work is done: they are held
    // here and drawn once the progress window has gone.
    GraphPort::ScopedRecordingPort held;
    // The coded matrix holds no negative cell, so DoCA asks nothing; false
    // is Cancel during its cross products or decompositions: the report
    // stays and nothing is drawn.
    if (!MultiVar::DoCA(M, tSeq.lNumSeq, lNumCol, sRow, sCol, nAxis, true, sReport, progress.get(), false))
      return;
    plots = held->calls;
  }
  for (const auto &p : plots)
    GraphPort::Current().Graph2To3(p);
  shell.SetDisplayText(sReport);
}

void BioinfoHMMTrain(ShellPort &shell, const TrainFn &train) {
  std::string sOut;
  // A training that failed has said why in the window, which stays open;
  // the user closing it afterwards leaves the report as it was.
  if (train(sOut))
    shell.SetDisplayText(sOut);
}

void BioinfoHMMApply(ShellPort &shell, const RunHMMFn &run) {
  std::string sOut;
  if (run(sOut))
    shell.SetDisplayText(sOut);
}

} // namespace MotifCommands
