#include "codonusage/mDiCodon.h"

#include "util/CancelProgress.h"
#include "codonusage/mCodonUsage.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

using mCodonUsage::CRLF;
using StrUtil::FormatNumWidth;

namespace CodSeqUtil {

void CountDiCodons(const std::vector<std::string> &sSeq, std::int32_t n, std::vector<std::vector<double>> &O,
                   std::int64_t &lSkipped, Progress &progress) {
  O.assign(64, std::vector<double>(64, 0.0));
  lSkipped = 0;
  progress.SetMin(0);
  progress.SetMax(n);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto seq = AsBytes(sSeq[i]);
    for (std::size_t p = 0; p + 6 <= seq.size(); p += 3) {
      const int a = CodonIndexAt(seq, p), b = CodonIndexAt(seq, p + 3);
      if (a < 0 || b < 0) ++lSkipped;
      else O[a][b] += 1;
    }
    progress.SetValue(i);
  }
  progress.SetValue(0);
}

void AnaDiCodonFreq(const std::vector<std::string> &sSeq, std::int32_t n, bool bMatOut, bool bStatOut,
                    std::string &sOut, Progress &progress) {
  std::vector<std::vector<double>> O, E;
  std::int64_t lSkipped = 0;
  CountDiCodons(sSeq, n, O, lSkipped, progress);
  double N = 0;
  for (const auto &row : O)
    for (double x : row) N += x;
  const std::string sSkip = lSkipped > 0 ? "Codon pairs not counted (a codon with a gap, an ambiguity code, T or "
                                           "lower case): " + std::to_string(lSkipped) + CRLF
                                         : std::string();
  if (N == 0) {
    sOut = std::string("No pair of adjacent codons made of A, C, G and U was found, so there is nothing to "
                       "tabulate.") +
           CRLF + sSkip;
    return;
  }
  std::vector<double> R, K;
  double coef = 0, X2 = 0, G = 0, PX2 = 0, PG = 0;
  // Codons that never occur as first or second member are left out of the
  // test; its degrees of freedom are those of the table of the others.
  std::int32_t lRows = 0, lCols = 0;
  StatDistr::NonEmptyShape(O, 64, 64, lRows, lCols);
  const std::int32_t lDF = StatDistr::ContingencyDF(lRows, lCols);
  if (lDF > 0) {
    StatDistr::ContingencyTest(O, 64, 64, coef, X2, G, PX2, PG, E, R, K, N);
  } else {
    // A single first or second codon throughout: the table has its counts
    // and margins but no test.
    MathStat::ExpectedCounts(O, 64, 64, E, R, K, N);
  }
  const auto &names = mCodonUsage::CodonNames();
  sOut.clear();
  sOut.reserve(150000);
  if (bMatOut) {
    sOut += std::string("1. Observed di-codon frequencies") + CRLF + std::string(11, ' ');
    for (int j = 0; j < 64; ++j) sOut += names[j] + std::string(7, ' ');
    sOut += std::string("    Sum") + CRLF;
    for (int i = 0; i < 64; ++i) {
      sOut += names[i] + " ";
      for (int j = 0; j < 64; ++j) sOut += FormatNumWidth(O[i][j], 10, 0);
      sOut += FormatNumWidth(R[i], 13, 0) + CRLF;
    }
    sOut += "Sum ";
    for (int j = 0; j < 64; ++j) sOut += FormatNumWidth(K[j], 10, 0);
    sOut += FormatNumWidth(N, 13, 0) + CRLF + CRLF + "2. Expected di-codon frequencies" + CRLF + std::string(14, ' ');
    for (int j = 0; j < 64; ++j) sOut += names[j] + std::string(9, ' ');
    sOut += CRLF;
    for (int i = 0; i < 64; ++i) {
      sOut += names[i] + "  ";
      for (int j = 0; j < 64; ++j) sOut += FormatNumWidth(E[i][j], 12, 1);
      sOut += CRLF;
    }
    sOut += std::string(CRLF) + CRLF;
  } else {
    sOut += std::string("CodPair          N        ExpN") + CRLF;
    for (int i = 0; i < 64; ++i)
      for (int j = 0; j < 64; ++j)
        sOut += names[i] + "-" + names[j] + " " + FormatNumWidth(O[i][j], 10, 0) + FormatNumWidth(E[i][j], 12, 1) +
                CRLF;
  }
  sOut += std::string(CRLF) + CRLF;
  if (bStatOut) {
    sOut += std::string("Significance test:") + CRLF + "Statistic                      Value     DF      Prob." + CRLF +
            std::string(54, '-') + CRLF;
    if (lDF > 0) {
      // The coefficient follows the shape of the table that was tested.
      // P far in the tail in exponent form (below the double range "<
      // 2.2E-308"); a large G never runs into its name.
      sOut += "Chi-square" + PrintUtil::NumCell(X2, 26, 2) + FormatNumWidth(lDF, 7, 0) + PrintUtil::PCell(PX2, 10, 4) +
              CRLF + "Likelihood_ratio_chi-square" + PrintUtil::NumCell(G, 9, 2) + FormatNumWidth(lDF, 7, 0) +
              PrintUtil::PCell(PG, 10, 4) + CRLF +
              (lRows == lCols ? "Conting. coef. C" + FormatNumWidth(coef, 20, 4)
                              : "Cramer's V" + FormatNumWidth(coef, 26, 4)) +
              CRLF;
    } else {
      sOut += "Chi-square" + StrUtil::PadStr("NA", 26, false) + StrUtil::PadStr("NA", 7, false) +
              StrUtil::PadStr("NA", 10, false) + CRLF + "Likelihood_ratio_chi-square" + StrUtil::PadStr("NA", 9, false) +
              StrUtil::PadStr("NA", 7, false) + StrUtil::PadStr("NA", 10, false) + CRLF +
              "Fewer than two codons occur as first or as second member of a pair: there is no test of "
              "independence." +
              CRLF;
    }
  }
  sOut += sSkip;
}

} // namespace CodSeqUtil

namespace mDiCodon {

void DiCodonCommand(const SeqData &buf, const GetDiCodonParamFn &getParam) {
  if (!mCodonUsage::CheckCodingData(buf, tGenCode)) return;
  bool bMatOut = false, bStatOut = true;
  if (!getParam(bMatOut, bStatOut)) return;
  std::string sOut;
  CancelOnValue cancel(Shell::Current().ProgressBar());
  CodSeqUtil::AnaDiCodonFreq(buf.sSeq, buf.lNumSeq, bMatOut, bStatOut, sOut, cancel);
  Shell::Current().SetDisplayText(sOut);
}

} // namespace mDiCodon
