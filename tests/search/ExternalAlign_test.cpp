// MAFFT and MUSCLE runs: command lines, temporary names, codon alignment
// through the translations, and runs of the real programs and of stand-in
// programs that fail in the ways a real one can.
#include "search/ExternalAlign.h"

#include "TestSupport.h"
#include "platform/ProcessRunner.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ExternalAlign::AlignOptions;

std::string StandardCode() {
  GenCodeData gc;
  std::string s;
  mAACod::SetGeneticCode(1, gc, s);
  return gc.AA;
}

std::string Ungapped(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
  return s;
}

TEST(ExternalAlignCommand, ArgumentListsOfBothPrograms) {
  AlignOptions o; // MAFFT, G-INS-i, 16 iterations, input order, nucleotides
  EXPECT_EQ(ExternalAlign::GetAlignCommand("/usr/bin/mafft", o, "/r/in.fas", "/r/out.fas"),
            (std::vector<std::string>{"/usr/bin/mafft", "--globalpair", "--maxiterate", "16", "--inputorder",
                                      "--preservecase", "--nuc", "/r/in.fas"}));
  o.iStrategy = 2;
  o.bInputOrder = false;
  o.Nuc0AA1Cod2 = 1;
  o.iSubMat = 0;
  EXPECT_EQ(ExternalAlign::GetAlignCommand("mafft", o, "in", "out"),
            (std::vector<std::string>{"mafft", "--retree", "2", "--maxiterate", "0", "--preservecase", "--amino",
                                      "--bl", "30", "in"}));
  // Coding data aligned as codons go as amino acids; as nucleotides (kind
  // 0) with --nuc. A typed iteration count cannot add an argument.
  o.iStrategy = 4;
  o.Nuc0AA1Cod2 = 2;
  o.bCodon = true;
  o.iSubMat = 2;
  o.lMaxIterate = 7;
  EXPECT_EQ(ExternalAlign::GetAlignCommand("mafft", o, "in", "out"),
            (std::vector<std::string>{"mafft", "--localpair", "--maxiterate", "7", "--preservecase", "--amino", "--bl",
                                      "62", "in"}));
  // MUSCLE is told the kind: amino acids (and translations of codons) as
  // proteins, anything else as DNA.
  o.iProgram = ExternalAlign::kMUSCLE;
  o.lMaxIterate = 1000;
  EXPECT_EQ(ExternalAlign::GetAlignCommand("muscle3", o, "in", "out"),
            (std::vector<std::string>{"muscle3", "-in", "in", "-out", "out", "-quiet", "-maxiters", "1000", "-seqtype",
                                      "protein"}));
  for (const std::int32_t kind : {0, 2, 3}) {
    o.Nuc0AA1Cod2 = kind;
    o.bCodon = false;
    EXPECT_EQ(ExternalAlign::GetAlignCommand("muscle3", o, "in", "out").back(), "dna") << kind;
  }
  o.Nuc0AA1Cod2 = 1;
  EXPECT_EQ(ExternalAlign::GetAlignCommand("muscle3", o, "in", "out").back(), "protein");
}

