// Random nucleotide, amino-acid and codon sequences: their frequencies
// (chi-square against the given ones at fixed seeds, critical values from
// scipy), the absence of stop codons (Biopython's tables), and the random
// codon command.
#include "simulation/Markov.h"
#include "simulation/RandCodCommand.h"

#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqConsensus.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

std::map<int, double> Critical() {
  std::map<int, double> m;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/simulation/chi2_critical.txt");
  int df;
  double v;
  while (in >> df >> v) m[df] = v;
  return m;
}

// Stop codons by NCBI table, from Biopython.
std::map<int, std::vector<std::string>> BiopythonStops() {
  std::map<int, std::vector<std::string>> m;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/simulation/stop_codons.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    int t;
    ls >> t;
    std::string c;
    while (ls >> c) m[t].push_back(c);
  }
  return m;
}

std::string CodeAA(std::int16_t id) {
  CodSeqUtil::InitCodonTables();
  GenCodeData gc = tGenCode;
  std::string name;
  mAACod::SetGeneticCode(id, gc, name);
  return gc.AA;
}

int CodonIndex(const std::string &s, std::size_t i) {
  const std::string b = "ACGU";
  return static_cast<int>(16 * b.find(s[i]) + 4 * b.find(s[i + 1]) + b.find(s[i + 2]));
}

double ChiSquare(const std::vector<double> &observed, const std::vector<double> &expectedShare, double total) {
  double x2 = 0;
  for (std::size_t k = 0; k < observed.size(); ++k) {
    if (expectedShare[k] <= 0) continue;
    const double e = expectedShare[k] * total;
    x2 += (observed[k] - e) * (observed[k] - e) / e;
  }
  return x2;
}

} // namespace

TEST(RandomResidues, NucleotideAndAminoAcidFrequenciesFitAtAFixedSeed) {
  const auto crit = Critical();
  ASSERT_EQ(crit.size(), 4u);
  struct Case {
    bool bNuc;
    std::vector<double> freq;
    int df;
  };
  std::vector<double> aa(20);
  for (std::size_t k = 0; k < 20; ++k) aa[k] = static_cast<double>(k + 1) / 210.0;
  for (const Case &c : {Case{true, {0.1, 0.2, 0.3, 0.4}, 3}, Case{false, aa, 19}}) {
    Random::Seed(20261215);
    std::vector<std::vector<std::uint8_t>> seqs;
    SeqUtil::MakeRandomSeqs(10, std::vector<std::int32_t>(10, 10000), c.bNuc, c.freq, seqs);
    const std::string letters = c.bNuc ? "ACGU" : "ARNDCQEGHILKMFPSTWYV";
    std::vector<double> obs(letters.size());
    for (const auto &s : seqs)
      for (std::uint8_t b : s) obs[letters.find(static_cast<char>(b))] += 1;
    const double x2 = ChiSquare(obs, c.freq, 100000);
    EXPECT_LT(x2, crit.at(c.df)) << (c.bNuc ? "nucleotides" : "amino acids");
    // A generator that ignores the frequencies fails the same test.
    EXPECT_GT(ChiSquare(std::vector<double>(letters.size(), 100000.0 / letters.size()), c.freq, 100000),
              crit.at(c.df));
  }
}

TEST(RandomCodons, CodonModeFitsTheSenseCodonFrequencies) {
  const auto crit = Critical();
  const std::string AA = CodeAA(1);
  Markov::CodonFreq f{};
  double total = 0;
  for (std::size_t i = 0; i < 64; ++i) total += f[i] = static_cast<double>(1 + i % 7);
  for (double &x : f) x /= total;
  Markov::SiteFreq site{};
  std::vector<std::string> seqs;
  Markov::GenRandomCodSeq(10, std::vector<std::int32_t>(10, 10000), 2, site, f, false, AA, seqs, nullptr, 777);
  std::vector<double> obs(64), share(64);
  double sense = 0;
  for (std::size_t i = 0; i < 64; ++i)
    if (AA[i] != '*') sense += f[i];
  for (std::size_t i = 0; i < 64; ++i) share[i] = AA[i] == '*' ? 0 : f[i] / sense;
  for (const auto &s : seqs)
    for (std::size_t i = 0; i < s.size(); i += 3) obs[static_cast<std::size_t>(CodonIndex(s, i))] += 1;
  EXPECT_LT(ChiSquare(obs, share, 100000), crit.at(60));
  // The same seed gives the same sequences; another seed others.
  std::vector<std::string> again, other;
  Markov::GenRandomCodSeq(10, std::vector<std::int32_t>(10, 10000), 2, site, f, false, AA, again, nullptr, 777);
  Markov::GenRandomCodSeq(10, std::vector<std::int32_t>(10, 10000), 2, site, f, false, AA, other, nullptr, 778);
  EXPECT_EQ(seqs, again);
  EXPECT_NE(seqs, other);
}

