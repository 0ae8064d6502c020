// The nucleotide-frequency report: counts against EMBOSS compseq and
// geecee, the heterogeneity test against R's chisq.test, the n-mer table,
// the summary and the per-sequence sections, and the flow of "Go!".
#include "composition/mNucFreq.h"

#include "NucCompTestData.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace mNucFreq;
using NucCompTest::Fields;
using NucCompTest::LineStarting;
using NucCompTest::Lines;

namespace {

// Word -> count of a compseq output, T written as U.
std::map<std::string, double> CompseqCounts(const std::string &file) {
  std::map<std::string, double> m;
  std::ifstream in(NucCompTest::Fixture(file));
  for (std::string line; std::getline(in, line);) {
    const auto f = Fields(line);
    if (f.size() != 5 || f[0] == "#" || f[0] == "Other") continue;
    std::string w = f[0];
    for (auto &c : w)
      if (c == 'T') c = 'U';
    m[w] = std::stod(f[1]);
  }
  return m;
}

std::string Word(size_t k, int N) {
  std::string w(static_cast<size_t>(N), 'A');
  for (int p = N - 1; p >= 0; --p, k >>= 2) w[static_cast<size_t>(p)] = "ACGU"[k & 3];
  return w;
}

} // namespace

TEST(NucFreqOracle, WordCountsMatchCompseq) {
  for (const std::string f : {"brown", "woodmouse"}) {
    const SeqData d = NucCompTest::ReadFixture(f + ".fas");
    for (int N = 1; N <= 3; ++N) {
      std::vector<uint64_t> counts;
      for (const auto &s : d.sSeq) CountNmers(s, N, counts);
      const auto oracle = CompseqCounts(f + "_compseq" + std::to_string(N) + ".txt");
      ASSERT_EQ(oracle.size(), counts.size()) << f << N;
      // The same counts straight from the file, read in chunks.
      std::ifstream file(NucCompTest::Fixture(f + ".fas"), std::ios::binary);
      std::vector<uint64_t> fromFile;
      EXPECT_GT(CountNmersFasta(file, N, fromFile), 0);
      EXPECT_EQ(fromFile, counts) << f << N;
      for (size_t k = 0; k < counts.size(); ++k)
        EXPECT_EQ(static_cast<double>(counts[k]), oracle.at(Word(k, N))) << f << " " << Word(k, N);
    }
    // The report's own base and dinucleotide counts pooled over the set.
    const Counts c = CountSeqs(d.sSeq, false, true, nullptr);
    const auto mono = CompseqCounts(f + "_compseq1.txt"), di = CompseqCounts(f + "_compseq2.txt");
    for (int b = 0; b < 4; ++b) {
      double sum = 0;
      for (int32_t s = 0; s < c.n; ++s) sum += c.nuc[s][b];
      EXPECT_EQ(sum, mono.at(Word(b, 1))) << f;
    }
    for (int k = 0; k < 16; ++k) {
      double sum = 0;
      for (int32_t s = 0; s < c.n; ++s) sum += c.dinuc[s][k];
      EXPECT_EQ(sum, di.at(Word(k, 2))) << f;
    }
  }
}

TEST(NucFreqOracle, GCContentMatchesGeecee) {
  // geecee counts an n as half G+C, the report leaves it out: woodmouse's
  // GC contents differ by design, so only brown (no n) is compared.
  for (const std::string f : {"brown"}) {
    const SeqData d = NucCompTest::ReadFixture(f + ".fas");
    const Counts c = CountSeqs(d.sSeq, false, false, nullptr);
    std::ifstream in(NucCompTest::Fixture(f + "_geecee.txt"));
    std::string line;
    std::getline(in, line);
    for (int32_t s = 0; s < c.n; ++s) {
      ASSERT_TRUE(std::getline(in, line));
      const auto fl = Fields(line);
      EXPECT_EQ(fl[0], d.sSeqName[s]);
      EXPECT_EQ(StrUtil::FormatDecimals(c.gc[s] / 100, 2), fl[1]) << d.sSeqName[s];
    }
  }
}

