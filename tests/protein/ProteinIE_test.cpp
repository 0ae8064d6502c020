// Isoelectric point: the charge model and the whole-protein pI against
// EMBOSS iep and Biopython run with the same pK set (fixtures), the bounded
// search at the ends of the pH range, sliding windows, and the command.
#include "protein/ProteinIE.h"

#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include "ProteinTestData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

using namespace AASeqUtil;

namespace {

// iep's blocks: the pI line and the charge at each pH of its table.
struct IepBlock {
  double pI = 0;
  std::vector<std::pair<double, double>> charge; // pH, charge
};
std::vector<IepBlock> ReadIep(const std::string &path) {
  std::ifstream f(path);
  std::vector<IepBlock> v;
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind("IEP of", 0) == 0) v.emplace_back();
    else if (line.rfind("Isoelectric Point = ", 0) == 0) v.back().pI = std::stod(line.substr(20));
    else {
      double pH = 0, bound = 0, q = 0;
      if (!v.empty() && std::sscanf(line.c_str(), "%lf %lf %lf", &pH, &bound, &q) == 3) v.back().charge.push_back({pH, q});
    }
  }
  return v;
}

double PI(const std::string &s) { return ProteinPI(CountChargeGroups(s, true, true)).pI; }

} // namespace

TEST(ProteinPI, ChargeAndPIAgreeWithIepAndBiopythonUnderTheSamePKSet) {
  const auto prot = ProteinTestData::ReadFasta(ProteinTestData::kDir + "proteins.fas");
  const auto iep = ReadIep(ProteinTestData::kDir + "iep_orvak.out");
  ASSERT_EQ(iep.size(), prot.size());
  std::map<std::string, double> bio;
  std::ifstream f(ProteinTestData::kDir + "biopython_protparam.txt");
  std::string name;
  double mw = 0, piDefault = 0, piOurs = 0;
  while (f >> name >> mw >> piDefault >> piOurs) bio[name] = piOurs;
  for (std::size_t i = 0; i < prot.size(); ++i) {
    const auto counts = CountChargeGroups(prot[i].second, true, true);
    for (const auto &[pH, q] : iep[i].charge) EXPECT_NEAR(NetCharge(counts, pH), q, 0.006) << prot[i].first << pH;
    // The search stops at a net charge within 0.001, so a few thousandths.
    EXPECT_NEAR(PI(prot[i].second), iep[i].pI, 0.005) << prot[i].first;
    EXPECT_NEAR(PI(prot[i].second), bio.at(prot[i].first), 0.005) << prot[i].first;
  }
}

TEST(ProteinPI, EndsOfTheRangeWithoutEndlessSearch) {
  // Only the termini: between their two pK values.
  EXPECT_NEAR(PI("GGGG"), 6.06, 0.01);
  EXPECT_NEAR(PI("GAXB-?Zj"), PI("G"), 1e-12); // other letters never change the charge
  const PIResult arg = ProteinPI(CountChargeGroups(std::string(50, 'R'), true, true));
  EXPECT_TRUE(arg.bAtEnd);
  EXPECT_EQ(arg.pI, 14);
  const PIResult asp = ProteinPI(CountChargeGroups(std::string(1000, 'D'), true, true));
  EXPECT_TRUE(asp.bAtEnd);
  EXPECT_EQ(asp.pI, 1);
  EXPECT_FALSE(ProteinPI(CountChargeGroups("D", true, true)).bAtEnd);
}

TEST(GetProteinIE, ReportRowsMeansAndTheRangeNote) {
  NullProgress progress;
  std::vector<double> pI;
  std::string s;
  std::int32_t used = 0;
  GetProteinIE({"GGGGGGGGGGRK", "AB", std::string(60, 'R')}, {"pep", "short", "polyR"}, 3, pI, s, 10, used, progress,
               true);
  EXPECT_EQ(used, 2);
  ASSERT_EQ(pI.size(), 2u);
  EXPECT_EQ(s.rfind("pK values used in computing isoelectric point:\r\nAmino Acid      pK\r\n" + std::string(23, '-') +
                        "\r\nArg          12.50\r\n",
                    0),
            0u);
  EXPECT_NE(s.find("\r\nSequen Length   Arg   Lys   His   Tyr   Cys   Glu   Asp      IE\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\npolyR      60    60     0     0     0     0     0     0   14.00 *\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\nTotal number of sequences: 3\r\nTotal number of sequences used: 2\r\n"), std::string::npos);
  EXPECT_NE(s.find("* The net charge keeps one sign from pH 1 to 14"), std::string::npos);
  EXPECT_EQ(s.find("short"), std::string::npos);
}

