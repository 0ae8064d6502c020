// The causes of CpG deficiency: relative dinucleotide abundance and the
// nucleotides flanking CpG worked by hand, the methylation effect on
// target codons and on all codons, and the runs of the window on the
// buffer and on FASTA files.
#include "composition/mCpG.h"
#include "composition/mDNAMethy.h"

#include "FigureText.h"
#include "NucCompTestData.h"
#include "PlainWords.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using NucCompTest::Fields;
using NucCompTest::LineStarting;
using NucCompTest::Lines;

namespace {

std::string RelAbundance(const std::vector<std::string> &seqs, bool bComplement) {
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(bComplement ? Ui::vbYes : Ui::vbNo);
  std::vector<std::string> names;
  for (size_t i = 0; i < seqs.size(); ++i) names.push_back("seq" + std::to_string(i + 1));
  return mCpG::GetRelAbundance(seqs, names);
}

void UseStandardCode() {
  std::string name;
  mAACod::SetGeneticCode(1, tGenCode, name);
}

std::string RandomCoding(int nCodons, uint64_t seed) {
  Random::Seed(seed);
  std::string s = "AUG";
  for (int i = 0; i < nCodons; ++i) {
    std::string c;
    do {
      c.clear();
      for (int k = 0; k < 3; ++k) c += "ACGU"[static_cast<int>(Random::Rnd() * 4)];
    } while (c == "UAA" || c == "UAG" || c == "UGA");
    s += c;
  }
  return s + "UAA";
}

} // namespace

TEST(CpGRelAbundance, IndicesByHand) {
  const std::string one = RelAbundance({"ACGUCA"}, false);
  // Names of four characters cut the title to a field of five.
  EXPECT_EQ(LineStarting(one, "SeqNa"), "SeqNa     SeqLen       GC%     I_CpG     I_TpG     I_CpA");
  EXPECT_EQ(Fields(LineStarting(one, "seq1")), (std::vector<std::string>{"seq1", "6", "0.5000", "2.5000", "0.0000", "1.2500"}));
  const std::string both = RelAbundance({"ACGUCA"}, true);
  EXPECT_EQ(Fields(LineStarting(both, "seq1")), (std::vector<std::string>{"seq1", "6", "0.5000", "2.2222", "1.1111"}));
  EXPECT_NE(both.find("an ambiguous code are ignored"), std::string::npos);
  // An ambiguity code breaks pairs but shares its bases out.
  EXPECT_EQ(Fields(LineStarting(RelAbundance({"ACRGU"}, false), "seq1"))[3], "0.0000");
  // No C or G, or nothing at all: the indices are marked, the run goes on.
  const std::string none = RelAbundance({"AAUU", "", "N-N"}, false);
  EXPECT_EQ(Fields(LineStarting(none, "seq1")), (std::vector<std::string>{"seq1", "4", "0.0000", "NA", "NA", "NA"}));
  EXPECT_EQ(Fields(LineStarting(none, "seq2")), (std::vector<std::string>{"seq2", "0", "NA", "NA", "NA", "NA"}));
  EXPECT_EQ(Fields(LineStarting(none, "seq3")), (std::vector<std::string>{"seq3", "3", "NA", "NA", "NA", "NA"}));
}

TEST(CpGRelAbundance, FilesJoinIntoOneTable) {
  const std::string first = mCpG::GetRelAbundanceMult({"ACGUCA"}, {"a"}, true, false);
  const std::string last = mCpG::GetRelAbundanceMult({"ACGUCA"}, {"b"}, false, true);
  EXPECT_EQ(Lines(first).size(), 4u); // rule, head, rule, row
  EXPECT_EQ(Lines(last)[0].rfind("b", 0), 0u);
  EXPECT_NE(last.find("I_XY > 1.25"), std::string::npos);
  EXPECT_EQ(last.find("Note!!!"), std::string::npos);
}

TEST(CpGFlanking, CountsAndTestByHand) {
  NullProgress p;
  const std::string r = mCpG::GetFlanking({"AACGUU"}, {"s"}, p);
  std::vector<std::string> row = {"s", "2", "1", "1", "2", "0", "0", "0", "1"};
  row.resize(21, "0");
  EXPECT_EQ(Fields(LineStarting(r, "s       ")), row);
  EXPECT_EQ(LineStarting(r, "ACGT"), "ACGT            1           0.1     1.29546");
  EXPECT_EQ(LineStarting(r, "X2 = "), "X2 = 8.000");
  EXPECT_EQ(LineStarting(r, "p =  "), "p =  0.923783");
  EXPECT_EQ(Lines(r).back(), "log2(O/E) is log2[(O+0.5)/(E+0.5)] to avoid taking logarithm of 0.");
}

