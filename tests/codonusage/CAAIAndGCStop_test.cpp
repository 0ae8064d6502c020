#include "codonusage/mCAAI.h"
#include "codonusage/mCodonUsage.h"
#include "codonusage/mGCStop.h"

#include "CodonTestSupport.h"
#include "FigureText.h"
#include "util/StrUtil.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

using namespace CodonTest;

namespace {

struct CaaiRun {
  std::string out;
  std::vector<double> caai;
};

CaaiRun RunCAAI(const std::vector<std::string> &seqs, bool bDetailed, const std::vector<double> &ref) {
  UseCode(1);
  std::vector<std::string> codons(mCodonUsage::CodonNames().begin(), mCodonUsage::CodonNames().end());
  std::vector<char> aa(tGenCode.AA.begin(), tGenCode.AA.begin() + 64);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < seqs.size(); ++i) names.push_back("g" + std::to_string(i + 1));
  CaaiRun r;
  NullProgress progress;
  CodSeqUtil::AnaCAAI(seqs, names, static_cast<std::int32_t>(seqs.size()), codons, aa, ref, bDetailed, r.out, r.caai,
                      progress);
  return r;
}

std::vector<double> RefFavouring(const std::vector<std::string> &favoured) {
  std::vector<double> ref(64, 10.0);
  for (const auto &c : favoured)
    ref[std::find(mCodonUsage::CodonNames().begin(), mCodonUsage::CodonNames().end(), c) -
        mCodonUsage::CodonNames().begin()] = 90.0;
  return ref;
}

} // namespace

TEST(CAAI, FamiliesOfTheStandardCode) {
  const auto r = RunCAAI({"GCU"}, true, std::vector<double>(64, 1.0));
  const std::string want = "GCU GCG GCC GCA UGU UGC GAU GAC GAG GAA UUU UUC GGU GGG GGC GGA CAC CAU AUU AUA AUC AAA "
                           "AAG UUG UUA CUA CUC CUG CUU AAC AAU CCA CCC CCU CCG CAA CAG AGG AGA CGG CGC CGA CGU AGC "
                           "AGU UCA UCC UCG UCU ACC ACA ACG ACU GUU GUG GUC GUA UAC UAU";
  std::istringstream in(want);
  std::size_t pos = r.out.find("Codon  RefAA RefCodFreq   ObsFreq");
  ASSERT_NE(pos, std::string::npos);
  int rows = 0;
  for (std::string c; in >> c; ++rows) {
    const auto next = r.out.find("\r\n  " + c + "      ", pos);
    ASSERT_NE(next, std::string::npos) << c;
    EXPECT_EQ(r.out.find("\r\n  ", pos + 2), next) << c; // rows in this order
    pos = next + 2;
  }
  EXPECT_EQ(rows, 59);
  EXPECT_EQ(Count(r.out, "\r\n    21"), 1u); // 21 families in table 2
  EXPECT_EQ(Count(r.out, "\r\n    22"), 0u);
}

