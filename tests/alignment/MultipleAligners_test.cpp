// The own progressive aligner behind the algolib interface, its guide
// tree, and ClustalW run end to end on EMBOSS's globins.
#include "alignment/ClustalRun.h"
#include "alignment/GuideTree.h"
#include "alignment/KPZAligner.h"
#include "alignment/mKPZ.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"
#include "NewickTestSupport.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::string Ungapped(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
  return s;
}

void ExpectAlignmentOf(const std::vector<std::string> &aligned, const std::vector<std::string> &names,
                       const AlignTest::Fasta &in) {
  ASSERT_EQ(aligned.size(), in.seqs.size());
  for (std::size_t i = 0; i < aligned.size(); ++i) {
    EXPECT_EQ(aligned[i].size(), aligned[0].size());
    const auto at = std::find(in.names.begin(), in.names.end(), names[i]) - in.names.begin();
    ASSERT_LT(static_cast<std::size_t>(at), in.names.size()) << names[i];
    EXPECT_EQ(Ungapped(aligned[i]), in.seqs[at]) << names[i];
  }
}

// The sum-of-pairs score of an alignment under BLOSUM62, 10 and 1, end
// gaps not charged.
std::int32_t SpScore(const std::vector<std::string> &rows, const std::vector<std::string> &names) {
  std::string sCode, sOut;
  const SubMatrix m = AlignTest::ShippedMatrix("Blosum62", sCode);
  return AffineFunc::EvalMSA1Set(rows, names, static_cast<std::int32_t>(rows.size()),
                                 static_cast<std::int32_t>(rows[0].size()), false, 10, 1, sCode, 23, m, "", false,
                                 sOut, true);
}

class CancelAtOnce : public NullProgress {
public:
  bool Cancelled() override { return true; }
};

TEST(GuideTree, JoinsClosestClustersFirst) {
  // Two tight pairs (0,2) and (1,3), far from each other.
  const std::vector<double> d = {0, 9, 1, 9, 9, 0, 9, 2, 1, 9, 0, 9, 9, 2, 9, 0};
  const auto m = GuideTree::MergeOrder(d, 4);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].a, 0);
  EXPECT_EQ(m[0].b, 2);
  EXPECT_EQ(m[1].a, 1);
  EXPECT_EQ(m[1].b, 3);
  EXPECT_EQ(std::set<int>({m[2].a, m[2].b}), (std::set<int>{4, 5}));
  EXPECT_TRUE(GuideTree::MergeOrder({0}, 1).empty());
}

TEST(OwnMultipleAligner, AlignsGlobinsKeepingResiduesAndNames) {
  AlignTest::UseShippedMatrices();
  const auto in = AlignTest::ReadFasta(AlignTest::DataPath("globins.fasta"));
  for (bool bKeep : {true, false}) {
    SCOPED_TRACE(bKeep ? "keep order" : "aligner's order");
    std::vector<std::string> seqs = in.seqs, names = in.names;
    std::int32_t n = static_cast<std::int32_t>(seqs.size());
    mKPZ::KPZParam p = mKPZ::DefaultKPZParam(false);
    std::string sMsg, sReport;
    NullProgress progress;
    ASSERT_TRUE(mKPZ::MultAlign(seqs, n, true, p, bKeep, bKeep ? nullptr : &names, sMsg, sReport, &progress)) << sMsg;
    EXPECT_EQ(n, 7);
    ExpectAlignmentOf(seqs, names, in);
    if (bKeep) {
      EXPECT_EQ(names, in.names);
    }
    EXPECT_EQ(sReport.substr(0, 3), "A  ");
    EXPECT_EQ(progress.lMax, 2 * 7);
    EXPECT_EQ(mKPZ::ScoringReport(true, p, sReport).substr(0, 35), "Substitution matrix used: Blosum62\r");
  }
}

TEST(OwnMultipleAligner, GapsOfTheConstantLengthCostTheSame) {
  // X has ten T where Y has four G. Nucleotide gaps weigh 1.5 times the
  // opening and 0.35 times a further position (15 and 0.35 here).
  // Uncapped, one run of 6 and four mismatches win (16.75 + 16 against
  // 16.05 + 18.15 for two runs, the G and the T apart); with every gap of 2
  // or more costing 15.35, the two runs win (30.7 against 31.35).
  for (std::int32_t cap : {100, 2}) {
    std::vector<std::string> seqs = {"AAAAATTTTTTTTTTAAAAA", "AAAAAGGGGAAAAA"};
    std::int32_t n = 2;
    mKPZ::KPZParam p;
    p.bUseSubMat = false;
    p.lMatch = 5;
    p.lMismatch = -4;
    p.lGapOpen = 10;
    p.lGapExtend = 1;
    p.lMinLenForConstPenalty = cap;
    std::string sMsg, sReport;
    ASSERT_TRUE(mKPZ::MultAlign(seqs, n, false, p, true, nullptr, sMsg, sReport)) << sMsg;
    EXPECT_EQ(seqs[0].find("----") != std::string::npos, cap == 2) << seqs[0] << " / " << seqs[1];
    EXPECT_EQ(Ungapped(seqs[1]), "AAAAAGGGGAAAAA");
    EXPECT_EQ(mKPZ::ScoringReport(false, p, sReport),
              "Simple scoring scheme used:\r\nMatch score = 5\r\nMismatch score = -4\r\nGap open = 10\r\nGap "
              "extension = 1\r\n");
  }
}

