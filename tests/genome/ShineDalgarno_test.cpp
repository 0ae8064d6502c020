// Shine-Dalgarno matching against a brute-force Python search
// (tests/data/genome/make_sd_fixture.py) on bacterial 5' UTRs and on random
// A/G-rich UTRs; the report layout, the site constraints of UTRs of
// different lengths, triplets in three frames and the 5' UTR entry checks.
#include "genome/FiveUTR.h"
#include "genome/mTranslation.h"

#include "ReportLines.h"

#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqUtil.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/genome/";

void ReadFasta(const std::string &sPath, std::vector<std::string> &seq, std::vector<std::string> &name) {
  std::ifstream f(sPath);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      name.push_back(line.substr(1));
      seq.emplace_back();
    } else {
      seq.back() += line;
    }
  }
}

std::string Field(const std::vector<mTranslation::SDRecord> &v, int i) {
  if (v.empty()) return "-";
  std::string s;
  for (std::size_t j = 0; j < v.size(); ++j) {
    if (j) s += ",";
    s += i == 0 ? std::to_string(v[j].rRNAMatchAt)
         : i == 1 ? std::to_string(v[j].mRNAMatchAt)
         : i == 2 ? std::to_string(v[j].DtoStart)
                  : v[j].MatchStr;
  }
  return s;
}

void CheckAgainstBruteForce(const std::string &sFasta, const std::string &sTsv) {
  std::vector<std::string> seq, name;
  ReadFasta(kData + sFasta, seq, name);
  ASSERT_FALSE(seq.empty());
  const std::string rev = SeqUtil::GetRevComp("GAUCACCUCCUUA");
  ASSERT_EQ(rev, "UAAGGAGGUGAUC");
  std::ifstream f(kData + sTsv);
  std::string line;
  mTranslation::SDResult r;
  std::size_t i = 0;
  int nCases = 0, nUtr = 0;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream is(line);
    std::string kind;
    is >> kind;
    if (kind == "case") {
      int m, M;
      is >> m >> M;
      r = mTranslation::FindSDaSD(seq, 30, rev, m, M);
      i = 0;
      ++nCases;
    } else if (kind == "stats") {
      double mean, sd;
      int lo, hi;
      is >> mean >> sd >> lo >> hi;
      EXPECT_NEAR(r.dMean, mean, 1e-9);
      EXPECT_NEAR(r.dSD, sd, 1e-9);
      EXPECT_EQ(r.lo, lo);
      EXPECT_EQ(r.hi, hi);
    } else {
      std::string nm, a, b, c, d;
      is >> nm >> a >> b >> c >> d;
      ASSERT_LT(i, seq.size());
      EXPECT_EQ(nm, name[i]);
      const auto &k = r.kept[i];
      EXPECT_EQ(Field(k, 0), a) << nm;
      EXPECT_EQ(Field(k, 1), b) << nm;
      EXPECT_EQ(Field(k, 2), c) << nm;
      EXPECT_EQ(Field(k, 3), d) << nm;
      ++i;
      ++nUtr;
    }
  }
  EXPECT_EQ(nCases, 2);
  EXPECT_EQ(nUtr, 2 * static_cast<int>(seq.size()));
}

} // namespace

TEST(ShineDalgarnoMatching, AgreesWithABruteForceSearchOnBacterialUTRs) {
  CheckAgainstBruteForce("ecoli_utr30.fas", "ecoli_sd_bruteforce.tsv");
}

TEST(ShineDalgarnoMatching, AgreesWithABruteForceSearchWhereUTRsHaveSeveralMatches) {
  CheckAgainstBruteForce("random_utr30.fas", "random_sd_bruteforce.tsv");
}

