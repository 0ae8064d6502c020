#include "composition/mNucSubstReports.h"

#include "composition/NucCompCommon.h"
#include "composition/mNucSubstTables.h"
#include "distance/NucDiff.h"
#include "distance/mGenDist.h"
#include "numeric/DataTool.h"
#include "platform/Progress.h"
#include "platform/TaskPool.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace mNucDiff {

using NucComp::kCrLf;

namespace {

const std::vector<std::string> kLabels = {"A", "G", "C", "T"};

const char *kPlotQuestion =
    "Computation completed!\r\n\r\nDo you wish to plot the number of transitions and transversions versus genetic "
    "divergence (This is a good way for checking substitution saturation)?";

const char *kExplanation =
    "How 'Exp' is calculated:\r\n"
    "Given observed N_AA, N_CC, N_GG and N_TT, SumN_same = N_AA + N_CC + N_GG + N_TT\r\n"
    "Given nucleotide frequencies P_A, P_C, P_G and P_T, P_AA=P_A^2, P_CC=P_C^2, P_GG=P_G^2, P_TT=P_T^2\r\n"
    "SumP_same = P_AA + P_CC + P_GG + P_TT\r\n"
    "ExpN_AA = SumN_same * P_AA/SumP_same, ...\r\n"
    "\r\n"
    "Similarly, given N_ij, SumN_diff = Sum(N_ij)\r\n"
    "P_ij = P_i * P_j\r\n"
    "SumP_diff = Sum(P_ij)\r\n"
    "ExpN_ij = SumN_diff * P_ij / SumP_diff\r\n";

// A run of n "-" with sWord written from the 1-based position at.
std::string Run(int n, const std::string &sWord, int at) {
  std::string s(static_cast<size_t>(std::max(n, 0)), '-');
  const auto p = static_cast<size_t>(std::max(at - 1, 0));
  if (p < s.size()) s.replace(p, std::min(sWord.size(), s.size() - p), sWord.substr(0, s.size() - p));
  return s;
}

void AddTo(NucDiff::Table4 &sum, const NucDiff::Table4 &t) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) sum[i][j] += t[i][j];
}

int ColumnWidth(const NucDiff::Table4 &S) {
  std::vector<std::vector<double>> m(4, std::vector<double>(4, 0.0));
  for (int i = 1; i < 4; ++i)
    for (int j = 0; j < i; ++j) m[i][j] = S[i][j];
  return std::max(7, StrUtil::GetMatMaxWidth(m, 4) + 2);
}

struct PairValues {
  double dist = 0, s = 0, v = 0;
};

PairValues Divergence(const NucDiff::Table4 &S, const NucDiff::Table4 &T, int32_t L, int32_t model) {
  PairValues r;
  const double ts = S[1][0] + S[3][2];
  const double tv = S[2][0] + S[3][0] + S[2][1] + S[3][1];
  if (ts + tv == 0) return r;
  r.s = ts / L;
  r.v = tv / L;
  double k = 0;
  r.dist = model == kModelTN93 ? mGenDist::CalcTN93DistFromPairTable(S, T, 0.0, k, L)
                               : mGenDist::CalcF84DistFromPairTable(S, T, 0.0, k, L);
  return r;
}

GraphPort::DrawGraphRequest PlotRequest(std::vector<double> X, GraphPort::Matrix Z, int32_t model) {
  GraphPort::DrawGraphRequest req;
  req.XCount = static_cast<int32_t>(X.size());
  req.XArray = std::move(X);
  req.ZMatrix = std::move(Z);
  req.NumDV = 2;
  req.XName = model == kModelTN93 ? "TN93 distance" : "F84 distance";
  req.ZName = "s and v";
  req.GraphType = 9;
  req.InLegend = {"s", "v"};
  return req;
}

bool AskPlot() { return Ui::MsgBox(kPlotQuestion, Ui::vbYesNo + Ui::vbInformation, "Request plot") == Ui::vbYes; }

} // namespace

std::string DetailedTitleLines(int w, bool bPooled) {
  std::string s = bPooled ? "    " + Run(4 * w + 12, "Identical", 2 * w + 4)
                          : std::string(7, ' ') + Run(4 * w + 9, "Identical", 2 * w + 4);
  s += "   " + Run(2 * w - 3, "Transition", 2) + "   " + Run(4 * w - 3, "Transversion", 6) + kCrLf;
  s += "    ";
  const char *lab[10] = {"AA", "CC", "GG", "TT", "AG", "CT", "AC", "AT", "CG", "GT"};
  for (int k = 0; k < 10; ++k) s += StrUtil::PadStr(lab[k], k < 4 ? w + 3 : w, false);
  s += kCrLf;
  return s;
}