// The Max Iterate box: a count in the program's range is taken exactly
// (never cut to its first digits or read as 0), anything else is refused
// in words naming the range; the report line names the count passed.
TEST(ExternalAlignCommand, MaxIterateReadExactlyAndNamedInTheReport) {
  const std::string sDigits(10000, '1');
  struct Case {
    std::string typed;
    std::int32_t mafft, muscle; // the count taken; -1 refused
  } cases[] = {{"", -1, -1},      {"abc", -1, -1},         {"-1", -1, -1},   {"0", 0, -1},
               {"3.5", -1, -1},   {"1e9", -1, -1},         {"32768", -1, -1}, {"99999999999", -1, -1},
               {"1e308", -1, -1}, {sDigits, -1, -1},       {"7 --thread 99", -1, -1}, {"16", 16, 16},
               {" 1e3 ", 1000, 1000}, {"10000", 10000, 10000}, {"10001", -1, -1}, {"1", 1, 1}};
  for (const Case &c : cases) {
    for (const std::int16_t prog : {ExternalAlign::kMAFFT, ExternalAlign::kMUSCLE}) {
      const std::int32_t want = prog == ExternalAlign::kMAFFT ? c.mafft : c.muscle;
      std::int32_t v = -5;
      const std::string why = ExternalAlign::ReadMaxIterate(c.typed, prog, v);
      const std::string sWhat = c.typed.substr(0, 20) + " for " + ExternalAlign::ProgramName(prog);
      if (want >= 0) {
        EXPECT_EQ(why, "") << sWhat;
        EXPECT_EQ(v, want) << sWhat;
      } else {
        EXPECT_EQ(v, -5) << sWhat;
        EXPECT_EQ(why.rfind(prog == ExternalAlign::kMAFFT ? "Max Iterate must be a whole number from 0 to 10000; "
                                                          : "Max Iterate must be a whole number from 1 to 10000; ",
                            0),
                  0u)
            << why;
      }
    }
  }
  AlignOptions o;
  o.lMaxIterate = 250;
  EXPECT_TRUE(ExternalAlign::UsesMaxIterate(o));
  EXPECT_EQ(ExternalAlign::RunSummary(o), "Aligned with MAFFT, strategy G-INS-i (accurate but slow), at most 250 "
                                          "cycles of iterative refinement (--maxiterate 250).");
  o.iStrategy = 1;
  EXPECT_FALSE(ExternalAlign::UsesMaxIterate(o));
  EXPECT_EQ(ExternalAlign::RunSummary(o),
            "Aligned with MAFFT, strategy FFT-NS-1 (fast, progressive+rough guide tree), no iterative refinement "
            "(--maxiterate 0).");
  o.iProgram = ExternalAlign::kMUSCLE;
  EXPECT_TRUE(ExternalAlign::UsesMaxIterate(o));
  EXPECT_EQ(ExternalAlign::RunSummary(o), "Aligned with MUSCLE, at most 250 iterations (-maxiters 250).");
}

TEST(ExternalAlignCommand, TemporaryNamesSortInInputOrder) {
  const auto a = ExternalAlign::MakeSeqIDs(12);
  EXPECT_EQ(a.front(), "S00");
  EXPECT_EQ(a.back(), "S11");
  const auto b = ExternalAlign::MakeSeqIDs(100);
  EXPECT_EQ(b.front(), "S000");
  EXPECT_EQ(b[99], "S099");
  EXPECT_TRUE(std::is_sorted(b.begin(), b.end()));
}

TEST(CodonAlignment, CodonsLaidUnderAlignedResidues) {
  std::vector<std::string> nuc = {"AUGAAAGUU", "AUGGUU"};
  ExternalAlign::AA2CodonAln(nuc, {"M-KV", "M--V"}, 2, 4);
  EXPECT_EQ(nuc[0], "AUG---AAAGUU");
  EXPECT_EQ(nuc[1], "AUG------GUU");
  // Any letter, stops included, is one codon; a row with more residues than
  // whole codons is refused.
  nuc = {"UAAGGG"};
  ExternalAlign::AA2CodonAln(nuc, {"*G"}, 1, 2);
  EXPECT_EQ(nuc[0], "UAAGGG");
  nuc = {"AUGAA"};
  EXPECT_THROW(ExternalAlign::AA2CodonAln(nuc, {"MK"}, 1, 2), OrvakError);
}

