// The manipulation operations against the output of independent tools
// (seqkit, snp-sites, Biopython); tests/data/editing/README.md has the
// commands that made each file.
#include "editing/BufferCommands.h"
#include "editing/SeqManipulate.h"

#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string DataPath(const std::string &f) { return std::string(ORVAK_TEST_DATA) + "/editing/" + f; }

// A FASTA file as a record (T read as U, as the buffer holds it).
// With bAA the letters stay as they are (T is threonine) and the record is
// typed amino acids.
SeqData ReadFasta(const std::string &f, bool bAligned = false, bool bAA = false) {
  std::ifstream in(DataPath(f));
  EXPECT_TRUE(in) << f;
  SeqData d;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '>') {
      d.sSeqName.push_back(line.substr(1));
      d.sSeq.emplace_back();
    } else {
      if (!bAA) std::replace(line.begin(), line.end(), 'T', 'U');
      d.sSeq.back() += line;
    }
  }
  d.lNumSeq = static_cast<std::int32_t>(d.sSeq.size());
  for (const auto &s : d.sSeq) d.lSeqLen = std::max(d.lSeqLen, static_cast<std::int32_t>(s.size()));
  d.bAligned = bAligned;
  d.bIsDNA = !bAA;
  d.sSeqType = bAA ? "AA" : "NonProtein";
  return d;
}

void ExpectSame(const SeqData &got, const SeqData &want) {
  EXPECT_EQ(got.sSeqName, want.sSeqName);
  EXPECT_EQ(got.sSeq, want.sSeq);
  EXPECT_EQ(got.lNumSeq, want.lNumSeq);
}

SeqManipulate::RunResult RunOp(SeqData &d, int iDoWhat, int iRidWhat = 0) {
  SeqManipulate::Params p;
  p.iDoWhat = iDoWhat;
  p.iRidWhat = iRidWhat;
  NullProgress progress;
  return SeqManipulate::Run(d, p, progress);
}

TEST(AgainstSeqkit, ReverseComplementOfEverySequence) {
  Ui::ScopedScriptedUi ui;
  SeqData d = ReadFasta("seqs.fa");
  std::vector<std::int32_t> all(static_cast<std::size_t>(d.lNumSeq));
  for (std::int32_t i = 0; i < d.lNumSeq; ++i) all[static_cast<std::size_t>(i)] = i;
  ASSERT_TRUE(BufferCommands::ComplementChosen(d, all));
  ExpectSame(d, ReadFasta("revcomp.seqkit.fa"));
}

TEST(AgainstSeqkit, GapRemoval) {
  Ui::ScopedScriptedUi ui;
  SeqData d = ReadFasta("seqs.fa");
  RunOp(d, SeqManipulate::kDelete, SeqManipulate::kAllGaps);
  const SeqData want = ReadFasta("degap.seqkit.fa");
  ExpectSame(d, want);
  EXPECT_EQ(d.lSeqLen, want.lSeqLen);
  EXPECT_FALSE(d.bAligned);
}

TEST(AgainstSeqkit, SortByLengthGivesTheSameGroupsOfEqualLength) {
  Ui::ScopedScriptedUi ui;
  SeqData d = ReadFasta("seqs.fa");
  RunOp(d, SeqManipulate::kSortByLength);
  const SeqData want = ReadFasta("sortlen.seqkit.fa");
  ASSERT_EQ(d.lNumSeq, want.lNumSeq);
  std::map<std::size_t, std::set<std::string>> got, exp;
  for (std::int32_t i = 0; i < d.lNumSeq; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(d.sSeq[k].size(), want.sSeq[k].size()) << i;
    got[d.sSeq[k].size()].insert(d.sSeqName[k] + "=" + d.sSeq[k]);
    exp[want.sSeq[k].size()].insert(want.sSeqName[k] + "=" + want.sSeq[k]);
  }
  EXPECT_EQ(got, exp);
}