SubstReport ReportPairsDetailed(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                int32_t lNumSeq, int32_t lSeqLen, bool bIsDNA, int32_t model,
                                const std::vector<std::string> &sChosen, bool bPooledOnly,
                                const std::string &sCurFile, Progress &progress) {
  const bool bAncestral = NucComp::IsAncestralFile(sCurFile);
  SubstReport out;
  std::string &s = out.sReport;
  s.reserve(1 << 20);
  s += "Output from pairwise comparisons for sequences in file:" + sCurFile + kCrLf + kCrLf;
  s += "The observed (Obs) and expected (Exp) number of substitutions are listed for comparison. The 'Exp' is "
       "explained at the end of output.";
  s += kCrLf;

  std::vector<int32_t> first, second, distinct;
  int32_t nDistinct = 0;
  GetPairSeqIndices(sChosen, static_cast<int32_t>(sChosen.size()), first, second, distinct, nDistinct);
  for (int32_t i : distinct)
    if (i < 0 || i >= lNumSeq) ErrHandler::Raise(ErrHandler::errSubscript, "ReportPairsDetailed");

  std::string sCodes;
  NucDiff::AmbigTableT ambig{};
  NucDiff::GetAmbigTable(NucComp::PooledFreq(sSeq, distinct, lSeqLen, true), sCodes, ambig);

  // Plot values of pair (i, j), i > j, at i(i-1)/2 + j.
  const size_t nAll = static_cast<size_t>(lNumSeq) * static_cast<size_t>(std::max(lNumSeq - 1, 0)) / 2;
  std::vector<PairValues> plot;
  if (!bAncestral) plot.assign(nAll, PairValues{});

  NucDiff::Table4 poolT{}, poolS{};
  const auto m = static_cast<int32_t>(sChosen.size());
  progress.SetRange(0, m);
  for (int32_t k = 0; k < m; ++k) {
    progress.SetValue(k);
    const int32_t a = first[k], b = second[k];
    NucDiff::Table4 T{}, S{};
    int32_t L = lSeqLen;
    NucDiff::GetPairTable(sSeq[a], sSeq[b], S, T, L, sCodes, ambig, true);
    const int V = ColumnWidth(S);
    if (!bPooledOnly) {
      s += kCrLf + sName[a] + " vs. " + sName[b] + kCrLf + kCrLf;
      s += DetailedTitleLines(V, false);
    }
    if (L == 0) {
      if (!bPooledOnly) s += std::string("(No shared sites between these two sequences)") + kCrLf;
      continue;
    }
    if (L < 6) {
      if (!bPooledOnly) s += "(The two sequences have only " + std::to_string(L) + " shared sites)" + kCrLf;
      continue;
    }
    if (!bAncestral) {
      const int32_t hi = std::max(a, b), lo = std::min(a, b);
      plot[static_cast<size_t>(hi) * static_cast<size_t>(hi - 1) / 2 + static_cast<size_t>(lo)] =
          Divergence(S, T, L, model);
    }
    AddTo(poolT, T);
    AddTo(poolS, S);
    if (!bPooledOnly) s += FormatObsExpTable(kLabels, T, S, V);
  }
  progress.SetValue(0);

  const int W = ColumnWidth(poolS);
  s += std::string(kCrLf) + "Pooled over all comparisons:" + kCrLf + kCrLf;
  s += DetailedTitleLines(W, true);
  s += FormatObsExpTable(kLabels, poolT, poolS, W);

  if (!bAncestral && AskPlot()) {
    std::vector<double> X(nAll);
    GraphPort::Matrix Z(nAll, std::vector<double>(2));
    for (size_t p = 0; p < nAll; ++p) {
      X[p] = plot[p].dist;
      Z[p] = {plot[p].s, plot[p].v};
    }
    out.bPlot = true;
    out.plot = PlotRequest(std::move(X), std::move(Z), model);
  }
  s += kCrLf;
  s += kExplanation;
  (void)bIsDNA; // the column titles show T whatever the data's flag
  return out;
}

