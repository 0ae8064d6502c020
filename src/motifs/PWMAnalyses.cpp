// The three analyses: aligned sequences, a count table, a proportion table.
#include "motifs/PWM.h"
#include "motifs/PWMCore.h"

#include "platform/Progress.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace PWM {

using namespace Core;
using StrUtil::FormatDecimals;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace {

// Background of every code; false (message shown) when option 1 meets a
// code that never occurs.
bool MakeBackground(const Counts &cnt, Options &opt, bool bDoublet, std::int32_t n, double dObsTotal,
                    std::vector<double> &bg) {
  bg.assign(static_cast<std::size_t>(cnt.K), 0.0);
  if (opt.BgOption == 1) {
    for (std::int32_t j = 0; j < cnt.K; ++j) {
      if (cnt.ntot[j] <= 0) {
        ZeroFrequencyMessage(cnt.sLabel[j]);
        return false;
      }
      bg[j] = cnt.ntot[j] / dObsTotal;
    }
    opt.BgFreq = bg;
    return true;
  }
  for (std::int32_t j = 0; j < cnt.K; ++j)
    bg[j] = bDoublet ? opt.BgFreq[j / n] * opt.BgFreq[j % n] : opt.BgFreq[j];
  return true;
}

// Title, Tables 0 to 2 and the notes of the two count analyses.
std::string CountReportHead(const Counts &cnt, const Result &res, const Options &opt, std::string_view sCode,
                            double dObsTotal, bool bDoublet) {
  std::string s = std::string("Advanced position weight matrix (PWM) analysis (") + kShortRef + ")." + kCRLF + kCRLF;
  // A doublet analysis says so under the title; single letters go straight
  // on to Table 0.
  if (bDoublet)
    s += std::string("PWM with neighboring doublet.") + kCRLF + kCRLF;
  s += Table0(cnt, res.Bg, dObsTotal);
  s += Table1(cnt, res);
  s += std::string("The p values above do not control for familywise error rate. Hence the result of false "
                   "discovery rate below:") +
       kCRLF + FDRText(res.P, cnt.Lp) + kCRLF + kCRLF;
  s += Table2(cnt.sLabel, res.W, cnt.Lp);
  s += Note1(opt.BgOption, sCode, opt.BgFreq, "Table 0");
  s += std::string("(2) Because some frequencies may be 0, a pseudocount is added according to Eq. 3.6 (") +
       kShortRef + ") to avoid taking Log2 of 0." + kCRLF;
  s += std::string("The consensus sequence is:") + kCRLF + res.sConsensus + ", with its PWMS = " +
       FormatDecimals(res.PWMS, 5) + kCRLF + kCRLF;
  return s;
}

std::string ClosingRefs() { return std::string(kCRLF) + kCRLF + kRef1 + kCRLF + kCRLF + kRef2 + kCRLF; }

void RunResampling(const Counts &cnt, const Options &opt, Progress *progress, Result &res) {
  ResampleIC(cnt.K, cnt.N, cnt.L, res.dIC, res.Bg, res.z, res.Pz, res.MeanF, res.StdF, opt.lNumResample, progress,
             opt.seed);
}

} // namespace

