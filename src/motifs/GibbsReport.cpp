// What the Gibbs sampler makes of its search: final frequencies and weight
// matrix, the site scores, the optional motif sampler and the report.
#include "motifs/GibbsSampler.h"

#include "motifs/PWMCore.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace GibbsSampler {

namespace {

constexpr const char *kCRLF = "\r\n";
constexpr const char *kRefLawrence =
    "Lawrence CE, Altschul SF, Boguski MS, Liu JS, Neuwald AF, Wootton JC. 1993. Detecting subtle sequence "
    "signals: a Gibbs sampling strategy for multiple alignment. Science 262:208-214.";

std::string Rule(char c, std::int32_t n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), c); }

double SiteScore(const Matrix &PWM, const std::vector<std::uint8_t> &seq, std::int32_t y, std::int32_t W) {
  double S = 0;
  for (std::int32_t r = 0; r < W; ++r)
    S += PWM[r][seq[y + r]];
  return S;
}

} // namespace

std::vector<MotifHitData> ScanMotifs(const Matrix &PWM, const Coded &cd, double T, std::int32_t W, std::int32_t N,
                                     std::int32_t &M) {
  std::vector<MotifHitData> hits(static_cast<std::size_t>(N));
  M = 0;
  for (std::int32_t i = 0; i < N; ++i) {
    const auto last = static_cast<std::int32_t>(cd.seq[i].size()) - W;
    for (std::int32_t y = 0; y <= last; ++y) {
      const double S = SiteScore(PWM, cd.seq[i], y, W);
      if (S > T) {
        hits[i].lStart.push_back(y);
        hits[i].dScore.push_back(S);
      }
    }
    hits[i].lNumHit = static_cast<std::int32_t>(hits[i].lStart.size());
    M = std::max(M, hits[i].lNumHit);
  }
  return hits;
}

double CutOffValue(int choice, double dMean, double dSD, std::int32_t N) {
  switch (choice) {
  case 0: return 10;
  case 1: return 15;
  case 2: return 20;
  case 3: return dMean;
  case 4: return std::max(0.0, dMean - 2.58 * dSD / std::sqrt(static_cast<double>(N)));
  case 5: return std::max(0.0, dMean - 1.96 * dSD / std::sqrt(static_cast<double>(N)));
  default: return 10; // the dialog offers nothing else; the first entry
  }
}

