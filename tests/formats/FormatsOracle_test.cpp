// The writers against files that Biopython and EMBOSS read back
// (tests/data/formats/README.md), and round trips through our own reader.
#include "formats/ReadSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "formats/WriteSeq2.h"
#include "formats/cSeqFmt.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Strs = std::vector<std::string>;

const std::string kData = std::string(ORVAK_TEST_DATA) + "/formats/";

Strs Aligned() {
  Strs al = {"ACGTACGTAAGGCCTTACGT-ACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTAA",
             "ACGTACGAAAGGCCTTACGTTACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTAC",
             "ACGTACGTAAGGCCTAACGTTACGTACG--AGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTAG",
             "ACGTACGTAAGGCCTTACGTTACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGNNN"};
  for (std::string &s : al) s.resize(70);
  return al;
}
const Strs kAlignedNames = {"Homo", "Pan_tro", "Gorilla_g", "Pongo"};
const Strs kMixed = {"ACGTNNACGT", "", "MKV-LLA*", std::string(130, 'G') + "CT"};
const Strs kMixedNames = {"seq1", "empty_one", "prot", "long.seq"};

// Tab-separated lines of what Biopython parsed.
std::vector<Strs> ReadTsv(const std::string &path) {
  std::vector<Strs> rows;
  std::istringstream in(FmtTest::ReadAll(path));
  std::string line;
  while (std::getline(in, line)) {
    Strs cells;
    std::size_t start = 0, tab;
    while ((tab = line.find('\t', start)) != std::string::npos) {
      cells.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

TEST(FormatsOracle, FastaWriterBytesAndBiopythonRecords) {
  FmtTest::ScratchDir dir;
  ReadSeq::WriteFASTA(dir / "m.fas", kMixed, kMixedNames, 4);
  const std::string fixture = FmtTest::ReadAll(kData + "mixed4.fas");
  ASSERT_FALSE(fixture.empty());
  EXPECT_EQ(FmtTest::ReadAll(dir / "m.fas"), fixture);

  const std::vector<Strs> bio = ReadTsv(kData + "mixed4.fas.biopython.tsv");
  ASSERT_EQ(bio.size(), 4u);
  std::string text = fixture;
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadFASTAStr(text, seqs, names, n, len, true, false);
  ASSERT_EQ(n, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bio[i][0], kMixedNames[i]);
    EXPECT_EQ(bio[i][2], kMixed[i]);
    EXPECT_EQ(names[i], bio[i][0]);
    EXPECT_EQ(seqs[i], bio[i][2]);
  }
}

TEST(FormatsOracle, PhylipWriterBytesAndBiopythonRecords) {
  std::string text;
  ReadSeq::WritePHYLIP(text, Aligned(), kAlignedNames, 4, 70, 10, true);
  EXPECT_EQ(text, FmtTest::ReadAll(kData + "aligned4.phy"));

  const std::vector<Strs> bio = ReadTsv(kData + "aligned4.phy.biopython.tsv");
  ASSERT_EQ(bio.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bio[i][0], kAlignedNames[i]);
    EXPECT_EQ(bio[i][1], Aligned()[i]);
  }
}

// Files our writers wrote, as EMBOSS seqret and Biopython read them
// (tests/data/formats/README.md): the writers still write these bytes, the
// tools find the data sets in them (names as each tool keeps them), and so
// does our general reader.
namespace peers {
const Strs kDna = {"AAGCTTCACCGGCGCAGTCATTCTCATAATCGCCCACGGACTTACATCCTCATTACTATTCTGCCTAGCAAA",
                   "AAGCTTCACCGGCGCAATTA----CATAATCGCCCACGGACTTACATCCTCATTATTATTCTGCCTAGCAAN",
                   "AAGCTTCACCGGCGCAGTTGTTCTTATAATTGCCCACGGACTTACATCATCATTATTATTCTGCC??GCAAA"};
const Strs kDnaNames = {"Homo sapiens", "goat-cow", "Pan_troglodytes_verus"};
const Strs kDnaUnderscored = {"Homo_sapiens", "goat-cow", "Pan_troglodytes_verus"};
const Strs kProt = {"GDVEKGKKIFIMKCSQCHTVEKGGKHKTGPNLHGLFGRKTGQAPGYSYTAANKNKGIIW",
                    "GDVEKGKKIFVQKCAQCHTVEKGGKHK--PNLHGLFGRKTGQAPGFTYTDANKNKGITX"};
const Strs kProtNames = {"CYC_HUMAN", "CYC horse"};
const Strs kTwo = {"ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTA",
                   "ACGTTCGTACGTACGTACGTACGTACGTAC-TACGTACGTACGTACGTACGTT"};
const Strs kTwoNames = {"alpha", "beta"};

// The records of a seqret FASTA file.
void ReadSeqretFasta(const std::string &path, Strs &names, Strs &seqs) {
  std::istringstream in(FmtTest::ReadAll(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      names.push_back(line.substr(1, line.find(' ') - 1));
      seqs.emplace_back();
    } else if (!seqs.empty()) {
      seqs.back() += line;
    }
  }
}

// EMBOSS writes unknown residues its own way (N or X for '?').
std::string Unknowns(std::string s) {
  for (char &c : s)
    if (c == '?' || c == 'X') c = 'N';
  return s;
}
} // namespace peers

TEST(FormatsOracle, WrittenFilesAreReadByEmbossAndBiopython) {
  using namespace peers;
  const struct {
    const char *file;
    std::int16_t inCode;
    std::function<std::string()> write;
    Strs toolNames, ourNames, seqs;
    bool bSeqret; // EMBOSS reads it (its NEXUS reader splits quoted names at their blanks)
  } cases[] = {
      {"nexus/orvak2.nex", 7, [] { std::string t; ReadSeq::WriteNEXUS(t, kTwo, kTwoNames, 2, 53, 5, false, true); return t; },
       kTwoNames, kTwoNames, kTwo, true},
      {"nexus/orvak3.nex", 7, [] { std::string t; ReadSeq::WriteNEXUS(t, kDna, kDnaNames, 3, 72, 21, false, true); return t; },
       kDnaNames, kDnaNames, kDna, false},
      {"nexus/orvak2p.nex", 7, [] { std::string t; ReadSeq::WriteNEXUS(t, kProt, kProtNames, 2, 59, 9, true, true); return t; },
       kProtNames, kProtNames, kProt, false},
      {"phylip/orvak3_relaxed.phy", 6, [] { std::string t; ReadSeq::WritePHYLIP(t, kDna, kDnaNames, 3, 72, 21, true); return t; },
       kDnaUnderscored, kDnaUnderscored, kDna, false},
      // Strict PHYLIP: a name cut to exactly 10 characters keeps its inner
      // blank (the field is fixed, so the blank ends nothing); our reader, as
      // for every name, turns it into '_'.
      {"phylip/orvak3_strict.phy", 6, [] { std::string t; ReadSeq::WritePHYLIP(t, kDna, kDnaNames, 3, 72, 10, true); return t; },
       {"Homo sapie", "goat-cow", "Pan_troglo"}, {"Homo_sapie", "goat-cow", "Pan_troglo"}, kDna, false},
      {"msf/orvak3.msf", 13, [] { return ReadSeq::MSFText(kDna, kDnaNames, 3, 72, "NonProtein", 21, "Jan 5 2026", "9:7"); },
       kDnaUnderscored, kDnaUnderscored, kDna, true},
      {"embl/orvak2.embl", 3, [] { return ReadSeq::EMBLText(kTwo, kTwoNames, 2, 53); }, kTwoNames, kTwoNames, kTwo, true},
      {"embl/orvak3.embl", 3, [] { return ReadSeq::EMBLText(kDna, kDnaNames, 3, 72); }, kDnaUnderscored,
       kDnaUnderscored, kDna, true},
      {"embl/orvak2p.swiss", 3, [] { return ReadSeq::EMBLText(kProt, kProtNames, 2, 59, true); },
       {"CYC_HUMAN", "CYC_horse"}, {"CYC_HUMAN", "CYC_horse"}, kProt, true},
  };
  for (const auto &c : cases) {
    const std::string path = kData + c.file;
    if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(path, std::ios::binary) << c.write();
    EXPECT_EQ(c.write(), FmtTest::ReadAll(path)) << c.file;

    const std::vector<Strs> bio = ReadTsv(path + ".biopython.tsv");
    ASSERT_EQ(bio.size(), c.seqs.size()) << c.file;
    for (std::size_t i = 0; i < bio.size(); ++i) {
      EXPECT_EQ(bio[i][0], c.toolNames[i]) << c.file;
      EXPECT_EQ(bio[i][1], c.seqs[i]) << c.file;
    }
    if (c.bSeqret) {
      Strs names, seqs;
      ReadSeqretFasta(path + ".seqret.fas", names, seqs);
      EXPECT_EQ(names, c.toolNames) << c.file;
      ASSERT_EQ(seqs.size(), c.seqs.size()) << c.file;
      for (std::size_t i = 0; i < seqs.size(); ++i) EXPECT_EQ(Unknowns(seqs[i]), Unknowns(c.seqs[i])) << c.file;
    }

    Ui::ScopedScriptedUi ui;
    Strs seqs, names;
    std::int32_t n = 0, len = 0;
    NullProgress progress;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(path, c.inCode, seqs, names, n, len, progress))
        << c.file << ": " << SeqUtilDepend::LastReadFailure();
    EXPECT_EQ(names, c.ourNames) << c.file;
    EXPECT_EQ(seqs, c.seqs) << c.file;
  }
}

