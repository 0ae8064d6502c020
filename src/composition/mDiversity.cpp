#include "composition/mDiversity.h"

#include "composition/NucCompCommon.h"
#include "distance/NucDiff.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/TaskPool.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "treebuild/MyNJ.h"
#include "treebuild/Resample.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cmath>

namespace SeqUtilDepend {

using NucComp::kCrLf;

namespace {

// A site is segregating when two different bases (A, C, G, U) occur in it;
// gaps, N and ambiguity codes are missing data, not polymorphisms.
int32_t SegregatingSites(const std::vector<std::string> &s, int32_t n, int32_t L) {
  int32_t S = 0;
  for (int32_t j = 0; j < L; ++j) {
    char first = 0;
    for (int32_t k = 0; k < n; ++k) {
      const char c = s[static_cast<size_t>(k)][static_cast<size_t>(j)];
      if (c != 'A' && c != 'C' && c != 'G' && c != 'U') continue;
      if (!first) first = c;
      else if (c != first) {
        ++S;
        break;
      }
    }
  }
  return S;
}

struct PairStats {
  double sumP = 0;
  int64_t nPairs = 0; // pairs that share a site
  bool bAllDefined = true;
  std::vector<std::vector<double>> dist;
};

PairStats Pairwise(const std::vector<std::string> &s, int32_t n, int32_t L, bool bShortcut, bool bAmbigShare,
                   const std::string &sCodes, const NucDiff::AmbigTableT &ambig) {
  PairStats r;
  r.dist.assign(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (int32_t k = 1; k < n; ++k)
    for (int32_t i = 0; i < k; ++i) {
      const std::string &a = s[static_cast<size_t>(k)], &b = s[static_cast<size_t>(i)];
      if (bShortcut && a == b) {
        ++r.nPairs;
        continue;
      }
      // Differences per compared site: sites with a gap or N in either
      // sequence are not compared, ambiguity codes are shared out.
      double d = 0, m = 0;
      if (bAmbigShare) {
        NucDiff::Table4 T{}, Sum{};
        int32_t lSites = L;
        NucDiff::GetPairTable(a, b, Sum, T, lSites, sCodes, ambig, false);
        for (int x = 0; x < 4; ++x)
          for (int y = 0; y < 4; ++y) {
            m += T[x][y];
            if (x != y) d += T[x][y];
          }
      } else {
        int32_t lSites = L;
        d = NucDiff::CountDiffNoGap(a, b, lSites);
        m = lSites;
      }
      if (m <= 0) {
        r.bAllDefined = false;
        continue;
      }
      const double p = d / m;
      r.dist[static_cast<size_t>(k)][static_cast<size_t>(i)] = p;
      r.sumP += p;
      ++r.nPairs;
    }
  return r;
}

// The length of the neighbour-joining tree of the pairs' distances
// (dist[i][j], i > j); two sequences make one branch.
double TreeLength(const std::vector<std::vector<double>> &dist, int32_t n, std::mt19937_64 *rng) {
  if (n == 2) return std::fabs(dist[1][0]);
  std::vector<std::string> names(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) names[static_cast<size_t>(i)] = "S" + std::to_string(i);
  std::vector<double> packed;
  packed.reserve(static_cast<size_t>(n) * static_cast<size_t>(n - 1) / 2);
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j) packed.push_back(dist[static_cast<size_t>(i)][static_cast<size_t>(j)]);
  std::string sTree;
  double len = 0;
  MyNJ::MakeNJTree(std::move(packed), n, names, 0, true, sTree, len, rng);
  return len;
}

} // namespace

bool GetGenetVariation(const std::vector<std::string> &sSeq, int32_t n, int32_t L, GenetVariation &out,
                       int16_t option, Progress &progress, bool bAmbigShare, int16_t NumBoot) {
  if (n < 0 || L < 0 || static_cast<size_t>(n) > sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "GetGenetVariation");
  for (int32_t i = 0; i < n; ++i)
    if (sSeq[static_cast<size_t>(i)].size() < static_cast<size_t>(L))
      ErrHandler::Raise(ErrHandler::errSubscript, "GetGenetVariation", "A sequence is shorter than the alignment");
  out = GenetVariation{};
  double a1 = 0, a2 = 0;
  for (int32_t i = 1; i < n; ++i) {
    a1 += 1.0 / i;
    a2 += 1.0 / (static_cast<double>(i) * i);
  }
  std::string sCodes;
  NucDiff::AmbigTableT ambig{};
  if (bAmbigShare) NucDiff::GetAmbigTable(NucComp::PooledFreq(sSeq, {}, L, true), sCodes, ambig);
  // Only the chosen sequences take part.
  const std::vector<std::string> seqs(sSeq.begin(), sSeq.begin() + n);

  const int32_t S = n > 0 ? SegregatingSites(seqs, n, L) : 0;
  out.S = S;
  out.bTheta = n >= 2 && L > 0;
  if (out.bTheta) out.thetaW = S / (L * a1);
  PairStats ps = Pairwise(seqs, n, L, true, bAmbigShare, sCodes, ambig);
  out.bPi = ps.nPairs > 0;
  if (out.bPi) out.pi = ps.sumP / static_cast<double>(ps.nPairs);

  // Tajima's D needs four sequences (e1 and e2 vanish for two and three)
  // and a segregating site.
  if (n >= 4 && S > 0 && out.bPi && out.bTheta) {
    const double b1 = (n + 1.0) / (3.0 * (n - 1)), b2 = 2.0 * (n * double(n) + n + 3) / (9.0 * n * (n - 1));
    const double c1 = b1 - 1 / a1, c2 = b2 - (n + 2.0) / (a1 * n) + a2 / (a1 * a1);
    const double e1 = c1 / a1, e2 = c2 / (a1 * a1 + a2);
    const double sd = std::sqrt(e1 * S + e2 * S * (S - 1.0));
    if (sd > 0) {
      out.tajimaD = L * (out.pi - out.thetaW) / sd;
      out.bD = true;
    }
  }
  if (option <= 1) return true;
  out.bTreeLen = n >= 2 && ps.bAllDefined;
  if (out.bTreeLen) out.treeLen = TreeLength(ps.dist, n, nullptr);
  if (option != 3 || !out.bTreeLen) return true;

  // Replicates run on all cores, each from its own seed drawn in order from
  // the one generator, so the results do not depend on the number of cores.
  const int32_t nb = std::max<int16_t>(NumBoot, 0);
  std::vector<uint64_t> seeds(static_cast<size_t>(nb));
  for (auto &s : seeds) s = Random::Generator()();
  std::vector<double> bPi(static_cast<size_t>(nb)), bTheta(static_cast<size_t>(nb)), bLen(static_cast<size_t>(nb));
  std::vector<char> bOk(static_cast<size_t>(nb), 1);
  progress.SetRange(0, nb);
  // The replicates run in batches, the bar moving between them on this
  // thread: a long run (a tree per replicate) shows how far it is and
  // hears Cancel.
  const int64_t lBatch = std::max<int64_t>(4, 2 * TaskPool::NumThreads());
  for (int64_t b0 = 0; b0 < nb; b0 += lBatch) {
    if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "GetGenetVariation", "Cancelled by the user.");
    const int64_t b1 = std::min<int64_t>(nb, b0 + lBatch);
    TaskPool::ParallelFor(b1 - b0, [&](int64_t k) {
      const int64_t r = b0 + k;
      std::mt19937_64 rng(seeds[static_cast<size_t>(r)]);
      std::vector<std::string> res;
      Resample::BootstrapSites(seqs, n, L, res, false, &rng);
      bTheta[static_cast<size_t>(r)] = SegregatingSites(res, n, L) / (L * a1);
      PairStats p = Pairwise(res, n, L, false, bAmbigShare, sCodes, ambig);
      if (!p.bAllDefined || p.nPairs == 0) {
        bOk[static_cast<size_t>(r)] = 0;
        return;
      }
      bPi[static_cast<size_t>(r)] = p.sumP / static_cast<double>(p.nPairs);
      bLen[static_cast<size_t>(r)] = TreeLength(p.dist, n, &rng);
    });
    progress.SetValue(b1);
  }
  // A replicate in which some pair shares no site has no tree; the
  // deviations come from the others.
  std::vector<double> vPi, vTheta, vLen;
  for (int32_t r = 0; r < nb; ++r)
    if (bOk[static_cast<size_t>(r)]) {
      vPi.push_back(bPi[static_cast<size_t>(r)]);
      vTheta.push_back(bTheta[static_cast<size_t>(r)]);
      vLen.push_back(bLen[static_cast<size_t>(r)]);
    }
  progress.SetValue(0);
  const auto k = static_cast<int32_t>(vPi.size());
  out.bSD = k >= 2;
  if (out.bSD) {
    out.sdPi = std::sqrt(StatDescriptive::SampleVariance(vPi, k));
    out.sdTheta = std::sqrt(StatDescriptive::SampleVariance(vTheta, k));
    out.sdTreeLen = std::sqrt(StatDescriptive::SampleVariance(vLen, k));
  }
  return true;
}

