// Gene location analysis: distances to the previous gene per strand
// (linear and circular), the frequency table, the graph's points and the
// runs test of strands against a direct count.
#include "genome/GeneLocation.h"

#include "genbank/GBTables.h"

#include "ReportLines.h"

#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

SeqData Genes(const std::vector<std::string> &names) {
  SeqData d;
  for (const auto &n : names) {
    d.sSeq.push_back("AUGAAAUAA");
    d.sSeqName.push_back(n);
  }
  d.lNumSeq = static_cast<std::int32_t>(names.size());
  return d;
}

// Where each gene lies, from names written x|[C]first_last (the tests'
// own shorthand; the command takes it from the feature table).
std::vector<FeaturePlace> Places(const SeqData &g) {
  std::vector<FeaturePlace> v;
  for (const std::string &n : g.sSeqName) {
    std::string t = n.substr(n.find('|') + 1);
    FeaturePlace p;
    p.bPlaced = true;
    p.bMinus = t[0] == 'C';
    if (p.bMinus) t.erase(0, 1);
    p.lFrom = std::stoll(t);
    p.lTo = std::stoll(t.substr(t.find('_') + 1));
    v.push_back(p);
  }
  return v;
}

std::string Report(const SeqData &g, const std::vector<bool> &bPseudo, std::int64_t L, bool bCircular) {
  return mGenomics::GeneDistReport(g, bPseudo, Places(g), L, bCircular);
}

std::string Row(const std::string &name, int w, long dist) {
  std::string s = name + std::string(static_cast<std::size_t>(w - static_cast<int>(name.size())), ' ');
  std::string d = std::to_string(dist);
  return s + "       9  AUG  UAA" + std::string(11 - d.size(), ' ') + d + "\r\n";
}

// A runs-test line: the label in 30 characters, the value right-aligned in
// w characters.
std::string RunsLine(const std::string &label, const std::string &value, int w) {
  return label + std::string(30 - label.size(), ' ') + std::string(static_cast<std::size_t>(w) - value.size(), ' ') +
         value + "\r\n";
}

} // namespace

TEST(GeneLocation, DistancesPerStrandLinearAndCircular) {
  GraphPort::ScopedRecordingPort port;
  const SeqData g = Genes({"a|101_400", "b|451_900", "c|C1001_1300", "d|C1351_1500"});
  const std::vector<bool> none(4, false);
  std::string r = Report(g, none, 2000, false);
  EXPECT_EQ(r.substr(0, 45), "Gene           Length Start Stop Dist2PrevG\r\n");
  EXPECT_NE(r.find(Row("a|101_400", 13, 100)), std::string::npos) << r;
  EXPECT_NE(r.find(Row("b|451_900", 13, 50)), std::string::npos);
  EXPECT_NE(r.find(Row("c|C1001_1300", 13, 50)), std::string::npos);
  EXPECT_NE(r.find(Row("d|C1351_1500", 13, 500)), std::string::npos);
  EXPECT_NE(r.find("D2PrevG    Freq    Prop\r\n     50       2 0.50000\r\n    100       1 0.25000\r\n    500       1 0.25000\r\n"),
            std::string::npos);
  // Only distances within -100..100 reach the graph (the largest is above 100).
  ASSERT_EQ(port->calls.size(), 1u);
  EXPECT_EQ(port->calls[0].XArray, (std::vector<double>{50, 100}));
  r = Report(g, none, 2000, true);
  EXPECT_NE(r.find(Row("a|101_400", 13, 1200)), std::string::npos);
  EXPECT_NE(r.find(Row("d|C1351_1500", 13, 1500)), std::string::npos);
  // Overlap and abutting genes.
  r = Report(Genes({"x|100_200", "y|190_300", "z|301_400", "w|C500_600"}), std::vector<bool>(4, false), 1000, false);
  EXPECT_NE(r.find(Row("y|190_300", 11, -11)), std::string::npos) << r;
  EXPECT_NE(r.find(Row("z|301_400", 11, 0)), std::string::npos);
}

