// Distances of unaligned sequences: the codon gap shift, the composite
// likelihood distances (plain and resampled) and the TN93 and amino-acid
// distances with their resampling twins.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "alignment/mGenDist_Unaligned.h"
#include "alignment/mMLComposite_Unaligned.h"
#include "alignment/mRefineAlign.h"
#include "distance/mGenDist.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/mAACod.h"

namespace {

// The sequences of a FASTA file as the buffer holds them: T read as U.
std::vector<std::string> FastaAsHeld(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> seqs;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    if (line[0] == '>')
      seqs.emplace_back();
    else if (!seqs.empty())
      for (char ch : line)
        seqs.back() += ch == 'T' ? 'U' : ch;
  }
  return seqs;
}

constexpr const char *kNuc = "ACGURYMWSKDHVBN";

// Match 5 and mismatch -4 between A, C, G, U; 0 elsewhere.
SubMatrix NucMatrix() {
  SubMatrix m(15);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      m(i, j) = i == j ? 5 : -4;
  return m;
}

// Codons: 5 for the same codon, minus 1 per differing base otherwise.
SubMatrix CodonMatrix() {
  SubMatrix m(64);
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      int d = 0;
      for (int s = 0; s < 3; ++s)
        d += ((i >> (2 * s)) & 3) != ((j >> (2 * s)) & 3);
      m(i, j) = d == 0 ? 5 : -d;
    }
  return m;
}

mMLComposite::UnalignedInput Input(const std::vector<std::string> &s, uint8_t model, bool bCodon) {
  mMLComposite::UnalignedInput in;
  in.SeqByteArray = &s;
  in.lNumSeq = static_cast<int32_t>(s.size());
  for (const auto &x : s)
    in.lSeqLen.push_back(static_cast<int32_t>(x.size()));
  in.byteModel = model;
  in.bCodon = bCodon;
  in.GapOpen = 10;
  in.GapExtend = 1;
  in.sCode = kNuc;
  in.SubMat = bCodon ? CodonMatrix() : NucMatrix();
  return in;
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t p = 0;
  for (std::size_t q; (q = s.find("\r\n", p)) != std::string::npos; p = q + 2)
    out.push_back(s.substr(p, q - p));
  return out;
}

// A made-up gene and relatives with substitutions and a codon deletion.
const std::string kGene = "AUGGCUAAAGGCUUCCUGACCGAUCAGUGGCGUAGCAACGAGAUCCCAGUUUACGGCACCUGCAAAGAG";

TEST(CodonGapShift, RunsMoveToTheirBestFrame) {
  const SubMatrix &table = mRefineAlign::CodonGapShiftMatrix();
  const struct {
    std::string row1, row2, expected;
  } cases[] = {
      {"AU---GCCC", "AUGAAACCC", "AUG---CCC"}, // one site to the right
      {"AUG---CCC", "AUGAAACCC", "AUG---CCC"}, // already best
      {"AUGC---CC", "AUGAAACCC", "AUG---CCC"}, // one site to the left
      {"AU--GCCC", "AUGAACCC", "AU--GCCC"},    // not a whole codon: left alone
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.row1);
    std::string r = c.row1;
    mRefineAlign::ShiftCodonGaps(r, c.row2, static_cast<int32_t>(r.size()), table);
    EXPECT_EQ(r, c.expected);
  }
  EXPECT_EQ(table('A', 'G'), -1);
  EXPECT_EQ(table('C', 'A'), -2);
  EXPECT_EQ(table('U', 'U'), 1);
}