bool RunGibbsSampler(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t N, const Options &opt, std::string &sOut, Progress *pb) {
  const std::int32_t W = opt.lMotifWidth;
  if (N < 1 || W < 2 || opt.lMaxGlobalIter < 1 || opt.lMaxLocalIter < 1) return false;
  if (opt.bUseAlpha && !(opt.PseudoCountAlpha > 0 && std::isfinite(opt.PseudoCountAlpha))) return false;
  for (std::int32_t i = 0; i < N; ++i)
    if (static_cast<std::int32_t>(sSeq[i].size()) < W) return false;
  const Coded cd = CodeSeqs(sSeq, N, opt.sCode);
  const std::int32_t K = cd.K;
  // The letters as the data show them: DNA with T, not the U the sampler
  // works with.
  const bool bShowT = opt.bDNA && opt.sCode.find('U') != std::string::npos;
  auto shown = [bShowT](std::string t) {
    if (bShowT) std::replace(t.begin(), t.end(), 'U', 'T');
    return t;
  };
  std::size_t lMaxName = 0;
  for (std::int32_t i = 0; i < N; ++i)
    lMaxName = std::max(lMaxName, sSeqName[i].size());
  std::vector<double> b;
  double B = 0;
  PseudoCounts(cd, opt.bUseAlpha, opt.PseudoCountAlpha, b, B);
  const SearchResult res = Search(cd, W, b, B, opt, pb);
  // Stopped by the user: the best motif so far is no answer to report.
  if (res.bCancelled) {
    if (pb) pb->SetValue(0);
    return false;
  }

  // Final frequencies and weights; a letter absent from every sequence has
  // no background and gets weight 0.
  Matrix q;
  std::vector<double> p;
  GetSiteFreq(res.best.C, res.best.c0, b, B, W, K, N, q, p);
  if (pb) pb->SetValue(0);
  Matrix Wt(static_cast<std::size_t>(W), std::vector<double>(static_cast<std::size_t>(K), 0.0));
  for (std::int32_t r = 0; r < W; ++r)
    for (std::int32_t j = 0; j < K; ++j)
      if (p[j] > 0 && q[r][j] > 0) Wt[r][j] = (std::log(q[r][j]) - std::log(p[j])) / 0.693147180559945;
  Matrix Freq = q;
  Freq.push_back(p);

  if (pb) pb->SetMax(N);
  std::vector<std::string> site(static_cast<std::size_t>(N));
  std::vector<double> score(static_cast<std::size_t>(N));
  for (std::int32_t i = 0; i < N; ++i) {
    site[i] = shown(sSeq[i].substr(static_cast<std::size_t>(res.best.s[i]), static_cast<std::size_t>(W)));
    score[i] = SiteScore(Wt, cd.seq[i], res.best.s[i], W);
    if (pb) pb->SetValue(i);
  }
  if (pb) pb->SetValue(0);
  double dMean = 0, dSD = 0;
  StatDescriptive::MeanAndSD(score, N, dMean, dSD);

  std::int32_t M = 0;
  std::vector<MotifHitData> hits;
  if (opt.bMotifSampler) hits = ScanMotifs(Wt, cd, CutOffValue(opt.CutOff, dMean, dSD, N), W, N, M);

  std::vector<std::string> sRow, sCol, sRowQ;
  for (std::int32_t r = 1; r <= W; ++r)
    sRow.push_back(std::to_string(r));
  sRowQ = sRow;
  sRowQ.push_back("Q0");
  for (char c : cd.sSorted)
    sCol.push_back(shown(std::string(1, c)));

  std::string s;
  s += "Output from the Gibbs site sampler (" + std::string(PWM::Core::kShortRef) + "; Lawrence et al. 1993)";
  s += kCRLF;
  s += kCRLF;
  s += std::string("Site Sampler") + kCRLF + kCRLF;
  s += "Number of input sequences: " + std::to_string(N) + kCRLF;
  s += "Width of motif: " + std::to_string(W) + kCRLF;
  s += "Random number seed: " + std::to_string(opt.Seed) + kCRLF + kCRLF;
  s += "Global alignment score (F) = " + StrUtil::FormatDecimals(res.best.F, 4) + kCRLF;
  double tot = 0;
  for (double v : cd.n)
    tot += v;
  s += std::string("Frequency Table:") + kCRLF + Rule('=', 31) + kCRLF + "Code        Count        Freq" + kCRLF +
       Rule('-', 31) + kCRLF;
  for (std::int32_t j = 0; j < K; ++j)
    s += StrUtil::PadStr(sCol[j], 5, true) + StrUtil::FormatNumWidth(cd.n[j], 12, 0) +
         StrUtil::FormatNumWidth(tot > 0 ? cd.n[j] / tot : 0, 12, 4) + kCRLF;
  s += Rule('=', 31) + kCRLF + kCRLF;
  s += std::string(res.bConverged ? "Gibbs sampler reached convergence after "
                                  : "Gibbs sampler failed to converge after ") +
       std::to_string(res.lNumRun) + " iterations." + kCRLF + kCRLF;
  s += std::string("Final site-specific counts:") + kCRLF +
       FormatMatrix::FormatRectCountTable(sRow, sCol, W, K, res.best.C, 0) + kCRLF + kCRLF;
  s += std::string("Final site-specific frequencies:") + kCRLF +
       FormatMatrix::FormatRectCountTable(sRowQ, sCol, W + 1, K, Freq, 5) + kCRLF + kCRLF;
  s += std::string("Final PWM [log2(Qij/Q0)]:") + kCRLF +
       FormatMatrix::FormatRectCountTable(sRow, sCol, W, K, Wt, 5) + kCRLF + kCRLF;

  // The sequences aligned on their sites, a blank between the sequence
  // number and the sequence; each section is reserved from its line widths
  // before it is written.
  const std::int32_t S = *std::max_element(res.best.s.begin(), res.best.s.end());
  std::size_t need = 0;
  for (std::int32_t i = 0; i < N; ++i)
    need += 9 + static_cast<std::size_t>(S) + sSeq[i].size();
  s.reserve(s.size() + need + static_cast<std::size_t>(N) * (lMaxName + W + 30) * (opt.bMotifSampler ? 2 : 1) +
            static_cast<std::size_t>(N) * static_cast<std::size_t>(M) * static_cast<std::size_t>(W + 21) + 2048);
  s += Rule(' ', 7 + S) + "|" + Rule(' ', W - 2) + "|" + kCRLF;
  s += "   Seq" + Rule(' ', S + 1) + "V" + Rule(' ', W - 2) + "V" + kCRLF;
  for (std::int32_t i = 0; i < N; ++i)
    s += StrUtil::FormatIntWidth(i + 1, 6) + " " + Rule(' ', S - res.best.s[i]) + shown(sSeq[i]) + kCRLF;

  const auto n = std::max<std::int32_t>(7, static_cast<std::int32_t>(lMaxName));
  const std::int32_t w = n + W + 22;
  s += std::string(kCRLF) + "Motif scores:" + kCRLF + Rule('=', w) + kCRLF;
  s += StrUtil::PadStr("SeqName", n + 1, true) + StrUtil::PadStr("Motif", W + 1, true) + " Start" + "        PWMS" +
       kCRLF + Rule('-', w) + kCRLF;
  for (std::int32_t i = 0; i < N; ++i)
    s += StrUtil::PadStr(sSeqName[i], n + 1, true) + StrUtil::PadStr(site[i], W + 1, true) +
         StrUtil::FormatNumWidth(res.best.s[i], 6, 0) + StrUtil::FormatNumWidth(score[i], 12, 4) + kCRLF;
  s += Rule('=', w) + kCRLF;
  s += StrUtil::PadStr("Mean", n + W + 8, true) + StrUtil::FormatNumWidth(dMean, 12, 4) + kCRLF;
  s += StrUtil::PadStr("Stdev", n + W + 8, true) + StrUtil::FormatNumWidth(dSD, 12, 4) + kCRLF;
  // Offsets, unlike the sequence ruler, count from 0.
  s += std::string(opt.bMotifSampler ? "(Start, and StartSite below, count" : "(Start counts") +
       " from 0: a site at the first letter of its sequence starts at 0.)" + kCRLF;

  if (opt.bMotifSampler) {
    const std::int32_t D = M * (W + 21) + n + 6;
    s += std::string(kCRLF) +
         "Motif sampler output: Number of motifs in each sequence, and details of each motif, i.e., "
         "StartSite(Motif string,Position weight matrix score of the motif)" +
         kCRLF + Rule('=', D) + kCRLF;
    s += StrUtil::PadStr("SeqName", n + 1, true) + "  N";
    for (std::int32_t k = 0; k < M; ++k)
      s += StrUtil::FormatIntWidth(k, W + 21);
    s += std::string(kCRLF) + Rule('-', D) + kCRLF;
    for (std::int32_t i = 0; i < N; ++i) {
      s += StrUtil::PadStr(sSeqName[i], n + 1, true) + StrUtil::FormatIntWidth(hits[i].lNumHit, 3);
      for (std::int32_t k = 0; k < hits[i].lNumHit; ++k) {
        const std::int32_t y = hits[i].lStart[k];
        s += StrUtil::PadStr(std::to_string(y) + "(" +
                                 shown(sSeq[i].substr(static_cast<std::size_t>(y), static_cast<std::size_t>(W))) +
                                 "," + StrUtil::FormatDecimals(hits[i].dScore[k], 4) + ")",
                             W + 21, false);
      }
      s += kCRLF;
    }
  }
  s += std::string(kCRLF) + kCRLF + PWM::Core::kRef1 + kCRLF + kCRLF + kRefLawrence + kCRLF;
  sOut = std::move(s);
  return true;
}

} // namespace GibbsSampler
