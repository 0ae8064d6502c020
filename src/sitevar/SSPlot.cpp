#include "sitevar/SSPlot.h"

#include "util/CancelProgress.h"
#include "distance/NucDiff.h"
#include "distance/NucFreq.h"
#include "distance/mGTRDist.h"
#include "distance/mGenDist.h"
#include "distance/mLSComposite3.h"
#include "distance/mMLComposite.h"
#include "numeric/DataTool.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/ShellPort.h"
#include "sitevar/DiscreteDistr.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace mSSPlot {

namespace {

const std::string CRLF = "\r\n";

void Draw(std::vector<double> x, std::vector<std::vector<double>> z, const std::string &sTitle,
          const std::vector<std::string> &legend) {
  auto n = static_cast<std::int32_t>(x.size());
  if (3 * n > 127999) DataTool::ThinPlotPoints(x, z, n, 2, nullptr, 128000);
  x.resize(static_cast<std::size_t>(n));
  z.resize(static_cast<std::size_t>(n));
  GraphPort::DrawGraph(x, z, n, 2, sTitle, "s and v", 9, legend, false, false, {});
}

} // namespace

const std::vector<std::string> &DistanceList() {
  static const std::vector<std::string> v = {
      "JC69", "K80", "TN84", "F84", "TN93", "Lake94", "MLCompositeF84 (Slow)", "MLCompositeTN93 (Slow)",
      "LSCompositeF84 (Slow)", "LSCompositeTN93 (Slow)", "GTR"};
  return v;
}

std::string AxisTitle(std::int32_t g) {
  static const char *t[] = {"JC69 distance",    "K80 distance",     "TN84 distance",   "F84 distance",
                            "TN93 distance",    "Lake94 distance",  "ML-CompositeF84", "ML-CompositeTN93",
                            "LS-CompositeF84",  "LS-CompositeTN93", "GTR distance"};
  return g >= 0 && g <= 10 ? t[g] : "";
}

bool PairDistances(const std::vector<std::string> &s, std::int32_t n, std::int32_t L, std::int32_t g,
                   std::vector<double> &d, Progress *progress) {
  std::int32_t lMissing = 0, lNoOverlap = 0;
  std::string sOut;
  switch (g) {
  case 0: return mGenDist::GetJC69Dist(s, n, L, d, true, true);
  case 1: return mGenDist::GetK80Dist(s, n, L, d, true, lMissing, true);
  case 2: return mGenDist::GetTN84Dist(s, n, L, d, true, true);
  case 3: return mGenDist::GetF84Dist(s, n, L, d, 0, true, true);
  case 4: return mGenDist::GetTN93Dist(s, n, L, d, 0, true, nullptr, true);
  case 5: return mGenDist::GetLake94Dist(s, n, L, d, true, true);
  case 6:
  case 7:
    return mMLComposite::GetMLCompositeDist(s, n, L, g == 6 ? 0 : 1, d, true, sOut, progress, 100, 100, nullptr,
                                            lNoOverlap, true);
  case 8:
  case 9:
    return mLSComposite3::GetLSCompositeDist(s, n, L, g == 8 ? 0 : 1, d, true, sOut, progress, 100, 100, 1e-10, 1e-8,
                                             nullptr, true);
  default: return mGTRDist::GetGTRDist(s, n, L, d, true, progress, true);
  }
}

