// The k-tuple search engine, the one-to-many search and the FASTA command.
#include "search/FASTA2Seq.h"
#include "search/FastaSearch.h"

#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

const std::string kQuery = "ACCGCGATGACGAATA", kTarget = "GAATACGACTGACGATGGA";

FASTA2Seq::Codes Nuc(const std::string &s) {
  std::string u = s;
  for (char &c : u)
    if (c == 'T') c = 'U';
  return FastaSearch::Encode(u, true);
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t a = 0;
  for (std::size_t b; (b = s.find("\r\n", a)) != std::string::npos; a = b + 2) v.push_back(s.substr(a, b - a));
  return v;
}

std::string Row(std::initializer_list<long> v) {
  std::string s;
  for (long x : v) {
    std::string t = std::to_string(x);
    s += t + std::string(10 - t.size(), ' ');
  }
  return s;
}

TEST(KTupleSearch, WorkedExampleGivesShiftsMinus5And2) {
  Ui::ScopedScriptedUi ui;
  std::string rep;
  std::int32_t nd = 0;
  std::vector<std::int32_t> shift, match;
  ASSERT_TRUE(FASTA2Seq::FASta1to1(Nuc(kQuery), Nuc(kTarget), 16, 19, true, 1, 0.01, rep, nd, shift, match));
  EXPECT_EQ(nd, 2);
  EXPECT_EQ(shift, (std::vector<std::int32_t>{-5, 2}));
  EXPECT_EQ(match, (std::vector<std::int32_t>{7, 7}));
  EXPECT_DOUBLE_EQ(FASTA2Seq::DiagE(16, 19, 7), 0.006591796875);
  const auto lines = Lines(rep);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Part I. Hash table of query (the 1st column is 0, 1, 2, 3 for A, C, G, U)");
  EXPECT_EQ(lines[1], Row({0, 0, 6, 9, 12, 13, 15}));
  EXPECT_EQ(lines[7], "Part II. Target seq. table");
  EXPECT_EQ(lines[9], Row({1, 1, -5, -8, -11, -12, -14}));
  // Part III: every shift from -15 to 18, zero counts included.
  auto it = std::find(lines.begin(), lines.end(), "Part III. Frequency table");
  ASSERT_NE(it, lines.end());
  EXPECT_EQ(lines.end() - it - 1, 34);
  EXPECT_EQ(*(it + 1), Row({-15, 0}));
  EXPECT_EQ(*(it + 1 + 10), Row({-5, 7}));
  EXPECT_TRUE(ui->messages.empty());
}

TEST(KTupleSearch, NoPassingDiagonalNamesTheBestE) {
  Ui::ScopedScriptedUi ui;
  std::string rep = "untouched";
  std::int32_t nd = 0;
  std::vector<std::int32_t> shift, match;
  EXPECT_FALSE(FASTA2Seq::FASta1to1(Nuc(kQuery), Nuc(kTarget), 16, 19, true, 2, 0.01, rep, nd, shift, match));
  EXPECT_EQ(rep, "untouched");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "No match meets the critical E value ( = 0.0100). The best E (for the best match) is 0.1504");
  EXPECT_EQ(ui->messages[0].iFlags & Ui::vbInformation, Ui::vbInformation);
  // A diagonal passes only strictly below the critical value.
  EXPECT_FALSE(FASTA2Seq::FASta1to1(Nuc(kQuery), Nuc(kTarget), 16, 19, true, 1, 0.006591796875, rep, nd, shift, match));
  EXPECT_EQ(ui->messages.back().sPrompt,
            "No match meets the critical E value ( = 0.0066). The best E (for the best match) is 0.0066");
}

TEST(KTupleSearch, EdgeCasesOfDiagonals) {
  Ui::ScopedScriptedUi ui;
  std::string rep;
  std::int32_t nd = 0;
  std::vector<std::int32_t> shift, match;
  // Identical sequences: diagonal 0 has E = 0.
  ASSERT_TRUE(FASTA2Seq::FASta1to1(Nuc("ACGUU"), Nuc("ACGUU"), 5, 5, true, 1, 1e-300, rep, nd, shift, match));
  EXPECT_EQ(shift, std::vector<std::int32_t>{0});
  // A critical value above m n lets every diagonal pass, zero counts too.
  ASSERT_TRUE(FASTA2Seq::FASta1to1(Nuc("AAA"), Nuc("CC"), 3, 2, true, 1, 7, rep, nd, shift, match));
  EXPECT_EQ(shift, (std::vector<std::int32_t>{-2, -1, 0, 1}));
  EXPECT_EQ(match, (std::vector<std::int32_t>{0, 0, 0, 0}));
  // Amino-acid words: B, Z and X (codes 20..22) have no word and match
  // nothing; the words around them still do.
  const auto q = FastaSearch::Encode("ARXAR", false), t = FastaSearch::Encode("ARBAR", false);
  ASSERT_TRUE(FASTA2Seq::FASta1to1(q, t, 5, 5, false, 2, 1e9, rep, nd, shift, match));
  const auto at0 = std::find(shift.begin(), shift.end(), 0) - shift.begin();
  EXPECT_EQ(match[static_cast<std::size_t>(at0)], 2);
}

