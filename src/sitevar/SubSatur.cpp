#include "sitevar/SubSatur.h"

#include "distance/NucFreq.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/SeqMeasure.h"
#include "sitevar/SatCritical.h"
#include "util/ErrHandler.h"
#include "util/KeSortRank.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SubSatur {

namespace {

const std::string CRLF = "\r\n";
const char kCitation[] = "Xia et al. 2003; Xia and Lemey 2009";

std::string Row(const std::string &sLabel, double v) {
  return StrUtil::PadStr(sLabel, 30, true) + StrUtil::FormatNumWidth(v, 10, 4) + CRLF;
}

// A P far in the tail in exponent form, one below the double range as
// "< 2.2E-308", rather than 0.0000.
std::string PRow(const std::string &sLabel, double p) {
  return StrUtil::PadStr(sLabel, 30, true) + PrintUtil::PCell(p, 10, 4) + CRLF;
}

// Site entropies (bits) of the nucleotide sequences, with N the number of
// sequences, so that letters the counts leave out raise H.
std::vector<double> NucSiteEntropy(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                                   bool bNewShareTable, const std::array<double, 4> &Freq) {
  MatB::DblMatrix site;
  NucFreq::GetSiteNucFreq(seqs, L, n, site, bNewShareTable, Freq);
  std::vector<std::array<double, 4>> counts(site.size());
  for (std::size_t i = 0; i < site.size(); ++i)
    for (int b = 0; b < 4; ++b) counts[i][static_cast<std::size_t>(b)] = site[i][static_cast<std::size_t>(b)];
  std::vector<double> H;
  std::vector<std::int32_t> sites;
  SeqUtilDepend::GetSiteEntropy(counts, n, L, 1, H, sites);
  return H;
}

// The sites taken: all of them, or the NumSite of highest entropy.
std::int32_t TakeSites(std::vector<double> &H, std::int32_t L, double PropInvariant, std::int32_t NumSite) {
  if (PropInvariant == 0.0) return L;
  KeSortRank::QSortDesc(H, 0, L - 1);
  return NumSite;
}

std::int32_t RoundHalfEven(double x) { return static_cast<std::int32_t>(std::nearbyint(x)); }

struct TTest {
  double SE = 0, T = 0, P = 0, Lower = 0, Upper = 0;
  std::int32_t DF = 0;
};

TTest RunTTest(double dIss, double dVar, std::int32_t n, double dExp, const char *sProc, const char *sMsg) {
  TTest t;
  try {
    if (!MathStat::TTestExpMean(dIss, dVar, n, dExp, t.SE, t.T, t.DF, t.P, t.Lower, t.Upper, true))
      ErrHandler::Raise(ErrHandler::errOwnCheck, sProc, sMsg);
  } catch (OrvakError &e) {
    ErrHandler::Handling handling(e);
    ErrHandler::AddErrInfo(sProc, sMsg);
    throw;
  }
  return t;
}

constexpr const char *kNoTTest = "The t test of Iss could not be done.";

// The entropies of the sites are measured against that of a site of every
// base (Hmax) and the t test of Iss by their spread: one kind of base, or
// sites of equal entropy (identical sequences), leave nothing to test.
bool OneBaseOnly(double Hmax) {
  if (Hmax > 0.0) return false;
  Ui::MsgBox("The test of substitution saturation needs at least two kinds of bases: the sequences hold only one.",
             Ui::vbInformation);
  return true;
}

bool NoSpread(double sd) {
  if (sd > 0.0) return false;
  Ui::MsgBox("The test of substitution saturation cannot be done: every site used has the same entropy, so Iss has "
             "no variance to test it by (identical sequences give this).",
             Ui::vbInformation);
  return true;
}

bool TooFewSites(std::int32_t n) {
  if (n >= 2) return false;
  Ui::MsgBox("Only " + std::to_string(n) +
                 " site would be left for the test after leaving out the invariant sites; at least two are needed.",
             Ui::vbInformation);
  return true;
}

} // namespace

std::string FilterLine(std::uint8_t code, bool bNameAll) {
  switch (code) {
  case kFullyResolved: return "Analysis performed on fully resolved sites only.";
  case kGapless: return "Analysis performed on gap-free sites only.";
  case kGapAsUnknown: return "Analysis performed on all sites with gaps treated as unknown nucleotide.";
  default: return bNameAll ? "Analysis performed on all sites." : "";
  }
}

std::string InterpretationTable(int iClosingRule) {
  const std::string r55(55, '-');
  return "Interpretation of results:" + CRLF + "               Significant Difference" + CRLF +
         "               ----------------------" + CRLF + "               Yes                 No" + CRLF + r55 + CRLF +
         "Iss < Iss.c    Little             Substantial" + CRLF + "               saturation         saturation" +
         CRLF + r55 + CRLF + "Iss > Iss.c    Useless            Very poor" + CRLF +
         "               sequences          for phylogenetics" + CRLF + std::string(iClosingRule, '-') + CRLF + CRLF;
}

