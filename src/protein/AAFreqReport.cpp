#include "protein/AAFreqReport.h"

#include "protein/AANeighbor.h"
#include "protein/AAReportUtil.h"
#include "formats/WriteSeq.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <limits>

using AAReportUtil::kCrLf;
using AAReportUtil::NumOrNA;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace AAFreqReport {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Sum26(const Counts26 &c) {
  double s = 0;
  for (auto v : c) s += static_cast<double>(v);
  return s;
}

std::string Line(char c, std::size_t n) { return std::string(n, c) + kCrLf; }

// The heterogeneity block: the sequences-by-amino-acids table without the
// amino acids absent from every chosen sequence and the sequences holding
// none of the twenty, so that every expected count is positive.
std::string Heterogeneity(const std::vector<Counts26> &rows) {
  std::vector<std::size_t> cols, keepRows;
  for (std::size_t k = 0; k < 20; ++k) {
    std::int64_t t = 0;
    for (const auto &r : rows) t += r[k];
    if (t > 0) cols.push_back(k);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::int64_t t = 0;
    for (std::size_t k = 0; k < 20; ++k) t += rows[i][k];
    if (t > 0) keepRows.push_back(i);
  }
  std::string s = std::string("Heterogeneity in amino acid frequencies among OTUs:") + kCrLf;
  if (cols.size() < 20) {
    s += "Left out of the test (absent from every chosen sequence):";
    for (std::size_t k = 0; k < 20; ++k)
      if (std::find(cols.begin(), cols.end(), k) == cols.end()) s += std::string(" ") + SymbolNames()[k];
    s += kCrLf;
  }
  if (keepRows.size() < rows.size())
    s += std::to_string(rows.size() - keepRows.size()) +
         " sequence(s) without any of the 20 amino acids left out of the test." + kCrLf;
  double coef = kNaN, X2 = kNaN, G = kNaN, PX = kNaN, PG = kNaN;
  std::int64_t df = 0;
  const bool bSquare = keepRows.size() == cols.size() && cols.size() > 2;
  if (keepRows.size() >= 2 && cols.size() >= 2) {
    std::vector<std::vector<double>> obs;
    for (auto i : keepRows) {
      obs.emplace_back();
      for (auto k : cols) obs.back().push_back(static_cast<double>(rows[i][k]));
    }
    std::vector<std::vector<double>> E;
    std::vector<double> R, C;
    double N = 0;
    StatDistr::ContingencyTest(obs, static_cast<std::int32_t>(keepRows.size()), static_cast<std::int32_t>(cols.size()),
                               coef, X2, G, PX, PG, E, R, C, N);
    df = static_cast<std::int64_t>(keepRows.size() - 1) * static_cast<std::int64_t>(cols.size() - 1);
  }
  const double dDF = df > 0 ? static_cast<double>(df) : kNaN;
  s += std::string("Statistic                      Value     DF      Prob.") + kCrLf;
  s += Line('-', 54);
  s += AAReportUtil::ChiSquareRows(X2, G, dDF, PX, PG);
  if (bSquare) s += "Conting. coef. C" + NumOrNA(coef, 20, 4) + kCrLf;
  else s += "Cramer's V" + NumOrNA(coef, 26, 4) + kCrLf;
  return s;
}

} // namespace

const std::vector<std::string> &SymbolNames() {
  static const std::vector<std::string> v = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His",
                                             "Ile", "Leu", "Lys", "Met", "Phe", "Pro", "Ser", "Thr", "Trp",
                                             "Tyr", "Val", "end", "B",   "Z",   "X",   "?",   "-"};
  return v;
}

Counts26 CountSymbols(std::string_view sSeq) {
  std::array<std::int64_t, 256> byCode{};
  for (char c : sSeq) ++byCode[static_cast<unsigned char>(c)];
  Counts26 c{};
  for (std::size_t k = 0; k < 26; ++k) c[k] = byCode[static_cast<unsigned char>(kAASymbols26[k])];
  return c;
}