bool TsTvVersusDistance(const SeqData &seq, bool bReconstruction, std::int32_t GenDist, std::int32_t lMinSharedSites,
                        std::string &sOut, Progress &progress) {
  std::int32_t N = seq.lNumSeq;
  if (bReconstruction)
    for (std::int32_t i = 0; i < seq.lNumSeq; ++i)
      if (seq.sSeqName[static_cast<std::size_t>(i)].find("node") != std::string::npos) {
        N = i;
        break;
      }
  const std::int32_t L = seq.lSeqLen;
  const std::vector<std::string> s(seq.sSeq.begin(), seq.sSeq.begin() + N);
  std::array<double, 4> freqACGU{};
  NucFreq::GetPooledNucFreq(s, N, L, freqACGU, true); // A, G, C, U for the pair tables
  std::string codes;
  NucDiff::AmbigTableT ambig{};
  NucDiff::GetAmbigTable(freqACGU, codes, ambig);
  const std::int64_t K = static_cast<std::int64_t>(N) * (N - 1) / 2;
  progress.SetRange(0, K);
  std::vector<double> Ps(static_cast<std::size_t>(K)), Qv(static_cast<std::size_t>(K)), F84(static_cast<std::size_t>(K));
  std::vector<char> in(static_cast<std::size_t>(K), 0);
  bool bExcluded = false;
  std::int64_t k = 0;
  for (std::int32_t j = 1; j < N; ++j)
    for (std::int32_t l = 0; l < j; ++l, ++k) {
      NucDiff::Table4 folded{}, full{};
      std::int32_t m = L;
      NucDiff::GetPairTable(s[static_cast<std::size_t>(j)], s[static_cast<std::size_t>(l)], folded, full, m, codes,
                            ambig, true);
      progress.SetValue(k);
      if (m <= lMinSharedSites) {
        bExcluded = true;
        continue;
      }
      // Folded table in A, G, C, U: transitions A-G (0,1) and C-U (2,3).
      const auto f = [&](int a, int b) { return folded[static_cast<std::size_t>(std::max(a, b))][static_cast<std::size_t>(std::min(a, b))] + (a == b ? 0 : folded[static_cast<std::size_t>(std::min(a, b))][static_cast<std::size_t>(std::max(a, b))]); };
      const auto uk = static_cast<std::size_t>(k);
      Ps[uk] = (f(0, 1) + f(2, 3)) / m;
      Qv[uk] = (f(0, 2) + f(0, 3) + f(1, 2) + f(1, 3)) / m;
      double kappa = 0;
      F84[uk] = mGenDist::CalcF84Dist(folded, full, m, 0, kappa);
      in[uk] = 1;
    }
  std::string sTitle = "F84 distance";
  std::vector<double> d = F84;
  if (!bExcluded) {
    sTitle = AxisTitle(GenDist);
    if (!PairDistances(s, N, L, GenDist, d, &progress)) {
      progress.SetValue(0);
      Ui::MsgBox("Error in computing distances");
      return false;
    }
  }
  std::size_t w = 0;
  for (const auto &nm : seq.sSeqName) w = std::max(w, nm.size());
  const int iw = static_cast<int>(w) + 1;
  sOut = "Transition and transversion versus " + sTitle + CRLF + StrUtil::PadStr("Name1", iw, true) +
         StrUtil::PadStr("Name2", iw, true) + "      Ps      Qv  Distance" + CRLF;
  std::vector<double> x;
  std::vector<std::vector<double>> z;
  k = 0;
  for (std::int32_t j = 1; j < N; ++j)
    for (std::int32_t l = 0; l < j; ++l, ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (!in[uk] || d[uk] == 9) continue;
      sOut += StrUtil::PadStr(seq.sSeqName[static_cast<std::size_t>(l)], iw, true) +
              StrUtil::PadStr(seq.sSeqName[static_cast<std::size_t>(j)], iw, true) +
              StrUtil::FormatNumWidth(Ps[uk], 8, 5) + StrUtil::FormatNumWidth(Qv[uk], 8, 5) +
              StrUtil::FormatNumWidth(d[uk], 10, 5) + CRLF;
      x.push_back(d[uk]);
      z.push_back({Ps[uk], Qv[uk]});
    }
  progress.SetValue(0);
  Draw(std::move(x), std::move(z), sTitle, {"s", "v"});
  return true;
}

