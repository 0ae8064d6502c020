// The two-sequence distance report and the method sentences.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>

#include "distance/DistTwoSeq.h"
#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "distance/mGenDist_RefText.h"
#include "seqdata/mAACod.h"
#include "util/mORVAK.h"

namespace {

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t p = 0, q;
  while ((q = s.find("\r\n", p)) != std::string::npos) v.push_back(s.substr(p, q - p)), p = q + 2;
  v.push_back(s.substr(p));
  return v;
}

DistTwoSeq::TwoSeqInput Nuc(int idx, const std::string &name, std::string x, std::string y) {
  DistTwoSeq::TwoSeqInput in;
  in.sSeq = {std::move(x), std::move(y)};
  in.sSeqName = {"a", "b"};
  in.lSeqLen = static_cast<std::int32_t>(in.sSeq[0].size());
  in.iDistInd = static_cast<std::int16_t>(idx);
  in.sDistName = name;
  return in;
}

std::vector<std::string> ReadFasta(const std::string &name, bool bTtoU = true) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/" + name);
  std::vector<std::string> seqs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] == '>') seqs.emplace_back();
    else
      for (char ch : line) seqs.back() += ch == 'T' && bTtoU ? 'U' : ch;
  }
  return seqs;
}

// Woodmouse sequences 3 and 0 at the sites where both hold a base: pair
// (3, 0), the fourth of woodmouse_ape.txt and the first with a
// transversion.
constexpr int kApePair = 3;
std::vector<std::string> WoodmousePair() {
  const auto all = ReadFasta("woodmouse.fas");
  std::vector<std::string> xy(2);
  auto base = [](char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'U'; };
  for (std::size_t t = 0; t < all[0].size(); ++t)
    if (base(all[0][t]) && base(all[3][t])) xy[0] += all[3][t], xy[1] += all[0][t];
  return xy;
}

double ApeValue(const std::string &model, int pair) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/woodmouse_ape.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string m;
    double g = 0, v = 0;
    ls >> m >> g;
    if (m != model || g != 0) continue;
    for (int k = 0; k <= pair; ++k) ls >> v;
    return v;
  }
  return -1;
}

TEST(TwoSeq, K80ReportMatchesApe) {
  mORVAK::sCurFile = "/tmp/x.fas";
  const auto xy = WoodmousePair();
  std::string out;
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(3, "K80", xy[0], xy[1]), out));
  const auto l = Lines(out);
  ASSERT_EQ(l.size(), 8u); // the last element is what follows the final CR LF
  EXPECT_EQ(l[0], "Output from /tmp/x.fas");
  EXPECT_EQ(l[1], "There are only two sequences in the computer buffer.");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], "Genetic Distance: K80");
  EXPECT_EQ(l[5], "  Distance      Kappa");
  EXPECT_EQ(l[7], "");
  // ape's dist.dna(model = "K80") of the pair: 0.0191317379639.
  ASSERT_EQ(l[6].size(), 21u);
  EXPECT_NEAR(std::stod(l[6].substr(0, 10)), ApeValue("K80", kApePair), 5e-6);
  EXPECT_EQ(l[6].substr(0, 10), "   0.01913");
  // The pair has transversions, so kappa is written and positive.
  EXPECT_GT(std::stod(l[6].substr(10)), 0.0);
}

TEST(TwoSeq, TableEntriesMatchApeOnAPair) {
  // F84, TN93 and Lake94 of the pair, over its compared sites.
  const auto xy = WoodmousePair();
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {5, "F84", "F84"}, {6, "TN93", "TN93"}, {9, "Lake94", "paralin"}, {2, "JC69", "JC69"}};
  for (const auto &[idx, name, model] : cases) {
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(idx, name, xy[0], xy[1]), out)) << name;
    EXPECT_NEAR(std::stod(Lines(out)[6].substr(0, 10)), ApeValue(model, kApePair), 5e-6) << name;
  }
}