std::string References() {
  return "Please cite:" + CRLF + CRLF +
         "Xia X, Xie Z, Salemi M, Chen L, Wang Y. 2003. An index of substitution saturation and its application. "
         "Molecular Phylogenetics and Evolution 26:1-7." +
         CRLF + CRLF +
         "Xia X, Lemey P. 2009. Assessing substitution saturation. In: Lemey P, Salemi M, Vandamme A-M (eds.), "
         "The Phylogenetic Handbook, 2nd ed. Cambridge University Press, pp. 615-630." +
         CRLF + CRLF;
}

bool SubSatur(const std::vector<std::string> &SeqByteArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
              std::string &sOut, double PropInvariant, std::uint8_t FullyResolved1Gapless2GapAsUnknown3,
              bool bPrintExtra) {
  double critSym = 0, critAsym = 0;
  if (!SatCritical::GetCriticalHP(lNumSeq, lSeqLen, critSym, critAsym)) {
    Ui::MsgBox("Failed to get critical HP values", Ui::vbInformation);
    return false;
  }
  std::array<double, 4> freq{};
  NucFreq::GetPooledNucFreq(SeqByteArray, lNumSeq, lSeqLen, freq, false);
  std::vector<double> H = NucSiteEntropy(SeqByteArray, lNumSeq, lSeqLen, true, freq);
  double Hmax = 0;
  SeqUtilDepend::GetHmaxNuc(lNumSeq, freq, Hmax);
  if (OneBaseOnly(Hmax)) return false;

  const std::int32_t NumSite = RoundHalfEven((1.0 - PropInvariant) * lSeqLen);
  const std::int32_t n = TakeSites(H, lSeqLen, PropInvariant, NumSite);
  if (TooFewSites(n)) return false;
  double meanH = 0, sdH = 0;
  StatDescriptive::MeanAndSD(H, n, meanH, sdH);
  const double Iss = meanH / Hmax;
  // Iss is Mean H scaled by the constant Hmax, so its spread is that of H
  // divided by Hmax (Xia et al. 2003); testing Iss with the spread of H
  // would shrink T by the factor Hmax.
  const double sdIss = sdH / Hmax;
  if (NoSpread(sdIss)) return false;
  const TTest a = RunTTest(Iss, sdIss * sdIss, n, critSym, "SubSatur", kNoTTest);
  const TTest b = RunTTest(Iss, sdIss * sdIss, n, critAsym, "SubSatur", kNoTTest);

  std::string s = "Test of substitution saturation (" + std::string(kCitation) + ")" + CRLF + CRLF;
  const std::string sFilter = FilterLine(FullyResolved1Gapless2GapAsUnknown3, false);
  if (!sFilter.empty()) s += sFilter + CRLF + CRLF;
  s += "Testing whether the observed Iss is significantly" + CRLF + "lower than Iss.c." + CRLF + CRLF;
  const std::string r56(56, '=');
  s += "Part I. For a symmetrical tree." + CRLF + r56 + CRLF;
  s += Row("Prop. invar. sites", PropInvariant) + Row("Mean H", meanH) + Row("Standard Error of Iss", a.SE) +
       Row("Hmax", Hmax) + Row("Iss", Iss) + Row("Iss.c", critSym) + Row("T", a.T);
  s += StrUtil::PadStr("DF", 30, true) + StrUtil::FormatNumWidth(a.DF, 5, 0) + CRLF;
  s += PRow("Prob (Two-tailed)", a.P) + Row("95% Lower Limit", a.Lower) + Row("95% Upper Limit", a.Upper) + CRLF;
  s += r56 + CRLF + "Part II. For an extreme asymmetrical (and generally very" + CRLF + "unlikely) tree." + CRLF +
       r56 + CRLF;
  s += Row("Iss.c", critAsym) + Row("T", b.T);
  s += StrUtil::PadStr("DF", 30, true) + StrUtil::FormatNumWidth(b.DF, 5, 0) + CRLF;
  s += PRow("Prob (Two-tailed)", b.P) + CRLF + Row("95% Lower Limit", b.Lower) + Row("95% Upper Limit", b.Upper) +
       CRLF + r56 + CRLF + CRLF;
  if (bPrintExtra) s += InterpretationTable(55) + References();
  sOut = s;
  return true;
}