TEST(GetProteinIE, MeansAndSpreadOfLengthsBeyondThirtyTwoBitSquares) {
  NullProgress progress;
  std::vector<double> pI;
  std::string s;
  std::int32_t used = 0;
  // Lengths 50,000 and 60,000: their squares overflow 32-bit products.
  GetProteinIE({std::string(50000, 'K'), std::string(60000, 'K')}, {"long_prot_a", "long_prot_b"}, 2, pI, s, 1, used, progress, true);
  EXPECT_NE(s.find("\r\nMean          55000     0 55000     0"), std::string::npos);
  EXPECT_NE(s.find("\r\nSD             7071     0  7071     0"), std::string::npos);
}

// Every column of the whole-protein rows of proteins.fas: the lengths and
// residue counts (Python's str.count), the pI against EMBOSS iep with the
// same pK set (iep_orvak.out), and the Mean and SD rows against numpy:
//   /usr/bin/python3 -c "import numpy as np
//   seqs = {}
//   for l in open('proteins.fas'):
//       l = l.strip()
//       if l.startswith('>'): n = l[1:]; seqs[n] = ''
//       elif l: seqs[n] += l
//   pi = [7.5304, 9.1539, 7.5286, 7.2908]  # iep_orvak.out
//   a = np.array([[len(s)] + [s.count(c) for c in 'RKHYCED'] + [p] for s, p in zip(seqs.values(), pi)])
//   print(a.mean(0), a.std(0, ddof=1))"
TEST(GetProteinIE, RowsMeansAndSpreadAgreeWithIepAndNumpy) {
  const auto prot = ProteinTestData::ReadFasta(ProteinTestData::kDir + "proteins.fas");
  const auto iep = ReadIep(ProteinTestData::kDir + "iep_orvak.out");
  std::vector<std::string> seq, name;
  for (const auto &[n, sq] : prot) {
    name.push_back(n);
    seq.push_back(sq);
  }
  NullProgress progress;
  std::vector<double> pI;
  std::string s;
  std::int32_t used = 0;
  GetProteinIE(seq, name, 4, pI, s, 1, used, progress, true);
  const double counts[4][8] = {{76, 4, 7, 1, 1, 0, 6, 5}, {129, 11, 6, 1, 3, 8, 2, 7}, {29, 2, 1, 1, 2, 0, 0, 3},
                               {20, 1, 1, 1, 1, 1, 1, 1}};
  const double mean[9] = {63.5, 4.5, 3.75, 1, 1.75, 2.25, 2.25, 4, 7.875925};
  const double sd[9] = {50.096574, 4.50925, 3.201562, 0, 0.957427, 3.86221, 2.629956, 2.581989, 0.859318};
  std::size_t rows = 0;
  for (const auto &l : TestSupport::SplitLines(s)) {
    const auto w = TestSupport::Words(l);
    const auto at = std::find(name.begin(), name.end(), w.empty() ? "" : w[0]) - name.begin();
    if (w.size() != 10 || (at == 4 && w[0] != "Mean" && w[0] != "SD")) continue;
    std::vector<double> v;
    for (std::size_t k = 1; k < 10; ++k) v.push_back(std::stod(w[k]));
    SCOPED_TRACE(w[0]);
    if (at < 4) {
      for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(v[k], counts[at][k]) << "column " << k;
      EXPECT_NEAR(v[8], iep[static_cast<std::size_t>(at)].pI, 0.005 + 0.005);
    } else {
      const double *want = w[0] == "Mean" ? mean : sd;
      // Whole numbers for lengths and counts; the pI with 2 decimals, a
      // few thousandths from the root.
      for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(v[k], want[k], 0.5 + 1e-9) << "column " << k;
      EXPECT_NEAR(v[8], want[8], 0.005 + 0.003);
    }
    ++rows;
  }
  EXPECT_EQ(rows, 6u);
}