TEST(CodonAlignment, BestFrameCutsLeadingBasesAndTrailingStop) {
  const std::string AA = StandardCode();
  // Frame 3 (frames 1 and 2 hold a stop before their last letter): the
  // two bases before it are cut. A stop at the very end is not translated.
  std::vector<std::string> nuc = {"GGCUAAAUGAUAACGCC", "AUGUGGTGGUAA"};
  std::vector<std::string> prot;
  std::string sErr;
  ASSERT_TRUE(ExternalAlign::TranslateForCodon(nuc, 2, AA, prot, sErr));
  EXPECT_EQ(prot[0], "LNDNA");
  EXPECT_EQ(nuc[0], "CUAAAUGAUAACGCC");
  EXPECT_EQ(prot[1], "MWW"); // T read as U
  nuc = {"AUG"};
  EXPECT_FALSE(ExternalAlign::TranslateForCodon(nuc, 1, AA, prot, sErr));
  EXPECT_NE(sErr.find("too short"), std::string::npos);
}

// Codons of gaps go with the gaps of their translations (an aligner
// passes over those), so every other codon stays under its residue.
TEST(CodonAlignment, GapCodonsLeaveWithTheirGaps) {
  std::vector<std::string> nuc = {"AUG---AAAGU", "AUGAAA", "A-GAAA"};
  std::vector<std::string> prot = {"M-K", "MK", "XK"};
  ExternalAlign::DropGapCodons(nuc, prot, 3);
  EXPECT_EQ(nuc, (std::vector<std::string>{"AUGAAAGU", "AUGAAA", "A-GAAA"}));
  EXPECT_EQ(prot, (std::vector<std::string>{"MK", "MK", "XK"}));
  ExternalAlign::AA2CodonAln(nuc, {"M-K", "MK-", "XK-"}, 3, 3);
  EXPECT_EQ(nuc, (std::vector<std::string>{"AUG---AAA", "AUGAAA---", "A-GAAA---"}));
}

// Small data with a gap-producing insertion.
const std::vector<std::string> kNuc = {"AUGGCUAAAGGCUUAGCAGCU", "AUGGCUAAAGGCGCAGCU", "AUGGCUAAGGGCUUAGCAGCC",
                                       "AUG--GCUAAAGGCUUAGCU"};

TEST(ExternalAlignRun, RealMafftAndMuscleKeepInputOrder) {
  for (std::int16_t prog : {ExternalAlign::kMAFFT, ExternalAlign::kMUSCLE}) {
    const std::string exe = ExternalAlign::DefaultProgram(prog);
    if (exe.empty()) {
      std::cout << ExternalAlign::ProgramName(prog) << " is not installed; skipped\n";
      continue;
    }
    AlignOptions o;
    o.iProgram = prog;
    o.iStrategy = 1; // quick
    o.lMaxIterate = 2;
    std::vector<std::string> seqs = kNuc;
    std::int32_t L = 0;
    std::string sErr;
    ASSERT_TRUE(ExternalAlign::AlignOne(exe, o, seqs, 4, L, "", sErr, nullptr)) << sErr;
    ASSERT_EQ(seqs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(static_cast<std::int32_t>(seqs[i].size()), L);
      EXPECT_EQ(Ungapped(seqs[i]), Ungapped(kNuc[i])) << ExternalAlign::ProgramName(prog) << " row " << i;
      EXPECT_EQ(seqs[i].find('T'), std::string::npos); // back to U
    }
  }
}

TEST(ExternalAlignRun, RealMafftCodonAlignmentKeepsCodonsWhole) {
  const std::string exe = ExternalAlign::DefaultProgram(ExternalAlign::kMAFFT);
  if (exe.empty()) GTEST_SKIP() << "mafft is not installed";
  AlignOptions o;
  o.iStrategy = 1;
  o.Nuc0AA1Cod2 = 2;
  o.bCodon = true;
  // The second lacks codon 3 (AAA); the third is read in frame 2.
  const std::vector<std::string> in = {"AUGGCUAAAUGGCAUUGG", "AUGGCUUGGCAUUGG", "GAUGGCUAAAUGGCAUUGGU"};
  std::vector<std::string> seqs = in;
  std::int32_t L = 0;
  std::string sErr;
  ASSERT_TRUE(ExternalAlign::AlignOne(exe, o, seqs, 3, L, StandardCode(), sErr, nullptr)) << sErr;
  EXPECT_EQ(L, 18);
  EXPECT_EQ(seqs[0], "AUGGCUAAAUGGCAUUGG");
  EXPECT_EQ(seqs[1], "AUGGCU---UGGCAUUGG");
  EXPECT_EQ(seqs[2], "AUGGCUAAAUGGCAUUGG");
}