TEST(GeneLocation, PseudogenesHaveNoDistanceButKeepTheirStrand) {
  GraphPort::ScopedRecordingPort port;
  const SeqData g = Genes({"a|101_400", "p|420_440", "b|451_900", "c|C1001_1300", "d|C1351_1500"});
  const std::string r = Report(g, {false, true, false, false, false}, 2000, false);
  EXPECT_NE(r.find("p|420_440           9  AUG  UAA     Pseudo\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(Row("b|451_900", 13, 50)), std::string::npos);
  EXPECT_NE(r.find(RunsLine("Number of W =", "3", 15)), std::string::npos) << r;
}

TEST(GeneLocation, RunsTestMatchesADirectCount) {
  GraphPort::ScopedRecordingPort port;
  // W W C C W: 3 runs. E = 2*3*2/5 + 1 = 3.4; SD = sqrt(12*(12-5)/(25*4)).
  const SeqData g = Genes({"a|1_10", "b|20_30", "c|C40_50", "d|C60_70", "e|80_90"});
  const std::string r = Report(g, std::vector<bool>(5, false), 100, false);
  const double E = 3.4, SD = std::sqrt(12.0 * 7.0 / 100.0), Z = (3 - E) / SD;
  EXPECT_NEAR(SD, 0.9165, 1e-4);
  EXPECT_NE(r.find(RunsLine("Number of runs =", "3", 15)), std::string::npos) << r;
  EXPECT_NE(r.find(RunsLine("Expected Runs =", "3.4000", 20)), std::string::npos);
  EXPECT_NE(r.find(RunsLine("Std Dev of runs", "0.9165", 20)), std::string::npos);
  EXPECT_NE(r.find(RunsLine("Z score", "-0.4364", 20)), std::string::npos);
  EXPECT_NEAR(Z, -0.4364, 1e-4);
  EXPECT_NE(r.find(RunsLine("Prob.", "0.3313", 20)), std::string::npos);
  // One strand only: no test, a sentence instead.
  const std::string r1 = Report(Genes({"a|1_10", "b|20_30"}), {false, false}, 100, false);
  EXPECT_NE(r1.find("The runs test needs genes on both strands."), std::string::npos);
}

// 200 genes alternating between the strands: 400 runs, z 19.92, P far in
// the tail (R, tseries 0.10-53: r <- tseries::runs.test(factor(rep(c(1, 0),
// 200))); r$statistic; r$p.value / 2 gives 19.924984316179525 and
// 1.2356189526677621e-88).
TEST(GeneLocation, RunsTestFarInTheTailShowsItsP) {
  GraphPort::ScopedRecordingPort port;
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i)
    names.push_back("g" + std::to_string(i) + "|" + (i % 2 ? "C" : "") + std::to_string(100 * i + 1) + "_" +
                    std::to_string(100 * i + 50));
  const std::string r = Report(Genes(names), std::vector<bool>(400, false), 50000, false);
  EXPECT_NE(r.find(RunsLine("Number of runs =", "400", 15)), std::string::npos) << r;
  EXPECT_NE(r.find(RunsLine("Z score", "19.9250", 20)), std::string::npos);
  EXPECT_NE(r.find(RunsLine("Prob.", "1.2356E-88", 20)), std::string::npos);
}

TEST(GeneLocation, GraphKeepsDistancesWithinAHundred) {
  GraphPort::ScopedRecordingPort port;
  // Direct-strand distances -150 (overlap), 80, and the first gene's 0.
  const SeqData g = Genes({"a|1_300", "b|151_200", "c|281_290", "d|C400_500"});
  Report(g, std::vector<bool>(4, false), 600, false);
  ASSERT_EQ(port->calls.size(), 1u);
  EXPECT_EQ(port->calls[0].XArray, (std::vector<double>{0, 80, 100}));
}

// Genes are taken in order along each strand, not in the file's order; a
// gene across the origin of a circular genome reaches past its end; a
// trans-spliced gene has no distance, and one with parts on both strands
// no place in the strand series.
TEST(GeneLocation, NeighboursAlongTheStrandAcrossTheOriginAndTransSplicedGenes) {
  GraphPort::ScopedRecordingPort port;
  const SeqData g = Genes({"o|5901_60", "a|601_900", "t|C5000_200", "b|101_400", "c|C1201_1500", "d|C3001_3300",
                           "e|C5951_30"});
  std::vector<FeaturePlace> place = Places(g);
  place[2].bPlaced = false;
  place[2].bMixedStrand = true;
  const std::string r = mGenomics::GeneDistReport(g, std::vector<bool>(7, false), place, 6000, true);
  // Direct strand along the genome: b, a, o (5901 round to 60). b: the 40
  // bases 61..100 after o; a: 401..600; o: 901..5900.
  EXPECT_NE(r.find(Row("b|101_400", 13, 40)), std::string::npos) << r;
  EXPECT_NE(r.find(Row("a|601_900", 13, 200)), std::string::npos);
  EXPECT_NE(r.find(Row("o|5901_60", 13, 5000)), std::string::npos);
  // Complementary strand, upstream is further along: c to d, d to e
  // (5951), e (read from 30 down round to 5951) to c: 31..1200.
  EXPECT_NE(r.find(Row("c|C1201_1500", 13, 1500)), std::string::npos);
  EXPECT_NE(r.find(Row("d|C3001_3300", 13, 2650)), std::string::npos);
  EXPECT_NE(r.find(Row("e|C5951_30", 13, 1170)), std::string::npos);
  EXPECT_NE(r.find("t|C5000_200  " + std::string("       9  AUG  UAA Trans-spl.\r\n")), std::string::npos);
  EXPECT_NE(r.find("\r\nTrans-spl.: a trans-spliced gene (its parts on both strands, or out of order along its strand, "
                   "or marked /trans_splicing) has no one place on the genome."),
            std::string::npos);
  // Six genes in the series, W W W C C C: two runs.
  EXPECT_NE(r.find(RunsLine("Number of W =", "3", 15)), std::string::npos);
  EXPECT_NE(r.find(RunsLine("Number of C =", "3", 15)), std::string::npos);
  EXPECT_NE(r.find(RunsLine("Number of runs =", "2", 15)), std::string::npos);
  // The six distances, each once.
  EXPECT_NE(r.find("D2PrevG    Freq    Prop\r\n     40       1 0.16667\r\n"), std::string::npos);
}

TEST(GeneLocation, ReadsAGenBankFile) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort port;
  SeqData g;
  std::string out;
  ASSERT_TRUE(mGenomics::GeneDist2Prev(std::string(ORVAK_TEST_DATA) + "/genbank/ncbi_spliced.gb", g, out));
  ASSERT_GT(g.lNumSeq, 0);
  EXPECT_NE(g.sSeqName[0].find('|'), std::string::npos);
  EXPECT_EQ(out.rfind("Gene ", 0), 0u) << out;
  EXPECT_EQ(out.find("please tell"), std::string::npos) << out;
}