TEST(TwoSeq, ParalinearStdDevIsTheDeltaMethodOne) {
  // Human and chimpanzee of brown.nuc; make_paralinear_var.py gives the
  // numerical delta-method variance beside the distance.
  const auto hc = ReadFasta("brown_human_chimp.fas");
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/paralinear_var.txt");
  double d = 0, v = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("brown_human_chimp.fas", 0) == 0) std::istringstream(line.substr(22)) >> d >> v;
  ASSERT_GT(v, 0.0);
  for (int idx : {8, 9}) { // LogDet equals Lake94 for gap-free sequences
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(idx, "Lake94", hc[0], hc[1]), out));
    const auto row = Lines(out)[6];
    EXPECT_NEAR(std::stod(row.substr(0, 10)), d, 6e-6) << idx;
    EXPECT_NEAR(std::stod(row.substr(10)), std::sqrt(v), 6e-6) << idx;
  }
  // Amino acids: the 20 x 20 table of a made-up pair.
  const auto aa = ReadFasta("aa_pair.fas", false);
  std::ifstream in2(std::string(ORVAK_TEST_DATA) + "/distance/paralinear_var.txt");
  for (std::string line; std::getline(in2, line);)
    if (line.rfind("aa_pair.fas", 0) == 0) std::istringstream(line.substr(12)) >> d >> v;
  auto in3 = Nuc(4, "Lake94", aa[0], aa[1]);
  in3.Nuc0AA1Cod2 = 1;
  std::string out;
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in3, out));
  EXPECT_NEAR(std::stod(Lines(out)[6].substr(0, 10)), d, 6e-6);
  EXPECT_NEAR(std::stod(Lines(out)[6].substr(10)), std::sqrt(v), 6e-6);
  // Codons: the sense-codon table of the standard code for a made-up pair
  // holding every codon; the LogDet and Lake94 entries are both its
  // paralinear distance.
  const GenCodeData savedCode = tGenCode;
  std::string sCodeName;
  mAACod::SetGeneticCode(1, tGenCode, sCodeName);
  const auto cod = ReadFasta("codon_pair.fas");
  std::ifstream in4(std::string(ORVAK_TEST_DATA) + "/distance/paralinear_var.txt");
  d = v = 0;
  for (std::string line; std::getline(in4, line);)
    if (line.rfind("codon_pair.fas", 0) == 0) std::istringstream(line.substr(15)) >> d >> v;
  ASSERT_GT(v, 0.0);
  for (int idx : {3, 4}) {
    auto in5 = Nuc(idx, idx == 3 ? "LogDet" : "Lake94", cod[0], cod[1]);
    in5.Nuc0AA1Cod2 = 2;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in5, out)) << idx;
    EXPECT_NEAR(std::stod(Lines(out)[6].substr(0, 10)), d, 6e-6) << idx;
    EXPECT_NEAR(std::stod(Lines(out)[6].substr(10)), std::sqrt(v), 6e-6) << idx;
  }
  tGenCode = savedCode;
}

TEST(TwoSeq, SingularTableIsMarkedAndNoted) {
  // No C in the first sequence: LogDet and Lake94 rows show 9 and a note
  // closes the report.
  for (int idx : {8, 9}) {
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(idx, "LogDet", "AGUAGUAGUAGU", "AGCAGUAGCAGU"), out));
    const auto l = Lines(out);
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[6], "   9.00000    0.00000");
    EXPECT_EQ(l[8].rfind("The divergence table of the pair is singular", 0), 0u) << l[8];
  }
}

TEST(TwoSeq, RowsOfSimpleCases) {
  std::string out;
  DistTwoSeq::RunDistTwoSeq(Nuc(0, "P", "ACGU", "ACGU"), out);
  EXPECT_EQ(Lines(out)[6], "   0.00000    0.00000");
  DistTwoSeq::RunDistTwoSeq(Nuc(2, "JC69", "AAAA", "CCGU"), out);
  EXPECT_EQ(Lines(out)[6], "   9.00000    0.00000");
  // GTR: one column; identical sequences 0, no logarithm (a base in
  // neither sequence) "Null".
  DistTwoSeq::RunDistTwoSeq(Nuc(7, "GTR", "ACGU", "ACGU"), out);
  EXPECT_EQ(Lines(out)[6], "   0.00000");
  DistTwoSeq::RunDistTwoSeq(Nuc(7, "GTR", "AAGG", "AGGG"), out);
  EXPECT_EQ(Lines(out)[6], "      Null");
}

