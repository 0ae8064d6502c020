#include "distance/DistTwoSeq.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "distance/MatDisLi.h"
#include "distance/NucFreq.h"
#include "distance/Phenetics.h"
#include "distance/mGapDist.h"
#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "distance/mGTRDist.h"
#include "distance/mLSComposite3.h"
#include "distance/mMLComposite.h"
#include "platform/Random.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace DistTwoSeq {
namespace {

constexpr const char *kCRLF = "\r\n";
constexpr const char *kNoShared = "The two sequences do not have shared sites, so their distance cannot be computed.";

struct NoSharedSites {};

std::string ColumnLine(const TwoSeqInput &in) {
  if (in.Nuc0AA1Cod2 == 0) {
    switch (in.iDistInd) {
    case 3: case 5: case 6: case 10: case 12: return "  Distance      Kappa";
    case 11: case 13: return "  Distance         K1         K2";
    case 14: return "  Distance         r1         r2         r3         r4         r5";
    default: break;
    }
  }
  return "  Distance    Std Dev";
}

std::string Two(double d, double v) {
  return StrUtil::FormatNumWidth(d, 10, 5) + StrUtil::FormatNumWidth(v, 11, 5) + kCRLF;
}
std::string Null() { return StrUtil::PadStr("Null", 10, false) + kCRLF; }
std::string Short(double d) { return StrUtil::FormatNumWidth(d, 8, 4); }

// The Li93 entries: one row per data set, Ks or Ka with the standard error
// of Li's (1993) formulas ("NA" where the variance is undefined), or the
// weighted value alone. The pair is corrected on its own, as the worked text
// that follows the rows shows it.
struct Li93Tables {
  MatDisLi::FoldClassT cls{};
  std::unique_ptr<MatDisLi::PairTsTvT> tstv = std::make_unique<MatDisLi::PairTsTvT>();
  Li93Tables() { MatDisLi::CodonDegeneracyTable(tGenCode, cls, *tstv); }
};

std::string Li93Row(const TwoSeqInput &in, const Li93Tables &tab, const std::vector<std::string> &xy,
                    std::int32_t L) {
  const auto code = MatDisLi::RecodeSeqNuc(xy, 2, L);
  double Ka = 0, Ks = 0, vKa = 0, vKs = 0;
  std::string sUnused;
  MatDisLi::ReportPairLi93(code[0].data(), code[1].data(), L, tab.cls, *tab.tstv, Ka, Ks, vKa, vKs, false, sUnused);
  if (in.iDistInd == 2) {
    const double w = in.dKsKaWeight;
    return StrUtil::FormatNumWidth(Ks == MatDisLi::kFail ? Ks : w * Ks + (1 - w) * Ka, 10, 5) + kCRLF;
  }
  const double d = in.iDistInd == 0 ? Ks : Ka, v = in.iDistInd == 0 ? vKs : vKa;
  const bool bSE = d != MatDisLi::kFail && v >= 0 && std::isfinite(v);
  return StrUtil::FormatNumWidth(d, 10, 5) +
         (bSE ? StrUtil::FormatNumWidth(std::sqrt(v), 11, 5) : StrUtil::PadStr("NA", 11, false)) + kCRLF;
}

// Draws the pass's data set: sites (or whole codons) with replacement, or a
// random half of them without.
std::vector<std::string> Resample(const std::vector<std::string> &s, std::int32_t L, std::int16_t kind, bool bCodon,
                                  std::int32_t &newL) {
  const std::int32_t unit = bCodon ? 3 : 1;
  const std::int32_t nUnits = L / unit;
  std::vector<std::int32_t> pick;
  if (kind == 1) {
    for (std::int32_t u = 0; u < nUnits; ++u)
      pick.push_back(std::min(static_cast<std::int32_t>(Random::Rnd() * nUnits), nUnits - 1));
  } else {
    std::vector<std::int32_t> all(static_cast<std::size_t>(nUnits));
    for (std::int32_t u = 0; u < nUnits; ++u) all[static_cast<std::size_t>(u)] = u;
    for (std::int32_t u = 0; u < nUnits; ++u)
      std::swap(all[static_cast<std::size_t>(u)], all[static_cast<std::size_t>(std::min(static_cast<std::int32_t>(Random::Rnd() * nUnits), nUnits - 1))]);
    all.resize(static_cast<std::size_t>(nUnits / 2));
    std::sort(all.begin(), all.end());
    pick = all;
  }
  std::vector<std::string> out(2);
  for (int s2 = 0; s2 < 2; ++s2)
    for (auto u : pick) out[static_cast<std::size_t>(s2)] += s[static_cast<std::size_t>(s2)].substr(static_cast<std::size_t>(u * unit), static_cast<std::size_t>(unit));
  newL = static_cast<std::int32_t>(pick.size()) * unit;
  return out;
}

// Two columns of a paralinear or LogDet pass; 9 marks a singular table,
// which the report's closing note counts.
std::string Paralinear(double d, double v, std::int32_t &nSingular) {
  if (d == mGenDist::kSaturated) {
    ++nSingular;
    return Two(d, 0.0);
  }
  return Two(d, std::sqrt(v));
}

std::string NucRow(const TwoSeqInput &in, const std::vector<std::string> &xy, std::int32_t L, const std::string &CodeList,
                   const NucDiff::AmbigTableT &Ambig, const TwoSeqServices &svc, std::int32_t &nSingular,
                   std::int32_t &nNotFitted) {
  const std::string &x = xy[0], &y = xy[1];
  double d = 0, v = 0, kappa = 0;
  const int e = in.iDistInd;
  if (e == 0 || e == 1) {
    mGenDist::CalcPDistVar(x, y, d, v, e == 1);
    return Two(d, std::sqrt(v));
  }
  // Table-based and composite entries: the compared sites of the pair.
  mGenDist::Table4 S{}, T{};
  std::int32_t m = L;
  NucDiff::GetPairTable(x, y, S, T, m, CodeList, Ambig, in.bExcludeQ, 45);
  if (m == 0) throw NoSharedSites{};
  if (e >= 10 && e <= 14) {
    const auto &fn = (e == 10 || e == 11) ? svc.MLComposite : svc.LSComposite;
    std::vector<double> p;
    bool bNotFitted = false;
    if (!fn || !fn(xy, L, e == 14 ? 2 : (e == 10 || e == 12 ? 0 : 1), d, p, bNotFitted)) return Null();
    nNotFitted += bNotFitted;
    // F84: one parameter; TN93: k1 and k2 (the objective value that follows
    // them is not shown); GTR: the five relative rates.
    p.resize(e == 14 ? 5 : (e == 10 || e == 12 ? 1 : 2));
    std::string row = StrUtil::FormatNumWidth(d, 10, 5);
    for (double q : p) row += StrUtil::FormatNumWidth(q, 11, 5);
    return row + kCRLF;
  }
  mGenDist::Counts4 c1{}, c2{};
  NucFreq::CountSeqNuc(x.substr(0, static_cast<std::size_t>(L)), c1, true);
  NucFreq::CountSeqNuc(y.substr(0, static_cast<std::size_t>(L)), c2, true);
  switch (e) {
  case 2: {
    const double diff = S[1][0] + S[2][0] + S[2][1] + S[3][0] + S[3][1] + S[3][2];
    mGenDist::CalcJC69DistVar(diff / m, m, d, v);
    return Two(d, std::sqrt(v));
  }
  case 3: {
    const double P = (S[1][0] + S[3][2]) / m, Q = (S[2][0] + S[3][0] + S[2][1] + S[3][1]) / m;
    mGenDist::CalcK80DistVar(P, Q, m, d, v, kappa);
    return Two(d, kappa);
  }
  case 4: mGapDist::GetTN84DistVar(S, T, m, c1, c2, d, v); return Two(d, std::sqrt(v));
  case 5: d = mGenDist::CalcF84Dist(S, T, m, in.dAlpha, kappa); return Two(d, kappa);
  case 6: d = mGenDist::CalcTN93Dist(S, T, m, in.dAlpha, kappa); return Two(d, kappa);
  case 7: {
    if (!svc.GTRFromCounts) return Null();
    std::vector<std::vector<double>> t(4, std::vector<double>(4));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) t[i][j] = T[i][j];
    return svc.GTRFromCounts(t, d) ? StrUtil::FormatNumWidth(d, 10, 5) + kCRLF : Null();
  }
  case 8: mGapDist::GetLogDetDistVar(T, m, c1, c2, d, v); return Paralinear(d, v, nSingular);
  case 9: {
    MatB::DblMatrix F(4, std::vector<double>(4));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) F[i][j] = T[i][j];
    mGenDist::CalcParalinearDistVar(F, std::vector<double>(c1.begin(), c1.end()),
                                    std::vector<double>(c2.begin(), c2.end()), m, d, v, 4);
    return Paralinear(d, v, nSingular);
  }
  default: return "";
  }
}