TEST(OwnMultipleAligner, FailuresLeaveTheRowsAlone) {
  AlignTest::UseShippedMatrices();
  std::vector<std::string> seqs = {"MKVLA", "MKLA", "MRVLA"};
  const auto before = seqs;
  std::int32_t n = 3;
  std::string sMsg, sReport;
  // A matrix this version does not ship.
  mKPZ::KPZParam p;
  p.lSubMatInd = 14;
  EXPECT_FALSE(mKPZ::MultAlign(seqs, n, true, p, true, nullptr, sMsg, sReport));
  EXPECT_EQ(sMsg, "The substitution matrix Blosum100 could not be read. This matrix is not supplied with this version "
                  "of ORVAK; please choose another one.");
  EXPECT_EQ(seqs, before);
  // Cancel at the progress bar.
  CancelAtOnce cancel;
  EXPECT_FALSE(mKPZ::MultAlign(seqs, n, true, mKPZ::DefaultKPZParam(false), true, nullptr, sMsg, sReport, &cancel));
  EXPECT_EQ(sMsg, "The alignment was cancelled.");
  EXPECT_EQ(seqs, before);
}

// The share of the true residue pairs (two residues in one column of the
// true alignment) that an alignment of the same rows puts in one column.
double TruePairsRecovered(const std::vector<std::string> &truth, const std::vector<std::string> &test) {
  std::vector<std::vector<std::size_t>> at(test.size()); // residue -> column of test
  for (std::size_t r = 0; r < test.size(); ++r)
    for (std::size_t c = 0; c < test[r].size(); ++c)
      if (test[r][c] != '-') at[r].push_back(c);
  std::vector<std::size_t> next(truth.size(), 0);
  std::int64_t all = 0, found = 0;
  for (std::size_t c = 0; c < truth[0].size(); ++c) {
    std::vector<std::size_t> cols;
    for (std::size_t r = 0; r < truth.size(); ++r)
      if (truth[r][c] != '-') cols.push_back(at[r][next[r]++]);
    for (std::size_t a = 0; a < cols.size(); ++a)
      for (std::size_t b = 0; b < a; ++b) {
        ++all;
        found += cols[a] == cols[b];
      }
  }
  return static_cast<double>(found) / static_cast<double>(all);
}

// Families simulated with a known true alignment (INDELible; see
// tests/data/alignment/README.md): with the dialog's defaults the aligner
// finds at least as many true pairs as ClustalW 2.1 did on them (0.704
// for the proteins, 0.964 for the coding DNA; the aligner 0.792 and 0.962).
// Proteins pay whole gap openings: opening by rows, as for nucleotides,
// gives 0.783 on the proteins.
TEST(OwnMultipleAligner, RecoversTheTruePairsOfSimulatedFamilies) {
  AlignTest::UseShippedMatrices();
  const struct {
    const char *name;
    bool bAA;
    double dMin;
  } cases[] = {{"sim_aa12", true, 0.787}, {"sim_nuc12", false, 0.95}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const auto in = AlignTest::ReadFasta(AlignTest::DataPath(std::string(c.name) + ".fas"));
    const auto truth = AlignTest::ReadFasta(AlignTest::DataPath(std::string(c.name) + "_true.fas"));
    ASSERT_EQ(in.names, truth.names);
    std::vector<std::string> seqs = in.seqs;
    if (!c.bAA)
      for (auto &q : seqs) std::replace(q.begin(), q.end(), 'T', 'U');
    std::int32_t n = static_cast<std::int32_t>(seqs.size());
    std::string sMsg, sReport;
    ASSERT_TRUE(mKPZ::MultAlign(seqs, n, c.bAA, mKPZ::DefaultKPZParam(!c.bAA), true, nullptr, sMsg, sReport)) << sMsg;
    if (!c.bAA)
      for (auto &q : seqs) std::replace(q.begin(), q.end(), 'U', 'T');
    EXPECT_GE(TruePairsRecovered(truth.seqs, seqs), c.dMin);
  }
}