// The rows as the buffer would hold them after a run: gaps out, and '?'
// out when gap removal was on.
std::string Letters(std::string s, bool bRemoved) {
  s = Ungapped(s);
  if (bRemoved) s.erase(std::remove(s.begin(), s.end(), '?'), s.end());
  return s;
}

// Every letter class through the real MUSCLE, in every kind, with gap
// removal on and off: the rows come back with exactly the letters they
// had. MUSCLE dropped '?' and '*' (moving the bases after them up) and
// turned U, O and J into X; they are now coded for the run and laid back.
// MAFFT (slow to start) gets the same coding; it runs the amino-acid case.
TEST(ExternalAlignRun, RealProgramsGiveBackEveryLetter) {
  const std::string AA = StandardCode();
  struct Case {
    const char *sWhat;
    std::int32_t kind;
    bool bCodon, bRemoveGap;
    std::vector<std::string> rows;
    std::vector<std::string> expect; // codons: the rows as they come back, gaps left out
  };
  const std::vector<Case> cases = {
      {"nucleotides", 0, false, false,
       {"AUGGCUAAAGGCUUAGCA??????????GCUAAGCCUGGC", "AUGGCU-AAAGGCUUAGCAGCUAAGCCUGGC",
        "AUGGCUAAAGGCRYKMSWBDHVNGCAGCUAAGCCNGGC", "aUGGCUAAAGGCUUAG*CAGCUAAXGCCUGGC"},
       {}},
      {"amino acids", 1, false, false,
       {"MKVLAAGIWRSTUOJBZXPPQQEEDDKKLLMM", "MKVLAAGIWRST*?PPQQEEDDKKLLMM", "MKVLAAGIWRSTPPQQEEdDKK-LLMM",
        "MKVLAGIWRSTPPQQEEDDKKLLMMJ"},
       {}},
      {"amino acids, gaps and '?' removed", 1, false, true,
       {"MKVLAAGIWRSTUOJBZXPPQQEEDDKKLLMM", "MKVLAAGIWRST*?PPQQEEDDKKLLMM", "MKVLAAGIWRSTPPQQEEDDKK-LLMM"},
       {}},
      // One inner stop codon in each; the third ends with a stop, which
      // is not aligned (the translation leaves it out).
      {"codons with an inner stop", 2, true, true,
       {"AUGGCUAAAGGCUUAGCUUAAGCCUGGCAUUGGAAAGCU", "AUGGCUAAGGGCUUAGCCUGAUGGCAUUGGAAAGCC",
        "AUGGCUAAAGGCCUAGCUUAGGCCUGGCAUUGGAAAGCUUGA"},
       {"AUGGCUAAAGGCUUAGCUUAAGCCUGGCAUUGGAAAGCU", "AUGGCUAAGGGCUUAGCCUGAUGGCAUUGGAAAGCC",
        "AUGGCUAAAGGCCUAGCUUAGGCCUGGCAUUGGAAAGCU"}},
  };
  for (const std::int16_t prog : {ExternalAlign::kMAFFT, ExternalAlign::kMUSCLE}) {
    const std::string exe = ExternalAlign::DefaultProgram(prog);
    if (exe.empty()) {
      std::cout << ExternalAlign::ProgramName(prog) << " is not installed; skipped\n";
      continue;
    }
    for (const Case &c : cases) {
      if (prog == ExternalAlign::kMAFFT && c.sWhat != std::string("amino acids")) continue;
      SCOPED_TRACE(ExternalAlign::ProgramName(prog) + ", " + c.sWhat);
      AlignOptions o;
      o.iProgram = prog;
      o.iStrategy = 1; // quick
      o.lMaxIterate = 2;
      o.Nuc0AA1Cod2 = c.kind;
      o.bCodon = c.bCodon;
      o.bRemoveGap = c.bRemoveGap;
      const auto n = static_cast<std::int32_t>(c.rows.size());
      std::vector<std::string> seqs = c.rows;
      std::int32_t L = 0;
      std::string sErr, sCoded;
      ASSERT_TRUE(ExternalAlign::AlignOne(exe, o, seqs, n, L, AA, sErr, nullptr, true, nullptr, &sCoded)) << sErr;
      for (std::int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(static_cast<std::int32_t>(seqs[k].size()), L);
        EXPECT_EQ(Ungapped(seqs[k]), c.bCodon ? c.expect[k] : Letters(c.rows[k], c.bRemoveGap)) << "row " << i;
      }
      if (c.bCodon) EXPECT_EQ(sCoded, "*");
    }
  }
}