SubstReport ReportPooledSubstitutions(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                                      bool bIsDNA, int32_t model, const std::string &sCurFile,
                                      Progress &progress) {
  std::string sCodes;
  NucDiff::AmbigTableT ambig{};
  NucDiff::GetAmbigTable(NucComp::PooledFreq(sSeq, {}, lSeqLen, true), sCodes, ambig);

  const int64_t n = lNumSeq;
  const int64_t nPairs = n * (n - 1) / 2;
  std::vector<PairValues> vals(static_cast<size_t>(std::max<int64_t>(nPairs, 0)));
  progress.SetRange(0, nPairs);

  // Rows i are split into fixed blocks; each block keeps its own pooled
  // tables, summed in block order, so the result does not depend on the
  // number of threads.
  constexpr int64_t kRowsPerTask = 8;
  const int64_t nTasks = n > 1 ? (n - 1 + kRowsPerTask - 1) / kRowsPerTask : 0;
  std::vector<NucDiff::Table4> taskT(static_cast<size_t>(nTasks)), taskS(static_cast<size_t>(nTasks));
  // The tasks run in batches, and the bar moves between them on this
  // thread, so that a long run shows how far it is and can be cancelled.
  const int64_t kTasksPerBatch = std::max<int64_t>(4, 2 * TaskPool::NumThreads());
  for (int64_t b0 = 0; b0 < nTasks; b0 += kTasksPerBatch) {
    if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "ReportPooledSubstitutions", "Cancelled.");
    const int64_t b1 = std::min(nTasks, b0 + kTasksPerBatch);
    TaskPool::ParallelFor(b1 - b0, [&](int64_t k) {
      const int64_t t = b0 + k;
      NucDiff::Table4 sumT{}, sumS{};
      const int64_t i0 = 1 + t * kRowsPerTask, i1 = std::min(n, i0 + kRowsPerTask);
      for (int64_t i = i0; i < i1; ++i)
        for (int64_t j = 0; j < i; ++j) {
          NucDiff::Table4 T{}, S{};
          int32_t L = lSeqLen;
          NucDiff::GetPairTable(sSeq[static_cast<size_t>(j)], sSeq[static_cast<size_t>(i)], S, T, L, sCodes, ambig,
                                true);
          if (L < 11) continue;
          vals[static_cast<size_t>(i * (i - 1) / 2 + j)] = Divergence(S, T, L, model);
          AddTo(sumT, T);
          AddTo(sumS, S);
        }
      taskT[static_cast<size_t>(t)] = sumT;
      taskS[static_cast<size_t>(t)] = sumS;
    });
    const int64_t lRows = std::min(n, 1 + b1 * kRowsPerTask); // rows 0 .. lRows - 1 done
    progress.SetValue(lRows * (lRows - 1) / 2);
  }
  NucDiff::Table4 poolT{}, poolS{};
  for (int64_t t = 0; t < nTasks; ++t) {
    AddTo(poolT, taskT[static_cast<size_t>(t)]);
    AddTo(poolS, taskS[static_cast<size_t>(t)]);
  }
  progress.SetValue(0);

  SubstReport out;
  std::string &s = out.sReport;
  s += "Output from pairwise comparisons for sequences in file:" + sCurFile + kCrLf + kCrLf;
  s += std::string(kCrLf) + "Pooled over all comparisons:" + kCrLf + kCrLf;
  const int lineW = 4 + 4 * 12 + 6 * 9;
  s += ClassHeading(9, bIsDNA);
  s += NucComp::Rule('=', lineW);
  s += FormatObsExpTable(kLabels, poolT, poolS, 9);
  s += NucComp::Rule('=', lineW);

  if (AskPlot()) {
    std::vector<double> X(vals.size());
    GraphPort::Matrix Z(vals.size(), std::vector<double>(2));
    for (size_t p = 0; p < vals.size(); ++p) {
      X[p] = vals[p].dist;
      Z[p] = {vals[p].s, vals[p].v};
    }
    auto count = static_cast<int32_t>(X.size());
    if (3 * static_cast<int64_t>(count) >= 128000) {
      DataTool::ThinPlotPoints(X, Z, count, 2, &progress, 128000);
      X.resize(static_cast<size_t>(count));
      Z.resize(static_cast<size_t>(count));
    }
    out.bPlot = true;
    out.plot = PlotRequest(std::move(X), std::move(Z), model);
  }
  return out;
}

} // namespace mNucDiff