// Every column of the report on a GenBank file against the table its
// script made from Biopython's reading of the file and scipy or Python's
// own normal distribution. A distance is compared as text, as a gene
// without one shows a word there. "R none": one strand has no gene. "L"
// rows: the CDSs left out, each in the note under the table with its name,
// its location as written and why.
void EveryColumnAgrees(const std::string &sFile, const std::string &sTable, int nWant) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort port;
  SeqData g;
  std::string out;
  ASSERT_TRUE(mGenomics::GeneDist2Prev(sFile, g, out));
  ASSERT_EQ(g.lNumSeq, nWant) << out;
  EXPECT_TRUE(ui->messages.empty());
  ReportLines rep(out);
  const std::string &line = rep.line;
  rep.Next(); // heading
  std::ifstream f(sTable);
  ASSERT_TRUE(f) << sTable;
  std::string want;
  int nGenes = 0, nDist = 0, nRuns = 0;
  struct LeftOut {
    std::string loc, why, name;
  };
  std::vector<LeftOut> left;
  while (std::getline(f, want)) {
    if (want.empty() || want[0] == '#') continue;
    std::istringstream w(want);
    if (want[0] == 'D') {
      if (nDist == 0) rep.SkipTo("D2PrevG");
      std::string tag;
      double d, n, p, d2 = -1, n2 = -1, p2 = -1;
      w >> tag >> d >> n >> p;
      rep.Next() >> d2 >> n2 >> p2;
      EXPECT_EQ(d2, d) << line;
      EXPECT_EQ(n2, n) << line;
      EXPECT_NEAR(p2, p, 6e-6) << line;
      ++nDist;
    } else if (want[0] == 'R') {
      std::string tag, first;
      w >> tag >> first;
      if (first == "none") {
        rep.SkipTo("Runs test");
        rep.Next();
        rep.Next();
        EXPECT_EQ(line, "The runs test needs genes on both strands.");
        nRuns = 7;
        continue;
      }
      if (first == "novar") {
        // W, C, runs, expected runs and their SD of 0, then the words.
        rep.SkipTo("Number of W");
        for (int k = 0; k < 5; ++k) {
          if (k) rep.Next();
          double x = 0;
          w >> x;
          EXPECT_NEAR(std::stod(line.substr(line.find_last_of(' ') + 1)), x, 0) << line;
        }
        rep.Next();
        EXPECT_EQ(line, "The runs test has no variance with one gene on each strand: no Z score or probability.");
        rep.Next();
        EXPECT_EQ(line, ""); // the end of the report
        nRuns = 7;
        continue;
      }
      rep.SkipTo("Number of W");
      std::istringstream w2(first + want.substr(want.find(first) + first.size()));
      for (int k = 0; k < 7; ++k) {
        if (k) rep.Next();
        const auto eq = line.find_last_of(" ");
        double x = 0;
        w2 >> x;
        EXPECT_NEAR(std::stod(line.substr(eq + 1)), x, k < 3 ? 0 : 6e-5) << line;
        ++nRuns;
      }
    } else if (want[0] == 'L') {
      std::string tag, loc, why, name;
      std::getline(w, tag, '\t');
      std::getline(w, loc, '\t');
      std::getline(w, why, '\t');
      std::getline(w, name);
      left.push_back({loc, why, name});
    } else {
      std::string name, s1, s2, c1, c2, d, d2;
      long len, len2 = -1;
      w >> len >> c1 >> c2 >> d;
      rep.Next() >> name >> len2 >> s1 >> s2 >> d2;
      EXPECT_EQ(len2, len) << line;
      EXPECT_EQ(s1, c1) << line;
      EXPECT_EQ(s2, c2) << line;
      EXPECT_EQ(d2, d) << line;
      ++nGenes;
    }
  }
  EXPECT_EQ(nGenes, nWant);
  EXPECT_GT(nDist, 0);
  EXPECT_EQ(nRuns, 7);
  // The note of the CDSs left out follows the gene table, one line each.
  const std::string sHead = "Not analysed (the analysis takes the complete CDSs that lie on the file's own sequence):";
  const auto h = out.find(sHead);
  ASSERT_EQ(h == std::string::npos, left.empty()) << out;
  if (left.empty()) return;
  EXPECT_LT(h, out.find("D2PrevG"));
  ReportLines note(out.substr(h));
  note.Next();
  for (const auto &[loc, why, name] : left) {
    note.Next();
    const std::string sWant = why == "partial" ? "CDS " + name + " (" + loc + ") is partial; left out."
                                               : "CDS " + name + " left out: the location " + loc +
                                                     " refers to another entry";
    EXPECT_NE(note.line.find(sWant), std::string::npos) << note.line;
  }
  note.Next();
  EXPECT_EQ(note.line, "");
}

