// P values far in the tail in the amino-acid frequency, neighbour and
// energetic-cost reports, which printed 0.0000: the codon-number
// regression, the heterogeneity of the composition, the amino acids
// following Ala, the table of neighbour pairs and the cost at sites that
// differ, against R (aa_far_tails.R beside the fixture): two proteins, AC
// and DE repeated 200 times and 20,000 times (a G of 1E+05 and more ran
// into its name, P below the double range).
#include "protein/AAFreqReport.h"
#include "protein/AANeighbor.h"
#include "protein/ProteinCost.h"

#include "FigureText.h"
#include "ProteinTestData.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<std::string, std::vector<std::string>> RFigures() {
  std::map<std::string, std::vector<std::string>> m;
  for (const auto &l : TestSupport::SplitLines(TestSupport::ReadAll(ProteinTestData::kDir + "aa_far_tails.txt"))) {
    auto w = TestSupport::Words(l);
    if (w.empty()) continue;
    std::string key = w[0];
    w.erase(w.begin());
    if (key == "cost") { // "cost WYFW": by the residues where the proteins differ
      key += " " + w[0];
      w.erase(w.begin());
    }
    m[key] = w;
  }
  return m;
}

double Num(const std::vector<std::string> &v, std::size_t i) { return std::stod(v.at(i)); }

// The words of the first line from `from` on that starts with sPrefix.
std::vector<std::string> WordsFrom(const std::string &s, std::size_t from, const std::string &sPrefix) {
  const auto at = s.find("\r\n" + sPrefix, from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no line " << sPrefix;
    return {};
  }
  return TestSupport::Words(s.substr(at + 2, s.find("\r\n", at + 2) - at - 2));
}

// The Chi-square and Likelihood_ratio_chi-square rows from `from` on
// against R's X2, df, P, G and P (r).
void ExpectChiSquareRows(const std::string &s, std::size_t from, const std::vector<std::string> &r,
                         const std::string &sWhat) {
  const auto x = WordsFrom(s, from, "Chi-square "), g = WordsFrom(s, from, "Likelihood_ratio_chi-square ");
  ASSERT_GE(x.size(), 4u) << sWhat;
  ASSERT_GE(g.size(), 4u) << sWhat;
  FigureText::ExpectShows(x[1], Num(r, 0), 2, sWhat + " X2");
  EXPECT_EQ(x[2], r[1]) << sWhat;
  FigureText::ExpectP(x, 3, Num(r, 2), 4, sWhat + " P of X2");
  FigureText::ExpectShows(g[1], Num(r, 3), 2, sWhat + " G");
  EXPECT_EQ(g[2], r[1]) << sWhat;
  FigureText::ExpectP(g, 3, Num(r, 4), 4, sWhat + " P of G");
}

std::vector<std::string> TwoProteins(int times) {
  std::vector<std::string> v(2);
  for (int i = 0; i < 200 * times; ++i) {
    v[0] += "AC";
    v[1] += "DE";
  }
  return v;
}

} // namespace

TEST(AAFarTails, CodonNumberRegressionShowsItsP) {
  ProteinTestData::StandardCode();
  const auto r = RFigures().at("codon");
  AAFreqReport::Counts26 c{};
  for (std::size_t i = 0; i < 20; ++i) c[i] = static_cast<std::int64_t>(Num(r, i));
  const auto t = AAFreqReport::TestCodonNumber(c, tGenCode.NumCodPerAA);
  const std::string s = AAFreqReport::WriteAACodTable(c, tGenCode.NumCodPerAA, t);
  FigureText::ExpectShows(WordsFrom(s, 0, "T:").at(1), Num(r, 20), 4, "t");
  FigureText::ExpectShows(WordsFrom(s, 0, "Prob:").at(1), Num(r, 21), 4, "P of t");
}

TEST(AAFarTails, HeterogeneityNeighboursAndPairsShowTheirP) {
  ProteinTestData::StandardCode();
  const auto R = RFigures();
  for (const int times : {1, 100}) {
    const std::string sfx = times == 1 ? "" : "_x100";
    const SeqData d = ProteinTestData::Buffer(TwoProteins(times), "AA", "p");
    NullProgress progress;
    const std::string freq = AAFreqReport::WriteAAFreq(d, ProteinTestData::All(d), false, "f.fas", "today", progress);
    ExpectChiSquareRows(freq, 0, R.at("hetero" + sfx), "heterogeneity" + sfx);

    const std::string nb = AANeighbor::DoAANeighbor(d, ProteinTestData::All(d), progress);
    const auto ala = nb.find("\r\n    Ala    Ala");
    ASSERT_NE(ala, std::string::npos) << nb.substr(0, 2000);
    const auto &a = R.at("ala_next" + sfx);
    FigureText::ExpectShows(WordsFrom(nb, ala, "Chi-square ").at(1), Num(a, 0), 4, "Ala followers X2" + sfx);
    const auto p = WordsFrom(nb, ala, "Prob ");
    ASSERT_GE(p.size(), 2u);
    FigureText::ExpectP(p, 1, Num(a, 2), 4, "Ala followers P" + sfx);
    const auto pairs = nb.find("Testing the significance of the positional effect:");
    ASSERT_NE(pairs, std::string::npos);
    ExpectChiSquareRows(nb, pairs, R.at("pairs" + sfx), "pairs" + sfx);
  }
}

TEST(AAFarTails, CostAtSitesThatDifferShowsItsP) {
  std::string mono, p1, p2;
  for (int i = 0; i < 50; ++i) {
    mono += "AGSD";
    p1 += "WYFW";
    p2 += "AGSN";
  }
  SeqData d = ProteinTestData::Buffer({mono + p1, mono + p2}, "AA", "prot");
  d.bAligned = true;
  RecordingShell shell;
  const std::string s = ProteinCost::WriteCostReport(d, true, "f.fas", shell);
  const auto R = RFigures();
  for (const auto &[sName, sPoly] : {std::pair<std::string, std::string>{"prot1", "WYFW"}, {"prot2", "AGSN"}}) {
    const auto &r = R.at("cost " + sPoly);
    const auto w = WordsFrom(s, s.find("II. Polymorphic sites"), sName + " ");
    ASSERT_EQ(w.size(), 8u) << s;
    FigureText::ExpectShows(w[5], Num(r, 0), 4, sPoly + " t");
    EXPECT_EQ(w[6], r[1]);
    FigureText::ExpectShows(w[7], Num(r, 2), 5, sPoly + " P");
  }
}
