#include "graphics/PropPlot.h"

#include "distance/mAAProperty.h"
#include "numeric/MathStat.h"
#include "platform/Ui.h"
#include "structure/DNAstruct.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace PropPlot {

namespace {

// Values of a window of w sites per point: the number of points of a
// sequence of length L.
int32_t PointsOf(Kind kind, size_t L) {
  const int32_t w = kind == Kind::AminoAcid ? 1 : kind == Kind::DiNuc ? 2 : 4;
  return std::max(static_cast<int32_t>(L) - w + 1, 0);
}

} // namespace

const std::vector<std::string> &PropertyNames(Kind kind) {
  static const std::vector<std::string> aa = [] {
    std::vector<std::string> v;
    for (const char *k : mAAProperty::PropKeys())
      v.emplace_back(k);
    return v;
  }();
  static const std::vector<std::string> di = {"Stacking Energy", "Twist Angle", "Bp/Turn"};
  static const std::vector<std::string> tetra = {"Flexibility", "Minimum Energy"};
  return kind == Kind::AminoAcid ? aa : kind == Kind::DiNuc ? di : tetra;
}

bool ZAllowNeg(Kind kind, int32_t iProperty) {
  switch (kind) {
  case Kind::AminoAcid: {
    // A scale with negative values needs room below 0, or those residues
    // would fall off the graph.
    if (iProperty < 0 || iProperty >= mAAProperty::kNumProp)
      return true;
    const auto v = mAAProperty::GetAAPropVal(static_cast<std::uint8_t>(iProperty));
    return std::any_of(v.begin(), v.begin() + 20, [](double d) { return d < 0; });
  }
  case Kind::DiNuc: return true;
  case Kind::TetraNuc: return iProperty == DNAstruct::kMinimumEnergy;
  }
  return true;
}

int32_t PlotPoints(Kind kind, const SeqData &seq, const std::vector<int32_t> &lSeqIndex) {
  size_t lMax = 0;
  for (const int32_t i : lSeqIndex)
    if (i >= 0 && static_cast<size_t>(i) < seq.sSeq.size())
      lMax = std::max(lMax, seq.sSeq[static_cast<size_t>(i)].size());
  return PointsOf(kind, lMax);
}