// Two sequences: the composite fit is exact (while K stays above its bound
// 0, hence mostly transitions), so the distance is the F84 distance of the
// pair's own tally (indel pseudo-counts included) at the pooled frequencies
// of that tally.
TEST(UnalignedComposite, TwoSequencesGiveThePairwiseF84OfTheirTally) {
  std::string b = kGene;
  b[4] = 'U', b[20] = 'U', b[33] = 'G', b[40] = 'G', b[55] = 'A', b[60] = 'G';
  b.erase(45, 3);
  const std::vector<std::string> s = {kGene, b};
  std::vector<double> d;
  std::string sOut;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(s, 0, false), d, true, sOut, nullptr, nullptr, false));
  ASSERT_EQ(d.size(), 1u);
  // The tally by hand: the aligner puts the deletion as one run of 3.
  std::string row2 = b;
  row2.insert(45, "---");
  NucDiff::Table4 R{}, T{};
  int32_t L = static_cast<int32_t>(kGene.size());
  NucDiff::GetPairTableIndel(kGene, row2, R, T, L, '-', 15);
  std::array<double, 4> c{};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      c[x] += T[x][y], c[y] += T[x][y];
  const double tot = c[0] + c[1] + c[2] + c[3];
  const double A = c[0] / tot, G = c[1] / tot, C = c[2] / tot, U = c[3] / tot, PR = A + G, PY = C + U;
  const double P = (R[1][0] + R[3][2]) / L, Q = (R[2][0] + R[3][0] + R[2][1] + R[3][1]) / L;
  const double f84 = mGenDist::CalcF84DistFromProp(P, Q, PR, PY, A * G, C * U, PR * PY, PR * PR, PY * PY,
                                                   PR * PR * PY * PY);
  EXPECT_NEAR(d[0], f84, 1e-7);
  const auto ln = Lines(sOut);
  ASSERT_GE(ln.size(), 4u);
  EXPECT_EQ(ln[0].rfind("Composite lnL maximized after ", 0), 0u);
  EXPECT_EQ(ln[1].rfind("k_F84 = ", 0), 0u);
  EXPECT_GT(std::stod(ln[1].substr(8)), 0.0);
  EXPECT_EQ(ln[2].rfind("TTR_F84 = ", 0), 0u);
  EXPECT_EQ(ln[3].rfind("lnL = ", 0), 0u);
}

// The first six woodmouse sequences hold no gap and every pair's best
// alignment is the identity, so the unaligned fit is the all-pairs
// composite fit of the aligned sequences: the report's shared parameters
// (k_F84 and TTR_F84; k1 and k2) and lnL, and the distances, against SciPy's
// fits of those sequences (tests/data/distance/composite_scipy.txt, "fit
// ML" lines of make_composite_fixtures.py; TTR_F84 = 18.4817218009 from
// SciPy's K as in the aligned report's test).
TEST(UnalignedComposite, ReportOfUngappedSequencesReadsSciPysCompositeFit) {
  std::vector<std::string> seqs = FastaAsHeld(std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas");
  seqs.resize(6);
  std::ifstream fx(std::string(ORVAK_TEST_DATA) + "/distance/composite_scipy.txt");
  int nChecked = 0;
  for (std::string line; std::getline(fx, line);) {
    std::istringstream ls(line);
    std::string kind, crit, model, set;
    ls >> kind >> crit >> model >> set;
    if (kind != "fit" || crit != "ML" || set != "woodmouse6")
      continue;
    std::vector<double> v;
    for (double x; ls >> x;)
      v.push_back(x);
    const bool bF84 = model == "F84";
    const std::size_t nTheta = bF84 ? 1 : 2;
    ASSERT_EQ(v.size(), 1 + nTheta + 15) << line;
    std::vector<double> d;
    std::string sOut;
    ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(seqs, bF84 ? 0 : 1, false), d, true, sOut, nullptr,
                                                          nullptr, false));
    const auto ln = Lines(sOut);
    ASSERT_GE(ln.size(), 4u) << sOut;
    auto value = [&](std::size_t i, const std::string &label) {
      EXPECT_EQ(ln[i].rfind(label + " = ", 0), 0u) << ln[i];
      return std::stod(ln[i].substr(label.size() + 3));
    };
    if (bF84) {
      EXPECT_NEAR(value(1, "k_F84"), v[1], 0.5e-4 + 1e-6) << sOut;
      EXPECT_NEAR(value(2, "TTR_F84"), 18.4817218009, 0.5e-4 + 1e-6) << sOut;
    } else {
      EXPECT_NEAR(value(1, "k1"), v[1], 0.5e-4 + 1e-6) << sOut;
      EXPECT_NEAR(value(2, "k2"), v[2], 0.5e-4 + 1e-6) << sOut;
    }
    EXPECT_NEAR(value(3, "lnL"), -v[0], 0.5e-5 + 1e-7) << sOut;
    ASSERT_EQ(d.size(), 15u);
    for (std::size_t k = 0; k < 15; ++k)
      EXPECT_NEAR(d[k], v[1 + nTheta + k], 1e-8) << model << " pair " << k;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 2);
}