TEST(TwoSeq, NoSharedSitesGivesTheMessageAlone) {
  for (int idx : {2, 3, 8}) {
    std::string out;
    EXPECT_FALSE(DistTwoSeq::RunDistTwoSeq(Nuc(idx, "x", "AC--", "--GU"), out));
    EXPECT_EQ(out, "The two sequences do not have shared sites, so their distance cannot be computed.");
  }
}

TEST(TwoSeq, PropertyRowsAndResampling) {
  auto in = Nuc(8, "VolumeG74", "AGWRAGWR", "AGWRAGWK");
  in.Nuc0AA1Cod2 = 1;
  std::string out;
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out));
  auto l = Lines(out);
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[6].size(), 8u); // no line break after the short form
  in.iResampleKind = 1;
  in.lNumSet = 3;
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out));
  EXPECT_EQ(Lines(out)[6].size(), 24u);
}

TEST(TwoSeq, AminoAcidEntriesUseTheirOwnDistances) {
  const std::string x = "ARNDCQEGHILKMFPSTWYV", y = "RRNDCQEGHILKMFPSTWYV";
  auto in = Nuc(6, "MeanGrantham", x, y);
  in.Nuc0AA1Cod2 = 1;
  std::string out;
  DistTwoSeq::RunDistTwoSeq(in, out);
  EXPECT_EQ(Lines(out)[6], "  5.5500"); // 111 / 20
  in.iDistInd = 2;
  in.sDistName = "GrishinD";
  DistTwoSeq::RunDistTwoSeq(in, out);
  EXPECT_EQ(Lines(out)[6].substr(0, 10), "   0.05337"); // 0.65 ((0.95)^-1.53846 - 1)
}

TEST(TwoSeq, JackknifeHalvesTheSites) {
  // 100 sites, half of them different. Every jackknifed set holds 50 sites:
  // its p is a multiple of 1/50 and its standard deviation sqrt(p(1-p)/50).
  auto in = Nuc(0, "P", std::string(100, 'A'), std::string(50, 'A') + std::string(50, 'C'));
  in.iResampleKind = 2;
  in.lNumSet = 5;
  std::string out;
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out));
  const auto l = Lines(out);
  ASSERT_EQ(l.size(), 12u);
  for (int r = 6; r < 11; ++r) {
    const double p = std::stod(l[r].substr(0, 10)), sd = std::stod(l[r].substr(10));
    EXPECT_NEAR(p * 50, std::round(p * 50), 1e-3) << l[r];
    EXPECT_NEAR(sd, std::sqrt(p * (1 - p) / 50), 6e-6) << l[r];
  }
}