bool HugeSubSatur(const std::vector<std::string> &SeqByteArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
                  std::string &sOut, double PropInvariant, std::int32_t NumJackKnife, Progress &ProgressBar1,
                  const std::function<void(std::int32_t)> &lblNumOTU,
                  std::uint8_t All0FullyResolved1Gapless2GapAsUnknown3, bool bPrintExtra) {
  if (NumJackKnife < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "HugeSubSatur", "The number of replicates must be at least 1.");
  if (lNumSeq < 32)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "HugeSubSatur", "Sub-samples of 32 need at least 32 sequences.");
  std::array<double, 4> freq{};
  NucFreq::GetPooledNucFreq(SeqByteArray, lNumSeq, lSeqLen, freq, false);

  const std::string r90(90, '=');
  sOut = "Test of substitution saturation (" + std::string(kCitation) + ")" + CRLF + CRLF;
  sOut += FilterLine(All0FullyResolved1Gapless2GapAsUnknown3, true) + CRLF + CRLF;
  sOut += "Testing whether the observed Iss is significantly lower than Iss.c." + CRLF +
          "  IssSym is Iss.c assuming a symmetrical topology." + CRLF +
          "  IssAsym is Iss.c assuming an asymmetrical topology." + CRLF + CRLF;
  sOut += "NumOTU       Iss  Iss.cSym       T    DF        P Iss.cAsym       T    DF        P" + CRLF + r90 + CRLF;

  const std::int32_t NumSite = RoundHalfEven((1.0 - PropInvariant) * lSeqLen);
  const std::int32_t n = PropInvariant != 0.0 ? NumSite : lSeqLen;
  if (TooFewSites(n)) return false;
  ProgressBar1.SetRange(0, NumJackKnife);
  auto &gen = Random::Generator();
  std::vector<std::int32_t> perm(static_cast<std::size_t>(lNumSeq));
  std::vector<std::string> sub;
  bool bFirst = true;
  for (std::int32_t s = 4; s <= 32; s *= 2) {
    if (lblNumOTU) lblNumOTU(s);
    double critSym = 0, critAsym = 0;
    if (!SatCritical::GetCriticalHP(s, lSeqLen, critSym, critAsym)) {
      Ui::MsgBox("Failed to get critical HP values", Ui::vbInformation);
      return false;
    }
    double Hmax = 0;
    SeqUtilDepend::GetHmaxNuc(s, freq, Hmax);
    if (OneBaseOnly(Hmax)) return false;
    double sumIss = 0, sumSD = 0;
    for (std::int32_t r = 0; r < NumJackKnife; ++r) {
      // The first s entries of a partial Fisher-Yates shuffle: s distinct
      // sequences, each subset equally likely.
      for (std::int32_t i = 0; i < lNumSeq; ++i) perm[static_cast<std::size_t>(i)] = i;
      sub.clear();
      for (std::int32_t i = 0; i < s; ++i) {
        std::uniform_int_distribution<std::int32_t> pick(i, lNumSeq - 1);
        std::swap(perm[static_cast<std::size_t>(i)], perm[static_cast<std::size_t>(pick(gen))]);
        sub.push_back(SeqByteArray[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])]);
      }
      std::vector<double> H = NucSiteEntropy(sub, s, lSeqLen, bFirst, freq);
      bFirst = false;
      TakeSites(H, lSeqLen, PropInvariant, NumSite);
      double meanH = 0, sdH = 0;
      StatDescriptive::MeanAndSD(H, n, meanH, sdH);
      sumIss += meanH / Hmax;
      sumSD += sdH;
      ProgressBar1.SetValue(r);
      if (ProgressBar1.Cancelled())
        ErrHandler::Raise(ErrHandler::errCancel, "HugeSubSatur", "Cancelled by the user.");
    }
    // The spread of Iss: that of H over Hmax, as in the test of one sample.
    const double Iss = sumIss / NumJackKnife, SD = sumSD / NumJackKnife / Hmax;
    if (NoSpread(SD)) return false;
    const TTest a = RunTTest(Iss, SD * SD, n, critSym, "HugeSubSatur", kNoTTest);
    const TTest b = RunTTest(Iss, SD * SD, n, critAsym, "HugeSubSatur", kNoTTest);
    using StrUtil::FormatNumWidth;
    sOut += FormatNumWidth(s, 6, 0) + FormatNumWidth(Iss, 10, 3) + FormatNumWidth(critSym, 10, 3) +
            FormatNumWidth(a.T, 8, 3) + FormatNumWidth(a.DF, 6, 0) + PrintUtil::PCell(a.P, 9, 4) +
            FormatNumWidth(critAsym, 10, 3) + FormatNumWidth(b.T, 8, 3) + FormatNumWidth(b.DF, 6, 0) +
            PrintUtil::PCell(b.P, 9, 4) + CRLF;
  }
  sOut += "Note: two-tailed t-tests are used." + CRLF + CRLF;
  if (bPrintExtra) {
    std::string table = InterpretationTable(62);
    sOut += r90 + CRLF + table + References();
  }
  ProgressBar1.SetValue(0);
  return true;
}

} // namespace SubSatur