// A sequence that differs from the others at nine sites in ten by A<->C
// and G<->T (gap penalties too high for any gap to pay) is too divergent
// for the F84 model with them: the report names those pairs.
TEST(UnalignedComposite, ReportNamesPairsTooDivergentForTheModel) {
  std::string b = kGene, far = kGene;
  b[4] = 'A', b[10] = 'G', b[21] = 'C', b[30] = 'A';
  for (std::size_t p = 0; p < far.size(); ++p)
    if (p % 10 != 0) far[p] = far[p] == 'A' ? 'C' : far[p] == 'C' ? 'A' : far[p] == 'G' ? 'U' : 'G';
  const std::vector<std::string> s = {kGene, b, far};
  auto in = Input(s, 0, false);
  in.GapOpen = 1000;
  in.GapExtend = 1000;
  std::vector<double> d;
  std::string sOut;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(in, d, true, sOut, nullptr, nullptr, false));
  EXPECT_NE(sOut.find("\r\n2 pair(s) too divergent for the model: their distances did not converge (1..3, 2..3).\r\n"),
            std::string::npos)
      << sOut;
}

TEST(UnalignedComposite, IdenticalSequencesEstimatesAndRefusals) {
  const std::vector<std::string> same = {kGene, kGene, kGene};
  std::vector<double> d;
  std::string sOut;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(same, 1, false), d, false, sOut, nullptr, nullptr,
                                                        false));
  ASSERT_EQ(d.size(), 9u);
  for (double x : d)
    EXPECT_EQ(x, 0.0);
  // Estimates instead of the report: TTR for F84, (k1, k2, value) for TN93.
  std::string b = kGene;
  b[4] = 'A', b[10] = 'G', b[21] = 'C', b[30] = 'A';
  const std::vector<std::string> s = {kGene, b, kGene.substr(3)};
  std::vector<double> par;
  sOut = "untouched";
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(s, 0, false), d, true, sOut, nullptr, &par, false));
  EXPECT_EQ(par.size(), 1u);
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(s, 1, false), d, true, sOut, nullptr, &par, false));
  EXPECT_EQ(par.size(), 3u);
  EXPECT_EQ(sOut, "untouched");
  // A sequence that shares no counted site with the others: 9, named.
  const std::vector<std::string> withN = {kGene, b, std::string(kGene.size(), 'N')};
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(withN, 0, false), d, true, sOut, nullptr, nullptr,
                                                        false));
  EXPECT_GT(d[0], 0.0);
  EXPECT_EQ(d[1], 9.0);
  EXPECT_EQ(d[2], 9.0);
  EXPECT_NE(sOut.find("1..3"), std::string::npos);
  EXPECT_NE(sOut.find("2..3"), std::string::npos);
  // Refusals say why.
  EXPECT_FALSE(mMLComposite::GetMLCompositeDistUnaligned(Input(s, 2, false), d, true, sOut, nullptr, nullptr, false));
}

TEST(UnalignedComposite, CodonModeKeepsGapsInFrameAndLeavesInputsAlone) {
  std::string sName;
  GenCodeData saved = tGenCode;
  CodSeqUtil::InitCodonTables();
  mAACod::SetGeneticCode(1, tGenCode, sName);
  std::string b = kGene;
  b.erase(27, 3); // a whole codon
  b[40] = 'C';
  const std::vector<std::string> s = {kGene, b, kGene + "A"}; // a trailing partial codon is dropped
  const auto copy = s;
  std::vector<double> dCod, dNuc;
  std::string sOut;
  NullProgress progress;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(s, 0, true), dCod, true, sOut, &progress, nullptr,
                                                        false));
  EXPECT_EQ(progress.lMax, 3);
  EXPECT_EQ(progress.lValue, 0);
  EXPECT_EQ(s, copy);
  EXPECT_GT(dCod[0], 0.0);
  EXPECT_NEAR(dCod[1], 0.0, 1e-9); // the gene against itself with one more letter
  // As nucleotides (without the extra letter, which would count as an end
  // indel there) the aligner puts the deletion in the same frame, so the
  // tallies and the distances are those of the codon run.
  const std::vector<std::string> sNuc = {kGene, b, kGene};
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistUnaligned(Input(sNuc, 0, false), dNuc, true, sOut, nullptr, nullptr,
                                                        false));
  ASSERT_EQ(dNuc.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(dCod[k], dNuc[k], 1e-9) << k;
  tGenCode = saved;
}