TEST(RefText, SentencesAndCitation) {
  mORVAK::sCitation = "CITE";
  std::string s, r;
  mGenDist::GetDistRefText(5, 0, 0.5, s, r, true);
  EXPECT_EQ(s.substr(s.find(')') + 1),
            ", with base frequencies estimated from each pair of sequences, and the shape parameter alpha equal to "
            "0.5.");
  EXPECT_EQ(r.substr(r.size() - 8), "CITE\r\n\r\n");
  s.clear(), r.clear();
  mGenDist::GetDistRefText(5, 0, 0, s, r, true);
  EXPECT_EQ(s.back(), '.');
  s.clear(), r.clear();
  mGenDist::GetDistRefText(6, 0, 0, s, r, true);
  // A sentence like the others: the reports go on with the next one.
  EXPECT_EQ(s, "(Tamura and Nei 1993), with base frequencies estimated from each pair of sequences.");
  s.clear(), r.clear();
  // The Li93 sentences say which model corrected multiple hits (no choice
  // of the user's): F84 for all pairs, K80 for the query distances.
  mGenDist::GetDistRefText(2, 2, 0.5, s, r, true);
  EXPECT_EQ(s.substr(s.find(')') + 1), ", with Ks/Ka weight = 0.5. Multiple hits were corrected with the F84 model.");
  EXPECT_NE(r.find("\r\n\r\nPamilo"), std::string::npos);
  s.clear(), r.clear();
  mGenDist::GetDistRefText(0, 2, 0, s, r, true, true);
  EXPECT_EQ(s.substr(s.find(')') + 1), ". Multiple hits were corrected with the K80 model.");
  // The codon list names the paralinear distance once, "Lake94", and its
  // sentence cites Lake (1994) whichever of the two places a list gives it.
  EXPECT_EQ(mGenDist::CodDistNames(), (std::vector<std::string>{"Li93Ks", "Li93Ka", "Li93Weighted", "Lake94"}));
  for (std::uint8_t i : {3, 4}) {
    s.clear(), r.clear();
    mGenDist::GetDistRefText(i, 2, 0, s, r, true);
    EXPECT_EQ(s, "(Lake 1994), with indel-containing sites excluded from computing codon frequencies and substitution "
                 "patterns.")
        << int(i);
    EXPECT_EQ(r.rfind("Lake", 0), 0u) << r;
  }
  s = "keep", r.clear();
  mGenDist::GetDistRefText(9, 1, 0, s, r, true);
  EXPECT_EQ(s, "keep");
  EXPECT_EQ(r, "CITE\r\n\r\n");
  s.clear(), r.clear();
  mGenDist::GetDistRefText(0, 7, 0, s, r, true);
  EXPECT_EQ(r, "CITE\r\n\r\n");
}

// Every distance each list offers, with and without gamma, ends its
// sentence: "We used the PoissonP distance" must not run into "The tree
// length ...". The citation-less ones end at the name; the others end with
// the sentence's own full stop, Miyata's and Grantham's too.
TEST(RefText, EveryListedDistanceEndsItsSentence) {
  mORVAK::sCitation = "CITE";
  const std::vector<std::string> *lists[] = {&mGenDist::NucDistNames(), &mGenDist::AADistNames(),
                                             &mGenDist::CodDistNames()};
  for (std::int16_t kind = 0; kind < 3; ++kind) {
    const auto &names = *lists[kind];
    for (std::size_t i = 0; i < names.size(); ++i) {
      for (double dParam : {0.0, 0.5}) {
        std::string s, r;
        mGenDist::GetDistRefText(static_cast<std::uint8_t>(i), kind, dParam, s, r, true);
        const std::string sText = mGenDist::DistanceWithSentence(names[i], s);
        EXPECT_EQ(sText.rfind(names[i] + " distance", 0), 0u) << sText;
        EXPECT_EQ(sText.back(), '.') << kind << " " << i << ": " << sText;
        EXPECT_EQ(sText.find("  "), std::string::npos) << sText;
      }
    }
  }
  EXPECT_EQ(mGenDist::DistanceWithSentence("PoissonP", ""), "PoissonP distance.");
  std::string s, r;
  mGenDist::GetDistRefText(5, 1, 0, s, r, true);
  EXPECT_EQ(mGenDist::DistanceWithSentence("MeanMiyata", s), "MeanMiyata distance (Miyata et al. 1979).");
  // The least-squares GTR composite distance is one of the composite
  // distances and cites them as the others do.
  s.clear(), r.clear();
  mGenDist::GetDistRefText(14, 0, 0, s, r, true);
  EXPECT_EQ(s, "(Tamura et al. 2004), with pair-wise deletion of indel-containing sites.");
}