// Files of the kinds that once ended the analysis with a count of CDSs
// against genes (tests/data/genome/make_gene_location_cases.py): phiX174's
// CDSs without gene features, across the origin and inside each other; a
// BAC whose CDSs mostly lack gene features, one inside a gene marked
// /pseudo and one marked itself; tobacco's five partial CDSs among gene
// and CDS pairs; two CDSs with a part in another entry. The complete CDSs
// are analysed, pseudogenes matched by location, and the others named.
TEST(GeneLocation, CDSsWithoutGenesPartialOrInOtherEntriesAgreeWithBiopython) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/genome/";
  struct Case {
    const char *file;
    int nGenes;
  };
  for (const Case &c : {Case{"gl_phix174.gb", 11}, Case{"gl_ac007323.gb", 9}, Case{"gl_z00044.gb", 6},
                        Case{"gl_remote.gb", 4}}) {
    SCOPED_TRACE(c.file);
    EveryColumnAgrees(sDir + c.file, sDir + c.file + ".genes.tsv", c.nGenes);
  }
}

// A plasmid with one CDS on each strand (459..1268 and
// complement(2611..3471)): the runs test has no variance, which the report
// says after the gene table instead of a division by zero in the error box.
TEST(GeneLocation, OneGeneOnEachStrandLeavesTheRunsTestWithoutVariance) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/genome/";
  EveryColumnAgrees(sDir + "gl_plasmid.gb", sDir + "gl_plasmid.gb.genes.tsv", 2);
  // The same with the genes written as the tests' shorthand.
  GraphPort::ScopedRecordingPort port;
  const std::string r = Report(Genes({"a|459_1268", "b|C2611_3471"}), {false, false}, 3500, true);
  EXPECT_NE(r.find(RunsLine("Expected Runs =", "2.0000", 20) + RunsLine("Std Dev of runs", "0.0000", 20) +
                   "The runs test has no variance with one gene on each strand: no Z score or probability.\r\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("\r\nZ score"), std::string::npos);
}

// Genes that are all pseudogenes leave no distance to count: the
// frequency table says so, and the runs test still counts their strands.
TEST(GeneLocation, NoDistanceAtAllIsSaidInWords) {
  GraphPort::ScopedRecordingPort port;
  const std::string r = Report(Genes({"a|1_10", "b|C20_30", "c|40_50"}), {true, true, true}, 100, false);
  EXPECT_NE(r.find("D2PrevG    Freq    Prop\r\nNo gene has a distance to the previous gene.\r\n"), std::string::npos)
      << r;
  EXPECT_TRUE(port->calls.empty());
  EXPECT_NE(r.find(RunsLine("Number of runs =", "3", 15)), std::string::npos) << r;
}

// A file written by Biopython, which writes the flag qualifiers it has
// read as /pseudo="" and /trans_splicing="" (make_gene_location_cases.py):
// the CDS marked /pseudo="" between FL_1 and FL_3 is a pseudogene, so FL_3
// lies 3150 bases after FL_1 (not 2150 after the pseudogene); the gene
// marked /pseudo="" or /pseudogene="unprocessed" makes its CDS one; the
// CDS marked /trans_splicing="" has no place; a /note whose second line
// opens with "/pseudo as a word" marks nothing.
TEST(GeneLocation, FlagQualifiersWithAnEmptyValueCountAsFlags) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/genome/";
  EveryColumnAgrees(sDir + "gl_flags.gb", sDir + "gl_flags.gb.genes.tsv", 10);
  // The gene information table reads the same file the same way.
  std::string sOut;
  ASSERT_TRUE(mGB::ListGeneInfo(sDir + "gl_flags.gb", sOut, nullptr));
  EXPECT_NE(sOut.find("Missing     FL_2           Missing              Y  "), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("Missing     FL_9           Missing              N  "), std::string::npos) << sOut;
}