TEST(UnalignedComposite, ResampledReplicates) {
  std::string b = kGene;
  b[4] = 'A', b[10] = 'G', b[21] = 'C', b[30] = 'A', b[50] = 'U';
  const std::vector<std::string> s = {kGene, b, kGene};
  std::vector<std::vector<double>> d1, d2;
  std::string sErr;
  Random::Seed(7);
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistResampled(Input(s, 0, false), 20, 1, d1, nullptr, sErr));
  Random::Seed(7);
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistResampled(Input(s, 0, false), 20, 1, d2, nullptr, sErr));
  ASSERT_EQ(d1.size(), 3u);
  ASSERT_EQ(d1[0].size(), 20u);
  EXPECT_EQ(d1, d2);
  double mean = 0;
  for (double x : d1[0])
    mean += x / 20;
  EXPECT_GT(mean, 0.02);
  for (double x : d1[1]) // (2, 0): identical sequences
    EXPECT_EQ(x, 0.0);
  EXPECT_FALSE(mMLComposite::GetMLCompositeDistResampled(Input(s, 0, false), 0, 1, d1, nullptr, sErr));
  EXPECT_FALSE(sErr.empty());
}

TEST(UnalignedGenDist, AminoAcidFormulas) {
  const struct {
    double p;
    int mode;
    double d;
  } cases[] = {
      {0.25, 1, 0.2901125670736232}, {0.5, 1, 0.7098536817387116}, {0.3, 0, 0.3},
      {0.95, 1, 9.0},                {1.0, 2, 9.0},                {0.2, 2, 0.65 * (std::pow(0.8, -1 / 0.65) - 1)},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(mGenDist::AAUnalignedFormula(c.p, c.mode), c.d, 1e-12) << c.p << " " << c.mode;
}

TEST(UnalignedGenDist, TN93AndAminoAcidDistancesOfPairs) {
  UnalignedPairs::Scoring nuc{10, 1, kNuc, NucMatrix()};
  std::string b = kGene;
  b[4] = 'A', b[10] = 'G', b[21] = 'C';
  const std::vector<std::string> s = {kGene, b, kGene};
  const std::vector<int32_t> len(3, static_cast<int32_t>(kGene.size()));
  std::vector<double> d;
  std::string sErr;
  ASSERT_TRUE(mGenDist::GetTN93DistUnaligned(s, 3, len, nuc, false, 0, d, true, sErr, nullptr, false));
  // Equal lengths and substitutions only: the pairwise alignment is the
  // identity, so the distances are those of the aligned sequences.
  std::vector<double> aligned;
  mGenDist::GetTN93Dist(s, 3, static_cast<int32_t>(kGene.size()), aligned, 0, true, nullptr, true);
  ASSERT_EQ(aligned.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(d[k], aligned[k], 1e-12);
  // Anchored alignment without an anchor store: the same distances.
  std::vector<double> anchored;
  ASSERT_TRUE(mGenDist::GetTN93DistUnaligned(s, 3, len, nuc, false, 0, anchored, true, sErr, nullptr, true));
  EXPECT_EQ(anchored, d);

  UnalignedPairs::Scoring aa{10, 1, "ARNDCQEGHILKMFPSTWYV", SubMatrix(20)};
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j)
      aa.SubMat(i, j) = i == j ? 5 : -1;
  const std::vector<std::string> p = {"MKVLAAGIW", "MKVLSAGIW", "WWWWWWWWW"};
  const std::vector<int32_t> plen(3, 9);
  ASSERT_TRUE(mGenDist::GetAAPoissonDistUnaligned(p, 3, plen, aa, d, 0, true, sErr, nullptr, false));
  EXPECT_NEAR(d[0], 1.0 / 9, 1e-12);
  // '?' and X are no residues, in either sequence: not compared, as in
  // aligned pairs (no difference is left here).
  const std::vector<std::string> pq = {"MKVLSAGIW", "MKVL?AGIW", "MKVLSXGIW"};
  ASSERT_TRUE(mGenDist::GetAAPoissonDistUnaligned(pq, 3, plen, aa, d, 0, true, sErr, nullptr, false));
  EXPECT_EQ(d, (std::vector<double>{0, 0, 0})) << sErr;
  std::vector<std::vector<double>> rep;
  Random::Seed(3);
  ASSERT_TRUE(mGenDist::GetAAPoissonDistResampled(p, 3, plen, 0, aa, 10, 1, rep, sErr, nullptr, false));
  for (double x : rep[1]) // (2, 0): one W in common of nine sites
    EXPECT_LE(x, 0.94999);
  Random::Seed(3);
  ASSERT_TRUE(mGenDist::GetTN93DistResampled(s, 3, len, nuc, false, 0, 10, 1, rep, sErr, nullptr, false));
  for (double x : rep[1]) // (2, 0): identical sequences
    EXPECT_EQ(x, 0.0);
}

} // namespace