// Human and tarsier of PAML's mtprim9.nuc (888 sites, no gap, p = 287/888):
// far enough apart that every correction and every parameter column shows.
// human_tarsier.fas holds the two sequences; the values below come from:
//  ape:  Rscript -e 'library(ape); x <- read.dna("human_tarsier.fas", "fasta")
//          for (m in c("JC69", "K80", "F84", "TN93")) { d <- dist.dna(x, m, variance = TRUE)
//            cat(m, sprintf("%.12g", d[1]), sprintf("%.12g", attr(d, "variance")), "\n") }'
//        JC69 0.422815099093 var 0.000760654624226; K80 0.431902321527;
//        F84 0.442499869957; TN93 0.445263863538
//  PAML: baseml 4.9j on the pair in PHYLIP layout with the tree "(human,tarsier);",
//        runmode = 0, model = 1 (K80), 3 (F84), 6 (TN93), 7 (REV), fix_alpha = 1,
//        alpha = 0, cleandata = 0: its "Distances" block prints each pair
//        distance with its kappa in brackets, K80 0.4319 (2.8089), F84
//        0.4425 (1.0865), TN93 0.4453 (2.9896); under REV the ML tree length
//        of the two-taxon tree is the GTR distance, 0.44930.
//  EMBOSS: distmat -sequence human_tarsier.fas -nucmethod 4 (Tajima-Nei):
//        44.91 (per cent); numpy, Tajima and Nei's (1984) own formulas,
//        with h = sum over base pairs i < j of x_ij^2 / (2 pi_i pi_j) and
//        b = (1 - sum pi_i^2 + p^2 / h) / 2 (frequencies of both sequences
//        pooled): d = -b ln(1 - p / b) = 0.449140148087 and the S.D.
//        sqrt(b^2 p (1 - p) / ((b - p)^2 n)) = 0.0315630305269.
//  R:    p <- 287/888; sqrt(p * (1 - p) / 888) (binomial S.D. of p,
//        0.0156949066); -log(1 - p), sqrt(p / ((1 - p) * 888)) (Poisson
//        correction and its delta-method S.D., 0.390376808, 0.0231898121).
//  numpy: TN93's two transition/transversion ratios from the pair's
//        proportions P1 (A-G), P2 (C-T), Q and the base frequencies of both
//        sequences pooled: with w1 = 1 - P1 pR / (2 pA pG) - Q / (2 pR),
//        w2 = 1 - P2 pY / (2 pC pT) - Q / (2 pY), w3 = 1 - Q / (2 pR pY):
//        b = -ln w3, k1 = (-ln w1 - pY b) / (pR b) = 2.62914007494,
//        k2 = (-ln w2 - pR b) / (pY b) = 3.35007439473.
TEST(TwoSeq, DistanceAndParameterColumnsAgainstApePamlEmbossAndR) {
  const auto ht = ReadFasta("human_tarsier.fas");
  ASSERT_EQ(ht.size(), 2u);
  ASSERT_EQ(ht[0].size(), 888u);
  constexpr double kApe = 6e-6, kPaml = 6e-5, kSkip = -1;
  const double kTN93 = 0.445263863538, kF84 = 0.442499869957, k1 = 2.62914007494, k2 = 3.35007439473;
  const struct {
    int idx;
    std::vector<std::pair<double, double>> cols; // value and tolerance; a negative tolerance skips the column
  } cases[] = {
      {0, {{287.0 / 888, kApe}, {0.0156949066, kApe}}},
      {1, {{0.390376808, kApe}, {0.0231898121, kApe}}},
      {2, {{0.422815099093, kApe}, {std::sqrt(0.000760654624226), kApe}}},
      {3, {{0.431902321527, kApe}, {2.8089, kPaml}}},
      {4, {{0.449140148087, kApe}, {0.0315630305269, kApe}}},
      {5, {{kF84, kApe}, {1.0865, kPaml}}},
      {6, {{kTN93, kApe}, {2.9896, kPaml}}},
      {7, {{0.44930, kApe}}},
      // The composite distances of a single pair are the pair's own.
      {10, {{kF84, kApe}, {0, kSkip}}},
      {11, {{kTN93, kApe}, {k1, kApe}, {k2, kApe}}},
      {12, {{kF84, kApe}, {1.0865, kPaml}}},
      {13, {{kTN93, kApe}, {k1, kApe}, {k2, kApe}}},
  };
  for (const auto &c : cases) {
    const std::string name = mGenDist::NucDistNames()[static_cast<std::size_t>(c.idx)];
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(c.idx, name, ht[0], ht[1]), out)) << name;
    const std::string row = Lines(out)[6];
    ASSERT_EQ(row.size(), 11 * c.cols.size() - 1) << name << " [" << row << "]";
    for (std::size_t k = 0; k < c.cols.size(); ++k)
      if (c.cols[k].second >= 0)
        EXPECT_NEAR(std::stod(row.substr(11 * k, 10)), c.cols[k].first, c.cols[k].second)
            << name << " column " << k << " [" << row << "]";
  }
}