// A made-up genome of 45 genes on both strands
// (tests/data/genome/make_gene_location_fixture.py).
TEST(GeneLocation, EveryColumnAgreesWithBiopythonOnAMadeGenome) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/genome/";
  EveryColumnAgrees(sDir + "made_genome.gb", sDir + "made_genome_genes.tsv", 45);
}

// The 85 CDS of the Arabidopsis plastid genome NC_000932 where its record
// puts them (tests/data/genbank/make_nc000932_fixture.py). rps12 is
// trans-spliced twice: ArthCp001, listed first, has its first exon 28 kb
// below the other two on the minus strand, and ArthCp047 has parts on both
// strands. Taken from their first and last numbers as written they gave
// ArthCp001 -69,342 and psbB -68,280; now they have no distance, and every
// other distance is measured to the neighbour along the strand.
TEST(GeneLocation, TransSplicedRps12OfAPlastidGenomeHasNoDistance) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/genbank/";
  EveryColumnAgrees(sDir + "nc000932_features.gb", sDir + "nc000932_features.gb.genes.tsv", 85);
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort port;
  SeqData g;
  std::string out;
  ASSERT_TRUE(mGenomics::GeneDist2Prev(sDir + "nc000932_features.gb", g, out));
  ReportLines rep(out);
  rep.Next();
  std::map<std::string, std::string> dist;
  for (int i = 0; i < g.lNumSeq; ++i) {
    std::string name, a, b, c, d;
    rep.Next() >> name >> a >> b >> c >> d;
    dist[name] = d;
  }
  EXPECT_EQ(dist["ArthCp001|C97999_69724"], "Trans-spl.");
  EXPECT_EQ(dist["ArthCp047|69611_140650"], "Trans-spl.");
  // psbB follows rps18 (67917..68222) on the direct strand; psbA's
  // upstream neighbour on the complementary strand is matK (2056..3570).
  EXPECT_EQ(dist["ArthCp049|72371_73897"], "4148");
  EXPECT_EQ(dist["ArthCp002|C383_1444"], "611");
  // The only negative distances are genes that overlap their neighbour:
  // psbC 33720.. over psbD ..33772, atpB 52660.. (complementary) under
  // atpE ..52663, and rpl22 83467.. under rps3 ..83482.
  std::vector<std::string> neg;
  for (const auto &[name, d] : dist)
    if (!d.empty() && d[0] == '-') neg.push_back(name + " " + d);
  EXPECT_EQ(neg, (std::vector<std::string>{"ArthCp018|33720_35141 -53", "ArthCp028|C52265_52663 -4",
                                           "ArthCp061|C82826_83482 -16"}));
  EXPECT_NE(out.find("Trans-spl.: a trans-spliced gene"), std::string::npos);
}