TEST(KTupleSearch, RefusesWordLengthsItCannotServe) {
  Ui::ScopedScriptedUi ui;
  std::string rep;
  std::int32_t nd = 0;
  std::vector<std::int32_t> shift, match;
  for (std::int16_t k : {0, 17, 13}) {
    try {
      FASTA2Seq::FASta1to1(Nuc(kQuery), Nuc(kTarget), 16, 19, true, k, 0.01, rep, nd, shift, match);
      ADD_FAILURE() << "k = " << k << " was accepted";
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, ErrHandler::errInvalidArgument) << k;
    }
  }
}

TEST(KTupleSearch, OneToManyBestDiagonalAndRows) {
  std::string out;
  const std::vector<FASTA2Seq::Codes> targets = {Nuc(kTarget), Nuc(kQuery), Nuc("CC"), Nuc("GG")};
  const std::vector<std::string> names = {"first", "a_name_longer_than_eleven", "cc", "gg"};
  const std::vector<std::int32_t> len = {19, 16, 2, 2};
  std::vector<std::int32_t> K, S;
  ASSERT_TRUE(FASTA2Seq::FASta1toN(Nuc(kQuery), targets, "Seq1", names, 16, len, 4, true, 1, 0.01, out, 0, 0, true,
                                   &K, &S));
  EXPECT_EQ(K, (std::vector<std::int32_t>{7, 16, 2, 1}));
  EXPECT_EQ(S, (std::vector<std::int32_t>{2, 0, -1, -2}));
  // Word length 2: a target of exactly two letters is not searched.
  ASSERT_TRUE(FASTA2Seq::FASta1toN(Nuc(kQuery), targets, "Seq1", names, 16, len, 4, true, 2, 0.01, out, 0, 0, true,
                                   &K, &S));
  EXPECT_EQ(K[2], 0);
  EXPECT_EQ(S[2], 0);
  // Table mode: E = 0.006591796875 passes 0.01 and equality passes.
  for (double crit : {0.01, 0.006591796875}) {
    out.clear();
    ASSERT_TRUE(FASTA2Seq::FASta1toN(Nuc(kQuery), targets, "Seq1", names, 16, len, 2, true, 1, crit, out, 0, 0,
                                     false));
    const auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u) << crit;
    EXPECT_EQ(lines[0], "Seq1      first                  7         2");
    EXPECT_EQ(lines[1], "Seq1      a_name_long           16         0");
  }
  out.clear();
  FASTA2Seq::FASta1toN(Nuc(kQuery), targets, "Seq1", names, 16, len, 1, true, 1, 0.0065917968, out, 0, 0, false);
  EXPECT_EQ(out, "");
}

TEST(FastaCommand, TwoSequenceReportIndentsByTheShift) {
  Ui::ScopedScriptedUi ui;
  FastaSearch::FASTAParam p;
  SeqData empty;
  NullProgress pb;
  const auto s = FastaSearch::RunFASTA(p, empty, pb);
  ASSERT_TRUE(s);
  const auto lines = Lines(*s);
  EXPECT_EQ(lines[0], "Running FASTA algorithm to align locally two sequences");
  EXPECT_EQ(lines[2], "Query:  ACCGCGATGACGAATA");
  EXPECT_EQ(lines[3], "Target: GAAUACGACUGACGAUGGA");
  EXPECT_EQ(lines[4], "N-tuple: 1");
  EXPECT_EQ(lines[5], "Critical E value: 0.01");
  EXPECT_EQ(lines[7], "Result of the local alignment");
  EXPECT_EQ(lines[8], "Number of matched words of length 1: 7");
  EXPECT_EQ(lines[9], "Query:  ACCGCGATGACGAATA");
  EXPECT_EQ(lines[10], "Target:      GAAUACGACUGACGAUGGA");
  EXPECT_EQ(lines[13], "Query:    ACCGCGATGACGAATA");
  EXPECT_EQ(lines[14], "Target: GAAUACGACUGACGAUGGA");
  EXPECT_EQ(lines[16], "Computational details:");
}