// The amino-acid rows for aa_pair.fas (600 residues, no gap, 131
// differences), against values worked in numpy from the file: p with its
// binomial S.D.; the Poisson correction -ln(1 - p) with sqrt(p / ((1 - p) n));
// the gamma distance a ((1 - p)^(-1/a) - 1), a = 0.65, with its delta-method
// S.D. sqrt(p (1 - p) / n) (1 - p)^(-1/a - 1); the mean over the sites of
// Grantham's distance (his formula on AAindex's properties, as in
// AATables_test.cpp); and the one-property distances 1 - r, r numpy's
// corrcoef of the two sequences' profiles of AAindex's values
// (GRAR740101-3, KYTJ820101).
TEST(TwoSeq, AminoAcidColumnsAgainstNumpy) {
  const auto aa = ReadFasta("aa_pair.fas", false);
  ASSERT_EQ(aa.size(), 2u);
  const struct {
    int idx;
    const char *name;
    std::vector<double> cols;
    double tol;
  } cases[] = {
      {0, "P", {0.21833333333333332, 0.01686534360203832}, 6e-6},
      {1, "PoissonP", {0.24632688676986692, 0.021576132539921085}, 6e-6},
      {2, "GrishinD", {0.29950120949452474, 0.031517790681337296}, 6e-6},
      {6, "MeanGrantham", {20.986666666666668}, 6e-5},
      {7, "ChemCompSideChain", {0.18868005080138506}, 6e-5},
      {8, "VolumeG74", {0.25994477696895535}, 6e-5},
      {9, "PolarityG74", {0.20545195568099428}, 6e-5},
      {12, "HydrophobicityKyte82", {0.21020782352950784}, 6e-5},
  };
  for (const auto &c : cases) {
    auto in = Nuc(c.idx, c.name, aa[0], aa[1]);
    in.Nuc0AA1Cod2 = 1;
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out)) << c.name;
    const std::string row = Lines(out)[6];
    std::istringstream is(row);
    for (std::size_t k = 0; k < c.cols.size(); ++k) {
      double v = NAN;
      is >> v;
      EXPECT_NEAR(v, c.cols[k], c.tol) << c.name << " column " << k << " [" << row << "]";
    }
  }
}

} // namespace

