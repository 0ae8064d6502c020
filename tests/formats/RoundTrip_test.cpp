// Every writer with every data set, read back by our own readers through
// the general reader, with the format guessed from the written file as
// File | Open would guess it. What comes back is the data set, with the
// names as each format keeps them.
#include "formats/SeqUtilDepend.h"

#include "FmtTestDir.h"
#include "formats/WriteSeq.h"
#include "formats/WriteSeq2.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Strs = std::vector<std::string>;

struct DataSet {
  const char *what;
  Strs names, seqs;
  bool bProtein, bAligned;
};

std::string Repeat(const std::string &s, std::size_t n) {
  std::string r;
  while (r.size() < n) r += s;
  return r.substr(0, n);
}

const std::vector<DataSet> &DataSets() {
  static const std::vector<DataSet> sets = {
      {"DNA with gaps, N and missing data",
       {"human", "chimpanzee", "gorilla"},
       {"AAGCTTCACCGGCGCAGTCA-TCTCATAATN", "AAGCTTCACCGGCGCAATTA----ATAATC", "AAGCTTCACC??CGCAGTTGTTCTTATAATT"},
       false, false},
      {"DNA over several blocks of every layout",
       {"s1", "s2"},
       {Repeat("ACGTTGCAAC", 251), Repeat("ACGATGCAAC", 250) + "G"},
       false, true},
      {"RNA", {"r1", "r2"}, {"ACGUUGCAAC-UGA", "ACGUUGCAACGUGA"}, false, true},
      {"protein with X and gaps",
       {"CYC_HUMAN", "CYC_HORSE"},
       {"GDVEKGKKIFIMKCSQCHTVEKGGKHKTGPNLHGLFGRKTGQAPGYSYTAANKNKGIIX",
        "GDVEKGKKIFVQKCAQCHTVEKGGKHK--PNLHGLFGRKTGQAPGFTYTDANKNKGITW"},
       true, true},
      {"names with blanks, punctuation and more than 10 characters",
       {"Homo sapiens", "goat-cow", "a_very_long_taxon_name"},
       {"ACGTACGTAC", "ACGTACGTAA", "ACGTACGTTT"},
       false, true},
      {"one sequence", {"alone"}, {"ACGTACGTACGT"}, false, true},
  };
  // Unaligned sets only go to the formats that hold sequences of their own
  // lengths.
  static bool bSized = [] {
    for (auto &d : const_cast<std::vector<DataSet> &>(sets)) {
      std::size_t L = d.seqs[0].size();
      for (auto &s : d.seqs)
        if (s.size() != L) d.bAligned = false;
    }
    return true;
  }();
  (void)bSized;
  return sets;
}

// A name as a format keeps it.
using NameRule = std::function<std::string(const std::string &)>;
std::string FirstWord(const std::string &s) { return s.substr(0, s.find(' ')); }
std::string Underscored(const std::string &s) {
  std::string r = s;
  for (char &c : r)
    if (c == ' ') c = '_';
  return r;
}
std::string StrictPhylip(const std::string &s) { return Underscored(s.substr(0, 10)); }
std::string Same(const std::string &s) { return s; }

struct Writer {
  const char *what;
  std::int16_t outCode, inCode;
  bool bAlignedOnly;
  NameRule name;
  // Writes the set to the path (the save dispatch where it asks nothing
  // the table can't answer).
  std::function<void(const std::string &, const DataSet &)> write;
  bool bUToT = false; // DNA is written with T for U
};

std::int32_t Longest(const DataSet &d) {
  std::int32_t L = 0;
  for (auto &s : d.seqs) L = std::max<std::int32_t>(L, static_cast<std::int32_t>(s.size()));
  return L;
}

std::int32_t N(const DataSet &d) { return static_cast<std::int32_t>(d.seqs.size()); }

std::int16_t LongestName(const DataSet &d, std::int32_t atLeast) {
  std::int32_t w = atLeast;
  for (auto &n : d.names) w = std::max<std::int32_t>(w, static_cast<std::int32_t>(n.size()));
  return static_cast<std::int16_t>(w);
}