bool PWMFromSeq(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t N,
                std::int32_t L, std::string_view sCode, Options &opt, Progress *progress, std::string &sOut,
                Result *pres) {
  const std::int32_t n = static_cast<std::int32_t>(sCode.size());
  const bool bDoublet = opt.bDoublet && L >= 2;
  const Lookup lookup = MakeLookup(sCode);
  Counts cnt;
  cnt.sLabel = CodeLabels(sCode, bDoublet);
  cnt.K = static_cast<std::int32_t>(cnt.sLabel.size());
  cnt.N = N;
  cnt.L = L;
  cnt.Lp = bDoublet ? L - 1 : L;
  cnt.c.assign(static_cast<std::size_t>(L), std::vector<double>(static_cast<std::size_t>(cnt.K), 0.0));
  // Site codes of every sequence (-1: nothing coded there).
  std::vector<std::vector<std::int32_t>> code(static_cast<std::size_t>(N));
  if (progress)
    progress->SetRange(0, N);
  for (std::int32_t s = 0; s < N; ++s) {
    const std::string &q = sSeq[s];
    auto letter = [&](std::int32_t i) {
      return i < static_cast<std::int32_t>(q.size()) ? lookup[static_cast<unsigned char>(q[i])] : -1;
    };
    code[s].assign(static_cast<std::size_t>(cnt.Lp), -1);
    for (std::int32_t i = 0; i < cnt.Lp; ++i) {
      const std::int32_t a = letter(i);
      const std::int32_t j = !bDoublet ? a : (a < 0 || letter(i + 1) < 0 ? -1 : a * n + letter(i + 1));
      if (j < 0)
        continue;
      code[s][i] = j;
      cnt.c[i][j] += 1;
    }
    if (progress)
      progress->SetValue(s);
  }
  if (progress)
    progress->SetValue(0);
  cnt.ntot.assign(static_cast<std::size_t>(cnt.K), 0.0);
  for (const auto &row : cnt.c)
    for (std::int32_t j = 0; j < cnt.K; ++j)
      cnt.ntot[j] += row[j];
  for (double v : cnt.ntot)
    cnt.T += v;

  Result res;
  if (!MakeBackground(cnt, opt, bDoublet, n, cnt.T, res.Bg))
    return false;
  Analyse(cnt, opt.BgOption, bDoublet, res);
  res.Score.assign(static_cast<std::size_t>(N), 0.0);
  for (std::int32_t s = 0; s < N; ++s)
    for (std::int32_t i = 0; i < cnt.Lp; ++i)
      if (code[s][i] >= 0)
        res.Score[s] += res.W[i][code[s][i]];

  std::string sScan, sPath;
  if (opt.bScoreAnother && !bDoublet)
    sScan = ScanAnotherFile(res.W, L, lookup, sCode == kNucCode, opt.bSameLength, opt.bDetailed, "", progress,
                            sPath);
  if (opt.bEvalSig)
    RunResampling(cnt, opt, progress, res);

  std::string s = CountReportHead(cnt, res, opt, sCode, cnt.T, bDoublet);
  s += std::string("Reference: ") + kRef1 + kCRLF + kCRLF + kRef2 + kCRLF + kCRLF + kCRLF;
  if (opt.bEvalSig)
    s += Table3(res, cnt.Lp, opt.lNumResample, sCode != kNucCode);
  const std::int32_t w = std::max<std::int32_t>(8, StrUtil::MaxStrLen(sName, N) + 1);
  s += std::string(kCRLF) + kCRLF + PadStr("Seqname", w, true) + PadStr("PWM_Score", 16, false) + kCRLF;
  for (std::int32_t i = 0; i < N; ++i)
    s += PadStr(sName[i], w, true) + FormatNumWidth(res.Score[i], 16, 4) + kCRLF;
  if (opt.bScoreAnother && !bDoublet)
    s += std::string(kCRLF) + "Results of scanning sequences in file: " + sPath + kCRLF + kCRLF + sScan;
  s += ClosingRefs();
  sOut = std::move(s);
  if (opt.bGraph)
    DrawMatrix(res, cnt.Lp);
  if (pres)
    *pres = std::move(res);
  return true;
}

bool PWMFromCountTable(const Matrix &Count, std::int32_t N, std::int32_t L, std::string_view sCode, Options &opt,
                       Progress *progress, std::string &sOut, Result *pres) {
  const Lookup lookup = MakeLookup(sCode);
  Counts cnt;
  cnt.sLabel = CodeLabels(sCode, false);
  cnt.K = static_cast<std::int32_t>(sCode.size());
  cnt.N = N;
  cnt.L = cnt.Lp = L;
  cnt.c.assign(static_cast<std::size_t>(L), std::vector<double>(static_cast<std::size_t>(cnt.K), 0.0));
  cnt.ntot.assign(static_cast<std::size_t>(cnt.K), 0.0);
  for (std::int32_t j = 0; j < cnt.K; ++j)
    for (std::int32_t i = 0; i < L; ++i) {
      cnt.c[i][j] = Count[j][i];
      cnt.ntot[j] += Count[j][i];
    }
  const double NL = static_cast<double>(N) * L;
  if (progress)
    progress->SetRange(0, N);
  Result res;
  if (!MakeBackground(cnt, opt, false, cnt.K, NL, res.Bg))
    return false;
  Analyse(cnt, opt.BgOption, false, res);

  std::string sScan, sPath;
  if (opt.bScoreAnother)
    sScan = ScanAnotherFile(res.W, L, lookup, sCode == kNucCode, opt.bSameLength, opt.bDetailed,
                            mORVAK::objIni().GetDefaultOpenDir(), progress, sPath);
  if (opt.bEvalSig)
    RunResampling(cnt, opt, progress, res);

  std::string s = CountReportHead(cnt, res, opt, sCode, NL, false);
  s += std::string("Reference: ") + kRef1 + kCRLF + kCRLF + kRef2 + kCRLF + kCRLF + kCRLF + kCRLF;
  if (opt.bEvalSig)
    s += Table3(res, L, opt.lNumResample, sCode != kNucCode);
  if (opt.bScoreAnother)
    s += std::string(kCRLF) + "Results of scanning sequences in file: " + sPath + kCRLF + kCRLF + sScan;
  s += ClosingRefs();
  sOut = std::move(s);
  if (opt.bGraph)
    DrawMatrix(res, L);
  if (pres)
    *pres = std::move(res);
  return true;
}