// The Li93 entries print their row under the column line, as the other
// entries do: Ks or Ka with its standard error against R seqinr's kaks on
// PAML's colobus and langur lysozymes (li93_two_seq.txt), the weighted
// value w Ks + (1 - w) Ka alone; the worked text follows the rows once,
// also when every resampled data set adds a row.
TEST(TwoSeq, Li93RowsMatchSeqinr) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/distance/li93_two_seq.txt");
  std::string key;
  double ks = 0, ka = 0, seKs = 0, seKa = 0;
  f >> key >> ks >> ka >> seKs >> seKa;
  ASSERT_EQ(key, "li93_two_seq.fas");
  const auto xy = ReadFasta(key);
  const double w = 0.3;
  struct Case {
    int idx;
    const char *name;
    double d, se; // se < 0: no second column
  } cases[] = {{0, "Li93Ks", ks, seKs}, {1, "Li93Ka", ka, seKa}, {2, "Li93Weighted", w * ks + (1 - w) * ka, -1}};
  for (const auto &c : cases) {
    auto in = Nuc(c.idx, c.name, xy[0], xy[1]);
    in.Nuc0AA1Cod2 = 2;
    in.dKsKaWeight = w;
    for (std::int16_t kind : {0, 1}) {
      in.iResampleKind = kind;
      in.lNumSet = 3;
      std::string out;
      ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out)) << c.name;
      const auto lines = Lines(out);
      ASSERT_GT(lines.size(), 10u);
      EXPECT_EQ(lines[5], "  Distance    Std Dev");
      const std::size_t nRows = kind == 0 ? 1 : 3;
      for (std::size_t r = 0; r < nRows; ++r)
        EXPECT_EQ(lines[6 + r].size(), c.se < 0 ? 10u : 21u) << c.name << " row " << r << ": " << lines[6 + r];
      EXPECT_EQ(lines[6 + nRows], "") << c.name;
      if (kind == 0) {
        EXPECT_NEAR(std::stod(lines[6].substr(0, 10)), c.d, 6e-6) << c.name;
        if (c.se >= 0)
          EXPECT_NEAR(std::stod(lines[6].substr(10)), c.se, 6e-6) << c.name;
      }
      EXPECT_EQ(out.find("Data for illustrating Li (1993)"), out.rfind("Data for illustrating Li (1993)"));
      EXPECT_NE(out.find("\r\n\r\nData for illustrating Li (1993)"), std::string::npos) << c.name;
      EXPECT_EQ(out.find("Ks/Ka weight w = 0.3.") != std::string::npos, c.idx == 2) << c.name;
    }
  }
}

namespace {

// One value of missing_ape.txt by the words that open its line.
std::vector<double> MissingApe(const std::string &sKey) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/missing_ape.txt");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(sKey + " ", 0) == 0) {
      std::istringstream ls(line.substr(sKey.size()));
      std::vector<double> v;
      for (double x; ls >> x;) v.push_back(x);
      return v;
    }
  return {};
}

} // namespace

// '?' and '-' in either sequence (at different sites, at one site, and
// against each other) and N against a base: every row is the same whichever
// sequence comes first, and the distances are ape's dist.dna with pairwise
// deletion (missing_ape.txt). P compares letters, so an N facing a base is
// a difference there ("pair rawN"); the table-based entries leave it out.
TEST(TwoSeq, MissingDataInEitherSequenceGiveOneRowAsApe) {
  const auto s = ReadFasta("missing_pair.fas");
  ASSERT_EQ(s.size(), 3u);
  const double p = MissingApe("pair rawN").at(0), jcVar = MissingApe("pair JC69").at(1);
  struct Case {
    int idx;
    const char *name;
    double d, second; // NaN: not checked against ape (only against the swapped pair)
  };
  const double na = std::nan("");
  const Case cases[] = {
      {0, "P", p, na},
      {1, "PoissonP", -std::log(1 - p), na},
      {2, "JC69", MissingApe("pair JC69").at(0), std::sqrt(jcVar)},
      {3, "K80", MissingApe("pair K80").at(0), na},
      {4, "TN84", na, na},
      {5, "F84", na, na},
      {6, "TN93", na, na},
      {8, "LogDet", na, na},
      {9, "Lake94", na, na},
  };
  for (const auto &c : cases) {
    std::string xy, yx;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(c.idx, c.name, s[0], s[1]), xy)) << c.name;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(Nuc(c.idx, c.name, s[1], s[0]), yx)) << c.name;
    const std::string row = Lines(xy)[6];
    EXPECT_EQ(row, Lines(yx)[6]) << c.name;
    if (!std::isnan(c.d)) EXPECT_NEAR(std::stod(row.substr(0, 10)), c.d, 6e-6) << c.name;
    if (!std::isnan(c.second)) EXPECT_NEAR(std::stod(row.substr(10)), c.second, 6e-6) << c.name;
  }
}

namespace {

// The numbers of the first row of a two-sequence report.
std::vector<double> FirstRow(const DistTwoSeq::TwoSeqInput &in) {
  std::string out;
  EXPECT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out)) << in.sDistName << ": " << out;
  std::istringstream is(Lines(out).at(6));
  std::vector<double> v;
  for (double x; is >> x;) v.push_back(x);
  return v;
}