// The windows of lysozyme (80 residues, steps of 20): starts, pI per window,
// their mean and SD against scipy's root of the same charge model
// (window_pi_lysozyme.py, with its command).
TEST(GetSlidingWindowIE, WindowPIsAgreeWithScipy) {
  const auto prot = ProteinTestData::ReadFasta(ProteinTestData::kDir + "proteins.fas");
  NullProgress progress;
  GraphPort::ScopedRecordingPort graph;
  std::string s;
  GetSlidingWindowIE({prot.at(1).second}, {prot.at(1).first}, 1, s, 80, 20, progress);
  std::map<std::string, std::vector<double>> want;
  for (const auto &l : TestSupport::SplitLines(TestSupport::ReadAll(ProteinTestData::kDir + "window_pi_lysozyme.txt"))) {
    const auto w = TestSupport::Words(l);
    for (std::size_t k = 1; k < w.size(); ++k) want[w[0]].push_back(std::stod(w[k]));
  }
  std::vector<double> starts, values;
  for (const auto &l : TestSupport::SplitLines(s)) {
    auto w = TestSupport::Words(l);
    if (w.empty() || (w[0] != "Start_at" && w[0] != "lysozyme")) continue;
    for (std::size_t k = 1; k < w.size(); ++k) (w[0] == "Start_at" ? starts : values).push_back(std::stod(w[k]));
  }
  EXPECT_EQ(starts, want["start"]);
  ASSERT_EQ(values.size(), want["pI"].size() + 2);
  // Printed with 2 decimals; the search stops within a few thousandths.
  for (std::size_t k = 0; k < want["pI"].size(); ++k) EXPECT_NEAR(values[k], want["pI"][k], 0.005 + 0.003) << k;
  EXPECT_NEAR(values[values.size() - 2], want["meansd"][0], 0.005 + 0.003);
  EXPECT_NEAR(values.back(), want["meansd"][1], 0.005 + 0.003);
}

TEST(GetSlidingWindowIE, WindowsEndAtTheLastResidueAndOneSequenceIsDrawn) {
  GraphPort::ScopedRecordingPort graph;
  NullProgress progress;
  std::string s;
  GetSlidingWindowIE({std::string(100, 'K')}, {"k"}, 1, s, 80, 5, progress);
  EXPECT_NE(s.find("\r\nStart_at         0       5      10      15      20\r\n"), std::string::npos);
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_EQ(graph->calls[0].XArray, (std::vector<double>{40, 45, 50, 55, 60}));
  EXPECT_EQ(graph->calls[0].GraphType, 6);
  GetSlidingWindowIE({std::string(100, 'K'), std::string(80, 'E'), "KE"}, {"k", "e", "tiny"}, 3, s, 80, 6, progress);
  EXPECT_NE(s.find("\r\nStart_at         0       6      12      18      20\r\n"), std::string::npos);
  // One window: no standard deviation; a sequence shorter than the window is said so.
  EXPECT_NE(s.find("      NA\r\n"), std::string::npos);
  EXPECT_NE(s.find("tiny       is shorter than the window (2 residues)."), std::string::npos);
  EXPECT_EQ(graph->calls.size(), 1u);
}