#include "alignment/DistanceServices.h"
#include "../treebuild/DistTreeTestSupport.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// An unaligned nucleotide request with the test's scoring.
DistTree::Request NucRequest() {
  DistTree::Request req;
  req.bReqUnaligned = true;
  req.lReqGapOpen = 10;
  req.lReqGapExtend = 1;
  req.sReqCode = kNuc;
  const SubMatrix nm = NucMatrix();
  req.ReqSubMat.n = nm.n;
  req.ReqSubMat.v = nm.v;
  return req;
}

// The distance-tree runs reach these distances through the installed
// service: the request's scoring and kind choose the operation.
TEST(UnalignedDistanceService, ChoosesTheOperationByKindAndEntry) {
  DistTree::Request req = NucRequest();
  std::string b = kGene;
  b[4] = 'A', b[10] = 'G', b[21] = 'C';
  DistTree::DistSeqData seq;
  seq.vSeqByte = {kGene, b, kGene.substr(3)};
  seq.lNumOTU = 3;
  DistTree::DistParamData dist;
  std::vector<double> d, ref;
  std::string sDetails, sErr;
  const std::vector<int32_t> len = {static_cast<int32_t>(kGene.size()), static_cast<int32_t>(b.size()),
                                    static_cast<int32_t>(kGene.size() - 3)};
  UnalignedPairs::Scoring nuc{10, 1, kNuc, NucMatrix()};

  dist.iDistIndex = 6; // TN93
  ASSERT_TRUE(DistanceServices::UnalignedDistance(req, seq, dist, d, sDetails, sErr, nullptr, nullptr));
  ASSERT_TRUE(mGenDist::GetTN93DistUnaligned(seq.vSeqByte, 3, len, nuc, false, 0, ref, true, sErr, nullptr, false));
  EXPECT_EQ(d, ref);

  dist.iDistIndex = 10; // MLCompositeF84: the report, or the ratio in its place
  ASSERT_TRUE(DistanceServices::UnalignedDistance(req, seq, dist, d, sDetails, sErr, nullptr, nullptr));
  EXPECT_NE(sDetails.find("TTR_F84 = "), std::string::npos);
  double ttr = 0;
  ASSERT_TRUE(DistanceServices::UnalignedDistance(req, seq, dist, d, sDetails, sErr, nullptr, &ttr));
  EXPECT_GT(ttr, 0.0);
  ASSERT_EQ(d.size(), 3u);

  dist.iDistIndex = 0; // "-" of the unaligned nucleotide list
  EXPECT_FALSE(DistanceServices::UnalignedDistance(req, seq, dist, d, sDetails, sErr, nullptr, nullptr));
  EXPECT_FALSE(sErr.empty());

  // Anchored alignment without an anchor store for these sequences aligns
  // every pair whole: the distances of the plain run.
  dist.iDistIndex = 6;
  std::vector<double> plain;
  ASSERT_TRUE(DistanceServices::UnalignedDistance(req, seq, dist, plain, sDetails, sErr, nullptr, nullptr));
  req.bReqBlastAnchor = true;
  ASSERT_TRUE(DistanceServices::UnalignedDistance(req, seq, dist, d, sDetails, sErr, nullptr, nullptr)) << sErr;
  EXPECT_EQ(d, plain);
}

