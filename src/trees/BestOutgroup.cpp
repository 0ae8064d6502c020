#include "trees/BestOutgroup.h"

#include "distance/mMLComposite.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "trees/OutgroupCriteria.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace BestOutgroup {
namespace {

constexpr const char *kCRLF = "\r\n";

struct Group {
  std::vector<std::string> seq, resolved, name;
};

std::string Intro() {
  const char *lines[] = {
      "Choosing the best outgroup:",
      "",
      "Conceptually, the best outgroup is one that does not belong to the ingroup but is phylogenetically the "
      "closest to the ingroup",
      "Operationally, three criteria are used:",
      "",
      "1. Distance-based criterion: the best outgroup has the shortest distance to ingroup species",
      "2. Parsimony-based criterion: If the number of informative sites is N_I for ingroup species, and the number "
      "of informative sites becomes N_O.i for ingroup species plus outgroup species i, then the best outgroup is one "
      "with the smallest N_O.i - N_I",
      "3. PWM-based criterion: we create a position weight matrix (PWM) from ingroup species and use the PWM to "
      "compute PWM score (PWMS) for each candidate outgroup species. The outgroup species with the highest PWM is "
      "the best.",
      "",
      "ORVAK features all three methods, but the output depends on user selection.",
      "",
  };
  std::string s;
  for (const char *l : lines)
    s += std::string(l) + kCRLF;
  return s;
}

std::int32_t ColumnWidth(const std::vector<std::string> &names) {
  size_t w = 0;
  for (const auto &n : names)
    w = std::max(w, n.size());
  return std::max<std::int32_t>(10, static_cast<std::int32_t>(w) + 1);
}

// k1 and k2 of the ingroup alone; NaN when the fit is undefined.
std::array<double, 2> IngroupKappa(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                                   Progress *pb) {
  std::vector<double> dDist, vK;
  std::string sOut;
  std::int32_t lNoOverlap = 0;
  if (!mMLComposite::GetMLCompositeDist(seqs, n, L, 1, dDist, true, sOut, pb, 100, 100, &vK, lNoOverlap, true) ||
      vK.size() < 2)
    return {std::nan(""), std::nan("")};
  return {vK[0], vK[1]};
}

std::string KappaTable(const std::vector<std::string> &outName, std::int32_t MaxLenOut, bool bResolved,
                       const std::array<double, 2> &inAll, const std::array<double, 2> &inRes,
                       const std::vector<std::array<double, 2>> &kAll,
                       const std::vector<std::array<double, 2>> &kRes) {
  // Columns of 12, or wider where a figure needs it (k2 reaches 1000000 at
  // its bound): a figure cut to its column would be a wrong number run into
  // its neighbour.
  std::vector<double> all(inAll.begin(), inAll.end());
  if (bResolved)
    all.insert(all.end(), inRes.begin(), inRes.end());
  for (std::size_t j = 0; j < outName.size(); ++j) {
    all.insert(all.end(), kAll[j].begin(), kAll[j].end());
    if (bResolved)
      all.insert(all.end(), kRes[j].begin(), kRes[j].end());
  }
  const int nDec = 5;
  const std::int32_t C = FormatMatrix::TableWidth(all, nDec, 12);
  const std::int32_t W = MaxLenOut + (bResolved ? 4 : 2) * C;
  std::string s = std::string(kCRLF) + kCRLF;
  s += std::string("k1 and k2 of the TN93 model estimated 1) among ingroup sequences and 2) with ingroup+one "
                   "outgroup") +
       kCRLF;
  s += std::string("A good outgroup should experience a substitution process similar to the ingroup so its "
                   "addition should") +
       kCRLF + "not change k1 and k2" + kCRLF;
  s += std::string(static_cast<size_t>(W), '=') + kCRLF;
  auto head = [&](const char *h) { return StrUtil::PadStr(h, C, false); };
  s += StrUtil::PadStr("Outgroup", MaxLenOut, true) + head("k1") + head("k2") +
       (bResolved ? head("k1Resolved") + head("k2Resolved") : "") + kCRLF;
  s += std::string(static_cast<size_t>(W), '-') + kCRLF;
  auto row = [&](const std::string &label, const std::array<double, 2> &a, const std::array<double, 2> *r) {
    s += StrUtil::PadStr(label, MaxLenOut, true) + StrUtil::FormatNumWidth(a[0], C, nDec) +
         StrUtil::FormatNumWidth(a[1], C, nDec);
    if (r)
      s += StrUtil::FormatNumWidth((*r)[0], C, nDec) + StrUtil::FormatNumWidth((*r)[1], C, nDec);
    s += kCRLF;
  };
  row("None", inAll, bResolved ? &inRes : nullptr);
  for (size_t j = 0; j < outName.size(); ++j)
    row(outName[j], kAll[j], bResolved ? &kRes[j] : nullptr);
  return s + kCRLF + kCRLF;
}

} // namespace