class StandIn : public ::testing::Test {
protected:
  std::string Script(const std::string &name, const std::string &body) {
    const std::string p = dir_.Write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  }
  TestSupport::ScratchDir dir_;
};

TEST_F(StandIn, ReversedOutputComesBackInInputOrder) {
  // A "MUSCLE" that writes the records of its input in reverse order.
  const std::string exe = Script("muscle", "paste - - < \"$2\" | tac | tr '\\t' '\\n' > \"$4\"\n");
  AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  const std::vector<std::string> in = {"AAAA", "CCCC", "GGGG"};
  std::vector<std::string> seqs = in;
  std::int32_t L = 0;
  std::string sErr;
  ASSERT_TRUE(ExternalAlign::AlignOne(exe, o, seqs, 3, L, "", sErr, nullptr)) << sErr;
  EXPECT_EQ(seqs, in);
  EXPECT_EQ(L, 4);
}

TEST_F(StandIn, FailuresNameTheProgramAndLeaveTheSequences) {
  struct Case {
    std::string body, expect;
  };
  const std::vector<Case> cases = {
      {"echo 'bad option' >&2\nexit 3\n", "MUSCLE ended with exit code 3"},
      {"kill -9 $$\n", "MUSCLE was killed by signal 9"},
      {"exit 0\n", "MUSCLE wrote no alignment"},
      {"printf '\\n\\n' > \"$4\"\n", "MUSCLE wrote no alignment"},
      {"head -n 2 \"$2\" > \"$4\"\n", "does not hold each of the 2 sequences"},
      {"printf '>S0\\nAA\\n>S0\\nAA\\n' > \"$4\"\n", "does not hold each of the 2 sequences"},
      {"printf '>S0\\nAA\\n>S1\\nA\\n' > \"$4\"\n", "one length"},
  };
  int k = 0;
  for (const auto &c : cases) {
    const std::string exe = Script("muscle" + std::to_string(k++), c.body);
    AlignOptions o;
    o.iProgram = ExternalAlign::kMUSCLE;
    std::vector<std::string> seqs = {"AA", "AA"};
    std::int32_t L = -7;
    std::string sErr;
    EXPECT_FALSE(ExternalAlign::AlignOne(exe, o, seqs, 2, L, "", sErr, nullptr)) << c.body;
    EXPECT_NE(sErr.find(c.expect), std::string::npos) << sErr;
    EXPECT_EQ(seqs, (std::vector<std::string>{"AA", "AA"}));
    EXPECT_EQ(L, -7);
  }
  AlignOptions o;
  std::vector<std::string> seqs = {"AA", "AA"};
  std::int32_t L = 0;
  std::string sErr;
  EXPECT_FALSE(ExternalAlign::AlignOne(dir_ / "no-such-mafft", o, seqs, 2, L, "", sErr, nullptr));
  EXPECT_NE(sErr.find("MAFFT could not be started"), std::string::npos) << sErr;
}