// RNA saved as EMBL: the SQ line counts U in its T column (never as
// "other"), and the ID line says RNA for a sequence with U and no T.
// embl/orvak_rna.embl holds what EMBLText writes for the entries below;
// beside it, Biopython's reading of it with the bases of each record's
// sequence counted (tests/data/formats/README.md): name, molecule type,
// length, A, C, G, T + U, everything else.
TEST(FormatsOracle, EmblSqLineCountsUWithTAsBiopythonReadsIt) {
  const Strs seqs = {"ACGUUAGCUAGGCUUACGAUCGUAGCUAGCUNNNACGU--ACGUAGCUAGCUAGUCGAUGCUAGUCAGUCGAUCGAUGCA",
                     "ACGTUUAGTCRYN?ACGU", "ACGTACGTTTGGCC-A"};
  const Strs names = {"rna 1", "mixed", "dna"};
  const std::string path = kData + "embl/orvak_rna.embl";
  const std::string text = ReadSeq::EMBLText(seqs, names, 3, 80);
  if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(text, FmtTest::ReadAll(path));

  const std::vector<Strs> bio = ReadTsv(path + ".biopython.tsv");
  ASSERT_EQ(bio.size(), 3u);
  std::size_t at = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(bio[i].size(), 8u);
    EXPECT_EQ(bio[i][0], i == 0 ? "rna_1" : names[i]);
    const std::size_t id = text.find("ID   ", at), sq = text.find("\nSQ   Sequence ", at);
    ASSERT_NE(sq, std::string::npos);
    const std::string idLine = text.substr(id, text.find('\n', id) - id);
    EXPECT_NE(idLine.find("; " + bio[i][1] + "; "), std::string::npos) << idLine;
    int len = -1, a = -1, c = -1, g = -1, t = -1, other = -1;
    ASSERT_EQ(std::sscanf(text.c_str() + sq, "\nSQ   Sequence %d BP; %d A; %d C; %d G; %d T; %d other;", &len, &a, &c,
                          &g, &t, &other),
              6);
    const int want[6] = {std::stoi(bio[i][2]), std::stoi(bio[i][3]), std::stoi(bio[i][4]),
                         std::stoi(bio[i][5]), std::stoi(bio[i][6]), std::stoi(bio[i][7])};
    const int got[6] = {len, a, c, g, t, other};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], want[k]) << names[i] << " column " << k;
    at = sq + 1;
  }
}

