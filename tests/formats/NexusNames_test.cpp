// Names in NEXUS files: the one reader of NEXUS words (NexusWord), the data
// matrix read through it, and every name the program writes into NEXUS
// read back the same, by the program and by Biopython. (Quoted names lost
// their quotes and inner blanks: 'O''Brien_1' came back as OBrien_1, and a
// doubled quote inside a quoted name with blanks ended the name, the rest
// read as residues: "has 118 characters, NCHAR is 90".)
#include "formats/NexusWord.h"
#include "formats/ReadNEXUS.h"
#include "formats/SaveSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/SubsetSave.h"
#include "formats/cSeqFmt.h"
#include "formats/WriteSeq2.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Strs = std::vector<std::string>;

// Names of every kind a buffer may hold: quotes (single, doubled, double),
// blanks, brackets and punctuation NEXUS gives a meaning, letters beyond
// ASCII, words NEXUS readers look for, and the empty name.
const Strs kHard = {"O'Brien_1",   "Mc''Coy",     "q\"uote's", "Long name with spaces", "a[1] (b)",
                    "semi;colon,x", "Zoë ß 中文", "ntax=9",    "matrix",                "", "plain_1.2"};

std::string Site(std::size_t i, std::size_t k) { return std::string(1, "ACGT"[(i * 7 + k * 3) % 4]); }

Strs Rows(std::size_t n, std::size_t L) {
  Strs r(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < L; ++k) r[i] += Site(i, k);
  return r;
}

void Read(std::string text, Strs &seqs, Strs &names) {
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadPAUPStr(text, seqs, names, n, len);
}

} // namespace

TEST(NexusWord, QuotedAndBareWords) {
  const struct {
    const char *text, *stops;
    NexusWord::Read read;
    const char *name;
    std::size_t end;
  } cases[] = {
      {"'O''Brien 1' ACGT", "", NexusWord::Read::kWord, "O'Brien 1", 12},
      {"'' ACGT", "", NexusWord::Read::kWord, "", 2},
      {"'a''' x", "", NexusWord::Read::kWord, "a'", 5},
      {"'a ;[b],c' x", "", NexusWord::Read::kWord, "a ;[b],c", 10},
      {"goat-cow ACGT", "", NexusWord::Read::kWord, "goat-cow", 8},
      {"O'Brien ACGT", "", NexusWord::Read::kWord, "O'Brien", 7},
      {"Homo,2 B", ",;", NexusWord::Read::kWord, "Homo", 4},
      {"Homo;", ",;", NexusWord::Read::kWord, "Homo", 4},
      {", x", ",;", NexusWord::Read::kNone, "", 0},
      {"'never closed x", "", NexusWord::Read::kUnclosed, "", 0},
      {"'ends with a doubled quote''", "", NexusWord::Read::kUnclosed, "", 0},
  };
  for (const auto &c : cases) {
    NexusWord::Word w;
    EXPECT_EQ(NexusWord::ReadAt(c.text, 0, c.stops, w), c.read) << c.text;
    if (c.read != NexusWord::Read::kWord) continue;
    EXPECT_EQ(w.sName, c.name) << c.text;
    EXPECT_EQ(w.end, c.end) << c.text;
  }
  // Written and read again, every name is itself.
  for (const std::string &s : kHard) {
    const std::string q = NexusWord::Quote(s);
    NexusWord::Word w;
    ASSERT_EQ(NexusWord::ReadAt(q + " x", 0, ",;", w), NexusWord::Read::kWord) << q;
    EXPECT_EQ(w.sName, s) << q;
    EXPECT_EQ(w.end, q.size()) << q;
  }
  EXPECT_EQ(NexusWord::Quote("plain_1.2"), "plain_1.2");
  EXPECT_EQ(NexusWord::Quote("Mc''Coy"), "'Mc''''Coy'");
  EXPECT_EQ(NexusWord::Quote("goat-cow"), "'goat-cow'");
  EXPECT_EQ(NexusWord::TreeName(" * 'my ''best'' tree' "), "my 'best' tree");
  EXPECT_EQ(NexusWord::TreeName(" [note] con_50 "), "con_50");
}

// The matrix of every layout the writer writes (interleaved DNA and
// protein over several blocks, binary rows), read back with every name.
TEST(NexusNames, EveryNameWrittenComesBackTheSame) {
  const std::size_t n = kHard.size();
  for (const std::size_t L : {8u, 130u}) {
    const Strs dna = Rows(n, L);
    Strs bin(n), prot(n);
    for (std::size_t i = 0; i < n; ++i) {
      for (char c : dna[i]) bin[i] += c == 'A' || c == 'G' ? '0' : '1';
      for (char c : dna[i]) prot[i] += c == 'A' ? 'M' : c == 'C' ? 'K' : c == 'G' ? 'W' : 'Y';
    }
    const struct {
      const char *what;
      const Strs &seqs;
      bool bProtein, bBinary;
    } kinds[] = {{"DNA", dna, false, false}, {"protein", prot, true, false}, {"binary", bin, false, true}};
    for (const auto &k : kinds) {
      SCOPED_TRACE(std::string(k.what) + " of " + std::to_string(L) + " sites");
      std::string text;
      ReadSeq::WriteNEXUS(text, k.seqs, kHard, static_cast<std::int32_t>(n), static_cast<std::int32_t>(L), 25,
                          k.bProtein, true, false, k.bBinary);
      Strs seqs, names;
      ASSERT_NO_THROW(Read(text, seqs, names)) << text;
      EXPECT_EQ(names, kHard) << text;
      Strs want = k.seqs;
      if (!k.bProtein && !k.bBinary)
        for (auto &s : want) std::replace(s.begin(), s.end(), 'U', 'T');
      EXPECT_EQ(seqs, want);
    }
  }
}

