// Relative-rate test: the model fits (coordinate ascent with bracketing
// and Brent's method), the driver and its report.
#include "clock/mCodRates.h"

#include "numeric/Minimise.h"
#include "numeric/StatDistr.h"
#include "trees/FigureText.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace mCodRates {

namespace {

constexpr const char *kCrLf = "\r\n";
// Upward moves of one bracketing before the search gives up on a maximum.
constexpr int kMaxBracketSteps = 60;

std::string Line(char c, int n) { return std::string(static_cast<std::size_t>(n), c) + kCrLf; }

const char *kBranch[3] = {"Ingroup1", "Ingroup2", "Outgroup"};

} // namespace

void Engine::Search(bool bNuc, bool bAlpha, int b, bool bTied) {
  auto &v = bAlpha ? dAlpha : dBeta;
  const double x0 = v[static_cast<std::size_t>(b)];
  if (!bNuc && !(x0 > 0))
    return; // the codon fits leave a parameter of 0 alone
  auto L = [&](double x) {
    const double l = SetParam(bNuc, bAlpha, b, bTied, x);
    return std::isnan(l) ? -std::numeric_limits<double>::infinity() : l;
  };
  double xMid = x0, fMid = L(x0);
  double xLow = xMid - 0.1;
  if (xLow <= 0)
    xLow = xMid * 0.2;
  double fLow = L(xLow);
  double step = 0.1;
  double xHigh = xMid + step, fHigh = L(xHigh);
  bool bUnbounded = false;
  for (int step_no = 0;; ++step_no) {
    if (step_no >= kMaxBracketSteps) {
      bUnbounded = true;
      break;
    }
    if (fLow >= fMid) {
      if (xHigh <= 0.00001)
        break;
      xHigh = xMid;
      fHigh = fMid;
      xMid = xLow;
      fMid = fLow;
      xLow = xLow - 0.1;
      if (xLow <= 0)
        xLow = xMid * 0.2;
      fLow = L(xLow);
    } else if (fHigh >= fMid) {
      // A likelihood that no longer changes as the parameter grows has no
      // maximum to bracket.
      if (fHigh - fMid < 1e-10) {
        bUnbounded = true;
        break;
      }
      xLow = xMid;
      fLow = fMid;
      xMid = xHigh;
      fMid = fHigh;
      // Steps of 0.1 at first, then growing, so a far maximum is reached in
      // few evaluations.
      if (step_no >= 10)
        step *= 1.618034;
      xHigh = xHigh + step;
      fHigh = L(xHigh);
    } else {
      break;
    }
  }
  double xmin = xMid;
  if (xLow < xHigh && !bUnbounded)
    Minimise::Brent(xLow, xMid, xHigh, [&](double x) { return -L(x); }, 1e-8, 200, 1e-10, xmin);
  // Fresh probabilities and likelihood at the value kept.
  SetParam(bNuc, bAlpha, b, bTied, xmin);
  if (bUnbounded)
    sUnbounded.push_back(std::string(bAlpha ? "alpha" : "beta") + " of " + kBranch[b] + " (" +
                         (bNuc ? "nucleotide" : "codon") + " model)");
}

void Engine::Fit(bool bNuc, bool bTieAlpha, bool bTieBeta, std::int32_t maxCycles, Progress *pb) {
  if (bTieAlpha)
    dAlpha[0] = dAlpha[1] = (dAlpha[0] + dAlpha[1]) / 2;
  if (bTieBeta)
    dBeta[0] = dBeta[1] = (dBeta[0] + dBeta[1]) / 2;
  auto Fresh = [&] {
    if (bNuc)
      return NucLnL();
    for (int b = 0; b < 3; ++b)
      GetCodPMat(b);
    return CodLnL();
  };
  Fresh();
  if (!bNuc && pb)
    pb->SetRange(1, maxCycles);
  double ref = -1e25;
  for (std::int32_t c = 1; c <= maxCycles; ++c) {
    for (int b = bTieAlpha ? 1 : 0; b < 3; ++b)
      Search(bNuc, true, b, bTieAlpha && b == 1);
    for (int b = bTieBeta ? 1 : 0; b < 3; ++b)
      Search(bNuc, false, b, bTieBeta && b == 1);
    const double gain = dLnL - ref;
    if (gain < 0.00001)
      break;
    ref = dLnL;
    if (!bNuc && pb)
      pb->SetValue(c);
  }
  if (!bNuc && pb)
    pb->SetValue(1);
  Fresh();
}