TEST(CpGFlanking, CpGAtTheEndsOrBesideOtherSymbols) {
  struct Case {
    std::string seq;
    std::vector<int> classCounts; // the 16 classes
  };
  auto only = [](int k) {
    std::vector<int> v(16, 0);
    if (k >= 0) v[static_cast<size_t>(k)] = 1;
    return v;
  };
  for (const Case &c : {Case{"CGAA", only(-1)}, Case{"AACG", only(-1)}, Case{"CGCG", only(-1)},
                        Case{"ACGCG", only(1)}, Case{"NCGA", only(-1)}, Case{"TCGA", only(-1)}}) {
    std::vector<std::vector<int32_t>> base, flank;
    ASSERT_TRUE(SeqUtilDepend::GetFlankingCount({c.seq}, 1, base, flank));
    for (int k = 0; k < 16; ++k) EXPECT_EQ(flank[static_cast<size_t>(k)][0], c.classCounts[static_cast<size_t>(k)]) << c.seq << k;
  }
  // No CpG anywhere: the test is marked, nothing divides by zero.
  NullProgress p;
  const std::string r = mCpG::GetFlanking({"AAUU", "NNN"}, {"a", "b"}, p);
  EXPECT_EQ(LineStarting(r, "X2 = "), "X2 = NA");
}

TEST(DNAMethyTargets, WorkedSequences) {
  NullProgress p;
  auto row = [&](const std::string &seq, const std::string &from) {
    std::string r;
    EXPECT_TRUE(mDNAMethy::DNAMethyNew({seq}, 1, r, p));
    for (const auto &l : Lines(r))
      if (l.size() == 95 && Fields(l)[0] == from) return Fields(l);
    return std::vector<std::string>{};
  };
  std::string r;
  ASSERT_TRUE(mDNAMethy::DNAMethyNew({"CGACAAUGA"}, 1, r, p));
  EXPECT_EQ(LineStarting(r, "       1"), "       1     0.0000     0.6667     0.0000     0.3333     0.0000     1.0000");
  const auto lines = Lines(r);
  const auto head = std::find(lines.begin(), lines.end(),
                              "FromCod   FromObs  FromExp   ResFrom  ToCod     ToObs    ToExp     ResTo FromAA   ToAA  MiyataD");
  ASSERT_NE(head, lines.end());
  EXPECT_EQ(*(head + 2), "    CGA         1        1         0    UGA         1        1         0    Arg    End   100.00");
  EXPECT_EQ(*(head + 3), "    CGA         1        1         0    CAA         1        1         0    Arg    Gln     1.13");
  EXPECT_EQ(*(head + 18), "  C_GNN         0        0         0  U_GNN         0        0         0    N/A    N/A     0.00");
  EXPECT_NE(r.find("based on nucleotide frequencies"), std::string::npos);
  // ACGACA: ACG counts in rows 9 and 10 (From), ACA in row 10 (To).
  EXPECT_EQ(row("ACGACA", "ACG").at(1), "1");
  EXPECT_EQ(row("ACGACA", "ACG").at(5), "0");
  // GCCGAA: the junction C|GAA in rows 17 and 18.
  EXPECT_EQ(row("GCCGAA", "C_GNN").at(1), "1");
  EXPECT_EQ(row("GCCGAA", "C_GAR").at(1), "1");
  EXPECT_EQ(row("GCUGAA", "C_GNN").at(5), "1");
  EXPECT_EQ(row("GCCAAA", "C_GAR").at(5), "1");
  EXPECT_EQ(row("GCCAAA", "C_GNN").at(5), "0");
  EXPECT_FALSE(mDNAMethy::DNAMethyNew({""}, 1, r, p));
}