TEST(ShineDalgarnoMatching, OccurrencesDoNotOverlapAndTalliesAddUp) {
  EXPECT_EQ(mTranslation::Occurrences("CGAGGAGGC", "GAGG"), (std::vector<std::int32_t>{1}));
  const std::string rev = "UAAGGAGGUGAUC";
  // Two UTRs of 12: one with AGGAGG at 4 (longest match 6), one without any
  // match of 4 or more, and one with GGAG twice.
  const std::vector<std::string> u{"CCCCAGGAGGCC", "CCCCCCCCCCCC", "GGAGCCGGAGCC"};
  const auto r = mTranslation::FindSDaSD(u, 12, rev, 4, 8);
  ASSERT_EQ(r.kept[0].size(), 1u);
  EXPECT_EQ(r.kept[0][0].MatchStr, "AGGAGG");
  EXPECT_EQ(r.kept[0][0].rRNAMatchAt, 2);
  EXPECT_EQ(r.kept[0][0].DtoStart, 2 + 12 - 4);
  EXPECT_TRUE(r.kept[1].empty());
  int nKept = 0;
  for (const auto &k : r.kept) nKept += static_cast<int>(k.size());
  int sumC = 0, sumF = 0, sumD = 0;
  for (int c : r.C) sumC += c;
  for (int c : r.F) sumF += c;
  for (int c : r.D) sumD += c;
  EXPECT_EQ(sumC, nKept);
  EXPECT_EQ(sumF, nKept);
  EXPECT_EQ(sumD, nKept);
  // Expected site use spreads each length's count over its placements.
  double sumUsed = 0, sumExp = 0;
  for (int s = 0; s < 13; ++s) {
    sumUsed += r.NUsed[s];
    sumExp += r.NExpected[s];
  }
  EXPECT_NEAR(sumUsed, sumExp, 1e-9);
}

TEST(ShineDalgarnoReport, LayoutChartsAndLimits) {
  GraphPort::ScopedRecordingPort port;
  Ui::ScopedScriptedUi ui;
  const std::string rev = "UAAGGAGGUGAUC";
  const std::vector<std::string> u{"CCCCAGGAGGCC", "GGAGCCGGAGCC"}, n{"u1", "u2"};
  std::string out;
  mTranslation::MatchSDaSD(u, n, 2, 12, rev, 4, 8, true, out);
  // Names of two characters leave three for the heading's "SeqName".
  EXPECT_EQ(out.substr(0, 12), "Seq NumMatch");
  EXPECT_NE(out.find("\r\nu1         1                         2                             4                            10 AGGAGG\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Matched         Count\r\nAGGAGG              1\r\n"), std::string::npos);
  EXPECT_NE(out.find("SD_L    Count\r\n   4"), std::string::npos);
  EXPECT_NE(out.find("   1  U       0      0.225\r\n"), std::string::npos) << out;
  // Positions from 0 are said to count from 0.
  EXPECT_NE(out.find("\r\nrRNAMatchAt, mRNAMatchAt and the Site column of \"Frequencies of matched mRNA sites\" count "
                     "from 0 (0 is the first site); the site-usage table numbers the tail sites from 1.\r\n"),
            std::string::npos);
  ASSERT_EQ(port->barCalls.size(), 3u);
  EXPECT_EQ(port->barCalls[0].XCount, 13);
  // Every bar of the site-usage chart has its own category: 13 labels, no
  // two alike (the tail has only four letters).
  const std::vector<std::string> &lab = port->barCalls[0].XArray;
  ASSERT_EQ(lab.size(), 13u);
  EXPECT_EQ(lab[0], "1U");
  EXPECT_EQ(lab[12], "13C");
  EXPECT_EQ(std::set<std::string>(lab.begin(), lab.end()).size(), 13u);
  EXPECT_EQ(port->barCalls[1].XCount, 12 - 4 + 1);
  EXPECT_EQ(port->barCalls[2].XCount, 12 + 13 - 4 + 1);
  EXPECT_EQ(port->barCalls[2].ZName, "Number of SD/aSD matches");
  // The site and distance charts label their bars as the report's rows
  // (from 0), say so, and each bar shows the count of the row its label
  // names (u1's match at mRNA site 2, DtoStart 10, is bar "2" and bar "10").
  for (int c = 1; c <= 2; ++c) {
    const GraphPort::DrawBarRequest &bar = port->barCalls[static_cast<size_t>(c)];
    EXPECT_NE(bar.XName.find("counted from 0"), std::string::npos) << bar.XName;
    ASSERT_EQ(bar.XArray.size(), static_cast<size_t>(bar.XCount));
    for (int k = 0; k < bar.XCount; ++k)
      EXPECT_EQ(bar.XArray[static_cast<size_t>(k)], std::to_string(k));
  }
  EXPECT_EQ(port->barCalls[1].XName.rfind("mRNA Site", 0), 0u);
  EXPECT_EQ(port->barCalls[2].XName.rfind("DtoStart", 0), 0u);
  const auto row = [&out](const std::string &head, int k) {
    // The report's "<k> <count>" rows under a heading.
    const size_t at = out.find(head);
    const std::string key = "\r\n" + StrUtil::PadStr(std::to_string(k), 4, true);
    const size_t p = out.find(key, at);
    return p == std::string::npos ? -1 : std::stoi(out.substr(p + key.size(), 10));
  };
  for (int k = 0; k < port->barCalls[1].XCount; ++k)
    EXPECT_EQ(port->barCalls[1].ZMatrix[static_cast<size_t>(k)][0], row("Site Frequency ExpectedFreq", k)) << k;
  for (int k = 0; k < port->barCalls[2].XCount; ++k)
    EXPECT_EQ(port->barCalls[2].ZMatrix[static_cast<size_t>(k)][0], row("Dist Frequency", k)) << k;
  ASSERT_EQ(ui->messages.size(), 1u);
  // Lengths that cannot work are refused with a message.
  EXPECT_THROW(mTranslation::MatchSDaSD(u, n, 2, 12, rev, 8, 4, false, out), OrvakError);
  EXPECT_THROW(mTranslation::MatchSDaSD({"CCCCCCCCCCCC"}, {"x"}, 1, 12, rev, 4, 8, false, out), OrvakError);
}