namespace {

std::string ResultRow(const std::string &sLabel, const Engine &e) {
  std::string s = StrUtil::PadStr(sLabel, 16, true);
  using FigureText::Column;
  for (int b = 0; b < 3; ++b)
    s += Column(e.dAlpha[static_cast<std::size_t>(b)], 10, 5, 3);
  s += Column(e.dBeta[0], 12, 5, 3) + Column(e.dBeta[1], 10, 5, 3) + Column(e.dBeta[2], 10, 5, 3);
  return s + Column(e.dLnL, 12, 4, 1) + kCrLf;
}

std::string Significance(double Lfull, double Lboth, double La, double Lb) {
  std::string s = "Significance tests:" + std::string(kCrLf) + kCrLf;
  s += "Constrained models versus the full model :" + std::string(kCrLf) + Line('=', 51);
  s += "                   DF  Chi-square         P" + std::string(kCrLf) + Line('-', 51);
  auto row = [&](const char *label, int df, double lr) {
    return std::string(label) + FigureText::Column(lr, 12, 3, 1) + "   " +
           FigureText::Fixed(StatDistr::ChiSqP(df, lr), 5, 2) + kCrLf;
  };
  s += row("Constrain alpha     1", 1, 2 * (Lfull - La));
  s += row("Constrain beta      1", 1, 2 * (Lfull - Lb));
  s += row("Constrain both      2", 2, 2 * (Lfull - Lboth));
  s += Line('=', 51);
  auto nested = [&](const char *title, double lr) {
    return std::string(kCrLf) + title + kCrLf + Line('=', 51) + "DF                   1" + kCrLf + "Chi-square" +
           FigureText::Column(lr, 12, 3, 1) + kCrLf + "P         " + "     " +
           FigureText::Fixed(StatDistr::ChiSqP(1, lr), 5, 2) + kCrLf + Line('=', 51);
  };
  s += nested("'Constrain alpha' versus 'constrain both'", 2 * (La - Lboth));
  s += nested("'Constrain beta' versus 'constrain both'", 2 * (Lb - Lboth));
  return s + kCrLf;
}

std::string Heading(const char *title) {
  return std::string(title) + kCrLf + Line('=', 93) +
         "                              Alphas                          Betas                    lnL" + kCrLf +
         "                 -----------------------------   -----------------------------" + kCrLf +
         "                  Ingroup1  InGroup2  Outgroup    Ingroup1  InGroup2  Outgroup" + kCrLf + Line('-', 93);
}

std::string PatternTable(const char *title, const std::vector<SitePatternData> &list,
                         const std::function<std::string(int)> &state) {
  std::string s = std::string(title) + kCrLf + Line('=', 33);
  s += "        Site          Number" + std::string(kCrLf) + "  ----------------" + kCrLf + "  InG1  InG2  OutG" +
       kCrLf + Line('-', 33);
  for (const SitePatternData &p : list)
    s += StrUtil::PadStr(state(p.iState[0]), 6, false) + StrUtil::PadStr(state(p.iState[1]), 6, false) +
         StrUtil::PadStr(state(p.iState[2]), 6, false) + StrUtil::FormatIntWidth(p.lCount, 10) + kCrLf;
  return s + Line('=', 33) + kCrLf;
}

// The four fits of one model, their rows and the significance block.
std::string Analysis(Engine &e, bool bNuc, std::int32_t cycles, Progress *pb) {
  std::string s;
  const char *lbl[4] = {bNuc ? "Full model" : "Full Model", "Constrain Both", "Constrain Alphas", "Constrain Betas"};
  double L[4];
  e.Fit(bNuc, false, false, cycles, pb);
  L[0] = e.dLnL;
  s += ResultRow(lbl[0], e);
  e.Fit(bNuc, true, true, cycles, pb);
  L[1] = e.dLnL;
  s += ResultRow(lbl[1], e);
  e.Fit(bNuc, true, false, cycles, pb);
  L[2] = e.dLnL;
  s += ResultRow(lbl[2], e);
  e.Fit(bNuc, false, true, cycles, pb);
  L[3] = e.dLnL;
  s += ResultRow(lbl[3], e);
  s += Line('=', 93);
  s += std::string(bNuc ? "Alpha: transitions; Beta: transversions." :
                          "Alpha: synonymous substitutions; Beta: nonsynonymous substitutions.") +
       kCrLf + kCrLf;
  s += Significance(L[0], L[1], L[2], L[3]);
  return s;
}

} // namespace