TEST(DNAMethyAllCodons, StandardCodeLayout) {
  UseStandardCode();
  std::vector<std::string> seqs;
  for (uint64_t k = 0; k < 6; ++k) seqs.push_back(RandomCoding(400, 11 + k));
  seqs.push_back("AUGCGAUGAAAAUAG"); // an embedded UGA, a true UAG
  NullProgress p;
  std::string r;
  ASSERT_TRUE(mDNAMethy::DNAMethyAllCod(seqs, static_cast<int32_t>(seqs.size()), true, r, p));
  const auto lines = Lines(r);
  EXPECT_EQ(lines[0].find("AUG"), std::string::npos);
  // 61 sense codons: 8 From, 38 Neutral, 15 To.
  const auto head = std::find(lines.begin(), lines.end(), "Codon       Obs       Exp       Res   Res/Exp  Group");
  ASSERT_NE(head, lines.end());
  std::vector<int> groups;
  for (auto it = head + 2; it != lines.end() && it->rfind("=====", 0) != 0; ++it) groups.push_back(std::stoi(Fields(*it).back()));
  ASSERT_EQ(groups.size(), 61u);
  EXPECT_EQ(std::count(groups.begin(), groups.end(), -1), 8);
  EXPECT_EQ(std::count(groups.begin(), groups.end(), 0), 38);
  EXPECT_EQ(std::count(groups.begin(), groups.end(), 1), 15);
  EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
  EXPECT_EQ(Fields(*(head + 2))[0], "ACG");
  EXPECT_EQ(Fields(LineStarting(r, " Model"))[1], "2");
  EXPECT_EQ(Fields(LineStarting(r, " Error"))[1], "58");
  EXPECT_EQ(Fields(LineStarting(r, " Total"))[1], "60");
  EXPECT_EQ(LineStarting(r, "          Number of true stop codons: "), "          Number of true stop codons: 7");
  EXPECT_EQ(LineStarting(r, "          Number of embedded stop codons: "), "          Number of embedded stop codons: 1");
  EXPECT_EQ(Fields(LineStarting(r, "UGA")).back(), "1");
  EXPECT_EQ(Fields(LineStarting(r, "UAA")).back(), "0");
  EXPECT_NE(r.find("Goodness-of-fit test"), std::string::npos);
}

TEST(DNAMethyAllCodons, NoSenseCodonFails) {
  UseStandardCode();
  NullProgress p;
  std::string r;
  EXPECT_FALSE(mDNAMethy::DNAMethyAllCod({"NNNNNN"}, 1, false, r, p));
  EXPECT_EQ(r, "No sense codon in the sequence. Please check.");
  // A handful of codons leaves expected counts of 0: marked, no failure.
  EXPECT_TRUE(mDNAMethy::DNAMethyAllCod({"AUGAAAUAA"}, 1, false, r, p));
  EXPECT_NE(r.find("NA"), std::string::npos);
}

// Codons without a sense codon among them: the report says which analysis
// was not done and why, naming no routine.
TEST(DNAMethyAllCodons, ACodingBufferWithoutSenseCodonsIsToldInWords) {
  UseStandardCode();
  NullProgress p;
  const std::string r = mCpG::DoMethylation({"NNNNNN", "NNN---"}, "Standard", p);
  const std::string tail = "Analysis of all codons: not done. No sense codon in the sequence. Please check.\r\n";
  ASSERT_GE(r.size(), tail.size());
  EXPECT_EQ(r.substr(r.size() - tail.size()), tail) << r;
  EXPECT_EQ(PlainWords::RoutineNamed(r), "") << r;
}

// Both methylation reports on 16 E. coli genes and a short sequence with
// in-frame stops: every row of the target table (frequencies by codon
// position, observed and expected counts, residuals, Miyata distances) and
// of the all-codon report (Part I rows and sums, the group means and SDs,
// the analysis of variance and R-square, the true and embedded stop tables,
// the junction table and its chi-square) read against the lines that
// tests/data/composition/codon/methyl_gbbct1.py writes with numpy and scipy:
//   cd tests/data/composition/codon && /usr/bin/python3 methyl_gbbct1.py > methyl_gbbct1.txt
TEST(DNAMethyReports, EveryRowAgreesWithNumpyAndScipy) {
  UseStandardCode();
  SeqData d = NucCompTest::ReadFixture("../codon/gbbct1_cds.fasta");
  ASSERT_EQ(d.lNumSeq, 16);
  d.sSeq.push_back("AUGAAAUGAUAGCCCUAAGGGUAA");
  const auto n = static_cast<int32_t>(d.sSeq.size());
  std::map<std::string, std::vector<std::string>> want;
  {
    std::istringstream in(TestSupport::ReadAll(NucCompTest::Fixture("../codon/methyl_gbbct1.txt")));
    std::string block;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("## ", 0) == 0) block = line.substr(3);
      else want[block].push_back(line);
    }
  }
  ASSERT_EQ(want.size(), 9u);
  NullProgress p;
  std::string target, all;
  ASSERT_TRUE(mDNAMethy::DNAMethyNew(d.sSeq, n, target, p));
  ASSERT_TRUE(mDNAMethy::DNAMethyAllCod(d.sSeq, n, true, all, p));
  // Each block's lines stand in the report in that order.
  auto expectBlock = [](const std::string &report, const std::vector<std::string> &lines, const std::string &what) {
    const auto got = Lines(report);
    auto at = std::find(got.begin(), got.end(), lines.front());
    ASSERT_NE(at, got.end()) << what << ": " << lines.front() << "\n" << report;
    for (const auto &l : lines) {
      at = std::find(at, got.end(), l);
      EXPECT_NE(at, got.end()) << what << ": " << l;
      if (at == got.end()) return;
    }
  };
  for (const char *b : {"target Part I", "target Part II"}) expectBlock(target, want[b], b);
  for (const char *b : {"all Part I", "all groups", "all anova", "all true stops", "all embedded stops", "all Part III"})
    expectBlock(all, want[b], b);
  // Part I and Part II rows follow one another without a gap.
  const auto lines = Lines(target);
  const auto first = std::find(lines.begin(), lines.end(), want["target Part II"].front());
  ASSERT_LE(first + 25, lines.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 25), want["target Part II"]);
}