DistTwoSeq::TwoSeqInput AA(int idx, const std::string &name, const std::string &x, const std::string &y) {
  auto in = Nuc(idx, name, x, y);
  in.Nuc0AA1Cod2 = 1;
  return in;
}

} // namespace

// '?', 'X' and '-' in either sequence (aa_missing.fas): the P, PoissonP and
// GrishinD rows of every pair, in either order, are ape's p with pairwise
// deletion of the three and its binomial S.D. (aa_missing_ape.txt),
// carried through the Poisson and gamma formulas by the delta method.
TEST(TwoSeq, AminoAcidMissingDataInEitherSequenceAsApe) {
  const auto s = ReadFasta("aa_missing.fas", false);
  ASSERT_EQ(s.size(), 3u);
  std::ifstream fx(std::string(ORVAK_TEST_DATA) + "/distance/aa_missing_ape.txt");
  std::string word;
  int i = 0, j = 0;
  double p = 0, var = 0, n = 0;
  int nPairs = 0;
  while (fx >> word >> i >> j >> p >> var >> n) {
    ++nPairs;
    const double sd = std::sqrt(var), dg = std::pow(1 - p, -1 / 0.65 - 1);
    const struct {
      int idx;
      const char *name;
      double d, sd;
    } cases[] = {{0, "P", p, sd},
                 {1, "PoissonP", -std::log(1 - p), std::sqrt(p / ((1 - p) * n))},
                 {2, "GrishinD", 0.65 * (std::pow(1 - p, -1 / 0.65) - 1), dg * sd}};
    for (const auto &c : cases)
      for (const auto &[a, b] : {std::pair{i - 1, j - 1}, std::pair{j - 1, i - 1}}) {
        const auto v = FirstRow(AA(c.idx, c.name, s[static_cast<std::size_t>(a)], s[static_cast<std::size_t>(b)]));
        ASSERT_EQ(v.size(), 2u) << c.name;
        EXPECT_NEAR(v[0], c.d, 6e-6) << c.name << " " << a << b;
        EXPECT_NEAR(v[1], c.sd, 6e-6) << c.name << " " << a << b;
      }
  }
  EXPECT_EQ(nPairs, 3);
}

// '?' is no residue in the other amino-acid distances either: the
// positions where either sequence holds it are left out, in the matrix of
// a tree and in the two-sequence report, in either order. By hand: mean
// Grantham and Miyata of A-R and R-R (Grantham 111, Miyata 2.9152, over 2
// positions); volume profiles that mirror each other once the '?'
// positions are out (r = -1, d = 2); property-set profiles that are equal
// once they are out (d = 0).
TEST(TwoSeq, UnknownResidueIsLeftOutOfEveryAminoAcidDistance) {
  const struct {
    int idx;
    const char *name;
    std::string x, y;
    double d;
  } cases[] = {
      {6, "MeanGrantham", "A?RN", "RRR?", 111.0 / 2},
      {5, "MeanMiyata", "A?RN", "RRR?", 2.9152 / 2},
      {8, "VolumeG74", "GWGW?", "WGWGA", 2},
      {8, "VolumeG74", "GW?GW", "WGAW?", 2},
      {14, "VolPolReq", "AGWR?", "AGWRK", 0},
      {15, "CVP", "AG?WR", "AGKWR", 0},
      {16, "VPolRAro", "?AGWR", "KAGWR", 0},
  };
  for (const auto &c : cases)
    for (const auto &[x, y] : {std::pair{c.x, c.y}, std::pair{c.y, c.x}}) {
      std::vector<double> out;
      std::int32_t miss = 0;
      ASSERT_TRUE(mGenDist::GetAADistByIndex({x, y}, 2, static_cast<std::int32_t>(x.size()), out, c.idx, true, miss));
      EXPECT_NEAR(out.at(0), c.d, 1e-9) << c.name << " " << x << " " << y;
      const auto v = FirstRow(AA(c.idx, c.name, x, y));
      ASSERT_EQ(v.size(), 1u) << c.name;
      EXPECT_NEAR(v[0], c.d, 5e-5) << c.name << " report " << x << " " << y;
    }
}