TEST(NucFreqOracle, HeterogeneityMatchesChisqTest) {
  // R: X2 3.8371925674, df 12, p 0.9861981509 (brown_chisq.txt).
  const SeqData d = NucCompTest::ReadFixture("brown.fas");
  const Counts c = CountSeqs(d.sSeq, false, false, nullptr);
  const std::string ib = PartIb(c, true, false);
  EXPECT_EQ(Fields(LineStarting(ib, "Chi-square")), (std::vector<std::string>{"Chi-square", "3.84", "12", "0.9862"}));
  EXPECT_EQ(Fields(LineStarting(ib, "Cramer's V")).size(), 3u);
  std::ifstream in(NucCompTest::Fixture("brown_chisq.txt"));
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(in, line);
  std::getline(in, line);
  const auto counts = Fields(line);
  for (int32_t s = 0; s < c.n; ++s)
    for (int b = 0; b < 4; ++b) EXPECT_EQ(c.nuc[s][b], std::stod(counts[1 + 4 * s + b]));
}

TEST(NmerFreq, CountsBreakAtOtherSymbols) {
  struct Case {
    std::string seq;
    std::map<std::string, uint64_t> want;
  };
  for (const Case &c : {Case{"AAANAAAA", {{"AAA", 3}}}, Case{"ACGNUACGUU", {{"ACG", 2}, {"CGU", 1}, {"GUU", 1}, {"UAC", 1}}},
                        Case{"ACGUACTG", {{"ACG", 1}, {"CGU", 1}, {"GUA", 1}, {"UAC", 1}}}, Case{"AC", {}}}) {
    std::vector<uint64_t> counts;
    CountNmers(c.seq, 3, counts);
    for (size_t k = 0; k < counts.size(); ++k) {
      const auto it = c.want.find(Word(k, 3));
      EXPECT_EQ(counts[k], it == c.want.end() ? 0u : it->second) << c.seq << " " << Word(k, 3);
    }
  }
}

TEST(NmerFreq, FileRecordsAreNotBridged) {
  std::istringstream in(">a one\nAC\r\ng\n>b\nGt\nAN\nA\n");
  std::vector<uint64_t> counts;
  EXPECT_EQ(CountNmersFasta(in, 2, counts), 24);
  std::map<std::string, uint64_t> got;
  for (size_t k = 0; k < counts.size(); ++k)
    if (counts[k]) got[Word(k, 2)] = counts[k];
  EXPECT_EQ(got, (std::map<std::string, uint64_t>{{"AC", 1}, {"CG", 1}, {"GU", 1}, {"UA", 1}}));
}

// Records, headers and lines that straddle the 1 MiB read chunks are
// counted as if each record were one string.
TEST(NmerFreq, FileChunkBoundariesChangeNothing) {
  std::string file;
  std::vector<std::string> records;
  uint32_t x = 12345;
  auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
  const size_t chunk = size_t{1} << 20;
  bool longHeader = false, longHeaderDone = false;
  while (file.size() < 5 * chunk / 2) {
    std::string head = ">r" + std::to_string(records.size()) + " ";
    for (uint32_t j = 0, len = longHeader ? 1500 : next() % 40; j < len; ++j) head += "GATTACA"[j % 7]; // not counted
    if (longHeader) {
      EXPECT_LT(file.size(), chunk);
      EXPECT_GT(file.size() + head.size(), chunk);
      longHeaderDone = true;
    }
    longHeader = false;
    file += head + "\n";
    records.emplace_back();
    const int lines = 1 + static_cast<int>(next() % 300);
    for (int l = 0; l < lines; ++l) {
      if (!longHeaderDone && file.size() > chunk - 800) {
        longHeader = true; // the next header straddles the first chunk's end
        break;
      }
      for (int j = 0; j < 61; ++j) {
        const uint32_t r = next() % 100;
        const char ch = r < 2 ? 'N' : "ACGTacgu"[r % 8];
        file += ch;
        records.back() += ch == 'N' ? 'N' : "ACGUACGU"[r % 8];
      }
      file += l % 7 == 0 ? "\r\n" : "\n";
    }
  }
  ASSERT_TRUE(longHeaderDone);
  std::vector<uint64_t> want;
  for (const auto &r : records) CountNmers(r, 5, want);
  std::istringstream in(file);
  std::vector<uint64_t> got;
  EXPECT_EQ(CountNmersFasta(in, 5, got), static_cast<int64_t>(file.size()));
  EXPECT_EQ(got, want);
}