TEST(RandomCodons, NoStopCodonUnderCodes1And2And11) {
  const auto stops = BiopythonStops();
  ASSERT_EQ(stops.size(), 3u);
  const std::map<int, std::int16_t> genCodID = {{1, 1}, {2, 2}, {11, 9}};
  for (const auto &[table, list] : stops) {
    const std::string AA = CodeAA(genCodID.at(table));
    // The code's own table agrees with Biopython's.
    std::vector<std::string> ours;
    for (std::size_t i = 0; i < 64; ++i)
      if (AA[i] == '*') ours.push_back(tGenCode.sCodon[i]);
    EXPECT_EQ(ours, list) << "table " << table;
    Markov::SiteFreq site{};
    for (auto &s : site) s = {0.1, 0.2, 0.3, 0.4}; // U-rich: stops are drawn often
    Markov::CodonFreq cod{};
    cod.fill(1.0 / 64);
    for (std::int16_t mode : {1, 2}) {
      std::vector<std::string> seqs;
      NullProgress progress;
      Markov::GenRandomCodSeq(10, std::vector<std::int32_t>(10, 10000), mode, site, cod, table == 2, AA, seqs,
                              &progress, 99);
      std::map<std::string, int> seen;
      for (const auto &s : seqs) {
        ASSERT_EQ(s.size(), 30000u);
        for (std::size_t i = 0; i < s.size(); i += 3) ++seen[s.substr(i, 3)];
      }
      for (const auto &stop : list) EXPECT_EQ(seen.count(stop), 0u) << stop << " table " << table << " mode " << mode;
      EXPECT_EQ(seen.size(), 64 - list.size()) << "table " << table << " mode " << mode;
      EXPECT_EQ(progress.lMax, 10);
      EXPECT_EQ(progress.lValue, 0);
    }
  }
}

TEST(RandomCodons, EdgesOfTheCumulativeTables) {
  const std::string AA = CodeAA(1);
  Markov::SiteFreq site{};
  site[0] = {0, 0, 0, 0}; // site 1 always U
  site[1] = {1, 0, 0, 0}; // site 2 always A: UAA/UAG stops, UAC/UAU sense
  site[2] = {0, 0.5, 0.5, 0};
  std::vector<std::string> seqs;
  Markov::GenRandomCodSeq(2, {5, 7}, 1, site, {}, false, AA, seqs, nullptr, 1);
  ASSERT_EQ(seqs.size(), 2u);
  EXPECT_EQ(seqs[1].size(), 21u);
  for (std::size_t i = 0; i < seqs[0].size(); i += 3) EXPECT_EQ(seqs[0].substr(i, 3), "UAC");
  // Weight on stop codons only can never be accepted: refused, not a hang.
  Markov::CodonFreq cod{};
  cod[48 + 4 * 0 + 0] = 1; // UAA
  cod[63] = 0;
  std::vector<std::string> none;
  EXPECT_THROW(Markov::GenRandomCodSeq(1, {3}, 2, site, cod, false, AA, none, nullptr, 1), OrvakError);
  Markov::SiteFreq stopsOnly{};
  stopsOnly[0] = {0, 0, 0, 1};
  stopsOnly[1] = {1, 0, 0, 0};
  stopsOnly[2] = {1, 0, 0, 0};
  EXPECT_THROW(Markov::GenRandomCodSeq(1, {3}, 1, stopsOnly, cod, false, AA, none, nullptr, 1), OrvakError);
  // Codon-mode frequencies that fall short of 1: UUU takes the rest.
  Markov::CodonFreq part{};
  part[0] = 0.5; // AAA, UUU gets the other half
  Markov::GenRandomCodSeq(1, {20000}, 2, site, part, false, AA, seqs, nullptr, 5);
  int uuu = 0;
  for (std::size_t i = 0; i < seqs[0].size(); i += 3) uuu += seqs[0].compare(i, 3, "UUU") == 0;
  EXPECT_NEAR(uuu / 20000.0, 0.5, 0.02);
}

// Random codon sequences that replace the buffer are the program's own DNA,
// written with T, whatever letters the file before them was read with;
// added to the buffer they share its letters.
TEST(RandomCodonCommand, ReplacingSequencesDropTheLetterMarksOfTheBuffer) {
  CodSeqUtil::InitCodonTables();
  std::string name;
  mAACod::SetGeneticCode(1, tGenCode, name);
  for (bool bAdd : {false, true}) {
    SCOPED_TRACE(bAdd);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d;
    d.sSeq = {"AAACCCGGGUUU", "AAACCCGGGUUA"};
    d.sSeqName = {"a", "b"};
    d.lNumSeq = 2;
    d.lSeqLen = 12;
    d.sSeqType = "Standard";
    d.bIsDNA = true;
    d.bRNA = d.bTAndU = true;
    RandCod::SeqRandomCodSeqCommand(d, *shell, [&](RandCod::Params &p) {
      p.lNumSeq = 2;
      p.lSeqLen = 9;
      p.bAddToExisting = bAdd;
      p.sSeed = "7";
      return true;
    });
    ASSERT_EQ(d.lNumSeq, bAdd ? 4 : 2);
    EXPECT_EQ(d.bRNA, bAdd);
    EXPECT_EQ(d.bTAndU, bAdd);
  }
}