// One sequence without CpG codons: every other sense codon five times
// between a start and a stop codon.
std::string NoCpGSequence() {
  std::string q = "AUG";
  for (const char a : std::string("ACGU"))
    for (const char b : std::string("ACGU"))
      for (const char c : std::string("ACGU")) {
        const std::string cod{a, b, c};
        if (cod.find("CG") == std::string::npos && cod != "UAA" && cod != "UAG" && cod != "UGA")
          for (int k = 0; k < 5; ++k) q += cod;
      }
  return q + "UAA";
}

std::vector<std::string> FixtureLines(const std::string &sName) {
  std::vector<std::string> v;
  std::istringstream in(TestSupport::ReadAll(NucCompTest::Fixture("../codon/" + sName)));
  for (std::string line; std::getline(in, line);) v.push_back(line);
  return v;
}

// The lines of block sBlock ("## name") of a fixture.
std::vector<std::string> FixtureBlock(const std::vector<std::string> &lines, const std::string &sBlock) {
  auto at = std::find(lines.begin(), lines.end(), "## " + sBlock);
  std::vector<std::string> v;
  if (at != lines.end())
    for (++at; at != lines.end() && at->rfind("## ", 0) != 0; ++at) v.push_back(*at);
  return v;
}

// The sequence without CpG codons: F 108.1 with P 2.7E-20, which printed
// 0.0000 (methyl_gbbct1.py far writes scipy's f_oneway).
TEST(DNAMethyReports, AnalysisOfVarianceFarInTheTailShowsItsP) {
  UseStandardCode();
  const auto want = FixtureBlock(FixtureLines("methyl_far.txt"), "all anova F and P");
  ASSERT_EQ(want.size(), 3u);
  NullProgress p;
  std::string all;
  ASSERT_TRUE(mDNAMethy::DNAMethyAllCod({NoCpGSequence()}, 1, true, all, p));
  const auto w = Fields(LineStarting(all, " Model"));
  ASSERT_EQ(w.size(), 6u) << all;
  FigureText::ExpectShows(w[4], std::stod(want[0]), 3, "F");
  FigureText::ExpectP(w, 5, std::stod(want[1]), 4, "P");
}

// 200 random sense codons whose Res/Exp group means lie close together:
// R-square 4.6E-05, which printed 0.0000 (methyl_gbbct1.py tiny chooses
// the sequence and writes the R-square from the group means with numpy).
TEST(DNAMethyReports, TinyRSquareShowsItsDigits) {
  UseStandardCode();
  const auto lines = FixtureLines("methyl_tiny.txt");
  const auto seq = FixtureBlock(lines, "tiny sequence"), want = FixtureBlock(lines, "all anova F and P");
  ASSERT_EQ(seq.size(), 1u);
  ASSERT_EQ(want.size(), 3u);
  NullProgress p;
  std::string all;
  ASSERT_TRUE(mDNAMethy::DNAMethyAllCod(seq, 1, true, all, p));
  const auto w = Fields(LineStarting(all, "R-Square = "));
  ASSERT_EQ(w.size(), 3u) << all;
  FigureText::ExpectShows(w[2], std::stod(want[2]), 4, "R-square");
}