// The p (mode 0), Poisson (1) and gamma 0.65 (2) rows of an amino-acid
// pair over the positions the all-pairs matrices compare
// (mGenDist::CountAADiff), with the binomial standard deviation of p
// carried through each formula by the delta method.
std::string AAPoissonRow(const std::string &x, const std::string &y, std::int32_t L, std::int32_t mode) {
  std::int64_t diff = 0, comp = 0;
  mGenDist::CountAADiff(x, y, L, diff, comp);
  if (comp == 0) throw NoSharedSites{};
  const double p = static_cast<double>(diff) / static_cast<double>(comp), n = static_cast<double>(comp);
  const double sdP = std::sqrt(p * (1.0 - p) / n);
  const double d = mGenDist::AAPoissonFromCounts(diff, comp, mode);
  if (mode > 0 && p >= 1.0) return Two(d, 0.0); // saturated: no finite spread
  const double deriv = mode == 0 ? 1.0 : mode == 1 ? 1.0 / (1.0 - p) : std::pow(1.0 - p, mGenDist::kGammaExp - 1.0);
  return Two(d, deriv * sdP);
}

std::string AARow(const TwoSeqInput &in, const std::vector<std::string> &xy, std::int32_t L, std::int32_t &nSingular) {
  const std::string &x = xy[0], &y = xy[1];
  double d = 0, v = 0;
  // Every amino-acid distance leaves out the positions where either holds
  // '?'; with nothing else the pair has no distance.
  bool bKnown = false;
  for (std::size_t t = 0; t < static_cast<std::size_t>(L) && !bKnown; ++t)
    bKnown = !mGenDist::AAUnknown(x[t]) && !mGenDist::AAUnknown(y[t]);
  if (!bKnown) throw NoSharedSites{};
  switch (in.iDistInd) {
  case 0: case 1: case 2: return AAPoissonRow(x, y, L, in.iDistInd);
  case 3: mGapDist::GetAALogDetDistVar(x, y, L, d, v); return Paralinear(d, v, nSingular);
  case 4: mGapDist::GetAAParalinearDistVar(x, y, d, v); return Paralinear(d, v, nSingular);
  case 5: case 6: {
    std::vector<double> out;
    std::int32_t lMissing = 0;
    mGenDist::GetMeanGMDist(xy, 2, L, out, in.iDistInd == 5 ? 1 : 0, true, lMissing);
    return Short(out[0]);
  }
  case 14: case 15: case 16: mGenDist::GetAAMultiPropDistPair(x, y, d, L, in.sDistName); return Short(d);
  default: mGenDist::CalcAAPropDist(x, y, d, 2, L, Phenetics::GetAAPropIndex(in.sDistName)); return Short(d);
  }
}