void RunRATest(std::int32_t lSeqLen, const std::string &sName1, const std::string &sSeq1, const std::string &sName2,
               const std::string &sSeq2, const std::string &sName3, const std::string &sSeq3, std::string &sOut,
               Progress *pb, bool bCodonToo, std::int32_t lNucCycles, std::int32_t lCodCycles) {
  // The codon fits take the time: Cancel on pb is heard at their next
  // cycle and ends the test (errCancel) with sOut of no use.
  std::optional<CancelOnValue> stop;
  if (pb) pb = &stop.emplace(*pb);
  Engine e;
  e.BuildCodonTables();
  std::array<double, 6> counts{};
  const std::int32_t N = e.GetSitePatterns(lSeqLen, sSeq1, sSeq2, sSeq3, counts);
  // Without a single difference every rate fits at 0 and every model alike.
  if (std::all_of(counts.begin(), counts.end(), [](double c) { return c == 0; }))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "RunRATest",
                      "The three sequences are identical at every site used (with A, C, G or U in all three): with "
                      "no substitution there are no rates to compare.");
  if (bCodonToo && e.tCodPattern.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "RunRATest",
                      "No codon site has sense codons in all three sequences; the codon test cannot be made.");
  sOut = kCrLf;
  sOut += bCodonToo ? "Relative-rate tests based on the maximum likelihood method with both the" + std::string(kCrLf) +
                          "nucleotide-based and codon-based models." + kCrLf
                    : "Relative-rate tests based on the maximum likelihood method with the" + std::string(kCrLf) +
                          "nucleotide-based HKY85 model." + kCrLf;
  sOut += kCrLf + std::string("List of notations:") + kCrLf + Line('=', 41) + "Ingroup1: " + sName1 + kCrLf +
          "Ingroup2: " + sName2 + kCrLf + "Outgroup: " + sName3 + kCrLf + Line('=', 41) + kCrLf;
  sOut += PatternTable("Nucleotide site patterns", e.tNucPattern,
                       [](int c) { return std::string(1, "ACGU"[c]); });
  if (bCodonToo)
    sOut += PatternTable("Codon site patterns", e.tCodPattern,
                         [&](int c) { return "   " + e.byteSenseCodon[static_cast<std::size_t>(c)]; });
  sOut += kCrLf;
  e.InitAlphaBeta(N, counts);
  sOut += Heading("                                     Nucleotide analysis");
  sOut += Analysis(e, true, lNucCycles, nullptr);
  if (bCodonToo) {
    sOut += kCrLf + Heading("                                       Codon analysis");
    sOut += Analysis(e, false, lCodCycles, pb);
  }
  if (!e.sUnbounded.empty()) {
    sOut += "Note: the log-likelihood did not reach a maximum as the following parameter(s) grew (too few "
            "informative sites); their searches stopped at the values shown:" +
            std::string(kCrLf);
    for (const std::string &s : e.sUnbounded)
      sOut += "  " + s + kCrLf;
  }
}

} // namespace mCodRates