bool PWMFromFreqTable(const Matrix &Freq, std::int32_t L, std::string_view sCode, Options &opt, double dAlpha,
                      Progress *progress, std::string &sOut, Result *pres) {
  const std::int32_t K = static_cast<std::int32_t>(sCode.size());
  const Lookup lookup = MakeLookup(sCode);
  Result res;
  res.sLabel = CodeLabels(sCode, false);
  std::vector<double> o(static_cast<std::size_t>(K), 0.0);
  for (std::int32_t j = 0; j < K; ++j) {
    for (std::int32_t i = 0; i < L; ++i)
      o[j] += Freq[j][i];
    o[j] /= L;
  }
  if (opt.BgOption == 1) {
    for (std::int32_t j = 0; j < K; ++j)
      if (o[j] <= 0) {
        ZeroFrequencyMessage(res.sLabel[j]);
        return false;
      }
    opt.BgFreq = o;
  }
  res.Bg = opt.BgFreq;
  res.W.assign(static_cast<std::size_t>(L), std::vector<double>(static_cast<std::size_t>(K), 0.0));
  for (std::int32_t i = 0; i < L; ++i)
    for (std::int32_t j = 0; j < K; ++j)
      res.W[i][j] = Log2((Freq[j][i] + dAlpha / K) / (res.Bg[j] + dAlpha));
  for (std::int32_t i = 0; i < L; ++i) {
    std::int32_t best = 0;
    for (std::int32_t j = 1; j < K; ++j)
      if (res.W[i][j] > res.W[i][best])
        best = j;
    res.sConsensus += sCode[best];
    res.PWMS += res.W[i][best];
  }
  std::string sScan, sPath;
  if (opt.bScoreAnother)
    sScan = ScanAnotherFile(res.W, L, lookup, sCode == kNucCode, opt.bSameLength, opt.bDetailed, ".", progress,
                            sPath);

  const std::size_t w = static_cast<std::size_t>(12 * K + 5);
  std::string s = std::string("Advanced position weight matrix (PWM) analysis (") + kShortRef + ")." + kCRLF + kCRLF;
  s += std::string("Table 0. Observed and background frequencies (bg_P) used to compute PWM.") + kCRLF +
       std::string(26, '=') + kCRLF + "Code     Obs_P     bg_P" + kCRLF;
  for (std::int32_t j = 0; j < K; ++j)
    s += PadStr(res.sLabel[j], 5, true) + FormatNumWidth(o[j], 9, 5) + FormatNumWidth(res.Bg[j], 9, 5) + kCRLF;
  s += std::string(26, '=') + kCRLF + kCRLF;
  auto head = [&] {
    std::string h = std::string(w, '=') + kCRLF + "Site ";
    for (const auto &lab : res.sLabel)
      h += PadStr(lab, 12, false);
    return h + kCRLF + std::string(w, '-') + kCRLF;
  };
  s += std::string("Table 1. Site-specific frequencies from input file.") + kCRLF + head();
  for (std::int32_t i = 0; i < L; ++i) {
    s += PadStr(std::to_string(i + 1), 5, true);
    for (std::int32_t j = 0; j < K; ++j)
      s += FormatNumWidth(Freq[j][i], 12, 6);
    s += kCRLF;
  }
  s += std::string(w, '=') + kCRLF + kCRLF + "Table 2. Position weight matrix." + kCRLF + head();
  for (std::int32_t i = 0; i < L; ++i) {
    s += PadStr(std::to_string(i + 1), 5, false);
    for (std::int32_t j = 0; j < K; ++j)
      s += FormatNumWidth(res.W[i][j], 12, 4);
    s += kCRLF;
  }
  s += std::string(w, '=') + kCRLF;
  s += Note1(opt.BgOption, sCode, opt.BgFreq, "Table 1");
  s += "(2) Because some frequencies may be 0, a pseudocount with alpha = " + FormatDecimals(dAlpha, 5) +
       " is added to all frequencies to avoid taking Log2 of 0." + kCRLF;
  s += std::string("The consensus sequence is:") + kCRLF + res.sConsensus + ", with its PWMS = " +
       FormatDecimals(res.PWMS, 5) + kCRLF + kCRLF + kCRLF + kCRLF;
  if (opt.bScoreAnother)
    s += std::string(kCRLF) + "Results of scanning sequences in file: " + sPath + kCRLF + kCRLF + sScan;
  s += std::string(kCRLF) + kCRLF + "References" + kCRLF + "[1] " + kRef1 + kCRLF + "[2] " + kRef2 + kCRLF;
  sOut = std::move(s);
  if (opt.bGraph)
    DrawMatrix(res, L);
  if (pres)
    *pres = std::move(res);
  return true;
}

} // namespace PWM