CodonTest TestCodonNumber(const Counts26 &counts, const std::array<std::uint8_t, 21> &NumCodPerAA) {
  std::array<double, 20> x{}, y{};
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    x[i] = NumCodPerAA[i];
    y[i] = static_cast<double>(counts[i]);
    mx += x[i] / 20;
    my += y[i] / 20;
  }
  CodonTest t;
  double seA = 0;
  try {
    MathStat::LinearRegression(x, y, 20, t.a, t.b, t.SigmaB, seA, t.r, t.t, t.P);
  } catch (const OrvakError &e) {
    if (e.Number != ErrHandler::errDivisionByZero) throw;
    // Twenty equal counts (or a code with one codon number throughout): the
    // line is flat or undefined, and so are r and the test.
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < 20; ++i) {
      sxx += (x[i] - mx) * (x[i] - mx);
      sxy += (x[i] - mx) * (y[i] - my);
    }
    t.b = sxx > 0 ? sxy / sxx : kNaN;
    t.a = my - (sxx > 0 ? t.b * mx : 0);
    t.r = t.SigmaB = t.t = t.P = kNaN;
  }
  for (std::size_t i = 0; i < 20; ++i) {
    t.Pred[i] = t.a + t.b * x[i];
    t.Resid[i] = y[i] - t.Pred[i];
  }
  return t;
}

std::string WriteAACodTable(const Counts26 &counts, const std::array<std::uint8_t, 21> &NumCodPerAA,
                            const CodonTest &test) {
  const double sum = Sum26(counts);
  auto pct = [sum](double v) { return sum > 0 ? 100.0 * v / sum : 0.0; };
  const auto &names = SymbolNames();
  std::string s = std::string("AA    Number  Percent  Cod/AA      Pred     Resid") + kCrLf;
  s.reserve(2400);
  s += Line('=', 49);
  for (std::size_t i = 0; i < 20; ++i) {
    const double c = static_cast<double>(counts[i]);
    s += names[i] + FormatNumWidth(c, 9, 0) + FormatNumWidth(pct(c), 9, 2) + FormatNumWidth(NumCodPerAA[i], 8, 0) +
         NumOrNA(test.Pred[i], 10, 1) + NumOrNA(test.Resid[i], 10, 1) + kCrLf;
  }
  const double stop = static_cast<double>(counts[20]);
  double other = 0;
  for (std::size_t k = 21; k < 26; ++k) other += static_cast<double>(counts[k]);
  s += "end" + FormatNumWidth(stop, 9, 0) + FormatNumWidth(pct(stop), 9, 2) + kCrLf;
  s += "Other" + FormatNumWidth(other, 7, 0) + FormatNumWidth(pct(other), 9, 2) + kCrLf;
  s += Line('=', 49);
  s += "Sum" + FormatNumWidth(sum, 9, 0) + kCrLf;
  s += std::string("Percent = 100 x Number / Sum of all tallied symbols; Other = B, Z, X, '?' and '-'.") + kCrLf;
  s += kCrLf;
  s += std::string("Testing relationship between the number of amino acid") + kCrLf;
  s += std::string("and the number of codons per amino acid:") + kCrLf;
  s += Line('-', 44);
  s += "Pearson R    " + NumOrNA(test.r, 8, 4) + kCrLf;
  s += "Intercept    " + NumOrNA(test.a, 8, 4) + kCrLf;
  s += "Slope        " + NumOrNA(test.b, 8, 4) + kCrLf;
  s += "SigmaB       " + NumOrNA(test.SigmaB, 8, 4) + kCrLf;
  // An exact fit's t is infinite: Inf or -Inf, as R prints it.
  s += "T:           " + (std::isinf(test.t) ? FormatNumWidth(test.t, 8, 4) : NumOrNA(test.t, 8, 4)) + kCrLf;
  s += "DF:          " + FormatNumWidth(18, 3, 0) + kCrLf;
  // P 0 only for an exact fit; one below the double range says so.
  s += "Prob:        " +
       (AAReportUtil::IsDefined(test.P) && test.P > 0 ? PrintUtil::PField(test.P, 8, 4) : NumOrNA(test.P, 8, 4)) +
       " (One-tailed test)" + kCrLf;
  if (!AAReportUtil::IsDefined(test.r))
    s += std::string("NA: not defined, as the twenty counts do not vary.") + kCrLf;
  s += kCrLf;
  return s;
}

