// The Nc report and the command "Nc: Effective number of codons".
#include "codonusage/mNc.h"

#include "util/CancelProgress.h"
#include "codonusage/mCodonUsage.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "seqdata/ShellPort.h"
#include "util/StrUtil.h"

#include <algorithm>

using mCodonUsage::CRLF;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace CodSeqUtil {

void CalcNc(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
            bool bDetailed, double PseudoCount, bool bWeighted, bool bNcX, std::string &sOut, Progress &progress) {
  progress.SetMin(0);
  progress.SetMax(n);
  const mNc::FamilyTable ft = mNc::BuildFamilyTable(tGenCode);
  const mNc::Options opt{PseudoCount, bNcX, bWeighted};
  std::vector<mNc::SeqResult> res;
  res.reserve(static_cast<std::size_t>(n));
  const std::string sLine(33, '=');
  for (std::int32_t i = 0; i < n; ++i) {
    res.push_back(mNc::NcOneSeq(sSeq[i], ft, opt));
    if (bDetailed) {
      const auto &r = res.back();
      sOut += "Output for sequence: " + sName[i] + CRLF + "AA   Codon    Count      Freq" + CRLF + sLine + CRLF;
      for (int k = 0; k < ft.S; ++k)
        sOut += "   " + std::string(1, ft.letter[k]) + "  " + ft.codon[k] + FormatNumWidth(r.count[k], 10, 1) +
                FormatNumWidth(r.p[k], 10, 3) + CRLF;
      sOut += sLine + CRLF;
    }
    progress.SetValue(i);
  }
  progress.SetValue(0);

  int L = 0;
  std::int32_t lMinLen = n > 0 ? res[0].lLen : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    L = std::max<int>(L, static_cast<int>(sName[i].size()));
    lMinLen = std::min(lMinLen, res[i].lLen);
  }
  const std::string sDash(static_cast<std::size_t>(L + 57), '-');
  sOut += std::string(CRLF) + CRLF + PadStr("SeqName", L, true) +
          "    SeqLen       N2*      N3*      N4*       Nc     ExpNc" + CRLF + sDash + CRLF;
  std::vector<double> NcValues;
  std::string sNoNc;
  for (std::int32_t i = 0; i < n; ++i) {
    const auto &r = res[i];
    sOut += PadStr(sName[i], L, true) + FormatNumWidth(r.lLen, 10, 0) + FormatNumWidth(r.N2, 9, 0) +
            FormatNumWidth(r.N3, 9, 0) + FormatNumWidth(r.N4, 9, 0) +
            (r.bNc ? FormatNumWidth(r.Nc, 10, 4) : PadStr("NA", 10, false)) +
            (r.bExpNc ? FormatNumWidth(r.ExpNc, 10, 4) : PadStr("NA", 10, false)) + CRLF;
    if (r.bNc) NcValues.push_back(r.Nc);
    else sNoNc += sName[i] + CRLF;
  }
  sOut += sDash + CRLF;
  if (!NcValues.empty()) {
    double mean = 0, sd = 0;
    StatDescriptive::MeanAndSD(NcValues, static_cast<std::int32_t>(NcValues.size()), mean, sd);
    sOut += PadStr("Mean", L + 10, true) + FormatNumWidth(mean, 37, 5) + CRLF;
    // One Nc has no standard deviation (R's sd gives NA).
    sOut += PadStr("STD", L + 10, true) +
            (NcValues.size() >= 2 ? FormatNumWidth(sd, 37, 5) : PadStr("NA", 37, false)) + CRLF;
  } else {
    sOut += PadStr("Mean", L + 10, true) + PadStr("NA", 37, false) + CRLF;
    sOut += PadStr("STD", L + 10, true) + PadStr("NA", 37, false) + CRLF;
  }
  sOut += std::string("* - Number of 2-, 3- and 4-fold codon families included for computing Nc.") + CRLF + CRLF;
  if (!sNoNc.empty())
    sOut += std::string("No codon family of any class enters the computation for the following sequences, so their "
                        "Nc is not defined (NA) and they are left out of the mean:") +
            CRLF + sNoNc + CRLF;
  sOut += std::string("Chosen options:") + CRLF + "F as sum of p^2: " + (bNcX ? "Yes" : "No") + CRLF +
          "Weighted F: " + (bWeighted ? "Yes" : "No") + CRLF +
          "Minimum number of codons for i-fold codon family: i+1." + CRLF +
          "Pseudocount added to codon counts: " + StrUtil::FormatDecimals(PseudoCount, 2) + CRLF;
  if (n > 0 && lMinLen < 400)
    sOut += std::string("Please note: short sequences may have few 2-fold and 4-fold codon families with useful "
                        "data and ") +
            CRLF + "may have no codon belonging to 3-fold codon families. Nc from such sequences may not be reliable." +
            CRLF + CRLF;
  sOut += std::string("Please cite: ") + CRLF +
          "Sun, X., Q. Yang and X. Xia. 2013. An improved implementation of effective number of codons (Nc). "
          "Mol. Biol. Evol. 30:191-196.";
}

} // namespace CodSeqUtil

namespace mNc {

void NcCommand(const SeqData &buf, const GetNcParamFn &getParam) {
  if (!mCodonUsage::CheckCodingData(buf, tGenCode)) return;
  NcParam p;
  if (!getParam(buf.lNumSeq, p)) return;
  std::vector<std::string> seqs = buf.sSeq;
  if (p.bExclude1stCodon)
    for (auto &s : seqs) s = s.size() > 3 ? s.substr(3) : std::string();
  std::string sOut;
  CancelOnValue cancel(Shell::Current().ProgressBar());
  CodSeqUtil::CalcNc(seqs, buf.sSeqName, buf.lNumSeq, p.bDetailed, p.PseudoCount, p.bWeighted, p.bNcX, sOut, cancel);
  Shell::Current().SetDisplayText(sOut);
}

} // namespace mNc
