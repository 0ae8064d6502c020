// Tip-date rooting and ancestor dating.
#include "trees/mCenterOfGravityRooting_TipDateInternal.h"

#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "numeric/mCDF.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "trees/FigureText.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mCenterOfGravityRooting {

namespace {

std::string Label(const Run &r, const MyNode &c) {
  const double v = c.BootstrapVal;
  if (r.bOmit0BL && v != r.BestR && c.BranchLen <= 1.001e-7 * r.dScale)
    return "";
  if (r.bJack) {
    if (c.L.size() < 2 || (r.bOmitNegativeR && c.L[0] <= 0))
      return "";
    return Dec(c.L[0], 5) + "|" + Dec(c.L[1], 5);
  }
  if (r.bOmitNegativeR && v <= 0)
    return "";
  return Dec(v, 5);
}

// "(" children ")" with labels after groups and ":" length after each child.
std::string WriteCorrelationTree(const MyNode &root, const std::function<std::string(const MyNode &)> &label) {
  std::string s;
  const NHTreeRead::NumberStyle style = NHTreeRead::NumberStyleOf(root, 8);
  NHTreeRead::WriteLayout(
      root, s,
      [&](const MyNode &c, std::string &t) { t += NewickLabel::Quote(c.Caption) + ":" + NHTreeRead::LengthText(c, style); },
      [&](const MyNode &c, std::string &t) { t += label(c) + ":" + NHTreeRead::LengthText(c, style); });
  return s;
}

// The t with one-tailed probability p on df degrees of freedom, to full
// precision (mCDF::InvTProb stops within 1e-4 of p, which shows in the
// fourth digit of an interval).
double CriticalT(double p, std::int32_t df) {
  double lo = 0, hi = std::max(1.0, mCDF::InvTProb(p, df));
  while (StatDistr::TProb(hi, df) > p)
    hi *= 2;
  for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (StatDistr::TProb(mid, df) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

std::string Regression(const Run &r, const std::vector<std::string> &names) {
  using FigureText::Column;
  using FigureText::Fixed;
  const std::int32_t n = r.p.n;
  std::string s = "Estimate evolutionary rate and date the common ancestor.\r\n\r\nResults for the identified root "
                  "node with the highest correlation (r = " +
                  Fixed(r.BestR, 8, 6) +
                  ") between Root-tip distance (D_root-tip) and collection date (T).\r\nThe distance from the "
                  "estimated root to tips (D_root-tip) and tip dates (T):\r\n";
  std::size_t W = 8;
  for (const auto &nm : names)
    W = std::max(W, nm.size());
  const std::string rule(W + 26, '=');
  s += rule + "\r\n" + StrUtil::PadStr("OTU_Name", static_cast<int>(W + 1), true) + "    Date(T)    D_root-tip\r\n";
  // One form for the whole column, so that its figures line up.
  const std::vector<std::string> D = FigureText::Figures(r.BestD, 8, 6);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s += StrUtil::PadStr(names[k], static_cast<int>(W + 1), true) +
         StrUtil::PadStr(DateText(r.dates[k], false), 11, false) + FigureText::Cell(D[k], 14) + "\r\n";
  }
  // Distances that do not vary (tip branches of length 0 below branches
  // the dates cannot tell apart) leave a line of no slope through no spread:
  // no rate and no ancestor's date to give.
  if (std::all_of(r.BestD.begin(), r.BestD.end(), [&](double d) { return d == r.BestD[0]; }))
    return s + rule +
           "\r\nEvery tip lies at the same distance from this root, so the distances do not change with the "
           "collection date: there is no regression of D_root-tip on T, and no evolutionary rate or date of the "
           "common ancestor to estimate.\r\n";
  double a, b, seB, seA, rr, tb, pb;
  // An exact clock rooted inside a branch leaves residuals of the rounding
  // of its distances (the two parts of the branch, sums of many lengths),
  // which the regression takes for an exact line: no SE, t infinite.
  MathStat::LinearRegression(r.dates, r.BestD, n, a, b, seB, seA, rr, tb, pb);
  const bool bExact = !(seB > 0);
  if (bExact)
    seA = 0;
  s += rule + "\r\nRegression of D_root-tip on T:\r\n\r\n             Coefficients           SE        t        P\r\n";
  // An exact fit (no SE) has an infinite t with its coefficient's sign (0 / 0
  // for a coefficient of 0), printed Inf or -Inf as R prints it.
  const double ta = seA > 0 || a == 0 ? a / seA : std::copysign(std::numeric_limits<double>::infinity(), a);
  // P 0 only for an exact fit; a P below the double range says so.
  auto row = [&](double coef, double se, double t) {
    const double p = std::isnan(t) ? t : MathStat::CoefficientP(t, n - 2, 2, se == 0);
    return Column(coef, 15, 8, 6) + Column(se, 15, 8, 6) + Column(t, 9, 4, 2) +
           (p > 0 && PrintUtil::PBelowRange(p) ? FigureText::Cell(PrintUtil::PField(p, 0, 5), 9) : Column(p, 9, 5, 2)) +
           "\r\n";
  };
  s += "Intercept " + row(a, seA, ta);
  s += StrUtil::PadStr("T", 10, true) + row(b, seB, tb) + "\r\n";
  // A line that does not rise gives no rate: the distances do not grow with
  // the collection date at the best root either, and the line reaches
  // distance 0 after the samples (or never), which dates no ancestor.
  if (!(b > 0))
    return s + "The root-to-tip distance does not grow with the collection date (slope " + FigureText::Fixed(b, 8, 6) +
           "): at the root where it correlates best with the date, the tips sampled later lie no further from it "
           "than those sampled earlier. There is no evolutionary rate, and no date of the common ancestor, to "
           "estimate.\r\n";
  const double tc = CriticalT(0.025, n - 2);
  // The ends of a narrow interval (a near-perfect clock) with the digits
  // that tell them apart.
  const std::vector<std::string> rate = FigureText::FiguresApart({b, b - tc * seB, b + tc * seB}, 8, 6);
  s += "Evolutionary rate: " + rate[0] + " (95% CI: " + rate[1] + " - " + rate[2] + ")\r\n";
  const double x0 = -a / b;
  double a2, b2, seB2, seA2, r2, t2, p2;
  MathStat::LinearRegression(r.BestD, r.dates, n, a2, b2, seB2, seA2, r2, t2, p2);
  if (bExact)
    seA2 = 0;
  const std::vector<std::string> date = DatesApart({x0, x0 - tc * seA2, x0 + tc * seA2});
  s += "Common ancestor dated to " + date[0] + " (95% CI: " + date[1] + " - " + date[2] + ")\r\n";
  return s;
}

} // namespace

bool RootByTipDate(const std::string &sTree, bool bOmit0BL, bool bOmitNegativeR, bool bJackknife, bool bPearson,
                   std::string &sTreeOutfile, std::string &sOut, Progress *ProgressBar, std::int32_t NumJack) {
  Run r;
  if (!Prepare(sTree, r.p, sOut))
    return false;
  r.bOmit0BL = bOmit0BL;
  r.bOmitNegativeR = bOmitNegativeR;
  r.bJack = bJackknife;
  r.dScale = LengthScale(r.p);
  r.basis.dTieTol = 1e-8 * r.dScale;
  const std::int32_t n = r.p.n;
  std::vector<std::string> names(static_cast<std::size_t>(n));
  r.dates.assign(static_cast<std::size_t>(n), 0.0);
  std::string bad;
  for (std::int32_t i = 0; i < n; ++i) {
    const MyNode *tip = r.p.tips[static_cast<std::size_t>(i)];
    names[static_cast<std::size_t>(i)] = tip->Caption;
    auto d = TipDate(tip->Caption);
    if (d)
      r.dates[static_cast<std::size_t>(i)] = *d;
    else
      bad += tip->Caption + "\r\n";
  }
  if (!bad.empty()) {
    sOut = "The following OTUs do not have date in proper format at the end of their names. Names should be in the "
           "format of 'AnyNameIDmm/dd/yyyy' or 'AnyNameIDmm-dd-yyyy' or 'AnyNameIDyyyy-mm-dd' or "
           "'AnyNameIDyyyy/mm/dd'\r\n\r\n" +
           bad;
    return false;
  }
  if (n < 3 || std::all_of(r.dates.begin(), r.dates.end(), [&](double d) { return d == r.dates[0]; })) {
    sOut = "The tree needs at least three tips with at least two different collection dates.";
    return false;
  }
  MyNode &root = *r.p.root;
  std::string sTreeText, S;
  if (!bJackknife) {
    r.basis.Set(r.dates, bPearson);
    root.BootstrapVal = r.basis.Correl(r.p.D);
    r.BestR = root.BootstrapVal;
    r.BestIndex = root.Index;
    r.BestD = r.p.D;
    ForEachShifted(root, r.p.D, [&](MyNode &x, const std::vector<double> &Dx) {
      x.BootstrapVal = r.basis.Correl(Dx);
      if (x.BootstrapVal > r.BestR) {
        r.BestR = x.BootstrapVal;
        r.BestIndex = x.Index;
        r.BestD = Dx;
      }
    });
    RootAtBestPoint(r);
    sTreeText = WriteCorrelationTree(*r.p.root, [&](const MyNode &c) { return Label(r, c); }) + Dec(r.BestR, 5) + ";";
  } else {
    // Always Pearson, over the dates of the chosen tips.
    RunJackknife(root, r.p.D, n, NumJack, ProgressBar, [&](const std::vector<double> &x, const std::vector<char> &chosen) {
      Basis b;
      b.t = Picked(r.dates, chosen);
      b.Sums();
      return b.Correl(x);
    });
    sTreeText = WriteCorrelationTree(root, [&](const MyNode &c) { return Label(r, c); });
    if (root.L[0] > 0)
      sTreeText += Dec(root.L[0], 5) + "|" + Dec(root.L[1], 5);
    sTreeText += ";";
  }
  // A write that fails names the file, says why and keeps the old one;
  // Cancel ends the command without a report.
  if (!ErrHandler::SaveStep(sTreeOutfile, [&] { FileUtil::WriteTextFile(sTreeOutfile, sTreeText + "\n"); })) {
    sOut.clear();
    return false;
  }
  if (!bJackknife)
    S = Regression(r, names);
  const std::string C = bPearson ? "Pearson" : "Spearman";
  const std::size_t dot = sTreeOutfile.rfind('.'), slash = sTreeOutfile.rfind('/');
  const std::string P =
      (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? sTreeOutfile
                                                                                : sTreeOutfile.substr(0, dot)) +
      "_TRAD.txt";
  std::string rep = "Tip-rooting and ancestor-dating (TRAD) output\r\n\r\n";
  rep += StrUtil::WrapText("The function first computes the distance (D) of an internal node to each of the " +
                               std::to_string(n) + " OTUs (node-to-tip distance, NTD), and then calculates " + C +
                               " correlation between NTD and collection dates (ColDate) of the tips. This is done for "
                               "all internal nodes. An internal node with the greatest correlation is the closest to "
                               "the root of the tree. The method further searches every branch of the tree, from one "
                               "end to the other, for the root position with the greatest correlation. If the best "
                               "rooting point is found along a branch, then the tree is re-rooted at that rooting "
                               "point.",
                           80);
  rep += "\r\n\r\n" + StrUtil::WrapText(C + " correlation for each internal node was written as node labels in the "
                                            "output tree below. The tree is also saved to file: " +
                                            sTreeOutfile,
                                        80);
  rep += "\r\n\r\nThe text displayed has also been saved to file:\r\n\r\n" + P;
  rep += "\r\n\r\n" + StrUtil::WrapText("The output tree is best displayed in FigTree, with 'Node labels' checked and "
                                        "'Display' set to 'label'",
                                        80);
  rep += "\r\n\r\n" + sTreeText + "\r\n\r\n" + S;
  if (!ErrHandler::SaveStep(P, [&] { FileUtil::WriteTextFile(P, ToLF(rep)); })) {
    sOut.clear();
    return false;
  }
  sOut = rep;
  const std::string sn = std::to_string(n);
  if (n <= 2000 ||
      Ui::MsgBox("ORVAK can display the rooted tree with correlation coefficients attached to each internal nodes. "
                 "However, there are " +
                     sn +
                     " leaves on the tree. ORVAK may be slow to display the tree or run out of memory. It might be "
                     "better to use FigTree or Dendroscope to display the saved tree. Do you want ORVAK to try "
                     "displaying the tree?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes)
    TreePlotPort::PlotTree(TreePlotPort::kNH, sTreeText, false, true, false, nullptr, false, true);
  if (!bJackknife &&
      (n <= 2000 ||
       Ui::MsgBox("ORVAK can display a scatter plot of the root-to-tip distance (D) and collection time (T). However, "
                  "there are " +
                      sn +
                      " leaves on the tree. ORVAK may be slow to display the graph or run out of memory. It might be "
                      "better to read D and T into EXCEL or R for graphic display. Do you want ORVAK to try "
                      "displaying the graph?",
                  Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes))
    GraphPort::Graph2To3(r.dates, r.BestD, n, "Date (1/1/1900 is day 2)", "Root-to-tip distance", 9, false, false, {});
  return true;
}

} // namespace mCenterOfGravityRooting
