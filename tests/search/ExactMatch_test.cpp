// Motif expansion and the exact-match report.
#include "search/mNucAAExactMatch.h"
#include "seqdata/NucMotif.h"

#include "formats/ReadSeq.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <numeric>
#include <random>
#include <sstream>

namespace {

TEST(ExactMatch, ExpandsBracedSitesInOrder) {
  struct Case {
    std::string motif;
    std::vector<std::string> patterns;
    std::int32_t m;
  };
  const std::vector<Case> cases = {
      {"A{CG}T{AG}", {"ACTA", "AGTA", "ACTG", "AGTG"}, 4},
      {"{C}A", {"CA"}, 2},
      {"{AA}C", {"AC", "AC"}, 2},
      {"A{CG", {"A{CG"}, 4},
      {"A}C", {"A}C"}, 3},
      {"A{}C", {}, 3},
  };
  for (const auto &c : cases) {
    std::vector<std::string> p;
    std::int32_t n = 0, m = 0;
    mNucAAExactMatch::ExpandMotif(c.motif, static_cast<std::int32_t>(c.motif.size()), p, n, m);
    EXPECT_EQ(p, c.patterns) << c.motif;
    EXPECT_EQ(n, static_cast<std::int32_t>(c.patterns.size())) << c.motif;
    EXPECT_EQ(m, c.m) << c.motif;
  }
  EXPECT_EQ(mNucAAExactMatch::PrepareMotif("t{ct}a", false), "U{CU}A");
  EXPECT_EQ(mNucAAExactMatch::PrepareMotif("t{ct}a", true), "T{CT}A");
  EXPECT_EQ(mNucAAExactMatch::CheckMotifChars("AC-G"),
            "Valid characters are a-z, A-Z, { and }, but you have entered - at position 3");
  EXPECT_EQ(mNucAAExactMatch::CheckMotifChars("a{CU}"), "");
  // What the dialog refuses before a search: every motif the report
  // refuses with error 5 gets a message here.
  for (const bool bIsAA : {false, true}) {
    EXPECT_EQ(mNucAAExactMatch::CheckMotif("", bIsAA), "Please specify a motif");
    EXPECT_EQ(mNucAAExactMatch::CheckMotif("  ", bIsAA), "Please specify a motif");
    EXPECT_EQ(mNucAAExactMatch::CheckMotif("A{}C", bIsAA),
              "The braces at position 2 hold no letter: put the letters a site may hold between them, e.g., {AG}.");
    EXPECT_EQ(mNucAAExactMatch::CheckMotif("AC-G", bIsAA), mNucAAExactMatch::CheckMotifChars("AC-G"));
    EXPECT_EQ(mNucAAExactMatch::CheckMotif("a{CU}", bIsAA), "");
    EXPECT_EQ(mNucAAExactMatch::CheckMotif("{AC}G{}", bIsAA),
              "The braces at position 6 hold no letter: put the letters a site may hold between them, e.g., {AG}.");
  }
}

// A motif character no site can hold is refused with its position, in
// the case typed, instead of a report without hits: a brace that pairs with
// none, and in nucleotide data a letter that is neither a base nor an
// ambiguity code. In amino-acid data every letter may be a residue.
TEST(ExactMatch, CharactersNoSiteCanMatchAreRefusedByName) {
  const std::string kBraces = "Braces enclose the letters one site may hold, e.g., {AG}.";
  const std::string kNotBase = ", which is neither a base (A, C, G, T or U) nor an ambiguity code of bases (R, Y, S, "
                               "W, K, M, B, D, H, V or N), so no site of nucleotide sequences can match it. Put the "
                               "bases a site may hold in braces, e.g., {AG}, or use their code, e.g., R.";
  struct Case {
    const char *motif;
    bool bIsAA;
    std::string msg;
  };
  const std::vector<Case> cases = {
      {"G{A{}", false, "The { at position 4 stands inside the braces opened at position 2. " + kBraces},
      {"A{CG", true, "The { at position 2 has no closing }. " + kBraces},
      {"A}C", false, "The } at position 2 closes no {. " + kBraces},
      {"GCCeY", false, "The motif holds \"e\" at position 4" + kNotBase},
      {"AC{GX}", false, "The motif holds \"X\" at position 5" + kNotBase},
      {"GCCRY", false, ""},
      {"tuN{ryswkmbdhvn}", false, ""},
      {"GCCEX", true, ""},
      {"QPQ{RK}JOUBZ", true, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(mNucAAExactMatch::CheckMotif(c.motif, c.bIsAA), c.msg) << c.motif;
}

// Every ambiguity code of a nucleotide motif is read as the site of its
// bases and of the codes it covers, itself included (as fuzznuc reads a
// pattern), in braces each letter once; a motif without a code is kept as
// it stands (a repeated letter in braces included) and gets no note.
TEST(ExactMatch, AmbiguityCodesAreReadAsTheirBases) {
  struct Case {
    const char *motif, *searched, *note;
  };
  const Case cases[] = {
      {"GCCRY", "GCC{AGR}{CUY}",
       "Ambiguity codes read as the bases they stand for (R: A or G; Y: C or U), each also matching the same code in "
       "a sequence: the motif GCCRY was searched as GCC{AGR}{CUY}."},
      {"N{RA}B", "{ACGURYSWKMBDHVN}{AGR}{CGUYSKB}",
       "Ambiguity codes read as the bases they stand for (N: A, C, G or U; R: A or G; B: C, G or U), each also "
       "matching in a sequence the same code and every code whose bases are among its own: the motif N{RA}B was "
       "searched as {ACGURYSWKMBDHVN}{AGR}{CGUYSKB}."},
      {"SWKMDHV", "{CGS}{AUW}{GUK}{ACM}{AGURWKD}{ACUYWMH}{ACGRSMV}", nullptr},
      {"{BY}", "{CGUYSKB}", nullptr},
      {"A{AA}C", "A{AA}C", ""},
      {"ACGU", "ACGU", ""},
  };
  for (const auto &c : cases) {
    std::string note = "unset";
    EXPECT_EQ(mNucAAExactMatch::ReadAmbiguityCodes(c.motif, note), c.searched) << c.motif;
    if (c.note) EXPECT_EQ(note, c.note) << c.motif;
  }
}

TEST(ExactMatch, ReportLinesWindowsAndCounts) {
  std::vector<std::int32_t> cnt;
  std::string rep;
  const std::vector<std::string> seq = {"AAAA", "CCAACC", "GG"}, name = {"s1", "long1", "x"};
  mNucAAExactMatch::ExactMatchReport(seq, name, 3, "AA", 1, 3, cnt, rep);
  // Non-overlapping: AA in AAAA at 0 and 2; near an end the motif stands
  // alone, padded with blanks; a short sequence gets its length only, and
  // the closing note names it.
  EXPECT_EQ(rep, "s1          4         0 AA           2 AA  \r\n"
                 "long1       6         2 CAAC\r\n"
                 "x           2\r\n" +
                     std::string(mNucAAExactMatch::kStartNote) +
                     "\r\n\r\n1 of 3 sequences is shorter than the minimum sequence length of 3 and was not searched "
                     "(its row gives the length only):\r\nx\r\n");
  EXPECT_EQ(cnt, (std::vector<std::int32_t>{1, 0, 2, 0, 0, 0}));
  // The minimum length keeps a sequence of exactly that length and skips
  // one a site shorter.
  mNucAAExactMatch::ExactMatchReport({"CAA", "AA"}, {"eq", "lt"}, 2, "AA", 0, 3, cnt, rep);
  EXPECT_EQ(rep.substr(0, rep.find("(Each")), "eq       3         1 AA\r\n"
                                               "lt       2\r\n");
  EXPECT_EQ(rep.substr(rep.find("\r\n\r\n")), "\r\n\r\n1 of 2 sequences is shorter than the minimum sequence "
                                              "length of 3 and was not searched (its row gives the length only):"
                                              "\r\nlt\r\n");
  EXPECT_EQ(cnt, (std::vector<std::int32_t>{0, 1, 0}));
  // {AA} gives the same pattern twice: each occurrence counts twice.
  mNucAAExactMatch::ExactMatchReport(seq, name, 3, "{AA}", 0, 0, cnt, rep);
  EXPECT_EQ(cnt[0], 2);
  for (const std::string bad : {"", "{}", "A{}C"})
    EXPECT_THROW(mNucAAExactMatch::ExactMatchReport(seq, name, 3, bad, 0, 0, cnt, rep), OrvakError) << bad;
  EXPECT_THROW(mNucAAExactMatch::ExactMatchReport(seq, name, 3, "A", -1, 0, cnt, rep), OrvakError);
}

// The search of every expanded pattern in turn, as the report is defined:
// pattern by pattern, each searched left to right without overlaps.
std::string ReferenceReport(const std::vector<std::string> &seq, const std::vector<std::string> &name,
                            const std::string &motif, std::int32_t flank, std::int32_t minLen,
                            std::vector<std::int32_t> &cnt) {
  std::vector<std::string> pat;
  std::int32_t nPat = 0, m = 0;
  mNucAAExactMatch::ExpandMotif(motif, static_cast<std::int32_t>(motif.size()), pat, nPat, m);
  std::size_t Wn = 0, Lmax = 1;
  for (std::size_t i = 0; i < seq.size(); ++i) {
    Wn = std::max(Wn, name[i].size());
    Lmax = std::max(Lmax, seq[i].size());
  }
  cnt.assign(Lmax, 0);
  const std::size_t w = static_cast<std::size_t>(m + 2 * flank);
  std::string rep;
  for (std::size_t i = 0; i < seq.size(); ++i) {
    const std::string &s = seq[i];
    char head[64];
    std::snprintf(head, sizeof head, "%-*s%8zu", static_cast<int>(Wn), name[i].c_str(), s.size());
    rep += head;
    if (static_cast<std::int32_t>(s.size()) >= minLen)
      for (const std::string &p : pat)
        for (std::size_t at = s.find(p); at != std::string::npos; at = s.find(p, at + p.size())) {
          const bool inside = at >= static_cast<std::size_t>(flank) && at + w - flank <= s.size();
          std::string win = inside ? s.substr(at - flank, w) : p + std::string(2 * flank, ' ');
          std::snprintf(head, sizeof head, "%10zu", at);
          rep += head + std::string(w + 1 - win.size(), ' ') + win;
          ++cnt[at];
        }
    rep += "\r\n";
  }
  rep += std::string(mNucAAExactMatch::kStartNote) + "\r\n";
  std::string skipped;
  std::int32_t k = 0;
  for (std::size_t i = 0; i < seq.size(); ++i)
    if (static_cast<std::int32_t>(seq[i].size()) < minLen) {
      skipped += name[i] + "\r\n";
      ++k;
    }
  if (k > 0)
    rep += mNucAAExactMatch::SkippedNote(k, static_cast<std::int32_t>(seq.size()), minLen) + skipped;
  return rep;
}

// The one-pass search gives the report of the pattern-by-pattern search,
// also where patterns overlap, share a start, or a brace repeats a letter.
TEST(ExactMatch, OnePassEqualsThePatternByPatternSearch) {
  std::mt19937 g(11);
  auto rnd = [&](std::size_t n, const char *alpha, std::size_t k) {
    std::string s(n, 'A');
    for (char &c : s) c = alpha[g() % k];
    return s;
  };
  const std::vector<std::string> motifs = {
      "A{CG}U{AG}", "{CU}U{AG}A{CU}", "{AA}C", "{ACA}{GG}", "{UGCA}{AC}", "AA", "A", "{ACGU}{ACGU}{ACGU}",
      "A{CG", "A}C", "{AC}{AC}{AC}{AC}{AC}{AC}"};
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> seq, name;
    for (int i = 0; i < 4; ++i) {
      seq.push_back(rnd(g() % 60, round % 2 ? "ACGU" : "AC", round % 2 ? 4 : 2));
      name.push_back("s" + std::to_string(i) + std::string(g() % 3, 'x'));
    }
    const std::string &motif = motifs[static_cast<std::size_t>(round) % motifs.size()];
    const std::int32_t flank = static_cast<std::int32_t>(g() % 3), minLen = static_cast<std::int32_t>(g() % 20);
    std::vector<std::int32_t> want, got;
    std::string rep;
    const std::string ref = ReferenceReport(seq, name, motif, flank, minLen, want);
    mNucAAExactMatch::ExactMatchReport(seq, name, 4, motif, flank, minLen, got, rep);
    EXPECT_EQ(rep, ref) << motif << " round " << round;
    EXPECT_EQ(got, want) << motif;
  }
  // Two patterns listed in the order of the expansion (ACUA before AGUA
  // before ACUG), not by position; a site repeated in braces lists and
  // counts each occurrence once per copy.
  std::vector<std::int32_t> cnt;
  std::string rep;
  mNucAAExactMatch::ExactMatchReport({"ACUGGAGUAGACUA"}, {"q"}, 1, "A{CG}U{AG}", 0, 0, cnt, rep);
  EXPECT_EQ(rep.substr(0, rep.find("\r\n")), "q      14        10 ACUA         5 AGUA         0 ACUG");
  mNucAAExactMatch::ExactMatchReport({"GCAC"}, {"q"}, 1, "{AGA}C", 0, 0, cnt, rep);
  EXPECT_EQ(rep.substr(0, rep.find("\r\n")), "q       4         2 AC         0 GC         2 AC");
  EXPECT_EQ(cnt, (std::vector<std::int32_t>{1, 0, 2, 0}));
}

// Sixteen and twenty braced sites (4^16 and 4^20 patterns): every start of
// a random sequence spells a pattern of its own, so each start is found
// once.
TEST(ExactMatch, ManyBracedSitesFindEveryStartOnce) {
  std::mt19937 g(3);
  std::string s(500, 'A');
  for (char &c : s) c = "ACGU"[g() % 4];
  for (int sites : {16, 20, 70}) {
    std::string motif;
    for (int k = 0; k < sites; ++k) motif += "{ACGU}";
    std::vector<std::int32_t> cnt;
    std::string rep;
    mNucAAExactMatch::ExactMatchReport({s}, {"r"}, 1, motif, 0, 0, cnt, rep);
    std::vector<std::int32_t> want(500, 0);
    std::fill(want.begin(), want.end() - (sites - 1), 1);
    EXPECT_EQ(cnt, want) << sites;
  }
  // A braced site leaves letters outside its set out: U at every third
  // site of a 70-site motif (past one 64-bit word).
  std::string motif, t;
  for (int k = 0; k < 70; ++k) motif += k % 3 ? "{ACG}" : "U";
  for (int k = 0; k < 72; ++k) t += k % 3 ? 'C' : 'U';
  std::vector<std::int32_t> cnt;
  std::string rep;
  mNucAAExactMatch::ExactMatchReport({t}, {"r"}, 1, motif, 0, 0, cnt, rep);
  EXPECT_EQ(cnt[0], 1);
  EXPECT_EQ(std::accumulate(cnt.begin(), cnt.end(), 0), 1);
  t[68] = 'U'; // a U where the motif wants A, C or G
  mNucAAExactMatch::ExactMatchReport({t}, {"r"}, 1, motif, 0, 0, cnt, rep);
  EXPECT_EQ(std::accumulate(cnt.begin(), cnt.end(), 0), 0);
}

TEST(ExactMatch, CountsAgreeWithPythonRe) {
  std::string text = FileUtil::GetFileText(ORVAK_TEST_DATA "/search/exact_motif.fas");
  std::vector<std::string> seq, name;
  std::int32_t n = 0, L = 0;
  ReadSeq::ReadFASTAStr(text, seq, name, n, L, true, false);
  ASSERT_EQ(n, 6);
  std::istringstream expected(FileUtil::GetFileText(ORVAK_TEST_DATA "/search/exact_motif_counts.txt"));
  std::string line;
  int nMotifs = 0;
  while (std::getline(expected, line)) {
    std::istringstream ls(line);
    std::string motif;
    ls >> motif;
    std::vector<std::int32_t> want;
    for (std::int32_t x; ls >> x;) want.push_back(x);
    std::vector<std::int32_t> cnt;
    std::string rep;
    mNucAAExactMatch::ExactMatchReport(seq, name, n, motif, 2, 0, cnt, rep);
    EXPECT_EQ(cnt, want) << motif;
    ++nMotifs;
  }
  EXPECT_EQ(nMotifs, 2);
}

// Every letter a motif may hold against every letter a sequence may hold,
// as fuzznuc matches them (fuzznuc_code_table.txt), on both roads that read
// nucleotide motifs: the Exact match report and the plain-motif search of
// Motif number/location and Extract motif context.
TEST(ExactMatch, EveryCodePairMatchesAsInFuzznuc) {
  std::istringstream in(FileUtil::GetFileText(ORVAK_TEST_DATA "/search/fuzznuc_code_table.txt"));
  const std::string letters = "ACGURYSWKMBDHVN";
  int nLines = 0;
  for (std::string line; std::getline(in, line); ++nLines) {
    std::istringstream w(line);
    std::string m, hit, want;
    w >> m;
    while (w >> hit) want += hit == "T" ? "U" : hit;
    const std::string motif = mNucAAExactMatch::PrepareMotif("GG" + m + "GG", false);
    std::string note;
    const std::string searched = mNucAAExactMatch::ReadAmbiguityCodes(motif, note);
    for (const char c : letters) {
      const std::string seq = std::string("GGG") + c + "GGG";
      std::vector<std::int32_t> cnt;
      std::string rep;
      mNucAAExactMatch::ExactMatchReport({seq}, {"s"}, 1, searched, 0, 0, cnt, rep);
      const bool bWant = want.find(c) != std::string::npos;
      EXPECT_EQ(std::accumulate(cnt.begin(), cnt.end(), 0) > 0, bWant) << m << " against " << c;
      EXPECT_EQ(!NucMotif::FindSites(seq, NucMotif::PlainSites(motif)).empty(), bWant) << m << " against " << c;
    }
  }
  EXPECT_EQ(nLines, 15);
}

// A nucleotide motif with ambiguity codes finds the sites EMBOSS fuzznuc
// finds for the same pattern (tests/data/search/make_iupac_fixture.sh),
// sequence by sequence; a code held by a sequence matches itself and the
// motif's codes that cover it, not those it reaches beyond.
TEST(ExactMatch, AmbiguityCodesFindWhatFuzznucFinds) {
  std::string text = FileUtil::GetFileText(ORVAK_TEST_DATA "/search/iupac_srna.fas");
  std::vector<std::string> seq, name;
  std::int32_t n = 0, L = 0;
  ReadSeq::ReadFASTAStr(text, seq, name, n, L, true, false);
  ASSERT_EQ(n, 6);
  std::map<std::string, std::set<std::pair<std::string, std::int32_t>>> want;
  std::istringstream in(FileUtil::GetFileText(ORVAK_TEST_DATA "/search/iupac_srna_fuzznuc.txt"));
  for (std::string motif, seqName; in >> motif >> seqName;) {
    std::int32_t start = 0;
    in >> start;
    want[motif].insert({seqName, start - 1});
  }
  ASSERT_EQ(want.size(), 3u);
  for (const auto &[motif, hits] : want) {
    std::string note;
    const std::string searched =
        mNucAAExactMatch::ReadAmbiguityCodes(mNucAAExactMatch::PrepareMotif(motif, false), note);
    std::set<std::pair<std::string, std::int32_t>> got;
    for (std::int32_t i = 0; i < n; ++i) {
      std::vector<std::int32_t> cnt;
      std::string rep;
      mNucAAExactMatch::ExactMatchReport({seq[i]}, {name[i]}, 1, searched, 0, 0, cnt, rep);
      for (std::size_t p = 0; p < cnt.size(); ++p)
        for (std::int32_t k = 0; k < cnt[p]; ++k) got.insert({name[i], static_cast<std::int32_t>(p)});
    }
    EXPECT_EQ(got, hits) << motif;
    EXPECT_NE(note.find("the motif " + motif + " was searched as"), std::string::npos);
  }
  EXPECT_EQ(want["GCCRY"].size(), 16u);
  EXPECT_EQ(want["GCNAWC"].size(), 10u);
}

} // namespace