// Every figure of the analysis of variance with two significant digits
// at least, the table as methyl_gbbct1.py writes it from numpy and scipy:
// on the tiny sequence the model SS 8.604E-04, MS 4.302E-04 and F 1.35E-03
// printed 0.001, 0.000 and 0.001; on the sequence without CpG codons the
// error MS stays 0.048 and P 2.7E-20 printed 0.0000.
TEST(DNAMethyReports, AnalysisOfVarianceShowsEveryFiguresDigits) {
  UseStandardCode();
  const auto tiny = FixtureLines("methyl_tiny.txt");
  const struct {
    const char *file;
    std::string seq;
  } cases[] = {{"methyl_far.txt", NoCpGSequence()}, {"methyl_tiny.txt", FixtureBlock(tiny, "tiny sequence").at(0)}};
  for (const auto &c : cases) {
    const auto want = FixtureBlock(FixtureLines(c.file), "all anova");
    ASSERT_EQ(want.size(), 4u) << c.file;
    NullProgress p;
    std::string all;
    ASSERT_TRUE(mDNAMethy::DNAMethyAllCod({c.seq}, 1, true, all, p));
    const auto got = Lines(all);
    const auto at = std::find(got.begin(), got.end(), want[0]);
    ASSERT_NE(at, got.end()) << c.file << ": " << want[0] << "\n" << all;
    ASSERT_LE(at + 5, got.end());
    EXPECT_EQ((std::vector<std::string>{at[1], at[2], at[4]}), (std::vector<std::string>{want[1], want[2], want[3]}))
        << c.file;
  }
}

TEST(CpGWindow, RunOnTheBufferAndOnFiles) {
  NullProgress p;
  mCpG::Options opt;
  std::string r;
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    ASSERT_TRUE(mCpG::Run(opt, {"ACGUCA"}, {"s"}, "NonProtein", p, r));
    EXPECT_EQ(r.rfind("Relative CpG, TpG and CpA abundance and GC%", 0), 0u);
    EXPECT_EQ(r.substr(r.size() - 4), "\r\n\r\n");
    opt.bRA = opt.bFlanking = false;
    ASSERT_TRUE(mCpG::Run(opt, {"ACGUCA"}, {"s"}, "NonProtein", p, r));
    EXPECT_EQ(r, "\r\n\r\n\r\n\r\n");
  }
  TestSupport::ScopedSettings settings;
  TestSupport::ScratchDir dir;
  const std::string f1 = dir.Write("a.fas", ">x\nacgtca\n>y\nAACGTT\n");
  const std::string f2 = dir.Write("b.fas", "no sequence here\n");
  Ui::ScopedScriptedUi ui;
  opt = mCpG::Options{};
  opt.bMultFile = true;
  EXPECT_FALSE(mCpG::Run(opt, {}, {}, "NonProtein", p, r));
  EXPECT_EQ(ui->messages.back().sPrompt, "No input file.");
  Ui::FileDialogResult two;
  two.bCancelled = false;
  two.sFileName = dir.str() + std::string(1, '\0') + "a.fas" + std::string(1, '\0') + "b.fas";
  ui->QueueFile(two);
  ASSERT_TRUE(mCpG::Run(opt, {}, {}, "Standard", p, r));
  EXPECT_EQ(Fields(LineStarting(r, "x ")), (std::vector<std::string>{"x", "6", "0.5000", "2.5000", "0.0000", "1.2500"}));
  EXPECT_NE(r.find("\r\n\r\n Nucleotide counts and the counts"), std::string::npos);
  EXPECT_NE(r.find("b.fas could not be read or holds no FASTA sequence"), std::string::npos);
  EXPECT_EQ(r.find("Analysis of target codons"), std::string::npos);
  (void)f1;
  (void)f2;
}

TEST(CpGWindow, CommandRefusals) {
  for (const std::string type : {"AA", "Binary"}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d = NucCompTest::MakeSeqs({"ACGU"});
    d.sSeqType = type;
    bool bOpened = false;
    mCpG::AnaCpGCommand(d, *shell, [&](const SeqData &, std::string &) { return bOpened = true; });
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(ui->messages.at(0).sPrompt, "This function is for nucleotide sequences.");
  }
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  mCpG::AnaCpGCommand(SeqData{}, *shell, [](const SeqData &, std::string &) { return true; });
  EXPECT_EQ(ui->messages.at(0).sPrompt, "Please read a sequence file first.");
  EXPECT_FALSE(mCpG::IsCoding("NonProtein"));
  EXPECT_TRUE(mCpG::IsCoding("VertMtDNA"));
}