TEST(AgainstSeqkit, DeletionByNamePattern) {
  Ui::ScopedScriptedUi ui;
  for (auto [pattern, file] : {std::pair{"^Hs", "del_prefix_Hs.seqkit.fa"}, std::pair{"_2$", "del_suffix_2.seqkit.fa"},
                               std::pair{"mt", "del_part_mt.seqkit.fa"}}) {
    SeqData d = ReadFasta("seqs.fa");
    const std::int32_t n0 = d.lNumSeq;
    BufferCommands::DeleteByPattern(d, pattern);
    const SeqData want = ReadFasta(file);
    ExpectSame(d, want);
    EXPECT_EQ(ui->messages.back().sPrompt,
              "Kept " + std::to_string(want.lNumSeq) + " sequences out of " + std::to_string(n0));
  }
}

TEST(AgainstSeqkit, DuplicatesKeepFirstOccurrenceAndNameEveryMember) {
  Ui::ScopedScriptedUi ui;
  SeqData d = ReadFasta("seqs.fa");
  std::string sNote;
  BufferCommands::DeleteDuplicates(d, sNote);
  const SeqData want = ReadFasta("rmdup.seqkit.fa");
  EXPECT_EQ(d.sSeq, want.sSeq); // same kept sequences in first-occurrence order
  // Every group seqkit lists is named by its members joined in order.
  std::ifstream in(DataPath("rmdup.dups.txt"));
  std::string line;
  int nGroups = 0;
  while (std::getline(in, line)) {
    std::string members = line.substr(line.find('\t') + 1), joined;
    std::stringstream ss(members);
    std::string m;
    while (std::getline(ss, m, ',')) {
      m.erase(0, m.find_first_not_of(' '));
      joined += (joined.empty() ? "" : "_") + m;
    }
    EXPECT_NE(std::find(d.sSeqName.begin(), d.sSeqName.end(), joined), d.sSeqName.end()) << joined;
    EXPECT_NE(sNote.find(joined + ":"), std::string::npos) << sNote;
    ++nGroups;
  }
  EXPECT_EQ(nGroups, 2);
  EXPECT_NE(sNote.find("There are originally 9 sequences.\r\n\r\nORVAK has kept 6 unique sequences."),
            std::string::npos);
}

TEST(AgainstSnpSites, PolymorphicSites) {
  Ui::ScopedScriptedUi ui;
  SeqData d = ReadFasta("aln.fa", true);
  RunOp(d, SeqManipulate::kPolymorphic);
  ExpectSame(d, ReadFasta("aln.snp-sites.fa", true));
  EXPECT_EQ(d.lSeqLen, 11);
}

// Nucleotides and amino acids: the pairs removed and each listed pair's
// differences are those of Biopython's p-distances (a gap counts as a
// difference, against a gap too). The amino-acid alignment differs from
// its first sequence only in residues that are no bases, and some of its
// sequences have more gaps than others.
TEST(AgainstBiopython, NearIdenticalTrimmingUsesPDistances) {
  const struct {
    const char *sAln, *sDist;
    bool bAA;
    std::vector<double> thresholds;
    const char *sCounted;
  } cases[] = {
      {"aln.fa", "aln.pdist.txt", false, {95.0, 90.0, 80.0}, "N.Diff - the number of nucleotide differences"},
      {"aa_aln.fa", "aa_aln.pdist.txt", true, {97.0, 90.0, 86.0, 80.0, 70.0},
       "N.Diff - the number of amino acid differences"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sAln);
    Ui::ScopedScriptedUi ui;
    std::map<std::pair<std::string, std::string>, double> pd;
    std::ifstream in(DataPath(c.sDist));
    std::string a, b;
    double v = 0;
    while (in >> a >> b >> v) pd[{a, b}] = v;
    ASSERT_EQ(pd.size(), 21u);
    for (double t : c.thresholds) {
      SeqData d = ReadFasta(c.sAln, true, c.bAA);
      const auto n = static_cast<std::size_t>(d.lNumSeq);
      // The expected survivors from Biopython's distances: of each close
      // pair the one with more gaps goes, the earlier one on a tie.
      const double lim = (100 - t) / 100;
      std::vector<std::int32_t> nonGap(n);
      for (std::size_t i = 0; i < n; ++i)
        nonGap[i] = d.lSeqLen - static_cast<std::int32_t>(std::count(d.sSeq[i].begin(), d.sSeq[i].end(), '-'));
      for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n && nonGap[i] > 0; ++j) {
          if (nonGap[j] == 0 || pd[{d.sSeqName[i], d.sSeqName[j]}] >= lim - 1e-12) continue;
          if (nonGap[i] > nonGap[j]) nonGap[j] = 0;
          else nonGap[i] = 0;
        }
      std::vector<std::string> kept;
      for (std::size_t i = 0; i < n; ++i)
        if (nonGap[i] > 0) kept.push_back(d.sSeqName[i]);
      NullProgress progress;
      const std::string sReport = BufferCommands::TrimNearIdentical(d, t, "aln.fa", progress);
      EXPECT_EQ(d.sSeqName, kept) << t;
      if (kept.size() < n) EXPECT_NE(sReport.find(c.sCounted), std::string::npos) << sReport;
      // Each report line's raw distance is Biopython's.
      std::stringstream ss(sReport);
      std::string line;
      std::size_t nLines = 0;
      while (std::getline(ss, line)) {
        const auto vs = line.find(" vs ");
        if (vs == std::string::npos) continue;
        std::stringstream ls(line);
        std::string n1, sVs, n2;
        int nd = 0;
        double raw = 0;
        ls >> n1 >> sVs >> n2 >> nd >> raw;
        const double want = pd[std::pair{std::min(n1, n2), std::max(n1, n2)}];
        EXPECT_NEAR(raw, want, 5e-5) << line;
        EXPECT_EQ(nd, static_cast<int>(want * 40 + 0.5)) << line;
        ++nLines;
      }
      EXPECT_EQ(nLines, n - kept.size()) << t;
    }
  }
}