bool CheckBuffer(const SeqData &buf) {
  if (buf.lNumSeq < 6) {
    Ui::MsgBox("You need to have a set of sequences including both ingroup OTUs (4 or more) and possible outgroup "
               "OTUs (2 or more).",
               Ui::vbInformation);
    return false;
  }
  if (!buf.bAligned) {
    Ui::MsgBox("The sequences in ORVAK are not aligned. You need to align sequences first (or read in a set of "
               "aligned sequences).");
    return false;
  }
  return true;
}

std::int32_t ResolvedSites(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                           bool bIsAA, std::vector<std::string> &sResolved) {
  const std::string_view letters = bIsAA ? std::string_view(OutgroupCriteria::kAminoAcids) : std::string_view("ACGU");
  std::array<bool, 256> ok{};
  for (char c : letters)
    ok[static_cast<unsigned char>(c)] = true;
  sResolved.assign(static_cast<size_t>(lNumSeq), std::string());
  std::int32_t n = 0;
  for (std::int32_t k = 0; k < lSeqLen; ++k) {
    bool bAll = true;
    for (std::int32_t i = 0; i < lNumSeq && bAll; ++i)
      bAll = ok[static_cast<unsigned char>(sSeq[static_cast<size_t>(i)][static_cast<size_t>(k)])];
    if (!bAll)
      continue;
    for (std::int32_t i = 0; i < lNumSeq; ++i)
      sResolved[static_cast<size_t>(i)] += sSeq[static_cast<size_t>(i)][static_cast<size_t>(k)];
    ++n;
  }
  return n;
}