bool PlotTsTvByCodonPos(const SeqData &seq, std::int32_t GenDist, std::int32_t CodPos, Progress &progress) {
  const std::int32_t n = seq.lNumSeq, L = seq.lSeqLen;
  const std::int64_t K = static_cast<std::int64_t>(n) * (n - 1) / 2;
  progress.SetRange(0, K);
  std::vector<std::vector<double>> z;
  std::int64_t k = 0;
  for (std::int32_t j = 1; j < n; ++j)
    for (std::int32_t l = 0; l < j; ++l, ++k) {
      std::array<double, 4> ts{}, tv{};
      CodSeqUtil::CountTsTvByCodonPos(CodSeqUtil::AsBytes(seq.sSeq[static_cast<std::size_t>(j)]),
                                      CodSeqUtil::AsBytes(seq.sSeq[static_cast<std::size_t>(l)]), L, ts, tv);
      z.push_back({ts[static_cast<std::size_t>(CodPos)], tv[static_cast<std::size_t>(CodPos)]});
      progress.SetValue(k);
    }
  std::vector<double> d;
  if (!PairDistances(seq.sSeq, n, L, GenDist, d, &progress)) {
    progress.SetValue(0);
    Ui::MsgBox("Error in computing distances");
    return false;
  }
  static const char *kLegend[4][2] = {{"s (1st)", "v (1st)"}, {"s (2nd)", "v (2nd)"}, {"s (3rd)", "v (3rd)"},
                                      {"s (all)", "v (all)"}};
  progress.SetValue(0);
  d.resize(z.size());
  Draw(d, z, AxisTitle(GenDist), {kLegend[CodPos][0], kLegend[CodPos][1]});
  return true;
}

void GraphSaturationCommand(SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                            const SSPlotParamFn &getParam) {
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned!!!", Ui::vbInformation);
    return;
  }
  if (seq.sSeqType == "AA") {
    Ui::MsgBox(kNeedsNucleotides, Ui::vbInformation);
    return;
  }
  const bool bRecon = DiscreteDistr::IsReconstructionFile(sCurFile);
  const auto upper = [](std::string s) {
    for (auto &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  if (bRecon && seq.lNumSeq > 0 && upper(seq.sSeqName.back()).find("NODE") != std::string::npos) {
    if (Ui::MsgBox("There are reconstructed ancestral sequences in ORVAK's buffer. It is inappropriate to include "
                   "reconstructed sequences for this operation. Do you want to delete reconstructed sequences",
                   Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) {
      Ui::MsgBox("Operation cancelled.", Ui::vbInformation);
      return;
    }
    std::int32_t keep = seq.lNumSeq;
    while (keep > 0 && upper(seq.sSeqName[static_cast<std::size_t>(keep - 1)]).find("NODE") != std::string::npos)
      --keep;
    if (keep < 2) {
      Ui::MsgBox("Fewer than two sequences would be left without the reconstructed ones.", Ui::vbInformation);
      return;
    }
    // Saved first: Restore Sequences brings the ancestors back.
    SeqUtilDepend::PushSeqBuffer(seq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    seq.sSeq.resize(static_cast<std::size_t>(keep));
    seq.sSeqName.resize(static_cast<std::size_t>(keep));
    seq.lNumSeq = keep;
  }
  if (seq.lNumSeq < 2) {
    Ui::MsgBox("At least two sequences are needed.", Ui::vbInformation);
    return;
  }
  Param p;
  p.bCodBased = seq.sSeqType != "NonProtein";
  if (!getParam(p)) return;
  if (p.bCodBased) {
    if (seq.sSeqType == "NonProtein") {
      Ui::MsgBox(kNeedsCoding, Ui::vbInformation);
      return;
    }
    // The buffer is trimmed to whole codons once the plot is made: a
    // cancelled run (errCancel from the bar) leaves it as it was.
    SeqData trimmed = seq;
    std::int16_t frame = trimmed.iReadingFrame > 0 ? trimmed.iReadingFrame : 1;
    CodSeqUtil::TrimToCompleteCodons(trimmed.sSeq, frame, trimmed.lNumSeq, trimmed.lSeqLen);
    trimmed.iReadingFrame = frame;
    CancelOnValue cancel(shell.ProgressBar());
    PlotTsTvByCodonPos(trimmed, p.GenDist, p.CodPos, cancel);
    SeqUtilDepend::PushSeqBuffer(seq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    seq = std::move(trimmed);
    shell.SetDisplayText("");
    return;
  }
  std::string sOut;
  CancelOnValue cancel(shell.ProgressBar());
  if (!TsTvVersusDistance(seq, bRecon, p.GenDist, p.lMinSharedSites, sOut, cancel)) return;
  const std::string sTitle = sOut.substr(35, sOut.find('\r') - 35);
  shell.SetDisplayText(sOut + CRLF + CRLF + "Fig. X. Substitution saturation plot. The x-axis '" + sTitle +
                       "' is expected to increase linearly with divergence time. The vertical axis is for the "
                       "observed proportion of transitions (s) and transversions (v), respectively.");
}

} // namespace mSSPlot
