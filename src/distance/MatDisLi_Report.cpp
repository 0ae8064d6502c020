// The worked Li93 report (each pair corrected on its own, with standard
// errors) and the improved LPB93 report for chosen pairs (the F84 ratio
// and frequencies estimated jointly over the pairs).
#include "distance/MatDisLi.h"

#include "distance/MatDisLi_Text.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cmath>
#include <memory>

namespace MatDisLi {

using namespace MatDisLiText;

namespace {

constexpr const char *kIllustrateHead =
    "Data for illustrating Li (1993) method\r\n\r\n"
    "For each pairwise comparisons, the 0-fold, 2-fold and\r\n"
    "4-fold degenerate sites are counted for each sequences.\r\n"
    "The average of the two sequences is reported as Sites.\r\n\r\n"
    "The two sequences are then compared codon by codon, and\r\n"
    "the number of transitions and transversions at each of\r\n"
    "the three categories of sites are counted, and reported\r\n"
    "as Ns, Nv.\r\n\r\n"
    "Kimura's two-parameter method is then applied to correct\r\n"
    "for multiple hits, yielding the corrected number of\r\n"
    "transitions and transversions as A and B.\r\n\r\n"
    "Estimated synonymous and nonsynonymous substitutions\r\n"
    "according to the Li93 method are shown as Ks and Ka,\r\n"
    "together with their respective standard error.\r\n\r\n";

constexpr const char *kLi93Reference =
    "Li, W.-H. 1993. Unbiased estimation of the rates of synonymous and nonsynonymous substitution. "
    "J. Mol. Evol. 36:96-99.\r\n"
    "Pamilo, P. and N. O. Bianchi. 1993. Evolution of the Zfx and Zfy genes: rates and interdependence "
    "between the genes. Mol. Biol. Evol. 10:271-281.\r\n";

constexpr const char *kLPB93Head =
    "Synonymous and nonsynonymous substitutions (Ks and Ka, respectively) from the improved LPB93\r\n"
    "method (Simultaneous estimation and the F84 model)\r\n\r\n"
    "For each pairwise comparison, the 0-fold, 2-fold and 4-fold degenerate sites are counted\r\n"
    "for each sequence. The average of the two sequences is reported.\r\n"
    "The two sequences are then compared codon by codon, and the number of transitions and\r\n"
    "transversions at each of the three categories of sites are counted, and reported\r\n"
    "as Ns and Nv. Nucleotide frequencies for 0-fold, 2-fold and 4-fold sites are counted\r\n"
    "because they are needed for applying F84 or TN93 models for correction. F84R\r\n"
    "is estimated for 2-fold and (0+4)-fold sites.\r\n\r\n";

// A standard error from a variance; "NA" where rounding or a saturated
// class makes the variance negative or undefined.
std::string SE(double var, int w) {
  return var >= 0 && std::isfinite(var) ? StrUtil::FormatNumWidth(std::sqrt(var), w, 5) : StrUtil::PadStr("NA", w, false);
}

void CheckPairs(const std::vector<int32_t> &lFirst, const std::vector<int32_t> &lSecond, int32_t lNumPair,
                int32_t lNumSeq, const char *sWho) {
  if (lNumPair < 0 || static_cast<int32_t>(lFirst.size()) < lNumPair || static_cast<int32_t>(lSecond.size()) < lNumPair)
    ErrHandler::Raise(ErrHandler::errSubscript, sWho);
  for (int32_t i = 0; i < lNumPair; ++i)
    if (lFirst[i] < 1 || lFirst[i] > lNumSeq || lSecond[i] < 1 || lSecond[i] > lNumSeq)
      ErrHandler::Raise(ErrHandler::errSubscript, sWho, "A chosen pair names a sequence that does not exist.");
}

} // namespace

void ReportPairLi93(const uint8_t *a, const uint8_t *b, int32_t lSeqLen, const FoldClassT &lFoldClass,
                    const PairTsTvT &dPairTsTv, double &Ka, double &Ks, double &VarKa, double &VarKs, bool bReport,
                    std::string &sOut) {
  Tally t;
  TallyPairLi93(a, b, lSeqLen, lFoldClass, dPairTsTv, t);
  KsKa r;
  const bool ok = CalcLi93KsKaVar(t, r);
  Ks = r.Ks, Ka = r.Ka, VarKs = r.VarKs, VarKa = r.VarKa;
  if (!bReport)
    return;
  sOut += Row("Num.Sites     ", t.L, 10, 1) + Row("Ns(i)         ", t.S, 10, 5) + Row("Nv(i)         ", t.V, 10, 5);
  sOut += Row("A(i)          ", r.A, 10, 5) + Row("B(i)          ", r.B, 10, 5) + kCRLF;
  if (!ok) {
    sOut += std::string(kNoKsKa) + kCRLF + kCRLF;
    return;
  }
  sOut += "Ks = " + StrUtil::FormatNumWidth(Ks, 9, 5) + "  SE(Ks) = " + SE(VarKs, 9) + kCRLF;
  sOut += "Ka = " + StrUtil::FormatNumWidth(Ka, 9, 5) + "  SE(Ka) = " + SE(VarKa, 9) + kCRLF + kCRLF;
}

bool IllustrateLi93(const std::vector<std::string> &vSeq, const std::vector<std::string> &sName, int32_t lNumSeq,
                    int32_t lSeqLen, int32_t lGenCode, std::string &sOut, const std::vector<int32_t> &lFirst,
                    const std::vector<int32_t> &lSecond, int32_t lNumPair, std::vector<double> &Ks,
                    std::vector<double> &Ka, bool &bInapplicable, Progress *pProgress) {
  CheckPairs(lFirst, lSecond, lNumPair, lNumSeq, "IllustrateLi93");
  Ks.assign(static_cast<std::size_t>(lNumPair), 0.0);
  Ka.assign(static_cast<std::size_t>(lNumPair), 0.0);
  FoldClassT cls{};
  auto pair = std::make_unique<PairTsTvT>();
  CodonDegeneracyTable(lGenCode, cls, *pair);
  const std::vector<CodeSeq> code = RecodeSeqNuc(vSeq, lNumSeq, lSeqLen);
  sOut = kIllustrateHead;
  if (pProgress)
    pProgress->SetRange(0, lNumPair);
  for (int32_t i = 0; i < lNumPair; ++i) {
    const int32_t x = lFirst[i] - 1, y = lSecond[i] - 1;
    sOut += Name(sName, x) + " - " + Name(sName, y) + kCRLF;
    sOut += std::string(44, '-') + kCRLF;
    sOut += std::string("i-fold:                0         2         4") + kCRLF;
    double vKa = 0, vKs = 0;
    ReportPairLi93(code[x].data(), code[y].data(), lSeqLen, cls, *pair, Ka[i], Ks[i], vKa, vKs, true, sOut);
    if (pProgress)
      pProgress->SetValue(i);
  }
  sOut += std::string(kCRLF) + kCRLF + kLi93Reference;
  if (pProgress)
    pProgress->SetValue(0);
  bInapplicable = false;
  return true;
}

bool GetKsKaLPB93(const std::vector<std::string> &vSeq, const std::vector<std::string> &sName, int32_t lNumSeq,
                  int32_t lSeqLen, int32_t lGenCode, std::string &sOut, const std::vector<int32_t> &lFirst,
                  const std::vector<int32_t> &lSecond, int32_t lNumPair, std::vector<double> &Ks,
                  std::vector<double> &Ka) {
  CheckPairs(lFirst, lSecond, lNumPair, lNumSeq, "GetKsKaLPB93");
  FoldClassT cls{};
  auto pair = std::make_unique<PairTsTvT>();
  CodonDegeneracyTable(lGenCode, cls, *pair);
  const std::vector<CodeSeq> code = RecodeSeqNuc(vSeq, lNumSeq, lSeqLen);
  std::vector<Tally> t(static_cast<std::size_t>(lNumPair));
  for (int32_t i = 0; i < lNumPair; ++i)
    TallyPairLi93(code[lFirst[i] - 1].data(), code[lSecond[i] - 1].data(), lSeqLen, cls, *pair, t[i]);
  JointFit fit;
  FitJointF84(t, fit);
  Ks.assign(static_cast<std::size_t>(lNumPair), 0.0);
  Ka.assign(static_cast<std::size_t>(lNumPair), 0.0);
  sOut = kLPB93Head;
  sOut += FreqTable(fit);
  sOut += kCRLF;
  for (int32_t i = 0; i < lNumPair; ++i) {
    const KsKa &r = fit.item[i];
    Ks[i] = r.Ks;
    Ka[i] = r.Ka;
    sOut += Name(sName, lFirst[i] - 1) + " - " + Name(sName, lSecond[i] - 1) + kCRLF;
    sOut += std::string(47, '-') + kCRLF;
    sOut += std::string("i-fold:                 0          2          4") + kCRLF;
    sOut += Row("Num.Sites     ", t[i].L, 11, 1) + Row("Ns(i)         ", t[i].S, 11, 5) +
            Row("Nv(i)         ", t[i].V, 11, 5) + Row("A(i)          ", r.A, 11, 5) +
            Row("B(i)          ", r.B, 11, 5) + kCRLF;
    if (fit.ok[i])
      sOut += "Ks = " + StrUtil::FormatNumWidth(r.Ks, 9, 5) + "  Ka = " + StrUtil::FormatNumWidth(r.Ka, 9, 5) + kCRLF;
    else
      sOut += std::string(kNoKsKa) + kCRLF;
    sOut += kCRLF;
  }
  return true;
}

} // namespace MatDisLi
