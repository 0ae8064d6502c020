// The report of the distance dialog for exactly two aligned sequences: the
// chosen distance of the one pair, once or once per resampled data set
// (bootstrap or jackknife over sites, over whole codons for codon data),
// as a short plain-text table with CR LF line ends:
//   Output from <file>
//   There are only two sequences in the computer buffer.
//   Unresolved sites are site-wise deleted.
//   <empty>
//   Genetic Distance: <name>
//   <column line>
//   <one row per data set>
// The Li93 codon entries add, after the rows, a line that says how
// Li93Weighted is formed (that entry only) and the worked Li93 text of the
// given pair.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DistTwoSeq {

struct TwoSeqInput {
  std::int16_t Nuc0AA1Cod2 = 0;
  std::vector<std::string> sSeq;     // the two sequences
  std::vector<std::string> sSeqName; // their names
  std::int32_t lSeqLen = 0;
  std::int16_t iDistInd = 0;  // entry of the data kind's distance list
  std::string sDistName;      // its label
  double dAlpha = 0.0;        // gamma shape, 0 = none
  bool bExcludeQ = true;
  double dKsKaWeight = 0.5;   // weight of Ks in Li93Weighted
  std::int16_t iResampleKind = 0; // 0 none, 1 bootstrap, 2 jackknife
  std::int32_t lNumSet = 100;
};

// Computations the report calls for the composite, GTR and Li93 entries.
// The composite likelihood, least-squares and GTR services default to this
// area's own (mMLComposite, mLSComposite3, mGTRDist), the worked Li93 text
// to MatDisLi::IllustrateLi93 under the current genetic code; when a
// service fails the row prints "Null" as its distance.
struct TwoSeqServices {
  // model 0 F84, 1 TN93, 2 GTR; params: TTR or k, or (k1, k2), or five rates;
  // bNotFitted: the pair's distance did not converge (F84, TN93) or is held
  // at the bound of a saturated pair (least-squares GTR).
  std::function<bool(const std::vector<std::string> &seqs, std::int32_t L, int model, double &d,
                     std::vector<double> &params, bool &bNotFitted)>
      MLComposite, LSComposite;
  std::function<bool(const std::vector<std::vector<double>> &T, double &d)> GTRFromCounts;
  std::function<std::string(const std::vector<std::string> &seqs, const std::vector<std::string> &names,
                            std::int32_t L)>
      IllustrateLi93;
};

// Builds the report into sOut. False when the pair shares no compared site
// (sOut then holds only the message) or the run was abandoned at the error
// dialog (sOut holds the report so far).
bool RunDistTwoSeq(const TwoSeqInput &in, std::string &sOut, const TwoSeqServices &svc = {});

} // namespace DistTwoSeq