// The composite and GTR computations of this area, for the services the
// caller left empty.
TwoSeqServices WithDefaults(TwoSeqServices svc) {
  if (!svc.MLComposite)
    svc.MLComposite = [](const std::vector<std::string> &seqs, std::int32_t L, int model, double &d,
                         std::vector<double> &params, bool &bNotFitted) {
      std::vector<double> D;
      std::string sScratch;
      std::int32_t lNo = 0;
      std::vector<std::int32_t> vNotFitted;
      if (!mMLComposite::GetMLCompositeDist(seqs, 2, L, static_cast<std::uint8_t>(model), D, true, sScratch, nullptr,
                                            100, 100, &params, lNo, true, &vNotFitted))
        return false;
      d = D[0];
      bNotFitted = !vNotFitted.empty();
      return true;
    };
  if (!svc.LSComposite)
    svc.LSComposite = [](const std::vector<std::string> &seqs, std::int32_t L, int model, double &d,
                         std::vector<double> &params, bool &bNotFitted) {
      std::vector<double> D;
      std::string sScratch;
      std::vector<std::int32_t> vNotFitted;
      if (!mLSComposite3::GetLSCompositeDist(seqs, 2, L, static_cast<std::uint8_t>(model), D, true, sScratch,
                                             nullptr, 100, 100, 1e-10, 1e-8, &params, true, &vNotFitted))
        return false;
      d = D[0];
      bNotFitted = !vNotFitted.empty();
      return true;
    };
  if (!svc.IllustrateLi93)
    svc.IllustrateLi93 = [](const std::vector<std::string> &seqs, const std::vector<std::string> &names,
                            std::int32_t L) {
      std::string s;
      std::vector<double> Ks, Ka;
      bool bInapplicable = false;
      MatDisLi::IllustrateLi93(seqs, names, 2, L, tGenCode.lNCBITable, s, {1}, {2}, 1, Ks, Ka, bInapplicable, nullptr);
      return s;
    };
  if (!svc.GTRFromCounts)
    svc.GTRFromCounts = [](const std::vector<std::vector<double>> &T, double &d) {
      auto N = T;
      return mGTRDist::CalcGTRDistFromCounts(N, 4, d, mGenDist::kSaturated);
    };
  return svc;
}

} // namespace