TEST(AgainstBiopython, DegenerateCodonsStayWithinTheirAminoAcid) {
  std::ifstream in(DataPath("codon_tables.biopython.txt"));
  std::map<std::int32_t, std::string> bio;
  std::int32_t id = 0;
  std::string letters;
  while (in >> id >> letters) bio[id] = letters;
  const std::string kBases = "ACGU";
  auto members = [](char c) -> std::string {
    static const std::map<char, std::string> m = {{'A', "A"},  {'C', "C"},  {'G', "G"},   {'U', "U"},   {'M', "AC"},
                                                  {'R', "AG"}, {'S', "CG"}, {'V', "ACG"}, {'W', "AU"},  {'Y', "CU"},
                                                  {'H', "ACU"}, {'K', "GU"}, {'D', "AGU"}, {'B', "CGU"}, {'N', "ACGU"}};
    return m.at(c);
  };
  int nCodes = 0;
  for (std::int16_t g = 1; g <= mAACod::kNumGenCodes; ++g) {
    GenCodeData gc;
    std::string sShort;
    mAACod::SetGeneticCode(g, gc, sShort);
    const auto it = bio.find(gc.lNCBITable);
    if (it == bio.end()) continue; // a table newer than the Biopython release
    ++nCodes;
    // NCBI marks UAA, UAG and UGA of tables 27, 28 and 31 as "stop or
    // sense" (by context); Biopython lists them as stops, ORVAK as the
    // sense letter. Those codons are read as ORVAK reads them.
    std::string ref = it->second;
    for (std::size_t c : {48u, 50u, 56u})
      if ((gc.lNCBITable == 27 || gc.lNCBITable == 28 || gc.lNCBITable == 31) && ref[c] == '*') ref[c] = gc.AA[c];
    EXPECT_EQ(gc.AA.substr(0, 64), ref) << sShort;
    for (bool bP : {false, true}) {
      const auto table = SeqManipulate::BuildDegenerationTable(gc.AA, bP);
      for (int k = 0; k < 64; ++k) {
        const std::string &dc = table[static_cast<std::size_t>(k)];
        for (char x : members(dc[0]))
          for (char y : members(dc[1]))
            for (char z : members(dc[2])) {
              const auto e = static_cast<std::size_t>(16 * kBases.find(x) + 4 * kBases.find(y) + kBases.find(z));
              EXPECT_EQ(ref[e], ref[static_cast<std::size_t>(k)])
                  << sShort << (bP ? " principled " : " third ") << k << " -> " << dc;
            }
      }
    }
  }
  EXPECT_EQ(nCodes, 26);
}

} // namespace