// MEGA: the three 72-site sequences written by WriteMEGA (title "orvak3"),
// as EMBOSS seqret reads them (mega/orvak3.meg.seqret.fas). The writer
// dates its header line with today's date; the fixture holds the date it
// was made on, so that line is compared by its form only.
// Names alike but for a blank, their case or what follows character 10,
// as Save writes them to GCG MSF and NEXUS (SeqUtilDepend::NamesForFormat):
// Biopython reads every file with eight distinct names, the ones we read
// back (Biopython refused the MSF file with "Duplicated ID" when 'sp A' was
// written as sp_A beside sp_A). msf/alike8.msf and nexus/alike8.nex hold
// what the writers write; beside them, Biopython's reading
// (tests/data/formats/README.md).
TEST(FormatsOracle, NamesMadeApartAreReadApartByBiopython) {
  const Strs names = {"sp A", "sp_A", "sp_A_1", "Homo", "HOMO", "Population_1", "Population 1", "Populati_1"};
  Strs seqs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string s = "ACGTTGCATGGCCAATACGT";
    s[i] = 'T';
    s[19 - i] = '-';
    seqs.push_back(s);
  }
  const struct {
    const char *file;
    std::int16_t outCode, inCode;
    std::function<std::string(const Strs &)> write;
    Strs read; // the names Biopython and we read
  } cases[] = {
      {"msf/alike8.msf", SeqFmt::outMSF, 13,
       [&](const Strs &n) { return ReadSeq::MSFText(seqs, n, 8, 20, "NonProtein", 14, "Jan 5 2026", "9:7"); },
       {"sp_A_2", "sp_A", "sp_A_1", "Homo", "HOMO", "Population_1", "Population_1_1", "Populati_1"}},
      {"nexus/alike8.nex", SeqFmt::outNEXUS, 7,
       [&](const Strs &n) {
         std::string t;
         ReadSeq::WriteNEXUS(t, seqs, n, 8, 20, 12, false, true);
         return t;
       },
       {"sp A", "sp_A", "sp_A_1", "Homo", "HOMO_1", "Population_1", "Population 1", "Populati_1"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    const SeqUtilDepend::FileNames made = SeqUtilDepend::NamesForFormat(c.outCode, names, 8);
    EXPECT_EQ(made.sName, c.read);
    const std::string path = kData + c.file;
    if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(path, std::ios::binary) << c.write(made.sName);
    EXPECT_EQ(c.write(made.sName), FmtTest::ReadAll(path));
    const std::vector<Strs> bio = ReadTsv(path + ".biopython.tsv");
    ASSERT_EQ(bio.size(), names.size());
    for (std::size_t i = 0; i < bio.size(); ++i) {
      EXPECT_EQ(bio[i][0], c.read[i]);
      EXPECT_EQ(bio[i][1], seqs[i]);
    }
    Ui::ScopedScriptedUi ui;
    Strs gotSeqs, gotNames;
    std::int32_t n = 0, len = 0;
    NullProgress progress;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(path, c.inCode, gotSeqs, gotNames, n, len, progress));
    EXPECT_EQ(gotNames, c.read);
    EXPECT_EQ(gotSeqs, seqs);
  }
}