bool RunDistTwoSeq(const TwoSeqInput &in, std::string &sOut, const TwoSeqServices &svcIn) {
  const TwoSeqServices svc = WithDefaults(svcIn);
  std::int32_t L = in.lSeqLen;
  Random::SeedFromClock();
  const std::int32_t nPass = in.iResampleKind == 0 ? 1 : in.lNumSet;
  std::string head = "Output from " + mORVAK::sCurFile + kCRLF + "There are only two sequences in the computer buffer." +
                     kCRLF + "Unresolved sites are site-wise deleted." + kCRLF + kCRLF +
                     "Genetic Distance: " + in.sDistName + kCRLF + ColumnLine(in) + kCRLF;
  std::string body;
  body.reserve(static_cast<std::size_t>(nPass) * 67);
  std::string CodeList;
  NucDiff::AmbigTableT Ambig{};
  ErrHandler::Trap trap;
  bool bNoShared = false;
  std::int32_t nSingular = 0, nNotFitted = 0;
  if (in.Nuc0AA1Cod2 == 0 &&
      !trap.Step([&] {
        std::array<double, 4> freq{};
        NucFreq::GetPooledNucFreq(in.sSeq, 2, L, freq, true);
        NucDiff::GetAmbigTable(freq, CodeList, Ambig);
      })) {
    sOut = head;
    return false;
  }
  const bool bLi93 = in.Nuc0AA1Cod2 == 2 && in.iDistInd < 3;
  std::unique_ptr<Li93Tables> li93;
  if (bLi93 && !trap.Step([&] { li93 = std::make_unique<Li93Tables>(); })) {
    sOut = head;
    return false;
  }
  for (std::int32_t pass = 0; pass < nPass && !bNoShared; ++pass) {
    const bool ok = trap.Step([&] {
      std::vector<std::string> xy = in.sSeq;
      std::int32_t Lp = L;
      if (in.iResampleKind != 0) xy = Resample(in.sSeq, L, in.iResampleKind, in.Nuc0AA1Cod2 == 2, Lp);
      try {
        if (in.Nuc0AA1Cod2 == 0) body += NucRow(in, xy, Lp, CodeList, Ambig, svc, nSingular, nNotFitted);
        else if (in.Nuc0AA1Cod2 == 1) body += AARow(in, xy, Lp, nSingular);
        else if (in.iDistInd >= 3) {
          double d = 0, v = 0;
          mGapDist::GetCodParalinearDistVar(xy[0], xy[1], d, v);
          body += Paralinear(d, v, nSingular);
        } else {
          body += Li93Row(in, *li93, xy, Lp);
        }
      } catch (const NoSharedSites &) {
        bNoShared = true;
      }
    });
    if (!ok) {
      sOut = head + body;
      return false;
    }
  }
  if (bNoShared) {
    sOut = kNoShared;
    return false;
  }
  if (nSingular > 0)
    body += std::string(kCRLF) +
            (nPass == 1 ? std::string("The divergence table of the pair is singular")
                        : "In " + std::to_string(nSingular) + " of the " + std::to_string(nPass) +
                              " data sets the divergence table of the pair is singular") +
            " (a state found in one sequence never meets one in the other), so the distance is undefined and "
            "shown as 9." +
            kCRLF;
  if (nNotFitted > 0)
    body += std::string(kCRLF) +
            (nPass == 1 ? std::string("The pair is")
                        : "In " + std::to_string(nNotFitted) + " of the " + std::to_string(nPass) +
                              " data sets the pair is") +
            (in.iDistInd == 14 ? " beyond the saturation of the GTR model, so its distance is held at 100."
                               : " too divergent for the model, so its distance did not converge.") +
            kCRLF;
  if (bLi93) {
    if (in.iDistInd == 2)
      body += std::string(kCRLF) + "Li93Weighted = w Ks + (1 - w) Ka with the Ks/Ka weight w = " +
              StrUtil::FormatGeneral(in.dKsKaWeight) + "." + kCRLF +
              "With one pair Ka is taken as it is: trees of three or more sequences rescale Ka to the mean" + kCRLF +
              "and spread of Ks over all pairs." + kCRLF;
    // The worked text of the given pair follows the rows.
    if (svc.IllustrateLi93)
      body += std::string(kCRLF) + svc.IllustrateLi93(in.sSeq, in.sSeqName, L);
  }
  sOut = head + body;
  return true;
}

} // namespace DistTwoSeq