// A program that gives back other letters than it was given: the run is
// refused in words naming the sequence, the place and the letters, and
// the caller's rows are as they were. The letters outside the program's
// alphabet went coded, so the refusal names them as the user has them.
TEST_F(StandIn, ChangedLettersAreRefusedInWords) {
  struct Case {
    std::string sed, expect;
  };
  const std::vector<Case> cases = {
      // N (the '?' of the second row) turned into X, the length kept.
      {"s/N/X/", "letter 3 of sequence 2 (second) went as 'N' ('?' in the sequence) and came back as 'X'"},
      // A letter dropped and the row padded with a gap.
      {"s/N\\(.*\\)$/\\1-/", "letter 3 of sequence 2 (second) went as 'N' ('?' in the sequence) and came back as "
                            "'G'; the row came back with 3 of its 4 letters"},
      // Lower case where upper case went.
      {"s/GG/Gg/", "letter 3 of sequence 1 (first) went as 'G' and came back as 'g'"},
  };
  int k = 0;
  for (const auto &c : cases) {
    const std::string exe =
        Script("muscle" + std::to_string(k++), "sed '/^>/!" + c.sed + "' \"$2\" > \"$4\"\n");
    AlignOptions o;
    o.iProgram = ExternalAlign::kMUSCLE;
    o.bRemoveGap = false;
    const std::vector<std::string> in = {"AGGC", "AC?G"}, names = {"first", "second"};
    std::vector<std::string> seqs = in;
    std::int32_t L = -7;
    std::string sErr;
    EXPECT_FALSE(ExternalAlign::AlignOne(exe, o, seqs, 2, L, "", sErr, nullptr, true, &names)) << c.sed;
    EXPECT_EQ(sErr, "Error: MUSCLE did not give back the letters it was given, so nothing was changed: " + c.expect +
                        " (letters counted without gaps).");
    EXPECT_EQ(seqs, in);
    EXPECT_EQ(L, -7);
  }
}

// A program that keeps every letter gets them coded all the same, and the
// rows hold the caller's letters, also where a row holds the code letter
// itself.
TEST_F(StandIn, CodedLettersArePutBackExactly) {
  const std::string exe = Script("muscle", "cp \"$2\" \"$4\"\n");
  AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  o.bRemoveGap = false;
  o.Nuc0AA1Cod2 = 1;
  const std::vector<std::string> in = {"MX?*UOJx", "X*XXN?Nj"};
  std::vector<std::string> seqs = in;
  std::int32_t L = 0;
  std::string sErr, sCoded;
  ASSERT_TRUE(ExternalAlign::AlignOne(exe, o, seqs, 2, L, "", sErr, nullptr, true, nullptr, &sCoded)) << sErr;
  EXPECT_EQ(seqs, in);
  // x is X in lower case: the unknown residue itself, not named.
  EXPECT_EQ(sCoded, "?*UOJj");
  EXPECT_EQ(ExternalAlign::CodedNote(o, sCoded),
            "Letters outside MUSCLE's alphabet ('?', '*', 'U', 'O', 'J', 'j') were aligned as X and put back after the "
            "run.");
  EXPECT_EQ(ExternalAlign::CodedNote(o, ""), "");
  o.Nuc0AA1Cod2 = 0;
  EXPECT_EQ(ExternalAlign::CodedNote(o, "?"), "Letters outside MUSCLE's alphabet ('?') were aligned as N and put back "
                                              "after the run.");
}

TEST_F(StandIn, MafftOutputComesThroughStandardOutputOnly) {
  // A "MAFFT" that chats on standard error and writes the alignment to
  // standard output: only the latter is read.
  const std::string exe = Script("mafft", "echo 'progress 1/2' >&2\neval last=\\${$#}\ncat \"$last\"\n");
  AlignOptions o;
  std::vector<std::string> seqs = {"ACGU", "AC-GU"};
  std::int32_t L = 0;
  std::string sErr;
  ASSERT_TRUE(ExternalAlign::AlignOne(exe, o, seqs, 2, L, "", sErr, nullptr)) << sErr;
  EXPECT_EQ(seqs, (std::vector<std::string>{"ACGU", "ACGU"})) << L; // gaps removed before the run
}

} // namespace