TEST(FastaCommand, QueryAgainstBufferListsHeadAndRows) {
  FastaSearch::FASTAParam p;
  p.iBetweenTwo0OneToN1File2 = 1;
  p.sSeq1 = "accgcgatgacgaata";
  SeqData buf;
  buf.sSeq = {"GAAUACGACUGACGAUGGA", "CCCC"};
  buf.sSeqName = {"t1", "t2"};
  buf.lNumSeq = 2;
  NullProgress pb;
  const auto s = FastaSearch::RunFASTA(p, buf, pb);
  ASSERT_TRUE(s);
  const auto lines = Lines(*s);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "Seq1             16 ACCGCGAUGACGAAUA");
  EXPECT_EQ(lines[4], "QueryName TargetName      MaxMatch     Shift");
  EXPECT_EQ(lines[5], "Seq1      t1                     7         2");
}

TEST(FastaCommand, FileAgainstBufferBothWays) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  FastaSearch::FASTAParam p;
  p.iBetweenTwo0OneToN1File2 = 2;
  p.sFileName = dir.Write("q.fas", ">f1 first\nacgtacgt\n>f2\nTTTT\n");
  SeqData buf;
  buf.sSeq = {"ACGUACGU", "UUUUUU"};
  buf.sSeqName = {"b1", "b2"};
  buf.lNumSeq = 2;
  NullProgress pb;
  // "All": the file's entries are the queries, grouped in file order, the
  // buffer's sequences the targets in buffer order.
  p.SeqIndOrAll = 2;
  auto s = FastaSearch::RunFASTA(p, buf, pb);
  ASSERT_TRUE(s);
  auto lines = Lines(*s);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "f1                8 ACGUACGU");
  EXPECT_EQ(lines[2], "f2                4 UUUU");
  EXPECT_EQ(lines[6].substr(0, 21), "f1        b1         ");
  EXPECT_EQ(lines[7].substr(0, 21), "f2        b2         ");
  // One buffer sequence: it is the only query; the file's entries targets.
  p.SeqIndOrAll = 1;
  s = FastaSearch::RunFASTA(p, buf, pb);
  ASSERT_TRUE(s);
  lines = Lines(*s);
  EXPECT_EQ(lines[1], "b2                6 UUUUUU");
  EXPECT_EQ(lines.back().substr(0, 21), "b2        f2         ");
  // A file without entries: a message and nothing shown.
  p.sFileName = dir.Write("empty.fas", "no entries\n");
  EXPECT_FALSE(FastaSearch::RunFASTA(p, buf, pb));
  EXPECT_EQ(ui->messages.size(), 1u);
}

// Cancel pressed while the queries of a file are compared: the comparison
// stops at the next query with no report and no message; not pressed, the
// same comparison reports every query.
TEST(FastaCommand, CancelBetweenQueriesGivesNoReport) {
  class CancelAtHalf : public Progress {
  public:
    explicit CancelAtHalf(bool bPress) : bPress_(bPress) {}
    void SetMin(std::int64_t v) override { lMin_ = v; }
    void SetMax(std::int64_t v) override { lMax_ = v; }
    void SetValue(std::int64_t v) override {
      lFurthest = std::max(lFurthest, v);
      if (bPress_ && !bPressed && 2 * (v - lMin_) >= lMax_ - lMin_) bPressed = true;
    }
    bool Cancelled() override { return bPressed; }
    bool bPressed = false;
    std::int64_t lFurthest = 0;

  private:
    bool bPress_;
    std::int64_t lMin_ = 0, lMax_ = 100;
  };
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  std::string sQueries;
  for (int i = 0; i < 8; ++i) sQueries += ">q" + std::to_string(i) + "\nACGUACGUAACCGGUU\n";
  FastaSearch::FASTAParam p;
  p.iBetweenTwo0OneToN1File2 = 2;
  p.sFileName = dir.Write("q.fas", sQueries);
  p.SeqIndOrAll = 2; // the file's entries are the queries
  SeqData buf;
  buf.sSeq = {"ACGUACGUAACCGGUUACGU", "UUUUACGUACGU"};
  buf.sSeqName = {"b1", "b2"};
  buf.lNumSeq = 2;
  CancelAtHalf quiet(false), press(true);
  const auto all = FastaSearch::RunFASTA(p, buf, quiet);
  ASSERT_TRUE(all);
  EXPECT_NE(all->find("q7        b"), std::string::npos);
  EXPECT_FALSE(FastaSearch::RunFASTA(p, buf, press));
  EXPECT_TRUE(press.bPressed);
  EXPECT_LT(press.lFurthest, quiet.lFurthest);
  EXPECT_TRUE(ui->messages.empty());
}

} // namespace