TEST(CAAI, SignFollowsTheReferenceAndRescalesToUnitRange) {
  // Reference favours half 2 of Lys (AAG) and half 1 of Phe (UUU).
  const auto ref = RefFavouring({"AAG", "UUU"});
  const auto r = RunCAAI({"AAGAAGUUU", "AAAAAAUUC", "AAGAAA", "AUGUGG"}, false, ref);
  EXPECT_NEAR(r.caai[0], (4.0 / 2 + 1.0) / 3, 1e-12);  // same halves: +chi
  EXPECT_NEAR(r.caai[1], -(4.0 / 2 + 1.0) / 3, 1e-12); // other halves: -chi
  EXPECT_NEAR(r.caai[2], 0.0, 1e-12);                   // balanced family adds N but no chi
  EXPECT_TRUE(std::isnan(r.caai[3]));                   // no codon in any family
  EXPECT_NE(r.out.find("g1         9   1.00000    1.00000\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("g2         9  -1.00000    0.00000\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("g4         6        NA         NA\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("The following sequences have no codon in any codon family, so their CAAI is not "
                       "defined:\r\ng4\r\n"),
            std::string::npos);
  const auto same = RunCAAI({"AAG", "AAG"}, false, ref);
  EXPECT_NE(same.out.find("All sequences have the same CAAI, so it cannot be rescaled (NA)."), std::string::npos);
}

// Table 2 (halves' counts and signed chi-square of Ala, Phe, Gly and Lys),
// the CAAI line and the CAAI and NewCAAI columns of three sequences, worked
// from the published formula in numpy (families: the Y- and R-ending halves
// of a four-codon amino acid, the two codons of a pair):
//   /usr/bin/python3 -c "import numpy as np
//   fam = {1: (['GCU','GCC'], ['GCA','GCG']), 5: (['UUU'], ['UUC']), 6: (['GGU','GGC'], ['GGA','GGG']),
//          9: (['AAA'], ['AAG'])}
//   ref = {'AAG': 90, 'GCU': 90, 'GCC': 90, 'UUU': 90}
//   s = ['AAAAAAAAAAAGGCUGCUGCAGCGUUUUUUUUUUUUUUCGGAGGAGGA', 'AAGAAGUUCGCCGCAGCA', 'UUUUUCGCU']
//   caai = []
//   for k, q in enumerate(s):
//       c = [q[i:i+3] for i in range(0, len(q), 3)]
//       chi, N = 0.0, 0.0
//       for f, (h1, h2) in sorted(fam.items()):
//           n1, n2 = sum(c.count(x) for x in h1), sum(c.count(x) for x in h2)
//           r1, r2 = sum(ref.get(x, 10) for x in h1), sum(ref.get(x, 10) for x in h2)
//           x = np.sign((n1 - n2) * (r1 - r2)) * (n1 - n2) ** 2 / (n1 + n2) if n1 + n2 else 0.0
//           chi += x; N += n1 + n2
//           if k == 0: print(repr('%6d%7d%7d%12.4f' % (f, n1, n2, x)))
//       caai.append(chi / N)
//   caai = np.array(caai); new = (caai - caai.min()) / (caai.max() - caai.min())
//   for k, q in enumerate(s): print(repr('g%d%10d%10.5f%11.5f' % (k + 1, len(q), caai[k], new[k])))"
TEST(CAAI, ChiSquareTableAndIndexColumnsAgreeWithNumpy) {
  const auto r = RunCAAI({"AAAAAAAAAAAGGCUGCUGCAGCGUUUUUUUUUUUUUUCGGAGGAGGA", "AAGAAGUUCGCCGCAGCA", "UUUUUCGCU"}, true,
                         RefFavouring({"AAG", "GCU", "GCC", "UUU"}));
  const auto g1 = r.out.substr(0, r.out.find("Output for sequence: g2"));
  for (const char *row : {"\r\n     1      2      2      0.0000\r\n", "\r\n     5      4      1      1.8000\r\n",
                          "\r\n     6      0      3      0.0000\r\n", "\r\n     9      3      1     -1.0000\r\n"})
    EXPECT_NE(g1.find(row), std::string::npos) << row << g1;
  EXPECT_NE(g1.find("\r\nCAAI = 0.0500\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("\r\ng1        48   0.05000    0.00000\r\n"
                       "g2        18   0.11111    0.21569\r\n"
                       "g3         9   0.33333    1.00000\r\n"),
            std::string::npos)
      << r.out;
}

TEST(GCStop, RawRowsGroupsAndAnalysisOfVariance) {
  UseCode(1);
  // Minimum 9: the 9-letter sequence is passed over; 10 letters are an
  // incomplete codon; UGG is no stop.
  SeqData d = Coding({"AUGGCCUAA", "AUGGCCGCCUAA", "AUGAAAGCCUAA", "AUGAAAAAAUAG", "AUGGGGGGGUAG", "AUGAAAAAAUAGA",
                      "AUGAAAAAAUGG", "AUGCCCAAAUGA", "AUGCRAAAAUGA"},
                     {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"});
  std::string out;
  NullProgress progress;
  CodSeqUtil::AnaGCByStopCodon(d, out, 9, progress);
  EXPECT_EQ(out.find("s1  "), std::string::npos);
  auto raw = [](const std::string &name, std::vector<double> v, double gc, const std::string &stop) {
    std::string r = StrUtil::PadStr(name, 20, true);
    for (double x : v) r += StrUtil::FormatNumWidth(x, 9, 0);
    return r + StrUtil::FormatNumWidth(gc, 9, 5) + "  " + stop + "\r\n";
  };
  EXPECT_NE(out.find(raw("s2", {12, 3, 4, 3, 2}, 7.0 / 12, "UAA")), std::string::npos) << out;
  // R counts half to A and half to G: A 6.5 and G 2.5 are shown rounded
  // half to even, GC is 3.5 / 12.
  EXPECT_NE(out.find(raw("s9", {12, 6, 1, 2, 2}, 3.5 / 12, "UGA")), std::string::npos);
  EXPECT_NE(out.find("Total number of sequences: 9\r\nNumber of sequences not longer than the minimum length of 9: 1\r\n"
                     "Number of sequences containing incomplete codon: 1\r\nNumber of sequences not ending with a stop "
                     "codon: 1\r\nNumber of sequences used in the operation: 6\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("UAA             2       0.458       0.177\r\n"), std::string::npos);
  EXPECT_NE(out.find("Part III: ANOVA Output.\r\nAnalysis of variance: GC by stop codon\r\n"), std::string::npos);
  EXPECT_NE(out.find(" Model    2"), std::string::npos);
  EXPECT_NE(out.find("R-Square = "), std::string::npos);
}

// The summary rows under the raw rows, for five sequences: Mean, sample
// variance (divisor n - 1) and standard error (SD over the square root of
// n) of the A, C, G, U counts and of the GC proportion, as numpy gives them:
//   /usr/bin/python3 -c "import numpy as np
//   s = ['AUGGCCUAA', 'AUGAAACCCGGGUAG', 'AUGUUUUUUUGA', 'AUGGCGGCGCCCUAA', 'AUGACGUAG']
//   x = np.array([[q.count(b) for b in 'ACGU'] + [(q.count('C') + q.count('G')) / len(q)] for q in s])
//   for lab, v in [('Mean', x.mean(0)), ('Var', x.var(0, ddof=1)), ('Std Err', x.std(0, ddof=1) / np.sqrt(5))]:
//       print(repr('%-21s%18.2f%9.2f%9.2f%9.2f%9.5f' % (lab, *v)))"
TEST(GCStop, MeanVarianceAndStandardErrorRowsAgreeWithNumpy) {
  UseCode(1);
  std::string out;
  NullProgress progress;
  CodSeqUtil::AnaGCByStopCodon(
      Coding({"AUGGCCUAA", "AUGAAACCCGGGUAG", "AUGUUUUUUUGA", "AUGGCGGCGCCCUAA", "AUGACGUAG"}), out, 1, progress);
  EXPECT_NE(out.find("\r\nMean                               3.20     2.20     3.40     3.20  0.45111\r\n"
                     "Var                                1.20     3.70     2.30     7.20  0.03356\r\n"
                     "Std Err                            0.49     0.86     0.68     1.20  0.08192\r\n\r\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("need at least two sequences"), std::string::npos);
}

// Long genes: the variance of the G counts, 272250, no longer runs into its
// neighbour ("918.00272250.00"); each figure keeps a blank before the next,
// in exponent form where its decimals would not leave one. R:
//   g <- c(40, 150, 260, 370, 480); cc <- c(5, 20, 8, 30, 12); u <- c(7, 7, 9, 9, 8)
//   s <- sapply(1:5, function(i) paste0("AUG", strrep("GGG", g[i]), strrep("AAA", 10),
//                                       strrep("CCC", cc[i]), strrep("UUU", u[i]), "UAA"))
//   x <- t(sapply(s, function(q) { ch <- strsplit(q, "")[[1]]; n <- function(b) sum(ch == b)
//                                  c(n("A"), n("C"), n("G"), n("U"), (n("C") + n("G")) / length(ch)) }))
//   apply(x, 2, mean); apply(x, 2, var); apply(x, 2, sd) / sqrt(5)
// And an SD of GC of 0.000235 (two UAG genes one G apart in 3003 bases; R:
// sd of their GC) is shown, not 0.000.
TEST(GCStop, EveryFigureKeepsABlankBeforeTheNextAndShowsItsValue) {
  UseCode(1);
  const int g[] = {40, 150, 260, 370, 480}, c[] = {5, 20, 8, 30, 12}, u[] = {7, 7, 9, 9, 8};
  auto rep = [](const std::string &s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  std::vector<std::string> seqs;
  for (int i = 0; i < 5; ++i)
    seqs.push_back("AUG" + rep("GGG", g[i]) + rep("AAA", 10) + rep("CCC", c[i]) + rep("UUU", u[i]) + "UAA");
  std::string out;
  NullProgress progress;
  CodSeqUtil::AnaGCByStopCodon(Coding(seqs), out, 1, progress);
  using StrUtil::FormatNumWidth;
  auto row = [&](const char *label, std::vector<std::string> cells) {
    std::string r = StrUtil::PadStr(label, 21, true);
    for (std::size_t k = 0; k < cells.size(); ++k)
      r += StrUtil::PadStr(cells[k], k == 0 ? 18 : 9, false);
    return r + "\r\n";
  };
  auto f = [](double v, int d) { return StrUtil::FormatDecimals(v, d); };
  EXPECT_NE(out.find(row("Mean", {"33.00", "45.00", "781.00", "26.00", f(0.890111203212021, 5)}) +
                     row("Var", {"0.00", "918.00", "2.72E+05", "9.00", f(0.0108613374726795, 5)}) +
                     row("Std Err", {"0.00", f(13.5499077487635, 2), f(233.345237791561, 2), f(1.34164078649987, 2),
                                     f(0.0466075905248909, 5)})),
            std::string::npos)
      << out;

  std::string two;
  CodSeqUtil::AnaGCByStopCodon(Coding({"AUG" + rep("GCA", 999) + "UAG", "AUG" + rep("GCA", 998) + "GCGUAG"}), two, 1,
                               progress);
  EXPECT_NE(two.find("UAG             2" + FormatNumWidth(0.666167166167166, 12, 3) + "   2.355E-04\r\n"),
            std::string::npos)
      << two;
}

// The analysis of variance of GC far apart by stop codon against R's aov
// (tests/data/codonusage/gc_stop_anova.R): a P of 2.1E-07 printed 0.0000,
// one below the double range 0.0000 too, and an F of 1.9E+07 was cut to
// "18936999."; GC nearly the same by stop codon had an R-squared of 1.8E-06
// printed 0.0000.
TEST(GCStop, AnalysisOfVarianceFarInTheTailMatchesR) {
  UseCode(1);
  std::map<std::string, std::vector<std::string>> seqs;
  std::map<std::string, std::vector<double>> want;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/codonusage/gc_stop_anova.txt");
  for (std::string line; std::getline(in, line);) {
    const auto w = TestSupport::Words(line);
    if (w.empty() || w[0][0] == '#')
      continue;
    if (w[0] == "seq") {
      std::string q = "AUG";
      for (int i = 0; i < std::stoi(w[3]); ++i) q += "GCC";
      for (int i = 0; i < std::stoi(w[4]); ++i) q += "AAA";
      seqs[w[1]].push_back(q + w[2]);
    } else {
      for (std::size_t k = 2; k < w.size(); ++k) want[w[0] + "_" + w[1]].push_back(std::stod(w[k]));
    }
  }
  ASSERT_EQ(seqs.size(), 3u);
  NullProgress progress;
  for (const auto &[c, q] : seqs) {
    std::string out;
    CodSeqUtil::AnaGCByStopCodon(Coding(q), out, 1, progress);
    const std::string sAov = out.substr(out.find("Source   DF"));
    const auto L = TestSupport::SplitLines(sAov);
    ASSERT_GE(L.size(), 2u) << sAov;
    const auto model = TestSupport::Words(L[1]);
    ASSERT_GE(model.size(), 6u) << sAov;
    EXPECT_EQ(model[1], StrUtil::FormatDecimals(want[c + "_df"][0], 0));
    FigureText::ExpectShows(model[2], want[c + "_ss"][0], 3, c + " model SS");
    FigureText::ExpectShows(model[3], want[c + "_ms"][0], 3, c + " model MS");
    FigureText::ExpectShows(model[4], want[c + "_Fp"][0], 3, c + " F");
    FigureText::ExpectP(model, 5, want[c + "_Fp"][1], 4, c + " P");
    const auto r2 = TestSupport::Words(sAov.substr(sAov.find("R-Square = ")));
    FigureText::ExpectShows(r2.at(2), want[c + "_r2"][0], 4, c + " R-squared");
  }
}

TEST(GCStop, FewDataGiveNotesInsteadOfFailures) {
  UseCode(1);
  NullProgress progress;
  std::string one;
  CodSeqUtil::AnaGCByStopCodon(Coding({"AUGGCCUAA"}), one, 1, progress);
  std::string var = StrUtil::PadStr("Var", 21, true) + StrUtil::PadStr("NA", 18, false);
  for (int k = 0; k < 4; ++k) var += StrUtil::PadStr("NA", 9, false);
  EXPECT_NE(one.find(var + "\r\n"), std::string::npos) << one;
  EXPECT_NE(one.find("Variance and standard error need at least two sequences (NA)."), std::string::npos);
  EXPECT_NE(one.find("UAG             0          NA          NA\r\n"), std::string::npos);
  EXPECT_NE(one.find("it is not done."), std::string::npos);
  std::string none;
  CodSeqUtil::AnaGCByStopCodon(Coding({"AUGGCC"}), none, 1, progress);
  EXPECT_EQ(none, "There is no sequence ending with a stop codon.\r\n");
  // Equal GC everywhere: no variation within groups, so no ANOVA.
  std::string equal;
  CodSeqUtil::AnaGCByStopCodon(Coding({"GCCUAA", "GCCUAA", "GCCUAG", "GCCUAG"}), equal, 1, progress);
  EXPECT_NE(equal.find("it is not done."), std::string::npos);
}

// The descriptive statistics by stop codon leave undefined moments NA: the
// SD of one sequence, the kurtosis of three (its estimator needs four),
// skewness and kurtosis of equal values. The defined ones, the skewness of
// three included, as scipy gives them:
//   /usr/bin/python3 -c "import numpy as np, scipy.stats as st
//   x = np.array([4, 1, 6]) / 9   # GC of AUGGCCUAA, AUGAAAUAA, GCCGCCUAA
//   print('%12.3f%12.3f%12.3f' % (x.mean(), x.std(ddof=1), st.skew(x, bias=False)))"
// AUGGCCUAG and AUGGCCUGA have GC 5/9.
TEST(GCStop, UndefinedMomentsOfAStopCodonGroupAreNA) {
  UseCode(1);
  NullProgress progress;
  std::string out;
  CodSeqUtil::AnaGCByStopCodon(Coding({"AUGGCCUAA", "AUGAAAUAA", "GCCGCCUAA", "AUGGCCUAG", "AUGGCCUGA", "AUGGCCUGA",
                                       "AUGGCCUGA", "AUGGCCUGA"}),
                               out, 1, progress);
  const std::string NA = StrUtil::PadStr("NA", 12, false);
  EXPECT_NE(out.find("UAA             3       0.407       0.280      -0.586" + NA + "\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("UAG             1       0.556" + NA + "\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("UGA             4       0.556       0.000" + NA + NA + "\r\n"), std::string::npos) << out;
}

TEST(GCStopCommand, AsksTheMinimumAndRefusesEmptyOrAminoAcidBuffers) {
  UseCode(1);
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    ui->QueueInput(std::string("0"));
    mGCStop::GCStopCommand(Coding({"AUGGCCUAA", "AUGGCGUAA"}), mGCStop::AskMinLen);
    ASSERT_EQ(ui->inputPrompts.size(), 1u);
    EXPECT_EQ(ui->inputPrompts[0], "Enter the minimum sequence length: ");
    EXPECT_NE(shell->sDisplay.find("Number of sequences used in the operation: 2"), std::string::npos);
  }
  // An answer that is no whole number from 0 on is refused in words naming
  // the range and the report stays ("12abc" was 12, -5 taken as 1, 3.5 as 3,
  // 99999999999 as 2000000000).
  for (const char *bad : {"12abc", "-5", "3.5", "99999999999", "abc", ""}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "kept";
    ui->QueueInput(std::string(bad));
    mGCStop::GCStopCommand(Coding({"AUGGCCUAA", "AUGGCGUAA"}), mGCStop::AskMinLen);
    EXPECT_EQ(shell->sDisplay, "kept") << bad;
    ASSERT_EQ(ui->messages.size(), 1u) << bad;
    EXPECT_NE(ui->messages[0].sPrompt.find("The minimum length must be a whole number from 0 to 2147483647; "),
              std::string::npos)
        << ui->messages[0].sPrompt;
  }
  for (const std::string type : {"AA", ""}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d = type.empty() ? SeqData{} : Coding({"MKV"});
    if (!type.empty()) d.sSeqType = type;
    mGCStop::GCStopCommand(d, mGCStop::AskMinLen);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_TRUE(ui->inputPrompts.empty());
    EXPECT_TRUE(shell->sDisplay.empty());
  }
}