TEST(RandomCodonCommand, ReplacesAddsAndShowsTheSeed) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  CodSeqUtil::InitCodonTables();
  std::string name;
  mAACod::SetGeneticCode(2, tGenCode, name); // VertMtDNA
  SeqData d;
  d.sSeq = {"AAACCCGGGUUU", "AAACCC"};
  d.sSeqName = {"a", "b"};
  d.lNumSeq = 2;
  d.lSeqLen = 12;
  d.sSeqType = "VertMtDNA";
  d.bIsDNA = true;
  mORVAK::sCurFile = "/data/old.fas";
  shell->panels[1] = mORVAK::sCurFile;
  RandCod::Params seen;
  RandCod::SeqRandomCodSeqCommand(d, *shell, [&](RandCod::Params &p) {
    seen = p;
    p.lNumSeq = 3;
    p.lSeqLen = 1001; // 334 codons
    p.EqualFreq0CPSite1Codon2 = RandCod::kEqual;
    p.sSeed = "12345";
    return true;
  });
  EXPECT_EQ(seen.lNumSense, 60);
  EXPECT_EQ(seen.SortedCodon[8], "---"); // AGA
  EXPECT_DOUBLE_EQ(seen.CodFreq[0], 2.0 / 6); // AAA 2 of 6 codons
  ASSERT_EQ(d.lNumSeq, 3);
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"RndSeq1", "RndSeq2", "RndSeq3"}));
  EXPECT_EQ(d.sSeq[0].size(), 1002u);
  EXPECT_EQ(d.lSeqLen, 1002);
  EXPECT_NE(shell->sDisplay.find("Random seed: 12345"), std::string::npos);
  EXPECT_EQ(shell->panels[1], "File: none (random codon sequences, not saved)");
  EXPECT_EQ(mORVAK::sCurFile, "");
  const auto first = d.sSeq;

  // Adding twice: names by position never repeat.
  for (int run = 0; run < 2; ++run)
    RandCod::SeqRandomCodSeqCommand(d, *shell, [](RandCod::Params &p) {
      p.lNumSeq = 2;
      p.bSeqLenSameAsInput = true;
      p.EqualFreq0CPSite1Codon2 = RandCod::kCodons;
      p.bAddToExisting = true;
      return true;
    });
  ASSERT_EQ(d.lNumSeq, 7);
  EXPECT_EQ(d.sSeqName[3], "RandSeq4");
  EXPECT_EQ(d.sSeqName[6], "RandSeq7");
  EXPECT_EQ(shell->panels[4], "7");

  // The same seed repeats the run.
  SeqData e = d;
  e.sSeq.resize(0);
  e.lNumSeq = 0;
  RandCod::SeqRandomCodSeqCommand(e, *shell, [](RandCod::Params &p) {
    p.lNumSeq = 3;
    p.lSeqLen = 1001;
    p.sSeed = "12345";
    return true;
  });
  EXPECT_EQ(e.sSeq, first);

  // Amino-acid data get the message only.
  SeqData aa = d;
  aa.sSeqType = "AA";
  bool asked = false;
  RandCod::SeqRandomCodSeqCommand(aa, *shell, [&](RandCod::Params &) { return asked = true; });
  EXPECT_FALSE(asked);
  EXPECT_NE(ui->messages.back().sPrompt.find("This function is for generating codon sequences"), std::string::npos);
}

// Coding sequences without a complete sense codon (gaps, missing and
// unresolved bases) give no codon frequencies: said in words before the
// dialog, not in the error box, and the buffer and report stay.
TEST(RandomCodonCommand, NoSenseCodonIsRefusedInWords) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  CodSeqUtil::InitCodonTables();
  std::string name;
  mAACod::SetGeneticCode(1, tGenCode, name);
  SeqData d;
  d.sSeq = {"---?-?NNN", "?-N---AC-"};
  d.sSeqName = {"a", "b"};
  d.lNumSeq = 2;
  d.lSeqLen = 9;
  d.sSeqType = "Standard";
  d.bIsDNA = true;
  shell->sDisplay = "the user's report";
  bool asked = false;
  RandCod::SeqRandomCodSeqCommand(d, *shell, [&](RandCod::Params &) { return asked = true; });
  EXPECT_FALSE(asked);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].sPrompt.find("no complete sense codon"), std::string::npos);
  EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbOKOnly);
  EXPECT_EQ(d.sSeq[0], "---?-?NNN");
  EXPECT_EQ(shell->sDisplay, "the user's report");
}