TEST(FormatsOracle, MegaFileIsReadBySeqret) {
  using namespace peers;
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("orvak3"));
  std::string text;
  ReadSeq::WriteMEGA(text, kDna, kDnaNames, 3, 72, true);
  const std::string path = kData + "mega/orvak3.meg";
  if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(path, std::ios::binary) << text;
  std::string fixture = FmtTest::ReadAll(path);
  const std::string today = "      Output on " + ReadSeq::LongDateToday() + ";\n";
  const std::size_t at = text.find(today), dated = fixture.find("      Output on ");
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_NE(dated, std::string::npos);
  fixture.replace(dated, fixture.find('\n', dated) + 1 - dated, today);
  EXPECT_EQ(text, fixture);

  Strs names, seqs;
  ReadSeqretFasta(path + ".seqret.fas", names, seqs);
  EXPECT_EQ(names, kDnaUnderscored);
  ASSERT_EQ(seqs.size(), kDna.size());
  for (std::size_t i = 0; i < seqs.size(); ++i) EXPECT_EQ(Unknowns(seqs[i]), Unknowns(kDna[i])) << names[i];
}

// PAML: the three 72-site sequences written by WritePAML
// (paml/orvak3.nuc), as PAML's baseml echoes them when it reads the file
// (paml/orvak3.nuc.baseml.txt): the counts, then each name with its sites.
TEST(FormatsOracle, PamlFileIsReadByBaseml) {
  using namespace peers;
  std::string text;
  ReadSeq::WritePAML(text, kDna, kDnaNames, 3, 72, true);
  const std::string path = kData + "paml/orvak3.nuc";
  if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(text, FmtTest::ReadAll(path));

  std::istringstream echo(FmtTest::ReadAll(path + ".baseml.txt"));
  int n = 0, len = 0;
  echo >> n >> len;
  EXPECT_EQ(n, 3);
  EXPECT_EQ(len, 72);
  Strs names, seqs;
  for (std::string line; std::getline(echo, line);) {
    std::istringstream w(line);
    std::string name, part, seq;
    if (!(w >> name)) continue;
    while (w >> part) seq += part;
    names.push_back(name);
    seqs.push_back(seq);
  }
  EXPECT_EQ(names, kDnaUnderscored);
  EXPECT_EQ(seqs, kDna);
}