TEST(NmerFreq, TableLayoutAndExpectations) {
  const std::string t = ReportNmerFreq({"ACGNUACGUU"}, 1, 3, {0.25, 0.25, 0.25, 0.25});
  const auto lines = Lines(t);
  EXPECT_EQ(lines[0], "Output of 3-mer");
  EXPECT_EQ(lines[2], std::string(30, '='));
  EXPECT_EQ(lines[3], "3mer        ObsN          ExpN");
  ASSERT_EQ(lines.size(), 4u + 64u + 1u);
  EXPECT_EQ(lines[4], "AAA            0          0.08");
  EXPECT_EQ(LineStarting(t, "ACG"), "ACG            2          0.08");
  for (size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 30u) << i;
  // No base at all: the expectations are undefined, not a division.
  EXPECT_EQ(LineStarting(ReportNmerFreq({"NNNN"}, 1, 3, {0, 0, 0, 0}, false), "AAA"), "AAA            0            NA");
}

TEST(NmerFreq, LengthFromTheBox) {
  const std::vector<std::pair<std::string, int>> cases = {{"3", 3}, {"2.5", 2}, {"3.5", 4}, {"4.5", 4}, {"abc", 0},
                                                          {"6", 6}, {" 5x", 5}, {"", 0}};
  for (const auto &[text, n] : cases) EXPECT_EQ(NmerLength(text), n) << text;
}

TEST(NucFreqReport, SummaryAndSectionsOfSmallSequences) {
  const std::vector<std::string> seqs = {"ACGRU", "", "NNN-", "AAGG"};
  const std::vector<std::string> names = {"one", "empty", "gaps", "four"};
  const Counts c = CountSeqs(seqs, true, true, nullptr);
  std::array<double, 4> prop{};
  bool bDef = false;
  const std::string sum = Summary(c, true, prop, bDef);
  ASSERT_TRUE(bDef);
  EXPECT_EQ(LineStarting(sum, "ObsN").substr(0, 18), "ObsN             4");
  // GC% is the mean over all four sequences, those without bases counting 0.
  EXPECT_EQ(LineStarting(sum, "GC% = "), "GC% = " + StrUtil::FormatDecimals((2.5 / 5 * 100 + 50) / 4, 4));
  EXPECT_EQ(LineStarting(sum, "Sum = "), "Sum = 5");
  const std::string ia = PartIa(c, names, 10, true, true, nullptr);
  // One R shares a half with A and G: one decimal with dinucleotides.
  EXPECT_EQ(Fields(LineStarting(ia, "one")).at(1), "1.5");
  EXPECT_EQ(LineStarting(ia, "empty"), "empty     ");
  EXPECT_EQ(LineStarting(ia, "gaps"), "gaps      ");
  const std::string iia = PartIIa(c, names, 10, true, nullptr);
  // "four" has no C and no U: seven Null cells with G missing would be for
  // no G; here C and U are missing, so every pair holding C or U is Null.
  const auto f = Fields(LineStarting(iia, "four"));
  EXPECT_EQ(std::count(f.begin(), f.end(), "Null"), 12);
  const std::string iii = PartIII(c, names, 10, false, nullptr);
  EXPECT_NE(LineStarting(iii, "SeqName").find("         U         R"), std::string::npos);
  EXPECT_EQ(Fields(LineStarting(iii, "one"))[5], "1");
  EXPECT_EQ(PartIIb(c, false, false),
            "Part IIb. The test of heterogeneity of dinucleotide frequencies among OTUs was not requested.\r\n\r\n");
}

TEST(NucFreqReport, ContingencyCoefficientForFourSequences) {
  const Counts c4 = CountSeqs({"AACGU", "ACCGU", "ACGGU", "ACGUU"}, false, false, nullptr);
  EXPECT_NE(PartIb(c4, false, true).find("Conting. coef. C"), std::string::npos);
  EXPECT_NE(PartIb(c4, false, true).find("with Yates correction:"), std::string::npos);
  const Counts c2 = CountSeqs({"AACGU", "ACCGU"}, false, false, nullptr);
  EXPECT_EQ(Fields(LineStarting(PartIb(c2, true, false), "Chi-square"))[2], "3");
  // Dinucleotides that neither sequence holds are left out, and the df
  // printed is that of the test (R: chisq.test(matrix(c(1,1,0,1,1,
  // 0,1,1,1,1), 2, byrow = TRUE), correct = FALSE): X2 2, df 4, P 0.7358),
  // not the 15 of all sixteen.
  EXPECT_EQ(Fields(LineStarting(PartIIb(CountSeqs({"AACGU", "ACCGU"}, false, true, nullptr), true, false), "Chi-square")),
            (std::vector<std::string>{"Chi-square", "2.00", "4", "0.7358"}));
  // Only A and C occur, in one sequence of the two: no test, no df.
  EXPECT_EQ(Fields(LineStarting(PartIb(CountSeqs({"ACCA", "----"}, false, false, nullptr), true, false), "Chi-square")),
            (std::vector<std::string>{"Chi-square", "NA", "NA", "NA"}));
}