TEST(AnaProtIE, MinimumLengthAndHistogramQuestions) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  SeqData d;
  for (int i = 0; i < 21; ++i) {
    d.sSeq.push_back(std::string(static_cast<std::size_t>(10 + i), 'K') + "DDD");
    d.sSeqName.push_back("p" + std::to_string(i));
  }
  d.lNumSeq = 21;
  d.lSeqLen = 33;
  d.sSeqType = "AA";
  auto all = [](std::int16_t FunctionInd, std::vector<std::int32_t> &idx, std::int32_t &, std::int32_t &) {
    EXPECT_EQ(FunctionInd, 0);
    for (int i = 0; i < 21; ++i) idx.push_back(i);
    return true;
  };
  ui->QueueInput(std::nullopt); // Cancel of the minimum length ends the command
  ProteinIE::AnaProtIE(d, shell, all);
  EXPECT_EQ(shell.DisplayText(), "");
  ui->QueueInput("500");
  ProteinIE::AnaProtIE(d, shell, all);
  EXPECT_NE(ui->messages.back().sPrompt.find("None of the chosen sequences is at least 500"), std::string::npos);
  ui->QueueInput("0"); // 0 means 10
  ui->QueueAnswer(Ui::vbYes);
  ProteinIE::AnaProtIE(d, shell, all);
  EXPECT_NE(shell.DisplayText().find("Total number of sequences used: 21"), std::string::npos);
  EXPECT_NE(shell.DisplayText().find("\r\nMinimum sequence length: 10 residues (gaps not counted)"), std::string::npos);
  EXPECT_EQ(shell.DisplayText().rfind("Output from file ", 0), 0u);
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_EQ(graph->calls[0].XCount, 5); // 21 / 4 rounded
  EXPECT_EQ(graph->calls[0].ZName, "Frequency");
  SeqData dna = d;
  dna.bIsDNA = true;
  ProteinIE::AnaProtIE(dna, shell, all);
  EXPECT_EQ(ui->messages.back().sPrompt, "This function is for amino acid sequences only.");
}

// The minimum length is read as typed: a whole number in range is taken
// exactly (never wrapped or cut to its first digits), anything else is
// refused in words naming the range and asked again, and the report says
// which minimum was used.
TEST(AnaProtIE, MinimumLengthTakenExactlyOrRefusedInWords) {
  SeqData d;
  for (int i = 0; i < 3; ++i) {
    d.sSeq.push_back(std::string(static_cast<std::size_t>(20 + 10 * i), 'K') + "DDD");
    d.sSeqName.push_back("p" + std::to_string(i));
  }
  d.lNumSeq = 3;
  d.lSeqLen = 43;
  d.sSeqType = "AA";
  auto all = [](std::int16_t, std::vector<std::int32_t> &idx, std::int32_t &, std::int32_t &) {
    idx = {0, 1, 2};
    return true;
  };
  const std::string sRange = "The minimum sequence length must be a whole number from 0 to 2147483647; ";
  for (const std::string &typed : {std::string(""), std::string("abc"), std::string("-1"), std::string("3.5"),
                                  std::string("99999999999"), std::string("1e308"), std::string("12abc"),
                                  std::string(10000, '9')}) {
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    ui->QueueInput(typed);
    ui->QueueInput(std::nullopt); // asked again: Cancel ends the command
    ProteinIE::AnaProtIE(d, shell, all);
    ASSERT_EQ(ui->messages.size(), 1u) << typed.substr(0, 20);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(sRange, 0), 0u) << ui->messages[0].sPrompt;
    EXPECT_EQ(ui->inputPrompts.size(), 2u);
    EXPECT_EQ(shell.DisplayText(), "");
  }
  struct Taken {
    const char *typed;
    const char *said; // the refusal of a minimum no sequence reaches, or the report's line
  } kTaken[] = {
      {"1e9", "None of the chosen sequences is at least 1000000000 residues long."},
      {"32768", "None of the chosen sequences is at least 32768 residues long."},
      {"2147483647", "None of the chosen sequences is at least 2147483647 residues long."},
      {" 33 ", "Minimum sequence length: 33 residues (gaps not counted)"},
      {"3.3e1", "Minimum sequence length: 33 residues (gaps not counted)"},
  };
  for (const Taken &c : kTaken) {
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    ui->QueueInput(c.typed);
    ProteinIE::AnaProtIE(d, shell, all);
    const std::string sAll = shell.DisplayText() + (ui->messages.empty() ? "" : ui->messages.back().sPrompt);
    EXPECT_NE(sAll.find(c.said), std::string::npos) << c.typed << ": " << sAll.substr(0, 200);
    EXPECT_EQ(ui->inputPrompts.size(), 1u) << c.typed;
  }
  // 33 leaves out the protein of 23 residues only.
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  ui->QueueInput("33");
  ProteinIE::AnaProtIE(d, shell, all);
  EXPECT_NE(shell.DisplayText().find("Total number of sequences used: 2\r\n"), std::string::npos);
}