std::string Report(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                   std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, const std::vector<bool> &bOut,
                   const Options &opt, Progress *pb, const std::function<void(const std::string &)> &fnStatus) {
  auto status = [&](const std::string &s) {
    if (fnStatus)
      fnStatus(s);
  };
  status("Setting up analysis......");
  std::vector<std::string> sResolved;
  const std::int32_t NumRes = ResolvedSites(sSeq, lNumSeq, lSeqLen, bIsAA, sResolved);
  Group in, out;
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    Group &g = bOut[static_cast<size_t>(i)] ? out : in;
    g.seq.push_back(sSeq[static_cast<size_t>(i)]);
    g.resolved.push_back(sResolved[static_cast<size_t>(i)]);
    g.name.push_back(sName[static_cast<size_t>(i)]);
  }
  const auto NumIn = static_cast<std::int32_t>(in.seq.size());
  const auto NumOut = static_cast<std::int32_t>(out.seq.size());
  const std::int32_t MaxLenIn = ColumnWidth(in.name), MaxLenOut = ColumnWidth(out.name);

  std::string s = Intro();
  // With no site resolved in every sequence the repeated analyses have
  // nothing to work on.
  const bool bResolved = opt.bResolved && NumRes > 0;
  if (opt.bResolved && NumRes == 0 && (opt.bDist || opt.bPars || opt.bPWM))
    s += std::string("No site is resolved in every sequence: the analyses of resolved sites are left out.") +
         kCRLF + kCRLF;
  const std::string kResolvedHead = std::string("Resolved sites only") + kCRLF + kCRLF;

  if (opt.bDist) {
    std::string t;
    if (bIsAA) {
      status("Perform distance-based analysis on aligned amino acid sequences...\nPerform analysis on all sites......");
      OutgroupCriteria::Dist_based(in.seq, NumIn, out.seq, NumOut, in.name, out.name, lSeqLen, MaxLenIn, MaxLenOut, t,
                                   true, pb);
      s += t;
      if (bResolved) {
        status("Perform distance-based analysis on resolved sites...");
        OutgroupCriteria::Dist_based(in.resolved, NumIn, out.resolved, NumOut, in.name, out.name, NumRes, MaxLenIn,
                                     MaxLenOut, t, true, pb, nullptr, "resolved sites");
        s += kResolvedHead + t;
      }
    } else {
      status("Perform distance-based analysis on aligned nucleotide sequences...\nPerform analysis on all sites...");
      const auto inAll = IngroupKappa(in.seq, NumIn, lSeqLen, pb);
      std::vector<std::array<double, 2>> kAll, kRes(static_cast<size_t>(NumOut), {std::nan(""), std::nan("")});
      std::array<double, 2> inRes{std::nan(""), std::nan("")};
      const bool bOkAll = OutgroupCriteria::Dist_based(in.seq, NumIn, out.seq, NumOut, in.name, out.name, lSeqLen,
                                                       MaxLenIn, MaxLenOut, t, false, pb, &kAll);
      s += t;
      bool bOkRes = true;
      if (bResolved) {
        status("Perform distance-based analysis on resolved sites...");
        bOkRes = OutgroupCriteria::Dist_based(in.resolved, NumIn, out.resolved, NumOut, in.name, out.name, NumRes,
                                              MaxLenIn, MaxLenOut, t, false, pb, &kRes, "resolved sites");
        s += kResolvedHead + t;
        inRes = IngroupKappa(in.resolved, NumIn, NumRes, pb);
      }
      if (bOkAll && bOkRes)
        s += KappaTable(out.name, MaxLenOut, bResolved, inAll, inRes, kAll, kRes);
    }
  }

  if (opt.bPars) {
    std::string t;
    status("Perform parsimony-based analysis on all sites......");
    OutgroupCriteria::Pars_based(in.seq, NumIn, out.seq, NumOut, out.name, lSeqLen, MaxLenOut, t, bIsAA);
    s += t + "Smaller value is better." + kCRLF + kCRLF;
    if (bResolved) {
      status("Perform parsimony-based analysis on resolved sites only......");
      OutgroupCriteria::Pars_based(in.resolved, NumIn, out.resolved, NumOut, out.name, NumRes, MaxLenOut, t, bIsAA);
      s += kResolvedHead + t + "Smaller value is better." + kCRLF + kCRLF;
    }
  }

  if (opt.bPWM) {
    const std::string sAlpha = bIsAA ? OutgroupCriteria::kAminoAcids : "ACGU";
    std::string t;
    status("Perform PWM-based analysis on all sites......");
    if (OutgroupCriteria::PWM_based(in.seq, NumIn, lSeqLen, sAlpha, out.seq, NumOut, MaxLenOut, out.name, t, 0.0001))
      s += std::string("PWM-based criterion:") + kCRLF + kCRLF + t + "Larger value is better" + kCRLF + kCRLF;
    else
      Ui::MsgBox("Function PWM_based not completed.", Ui::vbInformation);
    if (bResolved) {
      status("Perform PWM-based analysis on resolved sites only......");
      if (OutgroupCriteria::PWM_based(in.resolved, NumIn, NumRes, sAlpha, out.resolved, NumOut, MaxLenOut, out.name, t,
                                      0.0001))
        s += kResolvedHead + t + "Larger value is better" + kCRLF;
      else
        Ui::MsgBox("Function PWM_based not completed.", Ui::vbInformation);
    }
  }
  return s;
}

} // namespace BestOutgroup