std::string WriteAAFreq(const SeqData &tSeq, const std::vector<std::int32_t> &lSeqIndex, bool bDetail,
                        const std::string &sCurFile, const std::string &sDate, Progress &progress,
                        std::array<double, 20> *pooled20) {
  const auto &NumCod = tGenCode.NumCodPerAA;
  const std::size_t n = lSeqIndex.size();
  const int L = std::max(StrUtil::MaxStrLen(tSeq.sSeqName, tSeq.lNumSeq) + 1, 10);
  progress.SetMin(0);
  progress.SetMax(static_cast<std::int64_t>(n));
  progress.SetValue(0);
  std::string s = "Output from sequences in file " + sCurFile + " on " + sDate + kCrLf + kCrLf;
  // Amino-acid data carry no code of their own: the codon numbers are
  // those of the current code, which the report names.
  s += "Cod/AA: codons per amino acid under " + mAACod::CodeDescription(tGenCode) + "." + kCrLf + kCrLf;
  if (bDetail) s += std::string("Output for individual sequences:") + kCrLf + kCrLf;
  std::vector<Counts26> rows(n);
  Counts26 pooled{};
  for (std::size_t i = 0; i < n; ++i) {
    const auto p = static_cast<std::size_t>(lSeqIndex[i]);
    rows[i] = CountSymbols(tSeq.sSeq.at(p));
    if (bDetail)
      s += "Sequence " + std::to_string(p + 1) + ": " + tSeq.sSeqName.at(p) + kCrLf +
           WriteAACodTable(rows[i], NumCod, TestCodonNumber(rows[i], NumCod));
    for (std::size_t k = 0; k < 26; ++k) pooled[k] += rows[i][k];
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  s += std::string(kCrLf) + kCrLf + "Pooled output for all sequences." + kCrLf + kCrLf +
       WriteAACodTable(pooled, NumCod, TestCodonNumber(pooled, NumCod));
  s += std::string(kCrLf) + kCrLf + "Summary output: Number of amino acids by OTU." + kCrLf;
  s += Line('=', 182);
  s += PadStr("SeqName", L, true);
  for (const auto &name : SymbolNames()) s += PadStr(name, 6, false);
  s += kCrLf;
  s += Line('-', 182);
  for (std::size_t i = 0; i < n; ++i) {
    s += PadStr(tSeq.sSeqName.at(static_cast<std::size_t>(lSeqIndex[i])), L, true);
    for (auto v : rows[i]) s += FormatNumWidth(static_cast<double>(v), 6, 0);
    s += kCrLf;
  }
  s += Line('=', 182) + kCrLf;
  if (n > 1) s += Heterogeneity(rows);
  progress.SetValue(0);
  if (pooled20)
    for (std::size_t k = 0; k < 20; ++k) (*pooled20)[k] = static_cast<double>(pooled[k]);
  return s;
}

void OfferCodonPlot(const std::array<double, 20> &pooled20) {
  if (Ui::MsgBox("Do you wish to see a plot of amino acid frequencies versus the number of codons per amino acid?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return;
  std::vector<double> x(20), z(pooled20.begin(), pooled20.end());
  for (std::size_t i = 0; i < 20; ++i) x[i] = tGenCode.NumCodPerAA[i];
  GraphPort::Graph2To3(x, z, 20, "NumCod/AA", "AA Freq", 9, false, false, {});
}

void AnaAAFreq(const SeqData &tSeq, ShellPort &shell, const GetAAFreqChoiceFn &getChoice) {
  if (AAReportUtil::RefuseNonProtein(tSeq)) return;
  AAFreqChoice choice;
  if (!getChoice("AA and di-AA frequencies", choice) || choice.lSeqIndex.empty()) return;
  std::string sOut;
  if (choice.bNeighbor) {
    sOut = AANeighbor::DoAANeighbor(tSeq, choice.lSeqIndex, shell.ProgressBar());
  } else {
    std::array<double, 20> pooled{};
    sOut = WriteAAFreq(tSeq, choice.lSeqIndex, choice.bDetail, mORVAK::sCurFile, ReadSeq::LongDateToday(),
                       shell.ProgressBar(), &pooled);
    OfferCodonPlot(pooled);
  }
  shell.SetDisplayText(sOut);
}

} // namespace AAFreqReport