// An aligned buffer: the rows hold gaps, but the length listed, the length
// the minimum is held against and the one-sequence question count the
// residues only.
TEST(AnaProtIE, LengthOfAlignedRowsIsTheResidueCount) {
  NullProgress progress;
  std::vector<double> pI;
  std::string s;
  std::int32_t used = 0;
  GetProteinIE({"KK--DD----GG", "--KKDDRRGGHH"}, {"gappy", "full"}, 2, pI, s, 7, used, progress, true);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(s.find("gappy"), std::string::npos) << "6 residues are below the minimum of 7";
  EXPECT_NE(s.find("\r\nfull       10     2     2     2"), std::string::npos) << s;
  used = 0;
  GetProteinIE({"KK--DD----GG", "--KKDDRRGGHH"}, {"gappy", "full"}, 2, pI, s, 1, used, progress, true);
  EXPECT_NE(s.find("\r\ngappy       6     0     2"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\nMean        8"), std::string::npos) << s;

  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  d.sSeq = {"KK----------DD"};
  d.sSeqName = {"short"};
  d.lNumSeq = 1;
  d.lSeqLen = 14;
  d.sSeqType = "AA";
  ui->QueueAnswer(Ui::vbNo);
  ProteinIE::AnaProtIE(d, shell, [](std::int16_t, std::vector<std::int32_t> &idx, std::int32_t &, std::int32_t &) {
    idx = {0};
    return true;
  });
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The input sequence has length of only 4 and", 0), 0u);
}

// Windows run over the residues of a protein: the gaps of an aligned row are
// left out before the windows are laid, so an aligned row gives the windows,
// starts and pI of the same protein without gaps, the length said for a
// protein shorter than the window counts its residues, the report says that
// gaps were left out, and the dialog's largest window is the longest
// residue count.
TEST(GetSlidingWindowIE, AlignedRowsRunOverResiduesWithGapsLeftOut) {
  GraphPort::ScopedRecordingPort graph;
  NullProgress progress;
  const std::string plain = std::string(30, 'K') + std::string(30, 'A') + std::string(40, 'E');
  std::string gapped = "-----" + plain.substr(0, 30) + std::string(20, '-') + plain.substr(30) + "---";
  std::string sPlain, sGapped;
  GetSlidingWindowIE({plain, "KEKE"}, {"p", "tiny"}, 2, sPlain, 40, 20, progress);
  GetSlidingWindowIE({gapped, "--KE------KE"}, {"p", "tiny"}, 2, sGapped, 40, 20, progress);
  const std::string sNote = "Gaps ('-') are left out: window sizes, steps and starts count the residues of each "
                            "sequence, not alignment columns.\r\n";
  EXPECT_EQ(sPlain.find(sNote), std::string::npos);
  ASSERT_NE(sGapped.find(sNote), std::string::npos) << sGapped;
  std::string sWithout = sGapped;
  sWithout.erase(sWithout.find(sNote), sNote.size() + 2);
  EXPECT_EQ(sWithout, sPlain);
  EXPECT_NE(sGapped.find("\r\nStart_at         0      20      40      60\r\n"), std::string::npos) << sGapped;
  EXPECT_NE(sGapped.find("tiny       is shorter than the window (4 residues)."), std::string::npos) << sGapped;
  // The amino group belongs to the first window of residues: a first window
  // of gaps alone would have been given it.
  std::string s1, s2;
  GetSlidingWindowIE({std::string(40, '-') + std::string(80, 'D')}, {"d"}, 1, s1, 40, 40, progress);
  GetSlidingWindowIE({std::string(80, 'D')}, {"d"}, 1, s2, 40, 40, progress);
  EXPECT_NE(s1.find("\r\nStart_at         0      40\r\n"), std::string::npos) << s1;
  EXPECT_EQ(s1.substr(s1.find("\r\nd ")), s2.substr(s2.find("\r\nd ")));
  ASSERT_EQ(graph->calls.size(), 2u);
  EXPECT_EQ(graph->calls[0].XArray, graph->calls[1].XArray);

  SeqData d;
  d.sSeq = {"KK--DD----GG", "--KKDDRR-GGH"};
  d.lNumSeq = 2;
  EXPECT_EQ(ProteinIE::LongestResidueCount(d), 9);
}