namespace {

// Why a window of w (typed as sShown) cannot smooth a plot of nPoints
// points; "" when it can.
std::string WindowProblem(double w, const std::string &sShown, int32_t nPoints) {
  if (w < 1)
    return "The window size of the moving average must be at least 1 (a window of 1 plots the values as they "
           "are); " + sShown + " is too small.";
  if (nPoints >= 1 && w > nPoints)
    return "The window size of the moving average (" + sShown +
           ") is longer than the plot: the chosen sequences give " + std::to_string(nPoints) + " point" +
           (nPoints == 1 ? "" : "s") + ", so the longest usable window is " + std::to_string(nPoints) + ".";
  return "";
}

std::string Trimmed(const std::string &s) {
  const auto b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

std::string WindowSizeRefusal(int64_t w, int32_t nPoints) {
  return WindowProblem(static_cast<double>(w), std::to_string(w), nPoints);
}

std::string ReadWindowSize(const std::string &sText, int32_t nPoints, int32_t &w) {
  const std::string sTrim = Trimmed(sText);
  double v = 0;
  if (!StrUtil::ReadNumber(sTrim, v) || v != std::floor(v))
    return "The window size of the moving average must be a whole number, such as 4; \"" + sTrim +
           "\" is not one.";
  if (std::string why = WindowProblem(v, sTrim, nPoints); !why.empty())
    return why;
  // (Without a plot to measure it by, a window still fits 32 bits.)
  if (v > 2147483647.0)
    return "The window size of the moving average (" + sTrim + ") is too large: it can be at most 2147483647.";
  w = static_cast<int32_t>(v);
  return "";
}

void SmoothColumn(GraphPort::Matrix &table, int32_t k, int32_t n, int32_t w) {
  if (w <= 1 || n < 1)
    return;
  std::vector<double> col(static_cast<size_t>(n)), out;
  for (int32_t i = 0; i < n; ++i)
    col[static_cast<size_t>(i)] = table[static_cast<size_t>(i)][static_cast<size_t>(k)];
  MathStat::MovingAverageCore(std::span<const double>(col), out, w, true);
  for (int32_t i = 0; i < n; ++i)
    table[static_cast<size_t>(i)][static_cast<size_t>(k)] = out[static_cast<size_t>(i)];
}

GraphPort::DrawGraphRequest BuildPlot(Kind kind, const SeqData &seq, const Param &p) {
  std::vector<std::string> sSeq, sName;
  for (int32_t k = 0; k < p.lNumSelected; ++k) {
    const size_t i = static_cast<size_t>(p.lSeqIndex.at(static_cast<size_t>(k)));
    sSeq.push_back(seq.sSeq.at(i));
    sName.push_back(seq.sSeqName.at(i));
  }
  size_t lMax = 0;
  for (const auto &s : sSeq)
    lMax = std::max(lMax, s.size());
  const int32_t m = p.lNumSelected;

  GraphPort::Matrix table;
  std::vector<int32_t> x;
  if (kind == Kind::AminoAcid) {
    table.assign(lMax, std::vector<double>(static_cast<size_t>(m), 0.0));
    mAAProperty::GetAAPropAlongSeq(sSeq, static_cast<int32_t>(lMax), m, p.What2Plot, table, &x);
  } else if (kind == Kind::DiNuc) {
    DNAstruct::GetDiNucPropProfile(sSeq, m, p.What2Plot, table, x);
  } else {
    DNAstruct::GetTetraNucPropProfile(sSeq, m, p.What2Plot, table, x);
  }
  for (int32_t k = 0; k < m; ++k)
    SmoothColumn(table, k, PointsOf(kind, sSeq[static_cast<size_t>(k)].size()), p.lWinSize);

  GraphPort::DrawGraphRequest req;
  req.XArray.assign(x.begin(), x.end());
  req.ZMatrix = std::move(table);
  req.XCount = static_cast<int32_t>(req.XArray.size());
  req.NumDV = static_cast<int16_t>(m);
  req.XName = "Sequence Numbering";
  req.ZName = p.sPropertyName;
  req.GraphType = 6;
  req.InLegend = sName;
  req.XAllowNeg = false;
  req.ZAllowNeg = ZAllowNeg(kind, p.What2Plot);
  return req;
}

std::string TetraTableFile(const std::string &sProgramFolder) {
  return sProgramFolder + "/data/structure/tetranuc_flex_energy.txt";
}

bool EnsureTetraTable(const std::string &sProgramFolder) {
  if (DNAstruct::HasTetraNucTable())
    return true;
  std::string sError;
  if (DNAstruct::LoadTetraNucTable(TetraTableFile(sProgramFolder), sError))
    return true;
  Ui::MsgBox("The tetranucleotide plots need the table of tetranucleotide flexibility and minimum energy "
             "(Packer, Dauncey and Hunter 2000, J Mol Biol 295:85-103), which is not installed.\n\n" +
                 sError,
             Ui::vbExclamation);
  return false;
}

void PropPlotCommand(Kind kind, const SeqData &seq, ShellPort & /*shell*/, const GetParamFn &getParam) {
  const bool bAA = kind == Kind::AminoAcid;
  // A refusal leaves the report as it was.
  if (bAA != (seq.sSeqType == "AA")) {
    Ui::MsgBox(bAA ? "The currently registered sequence type is not amino acid sequences. You can click "
                     "Sequences|Work on Amino Acid Sequence IF you have protein-coding nucleotide sequences in "
                     "the buffer."
                   : "The currently registered sequence type is amino acid sequences. Operation aborted.",
               Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq == 0) {
    Ui::MsgBox(bAA ? "There is no amino acid sequence in ORVAK's buffer."
                   : "There is no nucleotide sequence in ORVAK's buffer.",
               Ui::vbInformation);
    return;
  }
  Param p;
  if (!getParam(kind, p))
    return;
  if (p.lNumSelected < 1 || p.lSeqIndex.size() < static_cast<size_t>(p.lNumSelected)) {
    Ui::MsgBox("Please click at least one sequence to plot.", Ui::vbInformation);
    return;
  }
  const int32_t nProp = static_cast<int32_t>(PropertyNames(kind).size());
  if (p.What2Plot < 0 || p.What2Plot >= nProp) {
    Ui::MsgBox("Please choose a property from the list.", Ui::vbInformation);
    return;
  }
  const int32_t nPoints = PlotPoints(
      kind, seq, std::vector<int32_t>(p.lSeqIndex.begin(), p.lSeqIndex.begin() + p.lNumSelected));
  if (nPoints < 1) {
    Ui::MsgBox("The chosen sequences are too short for this plot.", Ui::vbInformation);
    return;
  }
  // The dialog reads the window; a window from anywhere else is held to the
  // same bounds before anything is computed.
  if (const std::string why = WindowSizeRefusal(p.lWinSize, nPoints); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  const GraphPort::DrawGraphRequest req = BuildPlot(kind, seq, p);
  if (req.XCount < 1) {
    Ui::MsgBox("The chosen sequences are too short for this plot.", Ui::vbInformation);
    return;
  }
  GraphPort::DrawGraph(req.XArray, req.ZMatrix, req.XCount, req.NumDV, req.XName, req.ZName, req.GraphType,
                       req.InLegend, req.XAllowNeg, req.ZAllowNeg, {}, 0);
}

} // namespace PropPlot