// The ratio handed back in place of the report, on five primate
// mitochondrial sequences of one length that differ by substitutions only,
// under a gap penalty that keeps every pair of them aligned site by site:
// the F84 transitions per transversion of the maximum composite likelihood
// fit, as SciPy's fit of the same sites gives it
// (tests/data/distance/composite_ttr.py, "primates5").
TEST(UnalignedDistanceService, RatioInPlaceOfTheReportIsTheCompositeF84Ratio) {
  std::vector<std::string> seqs = FastaAsHeld(std::string(ORVAK_TEST_DATA) + "/../../examples/SampleMtPrimates.fas");
  seqs.resize(5);
  DistTree::Request req = NucRequest();
  req.lReqGapOpen = 10000;
  DistTree::DistSeqData seq;
  seq.vSeqByte = seqs;
  seq.lNumOTU = 5;
  DistTree::DistParamData dist;
  dist.iDistIndex = 10;
  std::vector<double> d;
  std::string sDetails, sErr;
  double ttr = 0;
  ASSERT_TRUE(DistanceServices::UnalignedDistance(req, seq, dist, d, sDetails, sErr, nullptr, &ttr)) << sErr;
  EXPECT_NEAR(ttr, 4.07660139474, 6e-5);
}

// The jackknife of a pair keeps half its sites, each at most once; the
// bootstrap draws all m of them with replacement.
TEST(UnalignedResampling, JackknifeKeepsHalfTheSitesWithoutReplacement) {
  NucDiff::Table4 T0{}, R0{};
  T0[0][0] = 10; // A-A
  R0[1][0] = 3;  // G-A
  T0[3][3] = 6;  // U-U
  R0[3][2] = 1;  // U-C
  const int32_t m = 20;
  const auto cum = UnalignedPairs::CumulativeCells(T0, R0);
  Random::Seed(11);
  bool bRepeatedSite = false;
  for (int r = 0; r < 200; ++r) {
    NucDiff::Table4 T{}, R{};
    ASSERT_EQ(UnalignedPairs::DrawCells(cum, m, T, R, UnalignedPairs::kJackknife), 10);
    double total = 0;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) {
        total += T[a][b] + R[a][b];
        EXPECT_LE(T[a][b], T0[a][b]);
        EXPECT_LE(R[a][b], R0[a][b]);
      }
    EXPECT_EQ(total, 10.0);
    NucDiff::Table4 Tb{}, Rb{};
    ASSERT_EQ(UnalignedPairs::DrawCells(cum, m, Tb, Rb, UnalignedPairs::kBootstrap), m);
    bRepeatedSite = bRepeatedSite || Rb[3][2] > 1 || Rb[1][0] > 3;
  }
  EXPECT_TRUE(bRepeatedSite);
  EXPECT_EQ(UnalignedPairs::ReplicateSites(9, UnalignedPairs::kJackknife), 4);
  EXPECT_EQ(UnalignedPairs::ReplicateSites(9, UnalignedPairs::kBootstrap), 9);
}

// Jackknifed distances from pairwise alignments, through the service the
// distance-tree window calls, for every distance it offers there.
TEST(UnalignedDistanceService, ResampledByBootstrapOrJackknife) {
  DistTree::Request req = NucRequest();
  std::string b = kGene;
  b[4] = 'A', b[10] = 'G', b[21] = 'C', b[30] = 'A';
  DistTree::DistSeqData seq;
  seq.vSeqByte = {kGene, b, kGene};
  seq.lNumOTU = 3;
  DistTree::DistParamData dist;
  for (std::int16_t kind : {UnalignedPairs::kBootstrap, UnalignedPairs::kJackknife})
    for (std::int16_t entry : {6, 10, 11}) {
      SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(entry));
      dist.iDistIndex = entry;
      std::vector<std::vector<double>> mats;
      std::string sErr;
      Random::Seed(5);
      ASSERT_TRUE(DistanceServices::ResampledUnalignedDistance(req, seq, dist, kind, 8, mats, sErr, nullptr)) << sErr;
      ASSERT_EQ(mats.size(), 8u);
      double mean = 0;
      for (const auto &m : mats) {
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(m[1], 0.0); // (2, 0): the same gene
        EXPECT_GE(m[0], 0.0);
        mean += m[0] / 8;
      }
      EXPECT_GT(mean, 0.0);
    }
  // amino acids: the p distance of a jackknife replicate counts half the sites
  req.iReqKind = DistTree::kAA;
  req.sReqCode = "ARNDCQEGHILKMFPSTWYV";
  SubMatrix aa(20);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j)
      aa(i, j) = i == j ? 5 : -1;
  req.ReqSubMat.n = aa.n;
  req.ReqSubMat.v = aa.v;
  seq.vSeqByte = {"MKVLAAGIWQ", "MKVLSAGIWQ", "MKVLAAGIWQ"};
  dist.iDistIndex = 0;
  std::vector<std::vector<double>> mats;
  std::string sErr;
  ASSERT_TRUE(DistanceServices::ResampledUnalignedDistance(req, seq, dist, UnalignedPairs::kJackknife, 30, mats, sErr,
                                                           nullptr));
  for (const auto &m : mats)
    EXPECT_TRUE(m[0] == 0.0 || m[0] == 0.2) << m[0]; // 0 or 1 difference among 5 sites
  EXPECT_FALSE(DistanceServices::ResampledUnalignedDistance(req, seq, dist, 3, 2, mats, sErr, nullptr));
}