// A valid NEXUS file of other programs: quoted names with blanks and
// doubled quotes, a quoted name with brackets, in a sequential and in an
// interleaved matrix; a bare name is taken as it stands.
TEST(NexusNames, QuotedNamesOfOtherProgramsAreReadWhole) {
  const std::string a(45, 'A'), c(45, 'C');
  const std::string head = "#NEXUS\nBEGIN TAXA;\n DIMENSIONS NTAX=3;\n TAXLABELS 'Long name with spaces' "
                           "'It''s ''quoted''' 'x [y]';\nEND;\nBEGIN CHARACTERS;\n DIMENSIONS NCHAR=90;\n";
  const std::string seq = head + " FORMAT DATATYPE=DNA;\n MATRIX\n'Long name with spaces' " + a + c +
                          "\n'It''s ''quoted''' " + c + "\n" + a + "\n'x [y]'\n" + a + a + "\n;\nEND;\n";
  const std::string inter = head + " FORMAT DATATYPE=DNA INTERLEAVE;\n MATRIX\n'Long name with spaces' " + a +
                            "\n'It''s ''quoted''' " + c + "\n'x [y]' " + a + "\n\n'Long name with spaces' " + c +
                            "\n'It''s ''quoted''' " + a + "\n'x [y]' " + a + ";\nEND;\n";
  for (const std::string &text : {seq, inter}) {
    Strs seqs, names;
    ASSERT_NO_THROW(Read(text, seqs, names)) << text;
    EXPECT_EQ(names, (Strs{"Long name with spaces", "It's 'quoted'", "x [y]"}));
    EXPECT_EQ(seqs, (Strs{a + c, c + a, a + a}));
  }
  // A quote never closed on its line is said in words.
  Strs seqs, names;
  try {
    Read("#NEXUS\nbegin data;\ndimensions ntax=2 nchar=4;\nmatrix\n'open name ACGT\nb ACGT\n;\nend;\n", seqs, names);
    ADD_FAILURE() << "read";
  } catch (const OrvakError &e) {
    EXPECT_NE(e.Description.find("is not closed"), std::string::npos) << e.Description;
  }
}

// Our NEXUS file of the hard names, as Biopython 1.80 (Bio.AlignIO
// "nexus") reads it: nexus/names.nex is what WriteNEXUS writes, and
// names.nex.biopython.tsv what Biopython read from it
// (tests/data/formats/nexus/read_names_nexus.py).
TEST(NexusNames, BiopythonReadsTheNamesWeWrite) {
  const std::string path = std::string(ORVAK_TEST_DATA) + "/formats/nexus/names.nex";
  Strs names;
  for (const std::string &s : kHard)
    if (!s.empty()) names.push_back(s); // Biopython takes no empty name
  const Strs seqs = Rows(names.size(), 30);
  std::string text;
  ReadSeq::WriteNEXUS(text, seqs, names, static_cast<std::int32_t>(names.size()), 30, 25, false, true);
  if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(text, FmtTest::ReadAll(path));
  std::ifstream in(path + ".biopython.tsv");
  std::string line;
  Strs bioNames, bioSeqs;
  while (std::getline(in, line)) {
    const auto tab = line.rfind('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    bioNames.push_back(line.substr(0, tab));
    bioSeqs.push_back(line.substr(tab + 1));
  }
  EXPECT_EQ(bioNames, names);
  EXPECT_EQ(bioSeqs, seqs);
  Strs ours, oursSeqs;
  Read(text, oursSeqs, ours);
  EXPECT_EQ(ours, bioNames);
}

namespace {

class NexusSaves : public ::testing::Test {
protected:
  FmtTest::ScratchDir dir;
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;

  SeqData Buffer() const {
    SeqData b;
    b.sSeqName = kHard;
    b.sSeq = Rows(kHard.size(), 24);
    for (auto &s : b.sSeq) std::replace(s.begin(), s.end(), 'T', 'U');
    b.lNumSeq = static_cast<std::int32_t>(kHard.size());
    b.lSeqLen = 24;
    b.bAligned = b.bIsDNA = true;
    b.sSeqType = "NonProtein";
    return b;
  }
  void Choose(const std::string &name) {
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = dir / name;
    r.iFilterIndex = SeqFmt::outNEXUS + 1;
    ui->QueueFile(r);
  }
  Strs NamesIn(const std::string &name) {
    Strs s, n;
    std::int32_t k = 0, len = 0;
    NullProgress p;
    EXPECT_TRUE(SeqUtilDepend::ReadSeqFile(dir / name, SeqFmt::inNEXUS, s, n, k, len, p))
        << SeqUtilDepend::LastReadFailure();
    return n;
  }
};

} // namespace

// The whole save and the subset save give every name back, and say
// nothing of names.
TEST_F(NexusSaves, WholeAndSubsetSavesKeepTheNames) {
  SeqData b = Buffer();
  Choose("all.nex");
  ASSERT_EQ(SaveSeq::FileConvert(b).status, SaveSeq::ConvertStatus::Saved);
  EXPECT_EQ(NamesIn("all.nex"), kHard);
  EXPECT_EQ(ui->messages.back().sPrompt, "Converted sequences saved in file: " + (dir / "all.nex"));

  Choose("sub.nex");
  SubsetSave::SubsetOptions opt;
  opt.handleSubSet = [](SeqData &buf, bool) {
    SubsetSave::KeepSeqs(buf, {0, 1, 2, 6});
    return true;
  };
  ASSERT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Saved);
  EXPECT_EQ(NamesIn("sub.nex"), (Strs{kHard[0], kHard[1], kHard[2], kHard[6]}));
  EXPECT_EQ(b.sSeqName, kHard);
}