// Save and read again through the general doors, in both FASTA readers.
TEST(FormatsOracle, RoundTripThroughSaveAndRead) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  bool bIsDNA = true;
  std::string sType = "NonProtein";
  ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(dir / "rt.fas", 0, kMixed, kMixedNames, 4, bIsDNA, sType, nullptr, 132));

  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir / "rt.fas", 0, seqs, names, n, len, progress));
  EXPECT_EQ(seqs, kMixed);
  EXPECT_EQ(names, kMixedNames);
  EXPECT_EQ(len, 10);

  for (std::int64_t chunk : {7, 64, 1 << 20}) {
    ReadSeq::ReadFASTAFileChunked(dir / "rt.fas", seqs, names, n, len, progress, chunk);
    EXPECT_EQ(seqs, kMixed) << chunk;
    EXPECT_EQ(names, kMixedNames) << chunk;
    EXPECT_EQ(len, 132);
  }
}

// Protein data saved as File | Save does it (EMBL chosen: SwissProt
// entries): the bytes of embl/lysozymeAA.swiss, which Biopython
// (SeqIO "swiss") and EMBOSS seqret read back as the sample's names and
// sequences (their outputs are kept beside it).
TEST(FormatsOracle, ProteinSavedAsSwissProtIsReadByBiopythonAndSeqret) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(std::string(ORVAK_TEST_DATA) + "/../../examples/SampleLysozymeAA.fas", 0,
                                         seqs, names, n, len, progress));
  bool bIsDNA = false;
  std::string sType = "AA";
  ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(dir / "lys.swiss", 7, seqs, names, n, bIsDNA, sType, nullptr, len));
  const std::string path = kData + "embl/lysozymeAA.swiss";
  if (std::getenv("ORVAK_WRITE_FIXTURE"))
    std::ofstream(path, std::ios::binary) << FmtTest::ReadAll(dir / "lys.swiss");
  EXPECT_EQ(FmtTest::ReadAll(dir / "lys.swiss"), FmtTest::ReadAll(path));
  const std::vector<Strs> bio = ReadTsv(path + ".biopython.tsv");
  ASSERT_EQ(bio.size(), static_cast<std::size_t>(n));
  Strs toolNames, toolSeqs;
  peers::ReadSeqretFasta(path + ".seqret.fas", toolNames, toolSeqs);
  ASSERT_EQ(toolSeqs.size(), static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(bio[i][0], names[i]);
    EXPECT_EQ(bio[i][1], seqs[i]);
    EXPECT_EQ(toolNames[i], names[i]);
    EXPECT_EQ(toolSeqs[i], seqs[i]);
  }
}

} // namespace