// The distance-tree report on unaligned sequences, read against a run
// made without the program (tests/data/alignment/make_unaligned_tn93.py):
// EMBOSS needle aligns every pair with the same scoring, R's ape computes
// TN93 over the columns without a gap and joins the matrix by nj(). The
// printed matrix, the best tree and its length are those values.
TEST(UnalignedDistanceReport, TN93MatrixTreeAndLengthAreNeedleAndApes) {
  DistanceServices::InstallDistanceServices();
  std::map<std::string, std::string> fas;
  {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/alignment/sim_nuc12.fas");
    std::string line, name;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '>')
        name = line.substr(1);
      else
        for (char ch : line)
          fas[name] += ch == 'T' ? 'U' : ch;
    }
  }
  std::map<std::string, double> want;
  std::string apeTree;
  double apeLen = 0;
  {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/alignment/unaligned_tn93.tsv");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream f(line);
      std::string a, b, c, d, sites;
      f >> a >> b >> c >> d >> sites;
      if (a == "#" && b == "nj")
        apeTree = c;
      else if (a == "#" && b == "length")
        apeLen = std::stod(c);
      else if (a != "#")
        f >> want[c + " " + d];
    }
  }
  ASSERT_EQ(want.size(), 15u);
  DistTree::Request req = NucRequest();
  DistTree::TreeMethodData m;
  DistTree::DistParamData dist;
  dist.iDistIndex = 6;
  dist.sDistName = "TN93";
  DistTree::UserTreeStore trees;
  DistTree::DistSeqData seq;
  seq.sSeqName = {"S5", "S4", "S0", "S1", "S6", "S2"};
  for (const std::string &s : seq.sSeqName)
    seq.vSeqByte.push_back(fas.at(s));
  seq.lNumOTU = 6;
  DistTree::Result res;
  double ttr = 0;
  ASSERT_TRUE(DistTree::RunOneTree(req, m, dist, trees, seq, false, res, nullptr, ttr)) << res.sResultError;
  const std::string &out = res.sResultOut;
  const auto lines = Lines(out);
  // Distance matrix: row i holds the name and the distances to 0 .. i-1.
  auto at = std::find(lines.begin(), lines.end(), "Distance matrix:");
  ASSERT_NE(at, lines.end()) << out;
  std::size_t nRead = 0;
  // (after a blank line and the number of sequences)
  for (auto it = at + 1; it != lines.end() && (nRead == 0 || !it->empty()); ++it) {
    std::istringstream row(*it);
    std::string name;
    row >> name;
    const auto i = std::find(seq.sSeqName.begin(), seq.sSeqName.end(), name) - seq.sSeqName.begin();
    if (i == 6)
      continue;
    for (std::ptrdiff_t j = 0; j < i; ++j) {
      double d = -1;
      row >> d;
      const std::string key = name + " " + seq.sSeqName[static_cast<std::size_t>(j)];
      EXPECT_NEAR(d, want.at(key), 5.000001e-6) << key;
      ++nRead;
    }
  }
  EXPECT_EQ(nRead, 15u);
  at = std::find(lines.begin(), lines.end(), "Best tree:");
  ASSERT_NE(at + 1, lines.end()) << out;
  DistTreeTest::ExpectSameTree(*(at + 1), apeTree, seq.sSeqName, false, 1.0001e-8);
  std::string flat = out;
  for (std::size_t p; (p = flat.find("\r\n")) != std::string::npos;)
    flat.replace(p, 2, " ");
  const std::string head = "The tree length (sum of branch lengths) is ";
  const auto p = flat.find(head);
  ASSERT_NE(p, std::string::npos) << out;
  EXPECT_NEAR(std::stod(flat.substr(p + head.size())), apeLen, 5.000001e-6);
}

} // namespace