const std::vector<Writer> &Writers() {
  static const std::vector<Writer> writers = {
      {"FASTA", SeqFmt::outFASTA, SeqFmt::inFASTA, false, FirstWord,
       [](const std::string &p, const DataSet &d) { ReadSeq::WriteFASTA(p, d.seqs, d.names, N(d)); }},
      {"MEGA", SeqFmt::outMEGA, SeqFmt::inMEGA, true, Underscored,
       [](const std::string &p, const DataSet &d) {
         std::string path = p;
         ReadSeq::WriteMEGA(path, d.seqs, d.names, N(d), Longest(d), false);
       }},
      {"PHYLIP, names cut to 10 characters", SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, true, StrictPhylip,
       [](const std::string &p, const DataSet &d) {
         std::string path = p;
         ReadSeq::WritePHYLIP(path, d.seqs, d.names, N(d), Longest(d), 10, false);
       }},
      {"PHYLIP, relaxed names", SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, true, Underscored,
       [](const std::string &p, const DataSet &d) {
         std::string path = p;
         ReadSeq::WritePHYLIP(path, d.seqs, d.names, N(d), Longest(d), LongestName(d, 10), false);
       }},
      // Every name as it is: quoted where a bare NEXUS word cannot hold it.
      {"NEXUS", SeqFmt::outNEXUS, SeqFmt::inNEXUS, true, Same,
       [](const std::string &p, const DataSet &d) {
         std::string path = p;
         ReadSeq::WriteNEXUS(path, d.seqs, d.names, N(d), Longest(d), LongestName(d, 0), d.bProtein, false);
       },
       true},
      {"PAML", SeqFmt::outPAML, SeqFmt::inPAML, true, Underscored,
       [](const std::string &p, const DataSet &d) {
         std::string path = p;
         ReadSeq::WritePAML(path, d.seqs, d.names, N(d), Longest(d), false);
       }},
      {"GCG MSF", SeqFmt::outMSF, SeqFmt::inMSF, true, Underscored,
       [](const std::string &p, const DataSet &d) {
         ReadSeq::WriteMSF(p, d.seqs, d.names, N(d), Longest(d), d.bProtein ? "AA" : "NonProtein", LongestName(d, 0));
       }},
      {"EMBL or SwissProt", SeqFmt::outEMBL, SeqFmt::inEMBL, false, Underscored,
       [](const std::string &p, const DataSet &d) {
         ReadSeq::WriteEMBL(p, d.seqs, d.names, N(d), Longest(d), d.bProtein);
       }},
  };
  return writers;
}

TEST(RoundTrip, EveryWriterWithEveryDataSetReadsBack) {
  FmtTest::ScratchDir dir;
  const cSeqFmt &fmt = mMain::objSeqFmt();
  for (const Writer &w : Writers())
    for (const DataSet &d : DataSets()) {
      if (w.bAlignedOnly && !d.bAligned) continue;
      const std::string what = std::string(w.what) + " / " + d.what;
      Ui::ScopedScriptedUi ui;
      ui->QueueInput(std::string("a title")); // MEGA asks for one
      const std::string path = dir / "set.out";
      w.write(path, d);

      const std::string text = FmtTest::ReadAll(path);
      std::int16_t guess = -1;
      fmt.GetFileTypeStr(text.substr(0, 200000), guess);
      EXPECT_EQ(guess, w.inCode) << what;

      Strs seqs, names;
      std::int32_t n = 0, len = 0;
      NullProgress progress;
      ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(path, w.inCode, seqs, names, n, len, progress))
          << what << ": " << SeqUtilDepend::LastReadFailure() << "\n" << text;
      Strs wantNames, wantSeqs;
      for (std::size_t i = 0; i < d.seqs.size(); ++i) {
        wantNames.push_back(w.name(d.names[i]));
        std::string s = d.seqs[i];
        if (w.bUToT && !d.bProtein)
          for (char &c : s)
            if (c == 'U') c = 'T';
        wantSeqs.push_back(s);
      }
      EXPECT_EQ(names, wantNames) << what;
      EXPECT_EQ(seqs, wantSeqs) << what;
      EXPECT_EQ(n, N(d)) << what;
      for (const auto &m : ui->messages) ADD_FAILURE() << what << ": " << m.sPrompt;
    }
}

} // namespace

namespace {

// Tools | File/text utilities and File | Save write PHYLIP through the
// save dispatch, which asks whether to cut names to 10 characters. No
// writes relaxed PHYLIP, which the reader reads back without asking for
// the name width, over several blocks.
TEST(RoundTrip, PhylipSavedWithLongNamesReadsBackWithoutAQuestion) {
  FmtTest::ScratchDir dir;
  const Strs names = {"Pan_troglodytes_verus", "Homo sapiens", "Gorilla"};
  const Strs seqs = {Repeat("ACGTTGCAAC", 130), Repeat("ACGATGCA-C", 130), Repeat("ACGTTGCANN", 130)};
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  bool bIsDNA = true;
  std::string sType = "NonProtein";
  ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(dir / "long.phy", SeqFmt::outPHYLIP, seqs, names, 3, bIsDNA, sType, nullptr,
                                         130));
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Do you want to limit file name to 10 characters long?");
  // The name with a blank is written as the file reads it back, and said.
  EXPECT_EQ(ui->messages[1].sPrompt,
            "The file " + (dir / "long.phy") +
                " was saved. The names of 1 sequence could not be kept as they are: PHYLIP files end a name at its "
                "first blank, so blanks in names were written as \"_\".\r\nHomo sapiens  is written as  "
                "Homo_sapiens");
  Strs s, n;
  std::int32_t cnt = 0, len = 0;
  NullProgress progress;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir / "long.phy", SeqFmt::inPHYLIP, s, n, cnt, len, progress))
      << SeqUtilDepend::LastReadFailure();
  EXPECT_EQ(n, (Strs{"Pan_troglodytes_verus", "Homo_sapiens", "Gorilla"}));
  EXPECT_EQ(s, seqs);
  EXPECT_TRUE(ui->inputPrompts.empty());
  EXPECT_EQ(ui->messages.size(), 2u);
}

} // namespace