TEST(RRNASiteConstraint, WeightsAndOwnLengths) {
  const std::string rev = "UAAGGAGGUGAUC";
  // UTR a (25): AGGAGG once at 15, a match of 6 from tail site 2.
  // UTR b (40): GUGA twice (length 4), one-half each.
  const std::string a = std::string(15, 'C') + "AGGAGG" + std::string(4, 'C');
  const std::string b = std::string(10, 'C') + "GUGA" + std::string(10, 'C') + "GUGA" + std::string(12, 'C');
  std::string out;
  mTranslation::GetRRNASiteConstraint({a, b}, {"a", "b"}, 2, rev, 4, 8, out);
  EXPECT_NE(out.find("a         1                         2                            15                            12 AGGAGG\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("b         2                       7,7                         10,24                         37,23 GUGA,GUGA\r\n"),
            std::string::npos)
      << out;
  // Site 8 (G of GUGA, index 7) is covered by a's AGGAGG (3..8) and by b's
  // two matches: 1.0 + 0.5 + 0.5.
  EXPECT_NE(out.find("   8  G     2.0\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("   9  U     1.0\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("7            2\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\nrRNAMatchAt, mRNAMatchAt and the Site column of \"Frequencies of matched rRNA sites\" count "
                     "from 0"),
            std::string::npos);
}

TEST(TripletsInThreeFrames, CountsFramesAndAUGPositions) {
  // AUG at 9 (frame 1) and 4 (frame 2).
  const std::string u = "CCCCAUGCCAUGCCCCCCCCCCCCCCCCCC";
  std::string out;
  mTranslation::GetTripletOE({u}, 1, 30, out);
  EXPECT_NE(out.find("ID      AUGat\r\n0      9 4\r\nID numbers the sequences and AUGat the sites of each AUG from 0"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("AUG            1        1        0"), std::string::npos) << out;
  EXPECT_NE(out.find("CCC            7        6        5"), std::string::npos) << out;
}

TEST(FiveUTREntry, BufferAndOptionChecks) {
  SeqData d;
  EXPECT_EQ(FiveUTR::BufferProblem(d),
            "Open a sequence file containing 5' UTR sequences, e.g., each with 30 nt upstream of CDS.");
  d.lNumSeq = 1;
  // Another kind is named, with what to do; nobody is asked to write in.
  for (const auto &[type, kind] : {std::pair<std::string, std::string>{"AA", "amino acid sequences"},
                                   {"Standard", "protein-coding sequences (type Standard)"}}) {
    d.sSeqType = type;
    EXPECT_EQ(FiveUTR::BufferProblem(d),
              "This function is for analyzing 5'UTR sequences of typically about 30 nt each, read as non-coding "
              "nucleotide sequences. The sequences in ORVAK are " +
                  kind + ". Open a file of 5' UTR sequences, or choose the type NonProtein with Sequences | Change "
                         "Seq. Type.");
  }
  FiveUTR::UTROpt o;
  int f = -1;
  struct C {
    const char *mn, *mx, *tail;
    int field;
    bool ok;
  };
  for (const C &c : {C{"2", "12", "GAUCACCUCCUUA", 0, false}, C{"3", "12", "GAUCACCUCCUUA", 0, true},
                     C{"4", "5", " GAUCA ", 1, false}, C{"4", "6", " GAUCAC ", 0, true},
                     C{"4", "14", "GAUCACCUCCUUAA", 0, true}, C{"4", "15", "GAUCACCUCCUUAAA", 2, false},
                     C{"4", "14", "GAUCACCUCCUUA", 2, false}, C{"1e12", "12", "GAUCACCUCCUUA", 0, false},
                     C{"4", "1e12", "GAUCACCUCCUUA", 2, false}}) {
    const std::string why = FiveUTR::OptionProblem(c.mn, c.mx, c.tail, o, f);
    EXPECT_EQ(why.empty(), c.ok) << c.mn << " " << c.mx << " " << c.tail << ": " << why;
    if (!c.ok) EXPECT_EQ(f, c.field) << why;
  }
  EXPECT_EQ(o.sRRNA, "GAUCACCUCCUUAA");
  // A length beyond the 32-bit range is refused naming the range, not
  // called too short.
  EXPECT_EQ(FiveUTR::OptionProblem("1e12", "12", "GAUCACCUCCUUA", o, f),
            "The minimum match length must be a whole number from 3 to 13; \"1e12\" is not.");
  EXPECT_EQ(FiveUTR::OptionProblem("4", "15", "GAUCACCUCCUUAAA", o, f),
            "The maximum match length must be a whole number from 4 to 14; \"15\" is not. It should be no more than "
            "14 because empirical results from diverse species suggest that the observed match length does not "
            "exceed 10.");
  EXPECT_EQ(FiveUTR::OptionProblem("6", "5", "GAUCACCUCCUUA", o, f),
            "The maximum match length must be a whole number from 6 to 13; \"5\" is not. It should not be longer "
            "than the 3'-end of rRNA (13 nt).");
}

// Both match lengths answered with what the sweeps type: taken as exactly
// that number or refused in words naming the range, never rounded ("3.5"
// is not 4) and never silent.
TEST(FiveUTREntry, MatchLengthsTakenExactlyOrRefusedInWords) {
  const std::string sDigits(10000, '4');
  struct C {
    std::string typed;
    std::int32_t value; // 0: refused
  } cases[] = {{"", 0},   {"abc", 0},  {"-1", 0},    {"0", 0},        {"3.5", 0}, {"1e9", 0},
               {"32768", 0}, {"99999999999", 0}, {"1e308", 0}, {sDigits, 0}, {" 5 ", 5}, {"5e0", 5}};
  for (const C &c : cases) {
    for (const bool bMax : {false, true}) {
      FiveUTR::UTROpt o;
      int f = -1;
      const std::string why =
          FiveUTR::OptionProblem(bMax ? "4" : c.typed, bMax ? c.typed : "12", "GAUCACCUCCUUA", o, f);
      const std::string sWhat = c.typed.substr(0, 20) + (bMax ? " as max" : " as min");
      if (c.value) {
        EXPECT_EQ(why, "") << sWhat;
        EXPECT_EQ(bMax ? o.lMaxMatchL : o.lMinMatchL, c.value) << sWhat;
        continue;
      }
      EXPECT_EQ(f, bMax ? 2 : 0) << sWhat;
      EXPECT_EQ(why.rfind(bMax ? "The maximum match length must be a whole number from 4 to 13; "
                               : "The minimum match length must be a whole number from 3 to 13; ",
                          0),
                0u)
          << why;
    }
  }
}

// Every column of the triplet table and the AUG list on the 60 random
// UTRs, against numpy (tests/data/genome/make_triplet_fixture.py).
TEST(TripletsInThreeFrames, EveryColumnAgreesWithNumpy) {
  std::vector<std::string> seq, name;
  ReadFasta(kData + "random_utr30.fas", seq, name);
  ASSERT_EQ(seq.size(), 60u);
  std::string out;
  mTranslation::GetTripletOE(seq, 60, 30, out);
  ReportLines rep(out);
  const std::string &line = rep.line;
  rep.Next(); // heading
  std::ifstream f(kData + "random_utr30_triplets.tsv");
  std::string want;
  int nRows = 0, nIds = 0;
  bool bIds = false;
  while (std::getline(f, want)) {
    if (want.rfind("# AUG", 0) == 0) {
      rep.SkipTo("ID      AUGat"); // past the table
      bIds = true;
      continue;
    }
    if (want.empty() || want[0] == '#') continue;
    std::istringstream w(want), got = rep.Next();
    if (bIds) {
      std::string tag;
      std::vector<long> a, b;
      w >> tag;
      for (long v; w >> v;) a.push_back(v);
      for (long v; got >> v;) b.push_back(v);
      EXPECT_EQ(b, a) << line; // index then the positions
      ++nIds;
      continue;
    }
    std::string t, u;
    w >> t;
    got >> u;
    EXPECT_EQ(u, t);
    for (int k = 0; k < 7; ++k) {
      double x = 0, y = -1;
      w >> x;
      got >> y;
      EXPECT_NEAR(y, x, k < 3 ? 0 : 6e-6) << t << " column " << k + 2;
    }
    ++nRows;
  }
  EXPECT_EQ(nRows, 64);
  EXPECT_EQ(nIds, 60);
}

// The site-constraint report on UTRs of 20-30 nt: every record column, the
// weight of every tail site and the count of every tail window, against a
// direct Python search (tests/data/genome/make_site_constraint_fixture.py).
TEST(RRNASiteConstraint, EveryColumnAgreesWithADirectSearch) {
  std::vector<std::string> seq, name;
  ReadFasta(kData + "random_utr_varlen.fas", seq, name);
  ASSERT_EQ(seq.size(), 60u);
  std::string out;
  mTranslation::GetRRNASiteConstraint(seq, name, 60, "UAAGGAGGUGAUC", 3, 6, out);
  ReportLines rep(out);
  const std::string &line = rep.line;
  rep.Next(); // heading
  std::ifstream f(kData + "random_utr_varlen_sites.tsv");
  std::string want;
  int nU = 0, nN = 0, nB = 0;
  while (std::getline(f, want)) {
    if (want.empty() || want[0] == '#') continue;
    std::istringstream w(want);
    std::string tag;
    w >> tag;
    if (tag == "U") {
      std::vector<std::string> a, b;
      for (std::string t; w >> t;) a.push_back(t);
      auto got = rep.Next();
      for (std::string t; got >> t;) b.push_back(t);
      EXPECT_EQ(b, a) << line;
      ++nU;
    } else if (tag == "N") {
      if (nN == 0) rep.SkipTo("Site Nuc");
      int s = 0, s2 = -1;
      std::string base, base2;
      double x = 0, y = -1;
      w >> s >> base >> x;
      rep.Next() >> s2 >> base2 >> y;
      EXPECT_EQ(s2, s);
      EXPECT_EQ(base2, base);
      EXPECT_NEAR(y, x, 0.05 + 1e-9) << line;
      ++nN;
    } else {
      if (nB == 0) rep.SkipTo("Site Frequency");
      int k = 0, c = 0, k2 = -1, c2 = -1;
      w >> k >> c;
      rep.Next() >> k2 >> c2;
      EXPECT_EQ(k2, k);
      EXPECT_EQ(c2, c) << "tail window " << k;
      ++nB;
    }
  }
  EXPECT_EQ(nU, 60);
  EXPECT_EQ(nN, 13);
  EXPECT_EQ(nB, 11);
}