std::string FormatGenetVariation(const GenetVariation &g, int32_t n, int16_t option) {
  const std::string sN = StrUtil::PadStr(std::to_string(n), 5, false);
  // The deviations come from the bootstrap of option 3 only; without it, or
  // when it left fewer than two replicates (a pair that shares no site has
  // no tree), they are NA.
  const bool bSD = option == 3 && g.bSD;
  auto sd = [&](double v) { return NucComp::NumOrNA(v, 11, 5, bSD); };
  std::string s = std::string("Statistics             N   Estimate    Std_Dev") + kCrLf;
  s += "Tajima's Theta (Pi)" + sN + NucComp::NumOrNA(g.pi, 11, 5, g.bPi) + sd(g.sdPi) + kCrLf;
  s += "Watterson's Theta  " + sN + NucComp::NumOrNA(g.thetaW, 11, 5, g.bTheta) + sd(g.sdTheta) + kCrLf;
  s += "Tajima's D         " + sN + NucComp::NumOrNA(g.tajimaD, 11, 5, g.bD) + kCrLf;
  if (option >= 2) {
    s += "Treelen            " + sN + NucComp::NumOrNA(g.treeLen, 11, 5, g.bTreeLen);
    if (option == 3) s += sd(g.sdTreeLen);
    s += kCrLf;
  }
  return s;
}

} // namespace SeqUtilDepend