TEST(NucFreqGo, RefusalsAndSummaryOnly) {
  NullProgress progress;
  Ui::ScopedScriptedUi ui;
  Options opt;
  EXPECT_FALSE(Go(opt, {}, {}, true, "f.fas", "today", progress).bDone);
  EXPECT_EQ(ui->messages.back().sPrompt, kMsgChoose);
  EXPECT_EQ(ui->messages.back().sTitle, "Help");
  opt.bNmer = true;
  for (const std::string &n : {std::string("2.5"), std::string("x"), std::string("6")}) {
    opt.sNmer = n;
    const GoResult r = Go(opt, {"ACGU"}, {"a"}, true, "f.fas", "today", progress);
    EXPECT_FALSE(r.bDone);
    EXPECT_TRUE(r.bFocusNmer);
    EXPECT_EQ(ui->messages.back().sPrompt, n == "6" ? kMsgNmerHigh : kMsgNmerLow);
  }
  opt.sNmer = "3";
  opt.bSummaryOut = true;
  opt.bGCSeqLen = true;
  GraphPort::ScopedRecordingPort graph;
  const GoResult r = Go(opt, {"ACGU"}, {"a"}, true, "f.fas", "today", progress);
  ASSERT_TRUE(r.bDone);
  EXPECT_EQ(r.sReport.rfind("Summary output:\r\n", 0), 0u);
  EXPECT_NE(r.sReport.find("\r\n\r\nOutput of 3-mer"), std::string::npos);
  EXPECT_TRUE(graph->calls.empty()); // no plot with the summary alone
  EXPECT_TRUE(ui->fileRequests.empty());
}

TEST(NucFreqGo, FullReportSavedWithLFAndPlotted) {
  TestSupport::ScopedSettings settings;
  TestSupport::ScratchDir dir;
  NullProgress progress;
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  ui->QueueFile(dir / "out.Out");
  Options opt;
  opt.bDinuc = true;
  opt.bGCSeqLen = true;
  const GoResult r = Go(opt, {"ACGU", "AAGG"}, {"a", "b"}, true, "/data/seqs.fas", "Monday 1 June 2026", progress);
  ASSERT_TRUE(r.bDone);
  EXPECT_EQ(r.sReport.rfind("Output from sequences in file /data/seqs.fas on Monday 1 June 2026\r\n\r\nPart Ia.", 0), 0u);
  EXPECT_NE(r.sReport.find("Part IIb. The test of heterogeneity"), std::string::npos);
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Save as");
  EXPECT_EQ(ui->fileRequests[0].sFileName, "seqs");
  const std::string saved = TestSupport::ReadAll(dir / "out.Out");
  EXPECT_EQ(saved.find('\r'), std::string::npos);
  EXPECT_EQ(ui->messages.back().sPrompt, "File has been written as " + dir / "out.Out");
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_EQ(graph->calls[0].XName, "Percent GC");
  EXPECT_EQ(graph->calls[0].ZName, "Seq. Length");
  EXPECT_EQ(graph->calls[0].XArray, (std::vector<double>{50, 50}));
}

TEST(NucFreqCommand, AminoAcidsAreRefused) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  TestSupport::ScopedSettings settings;
  SeqData d = NucCompTest::MakeSeqs({"MKV"});
  d.sSeqType = "AA";
  shell->sDisplay = "last report";
  bool bOpened = false;
  AnaNucFreqCommand(d, *shell, [&](std::string &) { return bOpened = true; });
  EXPECT_FALSE(bOpened);
  EXPECT_EQ(ui->messages.at(0).sPrompt, kMsgAA);
  // The report stays: a refusal does not turn the panel back to the sequences.
  EXPECT_EQ(shell->sDisplay, "last report");
}