// Families simulated with a known true alignment (tests/data/alignment/
// README.md): a divergent coding-DNA family (identity 0.53, two thirds of
// the cells gaps), on which ClustalW 2.1 recovers 0.294 of the true pairs,
// MUSCLE 0.525 and this aligner 0.464 (0.291 while a cap on the runs
// between groups let it set whole groups against gaps).
TEST(OwnMultipleAligner, AlignsADivergentCodingFamily) {
  AlignTest::UseShippedMatrices();
  const auto in = AlignTest::ReadFasta(AlignTest::DataPath("sim_nucdiv16.fas"));
  const auto truth = AlignTest::ReadFasta(AlignTest::DataPath("sim_nucdiv16_true.fas"));
  ASSERT_EQ(in.names, truth.names);
  std::vector<std::string> seqs = in.seqs;
  for (auto &q : seqs) std::replace(q.begin(), q.end(), 'T', 'U');
  std::int32_t n = static_cast<std::int32_t>(seqs.size());
  std::string sMsg, sReport;
  ASSERT_TRUE(mKPZ::MultAlign(seqs, n, false, mKPZ::DefaultKPZParam(true), true, nullptr, sMsg, sReport)) << sMsg;
  for (auto &q : seqs) std::replace(q.begin(), q.end(), 'U', 'T');
  ExpectAlignmentOf(seqs, in.names, in);
  EXPECT_GE(TruePairsRecovered(truth.seqs, seqs), 0.44);
}

// A profile of single letters A, C, G, T scored +10 / -10.
KPZAligner::Profile Rows(const std::vector<std::string> &rows) {
  KPZAligner::Profile p;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    p.rows.push_back(static_cast<std::int32_t>(r));
    ByteArr b;
    for (char c : rows[r]) b.push_back(c == '-' ? KPZAligner::kGap : static_cast<std::uint8_t>(std::string("ACGT").find(c)));
    p.cols.push_back(b);
  }
  return p;
}
std::string Row(const KPZAligner::Profile &p, std::size_t r) {
  std::string s;
  for (std::uint8_t b : p.cols[r]) s += b == KPZAligner::kGap ? '-' : "ACGT"[b];
  return s;
}
SubMatrix PlusMinusTen() {
  SubMatrix m(4);
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b) m(a, b) = a == b ? 10 : -10;
  return m;
}

// The cap holds between two sequences; between groups a run of columns
// pays for its length (the case of GapsOfTheConstantLengthCostTheSame
// with open 10, extend 1, cap 2: two runs between sequences, one run of 6
// and four mismatches between pairs of the same rows).
TEST(OwnMultipleAligner, TheCapHoldsBetweenSequencesOnly) {
  const KPZAligner::GapCost gap{10, 1, 2, 1};
  SubMatrix m(4);
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b) m(a, b) = a == b ? 5 : -4;
  const std::string x = "AAAAATTTTTTTTTTAAAAA", y = "AAAAAGGGGAAAAA";
  const auto one = KPZAligner::AlignProfiles(Rows({x}), Rows({y}), m, 4, gap);
  EXPECT_NE(Row(one, 0).find("----"), std::string::npos) << Row(one, 0);
  const auto two = KPZAligner::AlignProfiles(Rows({x, x}), Rows({y, y}), m, 4, gap);
  EXPECT_EQ(Row(two, 0), x);
  // One run of six, the four G against four of the T (which four is a tie).
  const std::string r = Row(two, 2);
  const auto from = r.find('-');
  ASSERT_NE(from, std::string::npos) << r;
  EXPECT_EQ(r.find_first_not_of('-', from) - from, 6u) << r;
  EXPECT_EQ(std::count(r.begin(), r.end(), '-'), 6) << r;
}

// With bCapGroups (proteins) the cap holds between groups as between
// sequences: the same pairs take the two runs again.
TEST(OwnMultipleAligner, TheCapCanHoldBetweenGroupsToo) {
  KPZAligner::GapCost gap{10, 1, 2, 1};
  gap.bCapGroups = true;
  SubMatrix m(4);
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b) m(a, b) = a == b ? 5 : -4;
  const std::string x = "AAAAATTTTTTTTTTAAAAA", y = "AAAAAGGGGAAAAA";
  const auto one = KPZAligner::AlignProfiles(Rows({x}), Rows({y}), m, 4, gap);
  const auto two = KPZAligner::AlignProfiles(Rows({x, x}), Rows({y, y}), m, 4, gap);
  ASSERT_EQ(two.cols.size(), 4u);
  EXPECT_NE(Row(one, 0), x) << Row(one, 0); // the G and the T apart
  EXPECT_EQ(Row(two, 0), Row(one, 0));
  EXPECT_EQ(Row(two, 1), Row(one, 0));
  EXPECT_EQ(Row(two, 2), Row(one, 1));
  EXPECT_EQ(Row(two, 3), Row(one, 1));
}