namespace NucComp {

void AnaGenDiversityCommand(const SeqData &seq, ShellPort &shell, const ChooseSeqsFn &choose) {
  if (!seq.bAligned) {
    Ui::MsgBox(kMsgAlignedOnly, Ui::vbOKOnly + Ui::vbInformation);
    return;
  }
  // One sequence is refused before the chooser opens: whatever is chosen
  // from it, there is nothing to compare.
  if (seq.lNumSeq < 2) {
    Ui::MsgBox(kMsgDiversityTwo, Ui::vbInformation);
    return;
  }
  std::vector<int32_t> idx;
  int32_t option = 1;
  // Cancel or the close box of the chooser runs nothing and keeps the
  // report; a choice of fewer than two sequences is refused by a message,
  // and the report stays as well.
  if (!choose(seq, idx, option)) return;
  if (idx.size() < 2) {
    Ui::MsgBox(kMsgDiversityTwo, Ui::vbInformation);
    return;
  }
  std::vector<std::string> chosen;
  chosen.reserve(idx.size());
  for (int32_t i : idx) chosen.push_back(seq.sSeq.at(static_cast<size_t>(i)));
  const auto n = static_cast<int32_t>(chosen.size());
  const auto opt = static_cast<int16_t>(option < 1 || option > 3 ? 1 : option);
  SeqUtilDepend::GenetVariation g;
  if (!SeqUtilDepend::GetGenetVariation(chosen, n, seq.lSeqLen, g, opt, shell.ProgressBar(), true, 100)) {
    // The report stays; the failure is told.
    Ui::MsgBox("The genetic diversity of the chosen sequences could not be computed.", Ui::vbInformation);
    return;
  }
  shell.SetDisplayText(SeqUtilDepend::FormatGenetVariation(g, n, opt));
}

} // namespace NucComp