// An opening pays only for the rows it opens a gap in: the third copy of
// ACGT in Y goes where the second row of X has lost its second copy
// already (before or after that gap, half an opening), not before the
// first copy (a whole opening), though the substitutions are the same.
TEST(OwnMultipleAligner, GapsGoWhereTheProfileHasThemAlready) {
  const KPZAligner::GapCost gap{12, 1, 1000, 1};
  const auto out = KPZAligner::AlignProfiles(Rows({"CCACGTACGTGG", "CCACGT----GG"}), Rows({"CCACGTACGTACGTGG"}),
                                             PlusMinusTen(), 4, gap);
  ASSERT_EQ(out.cols.size(), 3u);
  EXPECT_EQ(Row(out, 2), "CCACGTACGTACGTGG");
  EXPECT_NE(Row(out, 0), "CC----ACGTACGTGG");
  EXPECT_EQ(Row(out, 0).substr(0, 6), "CCACGT") << Row(out, 0);
}

// The first guide tree's distances: 1 - shared k-mers over the shorter
// sequence's k-mers; letters other than the bases break the runs.
TEST(OwnMultipleAligner, KmerDistancesCountSharedWords) {
  const std::string code = "ACGURYMWSKDHVBN", aa = "ARNDCQEGHILKMFPSTWYVBZX";
  auto In = [](const std::string &alphabet, const std::string &s) {
    ByteArr b;
    for (char c : s) b.push_back(static_cast<std::uint8_t>(alphabet.find(c)));
    return b;
  };
  auto Coded = [&](const std::string &s) { return In(code, s); };
  auto CodedAA = [&](const std::string &s) { return In(aa, s); };
  // 6-mers: ACGUAC CGUACG GUACGU | ACGUAC CGUACG GUACGA | ACGUAC (the N
  // breaks the rest into ACGUA, too short).
  const auto d = KPZAligner::KmerDistances({Coded("ACGUACGU"), Coded("ACGUACGA"), Coded("ACGUACNACGUA")}, code, true);
  ASSERT_EQ(d.size(), 9u);
  EXPECT_DOUBLE_EQ(d[1 * 3 + 0], 1.0 - 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(d[0 * 3 + 1], d[1 * 3 + 0]);
  EXPECT_DOUBLE_EQ(d[2 * 3 + 0], 0.0);
  EXPECT_DOUBLE_EQ(d[2 * 3 + 1], 0.0);
  EXPECT_DOUBLE_EQ(d[0], 0.0);
  // Amino acids: 3-mers; MKVL and MKVI share MKV of two each.
  const auto e = KPZAligner::KmerDistances({CodedAA("MKVL"), CodedAA("MKVI"), CodedAA("XX")}, aa, false);
  EXPECT_DOUBLE_EQ(e[1 * 3 + 0], 0.5);
  EXPECT_DOUBLE_EQ(e[2 * 3 + 0], 1.0);
}

// Under a matrix the gap penalties count in the simple scheme's units: the
// transition-bias matrix scores in steps of 30 (a transversion -30), and
// the default opening of 5 must not buy two gaps around one transversion.
TEST(OwnMultipleAligner, MatrixGapPenaltiesCountInTheSimpleSchemesUnits) {
  AlignTest::UseShippedMatrices();
  std::vector<std::string> seqs = {"ACGUACGUACGUAC", "ACGUACCUACGUAC", "ACGUACGUACGUAC"};
  std::int32_t n = 3;
  std::string sMsg, sReport;
  ASSERT_TRUE(mKPZ::MultAlign(seqs, n, false, mKPZ::DefaultKPZParam(true), true, nullptr, sMsg, sReport)) << sMsg;
  EXPECT_EQ(seqs[1], "ACGUACCUACGUAC");
  EXPECT_EQ(seqs[0], "ACGUACGUACGUAC");
}

// Thompson, Higgins and Gibson's weights: a branch's length is shared
// among the sequences below it.
TEST(GuideTree, SequenceWeightsShareEachBranchAmongTheSequencesBelowIt) {
  // ((0:0.1, 1:0.1):0.2, 2:0.3): shares 0.2, 0.2, 0.3 of 0.7.
  const std::vector<GuideTree::Merge> m = {{0, 1, 0.1}, {2, 3, 0.3}};
  const auto w = GuideTree::SequenceWeights(m, 3);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR(w[0], 0.2 * 3 / 0.7, 1e-12);
  EXPECT_NEAR(w[1], 0.2 * 3 / 0.7, 1e-12);
  EXPECT_NEAR(w[2], 0.3 * 3 / 0.7, 1e-12);
  // A tree of no length: every sequence counts alike.
  EXPECT_EQ(GuideTree::SequenceWeights({{0, 1, 0}, {2, 3, 0}}, 3), (std::vector<double>{1, 1, 1}));
  // Joins from UPGMA carry half the joined clusters' distance.
  const std::vector<double> d = {0, 0.2, 0.6, 0.2, 0, 0.6, 0.6, 0.6, 0};
  const auto j = GuideTree::MergeOrder(d, 3);
  EXPECT_DOUBLE_EQ(j[0].height, 0.1);
  EXPECT_DOUBLE_EQ(j[1].height, 0.3);
}

TEST(ClustalOptions, OptionVectorAndChecks) {
  ClustalRun::ClustalOptions o;
  o.sPairGapOpen = "11.5";
  o.bKeepOrder = false;
  auto v = ClustalRun::BuildOptionVector(o, "/run/seqs.fas", "/run/seqs.aln", "", false);
  EXPECT_EQ(v, (std::vector<std::string>{"/run/seqs.fas", "/OUTFILE=/run/seqs.aln", "/TYPE=PROTEIN",
                                         "/PWMATRIX=blosum", "/MATRIX=blosum", "/OUTORDER=ALIGN", "/PWGAPOPEN=11.5",
                                         "/PWGAPEXT=1", "/GAPOPEN=20", "/GAPEXT=1", "/MAXDIV=30"}));
  v.push_back("/USERTREE=/run/seqs.dnd");
  EXPECT_EQ(ClustalRun::ClustalArgs(v),
            (std::vector<std::string>{"clustalw", "-INFILE=/run/seqs.fas", "-OUTFILE=/run/seqs.aln", "-TYPE=PROTEIN",
                                      "-PWMATRIX=blosum", "-MATRIX=blosum", "-OUTORDER=ALIGN", "-PWGAPOPEN=11.5",
                                      "-PWGAPEXT=1", "-GAPOPEN=20", "-GAPEXT=1", "-MAXDIV=30",
                                      "-USETREE=/run/seqs.dnd"}));
  // Packed and back by the lengths: a path with a blank stays one argument.
  std::string sOpt;
  std::int32_t NumOpt = 0;
  std::vector<std::int32_t> ArgLen;
  const std::vector<std::string> w = {"/my run/seqs.fas", "/OUTFILE=/my run/out.aln"};
  ClustalRun::PackVector(w, sOpt, NumOpt, ArgLen);
  EXPECT_EQ(sOpt, "/my run/seqs.fas /OUTFILE=/my run/out.aln");
  EXPECT_EQ(ClustalRun::UnpackVector(sOpt, NumOpt, ArgLen), w);
  // Text typed after a number never reaches the command line.
  o.sMultGapOpen = "20 /OUTFILE=/home/x";
  EXPECT_EQ(ClustalRun::BuildOptionVector(o, "i", "o", "", true)[8], "/GAPOPEN=20");

  ClustalRun::ClustalOptions dna;
  dna.bIsAA = false;
  dna.iPairMatrix = dna.iMultMatrix = 1;
  dna.sPairGapOpen = dna.sMultGapOpen = "90";
  dna.sPairGapExt = dna.sMultGapExt = "30";
  const auto dv = ClustalRun::BuildOptionVector(dna, "i", "o", "", true);
  EXPECT_EQ(std::vector<std::string>(dv.begin() + 2, dv.begin() + 7),
            (std::vector<std::string>{"/TYPE=DNA", "/PWDNAMATRIX=clustalw", "/DNAMATRIX=clustalw", "/TRANSWEIGHT=0.1",
                                      "/OUTORDER=INPUT"}));

  struct Case {
    const char *what;
    std::function<void(ClustalRun::ClustalOptions &)> set;
    ClustalRun::Box box;
    const char *msg;
  };
  using B = ClustalRun::Box;
  const std::vector<Case> cases = {
      {"defaults pass", [](auto &) {}, B::None, ""},
      {"10.5 refused", [](auto &x) { x.sPairGapOpen = "10.5"; }, B::PairGapOpen,
       "Gap open penalty for pairwise alignment should be within the range of (11,100); \"10.5\" is not."},
      {"100.4 is not 100", [](auto &x) { x.sPairGapOpen = "100.4"; }, B::PairGapOpen,
       "Gap open penalty for pairwise alignment should be within the range of (11,100); \"100.4\" is not."},
      {"text refused", [](auto &x) { x.sMultGapExt = "abc"; }, B::MultGapExt,
       "Gap extension penalty for multiple alignment should be within the range of (1,10); \"abc\" is not."},
      {"first digits not taken", [](auto &x) { x.sMultGapOpen = "20abc"; }, B::MultGapOpen,
       "Gap open penalty for multiple alignment should be within the range of (11,100); \"20abc\" is not."},
      {"empty refused", [](auto &x) { x.sMultGapOpen = " "; }, B::MultGapOpen,
       "Gap open penalty for multiple alignment should be within the range of (11,100); nothing was typed."},
      {"1e308 refused", [](auto &x) { x.sPairGapExt = "1e308"; }, B::PairGapExt,
       "Gap extension penalty for pairwise alignment should be within the range of (1,10); \"1e308\" is not."},
      {"1e1 is 10", [](auto &x) { x.sPairGapExt = "1e1"; }, B::None, ""},
      {"delay 100 passes", [](auto &x) { x.sDelay = "100"; }, B::None, ""},
      {"delay 101 refused", [](auto &x) { x.sDelay = "101"; }, B::Delay,
       "Wrong value for delayed alignment! It should be within the range of (0,100); \"101\" is not."},
      {"delay text refused", [](auto &x) { x.sDelay = "abc"; }, B::Delay,
       "Wrong value for delayed alignment! It should be within the range of (0,100); \"abc\" is not."},
      {"DNA weight 1 passes", [](auto &x) { x.bIsAA = false; x.sTransWeight = "1"; x.sPairGapOpen = x.sMultGapOpen = "12"; x.sPairGapExt = x.sMultGapExt = "5"; }, B::None, ""},
      {"DNA weight 1.01 refused", [](auto &x) { x.bIsAA = false; x.sTransWeight = "1.01"; }, B::TransWeight,
       "Wrong value for transition weight! It should be within the range of (0,1); \"1.01\" is not."},
      {"DNA weight text refused", [](auto &x) { x.bIsAA = false; x.sTransWeight = "abc"; }, B::TransWeight,
       "Wrong value for transition weight! It should be within the range of (0,1); \"abc\" is not."},
      {"DNA transition bias ranges", [](auto &x) { x.bIsAA = false; x.iPairMatrix = 1; x.sPairGapOpen = "39"; }, B::PairGapOpen,
       "Gap open penalty for pairwise alignment should be within the range of (40,100); \"39\" is not."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ClustalRun::ClustalOptions x;
    c.set(x);
    const auto r = ClustalRun::CheckOptions(x);
    EXPECT_EQ(r.box, c.box);
    EXPECT_EQ(r.sMsg, c.msg);
  }
}

TEST(ClustalOptions, UserTreeCleaningAndCoding) {
  std::string t, msg;
  ASSERT_TRUE(ClustalRun::CleanUserTree("(alpha, (beta,gamma));\nrest", t, msg));
  EXPECT_EQ(t, "(alpha:0.1,(beta:0.1,gamma:0.1):0.1);");
  EXPECT_EQ(ClustalRun::CodeTreeNames(t, {"beta", "alpha", "gamma"}, "S"), "(S1:0.1,(S0:0.1,S2:0.1):0.1);");
  EXPECT_FALSE(ClustalRun::CleanUserTree("(a,b)", t, msg));
  EXPECT_NE(msg.find("\";\""), std::string::npos);
}

TEST(ClustalRunning, FailuresOfTheProgramAreReported) {
  TestSupport::ScratchDir dir;
  ClustalRun::SetClustalProgram(dir / "no-such-clustalw");
  std::vector<std::string> seqs = {"MKVLA", "MKLA"}, names = {"a", "b"};
  std::int32_t L = 0;
  std::string sErr, sTree;
  NullProgress progress;
  EXPECT_FALSE(ClustalRun::RunFull({}, seqs, names, 2, L, progress, nullptr, sErr, sTree));
  EXPECT_NE(sErr.find("was not found"), std::string::npos);
  EXPECT_EQ(seqs, (std::vector<std::string>{"MKVLA", "MKLA"}));
  // A program that ends with an error and writes nothing.
  const std::string fake = dir.Write("fakeclustal", "#!/bin/sh\necho broken\nexit 3\n");
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  ClustalRun::SetClustalProgram(fake);
  EXPECT_FALSE(ClustalRun::RunFull({}, seqs, names, 2, L, progress, nullptr, sErr, sTree));
  EXPECT_NE(sErr.find("broken"), std::string::npos);
  ClustalRun::SetClustalProgram("clustalw");
}

// ClustalW drops J, '*' and '?' (and in DNA mode the letters it does not
// know): the rows go coded, in both passes, and come back with every
// letter in its place under their own names. The guide tree of the second
// pass is computed on the coded rows (a Z among nucleotides stopped the
// distances with an error).
TEST(ClustalRunning, RealClustalWGivesBackEveryLetter) {
  if (ProcessRunner::FindProgram("clustalw").empty()) GTEST_SKIP() << "clustalw is not installed";
  const auto Ungapped = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
  };
  const struct {
    bool bIsAA;
    std::vector<std::string> seqs;
  } cases[] = {
      {true, {"MKVLAAGIWRSTUOJBZX*?PPQQEEDDKK", "MKVLAAGIWRSTJ*PPQQEEDDKKLL", "MKVLAGIWRSTPPQQEEDDKK?LL",
              "MKVLAAGIWRSTPPQQEEDDKKLL"}},
      {false, {"ACGUACGGAA??????UUAGCAGCUAAGCC", "ACGUACGGAA*.JZUUAGCAGCUAAGCC", "ACGUACGAARYKNUUAGCAGCC",
               "ACGUACGGAAUUAGCAGCUAAGCC"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bIsAA);
    ClustalRun::ClustalOptions o;
    o.bIsAA = c.bIsAA;
    o.bKeepOrder = false;
    const std::vector<std::string> names = {"w", "x", "y", "z"};
    std::vector<std::string> seqs = c.seqs, got = names;
    std::int32_t L = 0;
    std::string sErr, sTree;
    NullProgress progress;
    ASSERT_TRUE(ClustalRun::RunFull(o, seqs, got, 4, L, progress, nullptr, sErr, sTree)) << sErr;
    for (std::size_t k = 0; k < 4; ++k) {
      const auto i = static_cast<std::size_t>(std::find(names.begin(), names.end(), got[k]) - names.begin());
      ASSERT_LT(i, 4u) << got[k];
      EXPECT_EQ(Ungapped(seqs[k]), c.seqs[i]) << got[k];
      EXPECT_EQ(static_cast<std::int32_t>(seqs[k].size()), L);
    }
  }
}

// A ClustalW that gives back other letters: the run fails naming the
// sequence and the letters, and the caller's rows are as they were.
TEST(ClustalRunning, ChangedLettersFailTheRun) {
  TestSupport::ScratchDir dir;
  // Writes its input as a Clustal file with the third letter of every
  // row dropped (and a gap at the end).
  const std::string fake = dir.Write(
      "fakeclustal", "#!/bin/sh\nfor a; do case $a in -INFILE=*) in=${a#-INFILE=};; -OUTFILE=*) out=${a#-OUTFILE=};; "
                     "esac; done\n{ echo 'CLUSTAL 2.1 multiple sequence alignment'; echo; echo;\n"
                     "awk '/^>/{n=substr($1,2); next}{print n \"    \" substr($0,1,2) substr($0,4) \"-\"}' \"$in\"; } "
                     "> \"$out\"\n");
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  ClustalRun::SetClustalProgram(fake);
  ClustalRun::ClustalOptions o;
  o.bIsAA = true;
  std::vector<std::string> seqs = {"MK*LA", "MKJLA"}, names = {"a", "b"};
  std::int32_t L = 0;
  std::string sErr, sTree;
  NullProgress progress;
  const bool ok = ClustalRun::RunFull(o, seqs, names, 2, L, progress, nullptr, sErr, sTree);
  ClustalRun::SetClustalProgram("clustalw");
  EXPECT_FALSE(ok);
  EXPECT_EQ(sErr, "ClustalW did not give back the letters it was given, so nothing was changed: letter 3 of "
                  "sequence 1 (a) went as 'X' ('*' in the sequence) and came back as 'L'; the row came back with 4 "
                  "of its 5 letters (letters counted without gaps).");
  EXPECT_EQ(seqs, (std::vector<std::string>{"MK*LA", "MKJLA"}));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

// The real ClustalW 2.1 on the seven globins, and the own aligner scored
// against it by sum of pairs (the ratio is printed, not judged).
TEST(ClustalRunning, RealClustalWAlignsGlobins) {
  if (ProcessRunner::FindProgram("clustalw").empty()) GTEST_SKIP() << "clustalw is not installed";
  AlignTest::UseShippedMatrices();
  const auto in = AlignTest::ReadFasta(AlignTest::DataPath("globins.fasta"));
  std::vector<std::string> seqs = in.seqs, names = in.names;
  std::int32_t L = 0;
  std::string sErr, sTree;
  std::vector<std::string> info;
  NullProgress progress;
  ClustalRun::ClustalOptions o;
  o.bKeepOrder = false;
  ASSERT_TRUE(ClustalRun::RunFull(o, seqs, names, 7, L, progress, [&](const std::string &s) { info.push_back(s); },
                                  sErr, sTree))
      << sErr;
  ExpectAlignmentOf(seqs, names, in);
  EXPECT_EQ(static_cast<std::int32_t>(seqs[0].size()), L);
  EXPECT_EQ(info.front(), "Working...... Aligning 7 sequences. Please be patient.");
  // The quick tree of the first alignment guided a second one.
  EXPECT_NE(std::find(info.begin(), info.end(), "New guide tree generated. Do new alignment ......"), info.end());
  EXPECT_EQ(info.back(), "Alignment completed ......");
  EXPECT_EQ(progress.lMax, 21 + 7);
  // The guide tree comes back with the real names.
  for (const auto &nm : in.names) EXPECT_NE(sTree.find(nm), std::string::npos) << nm;
  EXPECT_EQ(sTree.find("S0"), std::string::npos);

  // The own aligner beside ClustalW on both globin sets, scored alike.
  for (const char *file : {"globins.fasta", "globins40.fasta"}) {
    const auto set = AlignTest::ReadFasta(AlignTest::DataPath(file));
    const auto n = static_cast<std::int32_t>(set.seqs.size());
    std::vector<std::string> cw = set.seqs, cwNames = set.names;
    std::int32_t cwLen = 0;
    ASSERT_TRUE(ClustalRun::RunFull(o, cw, cwNames, n, cwLen, progress, nullptr, sErr, sTree)) << sErr;
    std::vector<std::string> own = set.seqs;
    std::int32_t m = n;
    std::string sMsg, sReport;
    ASSERT_TRUE(mKPZ::MultAlign(own, m, true, mKPZ::DefaultKPZParam(false), true, nullptr, sMsg, sReport));
    ExpectAlignmentOf(own, set.names, set);
    const double ratio = static_cast<double>(SpScore(own, set.names)) / SpScore(cw, cwNames);
    std::cout << "[ SP ratio own/ClustalW, " << file << ": " << ratio << " ]\n";
  }
}

} // namespace

// The guide-tree pass's quick tree: FastME on the first alignment, every
// sequence named once, in either alphabet; too few sequences are refused.
TEST(ClustalRunning, QuickTreeOfAnAlignmentNamesEverySequence) {
  const std::vector<std::string> names = {"S0", "S1", "S2", "S3", "S4"};
  const std::vector<std::string> dna = {"ACGTACGTTAGCATGCA-GT", "ACGTACCTTAGCATGCAAGT", "acgaacgttagcttgcaagt",
                                        "TCGAACGATAGCTTGAAAGT", "ACGTACGTTAGGATGCAAGA"};
  const std::vector<std::string> aa = {"MKVLAAGIVG-LLA", "MKVLSAGIVGALLA", "MKILAAGLVGALMA", "MRILSAGLVGSLMA",
                                       "MKVLAAGIIGALLS"};
  NullProgress progress;
  for (const bool bNuc : {true, false}) {
    const auto &seqs = bNuc ? dna : aa;
    std::string sTree, sErr;
    ASSERT_TRUE(ClustalRun::GetQuickTree(bNuc, seqs, names, 5, static_cast<std::int32_t>(seqs[0].size()), sTree,
                                         sErr, progress))
        << sErr;
    EXPECT_EQ(sTree.back(), ';');
    for (const auto &nm : names) {
      const auto at = sTree.find(nm + ":");
      ASSERT_NE(at, std::string::npos) << nm << " in " << sTree;
      EXPECT_EQ(sTree.find(nm + ":", at + 1), std::string::npos) << nm << " twice in " << sTree;
    }
    EXPECT_EQ(std::count(sTree.begin(), sTree.end(), '('), 3) << sTree; // a binary tree of five
  }
  std::string sTree, sErr;
  EXPECT_FALSE(ClustalRun::GetQuickTree(true, {"ACGT", "ACGA"}, {"S0", "S1"}, 2, 4, sTree, sErr, progress));
  EXPECT_FALSE(sErr.empty());
}

// ClustalW works on coded names: its guide tree comes back with the
// sequence names as they are, quoted where tree text needs it, also names
// that look like the codes; a user's guide tree with quoted names is found.
TEST(ClustalRunNames, GuideTreeGivesTheNamesBack) {
  if (ProcessRunner::FindProgram("clustalw").empty()) GTEST_SKIP() << "clustalw is not installed";
  const std::vector<std::string> names = {"chrM:1-16569", "S0", "gi|5,6", "Homo sapiens", "S3"};
  const std::vector<std::string> seqs = {"ACGTACGTTAGCATGCATGCAAGT", "ACGTACGATAGCATGGATGCAAGT",
                                         "ACGTTCGTTAGCATGCATCCAAGT", "ACTTACGTTAGCAAGCATGCAAGT",
                                         "ACGTACGTTAGGATGCATGCTAGT"};
  for (bool bUserTree : {false, true}) {
    SCOPED_TRACE(bUserTree);
    ClustalRun::ClustalOptions o;
    o.bIsAA = false;
    if (bUserTree) {
      std::string sMsg;
      ASSERT_TRUE(ClustalRun::CleanUserTree("(('chrM:1-16569',S0),'gi|5,6',('Homo sapiens',S3));", o.sUserTree, sMsg))
          << sMsg;
      EXPECT_NE(o.sUserTree.find("'chrM:1-16569':0.1"), std::string::npos) << o.sUserTree;
    }
    std::vector<std::string> s = seqs, n = names;
    std::int32_t L = 24;
    NullProgress progress;
    std::string sErr, sTree;
    ASSERT_TRUE(ClustalRun::RunFull(o, s, n, 5, L, progress, {}, sErr, sTree)) << sErr;
    EXPECT_EQ(NewickTest::Sorted(n), NewickTest::Sorted(names));
    EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(sTree)), NewickTest::Sorted(names)) << sTree;
  }
}
