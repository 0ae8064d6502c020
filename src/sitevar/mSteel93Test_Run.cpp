// The run of the extended quartet test: frequencies, quartet list, tests
// and the report.
#include "sitevar/mSteel93Test.h"

#include "numeric/PrintUtil.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/KeSortRank.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace mSteel93Test {

namespace {

const std::string CRLF = "\r\n";

struct Alphabet {
  const char *sChars;
  int iWidth, iDec, iTableSize;
  const char *sHeader;
  int iRule;
};

const Alphabet &AlphabetOf(std::uint8_t t) {
  static const Alphabet kNuc{"ACGU", 10, 4, 90,
                             "SeqID Seq. Name                         A         C         G         T", 72};
  static const Alphabet kAA{"ARNDCQEGHILKMFPSTWYV", 9, 3, 90,
                            "SeqID Seq. Name                      Ala     Arg     Asn     Asp     Cys     Gln     Glu  "
                            "   Gly     His     Ile     Leu     Lys     Met     Phe     Pro     Ser     Thr     Trp     "
                            "Tyr     Val",
                            193};
  static const Alphabet kBin{"01", 10, 4, 50, "SeqID Seq. Name                    Char 0    Char 1", 52};
  if (t == 1) return kAA;
  if (t == 2) return kBin;
  return kNuc;
}

std::vector<std::vector<double>> StateFreq(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L,
                                           const Alphabet &a) {
  const std::string sChars = a.sChars;
  std::vector<std::vector<double>> f(static_cast<std::size_t>(n));
  std::vector<double> table(static_cast<std::size_t>(a.iTableSize));
  for (std::int32_t i = 0; i < n; ++i) {
    std::fill(table.begin(), table.end(), 0.0);
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    if (static_cast<std::int32_t>(s.size()) < L)
      ErrHandler::Raise(ErrHandler::errSubscript, "DoSteelTest", "Sequence " + std::to_string(i + 1) + " is too short.");
    for (std::int32_t k = 0; k < L; ++k) {
      const auto code = static_cast<unsigned char>(s[static_cast<std::size_t>(k)]);
      if (code >= table.size())
        ErrHandler::Raise(ErrHandler::errSubscript, "DoSteelTest",
                          std::string("The character '") + static_cast<char>(code) + "' in sequence " +
                              std::to_string(i + 1) + " is not a state of this data type.");
      table[code] += 1;
    }
    double total = 0;
    for (char ch : sChars) total += table[static_cast<unsigned char>(ch)];
    if (!(total > 0))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "DoSteelTest",
                        "Sequence " + std::to_string(i + 1) + " holds no character of this data type.");
    for (char ch : sChars) f[static_cast<std::size_t>(i)].push_back(table[static_cast<unsigned char>(ch)] / total);
  }
  return f;
}

// Why the frequencies of the sequences cannot be counted for the data type
// t: the first sequence that holds no state of its alphabet (only gaps,
// missing or unresolved characters), or a character beyond the counting
// table; "" when every sequence can be counted.
std::string Uncountable(const SeqData &seq, std::uint8_t t) {
  const Alphabet &a = AlphabetOf(t);
  const std::string sStates = a.sChars;
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(seq.lNumSeq, 0, static_cast<std::int32_t>(seq.sSeq.size())));
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = seq.sSeq[i];
    const std::string sName = i < seq.sSeqName.size() ? seq.sSeqName[i] : std::to_string(i + 1);
    const std::size_t L = std::min(s.size(), static_cast<std::size_t>(std::max(seq.lSeqLen, 0)));
    bool bState = false;
    for (std::size_t k = 0; k < L; ++k) {
      const auto c = static_cast<unsigned char>(s[k]);
      if (c >= static_cast<unsigned>(a.iTableSize))
        return "The test by Steel et al. cannot count the character '" + std::string(1, static_cast<char>(c)) +
               "' of " + sName + ".";
      bState = bState || sStates.find(static_cast<char>(c)) != std::string::npos;
    }
    if (!bState)
      return "The test by Steel et al. weighs the trees of each quartet by the state frequencies of its sequences, "
             "but " + sName + " holds no " + (t == 1 ? std::string("amino acid") : t == 2 ? "0 or 1" : "A, C, G or U") +
             ": it is all gaps or missing characters.";
  }
  return "";
}

// The quartets of one kind of note: at most kNoteLabels labels, then how
// many more (a run over thousands of quartets may have many).
constexpr std::size_t kNoteLabels = 10;

std::string QuartetNote(const std::vector<std::string> &sLabels, const std::string &sWhy) {
  if (sLabels.empty()) return "";
  std::string s = sLabels.size() == 1 ? "Quartet " : "Quartets ";
  for (std::size_t i = 0; i < sLabels.size() && i < kNoteLabels; ++i) s += (i ? "; " : "") + sLabels[i];
  if (sLabels.size() > kNoteLabels) s += " and " + std::to_string(sLabels.size() - kNoteLabels) + " more";
  return StrUtil::WrapText(s + ": " + sWhy, 80) + CRLF;
}

// The quartets with informative sites whose null model gives a tree a
// share of 0: those where one tree takes it all, those where one tree has
// none, and those where a tree of share 0 has sites anyway.
struct BoundaryQuartets {
  std::vector<std::string> oneTree, twoTrees, noTest;
  std::string Notes() const {
    const std::string s =
        QuartetNote(oneTree, "the state frequencies of the four sequences give only one of the three trees a "
                             "chance under the null model, so the sites cannot depart from it: X2 is 0 and Prob "
                             "1, the limits of the test.") +
        QuartetNote(twoTrees, "one tree has a null share of 0 (no pair of states that could support it occurs in "
                              "the sequences) and no site: X2 and Prob are the limits of the test as that share "
                              "goes to 0.") +
        QuartetNote(noTest, "sites support a tree whose null share is 0. Such sites are made of gaps or other "
                            "characters that are not states of the data type, which the state frequencies leave "
                            "out, so the test cannot be computed (X2 and Prob are shown as -, and phi counts as 0 "
                            "in the ranking).");
    return s.empty() ? s : "Notes on the null model:" + CRLF + s + CRLF;
  }
};

} // namespace

void DoSteelTest(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                 std::int32_t lNumSeq, std::int32_t lSeqLen, std::uint8_t byteDatatype, std::int32_t lNumResample,
                 std::string &sOut, bool bOutFreq, bool bOutModelTest, bool bOutQuartetTest, bool bOutRank,
                 Progress &ProgressBar1) {
  const Alphabet &a = AlphabetOf(byteDatatype);
  const std::int32_t n = lNumSeq;
  sOut = "Test the presence of phylogenetic signal by the method of Steel et al. (1993)" + CRLF +
         "with modifications." + CRLF + CRLF;
  const auto freq = StateFreq(sSeq, n, lSeqLen, a);
  if (n < 4)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DoSteelTest", "The quartet test needs at least four sequences.");

  // The quartet list.
  std::vector<std::array<std::int32_t, 4>> quartets;
  if (lNumResample == 0) {
    for (std::int32_t i = 0; i <= n - 4; ++i)
      for (std::int32_t j = i + 1; j <= n - 3; ++j)
        for (std::int32_t k = j + 1; k <= n - 2; ++k)
          for (std::int32_t m = k + 1; m <= n - 1; ++m) quartets.push_back({i, j, k, m});
  } else {
    quartets.resize(static_cast<std::size_t>(lNumResample));
    for (auto &q : quartets)
      for (auto &x : q) x = static_cast<std::int32_t>(std::floor(n * Random::Rnd()));
  }
  const std::int64_t d = static_cast<std::int64_t>(quartets.size());

  std::vector<double> phiSum(static_cast<std::size_t>(n), 0.0), numInsignif(static_cast<std::size_t>(n), 0.0);
  std::vector<std::int32_t> seqIdx(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) seqIdx[static_cast<std::size_t>(i)] = i;
  std::string sModel, sDetail;
  BoundaryQuartets boundary;
  ProgressBar1.SetRange(0, d);
  for (std::int64_t q = 0; q < d; ++q) {
    const auto &Q = quartets[static_cast<std::size_t>(q)];
    const auto at = [&](int k) { return static_cast<std::size_t>(Q[static_cast<std::size_t>(k)]); };
    QuartetResult r;
    CountQuartetSites(sSeq[at(0)], sSeq[at(1)], sSeq[at(2)], sSeq[at(3)], lSeqLen, r);
    NullTreeProbs(freq[at(0)], freq[at(1)], freq[at(2)], freq[at(3)], r);
    QuartetChiSquare(r);
    for (int k = 0; k < 4; ++k) {
      phiSum[at(k)] += r.phi;
      if (r.c > 15 && r.Prob > 0.05) numInsignif[at(k)] += 1;
    }
    const std::string sLabel = std::to_string(Q[0]) + "," + std::to_string(Q[1]) + "," + std::to_string(Q[2]) + "," +
                               std::to_string(Q[3]);
    if (r.bNoTest)
      boundary.noTest.push_back(sLabel);
    else if (r.bLimit)
      (std::any_of(r.s.begin(), r.s.end(), [](double x) { return !(x < 1); }) ? boundary.oneTree : boundary.twoTrees)
          .push_back(sLabel);
    if (bOutModelTest)
      sModel += StrUtil::PadStr(sLabel, 22, true) + StrUtil::FormatIntWidth(r.c, 6) +
                (r.bNoTest ? StrUtil::PadStr("-", 12, false) + StrUtil::PadStr("-", 10, false)
                           : StrUtil::FormatNumWidth(r.X2, 12, 2) + PrintUtil::PCell(r.Prob, 10, 4)) +
                CRLF;
    if (bOutQuartetTest)
      for (int t = 0; t < 3; ++t) {
        const auto ut = static_cast<std::size_t>(t);
        sDetail += (t == 0 ? StrUtil::PadStr(sLabel, 22, true) + StrUtil::FormatIntWidth(r.c, 6) + "       1"
                           : std::string(35, ' ') + std::to_string(t + 1)) +
                   StrUtil::FormatIntWidth(r.n[ut], 10) + StrUtil::FormatNumWidth(r.s[ut], 10, 4) +
                   // The sites of a tree the null model excludes have no tail.
                   (r.bNoTest && !(r.s[ut] > 0) && r.n[ut] > 0 ? StrUtil::PadStr("-", 10, false)
                    // Untested (c = 0): the 0 it stands at, not a tail too small to show.
                    : r.c == 0 ? StrUtil::FormatNumWidth(0, 10, 4)
                               : PrintUtil::PCell(r.Prob3[ut], 10, 4)) +
                   CRLF;
      }
    ProgressBar1.SetValue(q);
    if (ProgressBar1.Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "DoSteelTest", "Cancelled by the user.");
  }
  ProgressBar1.SetValue(0);

  if (bOutFreq) {
    const std::string rule(static_cast<std::size_t>(a.iRule), '=');
    sOut += "Descriptive output:" + CRLF + rule + CRLF + a.sHeader + CRLF + std::string(rule.size(), '-') + CRLF;
    for (std::int32_t i = 0; i < n; ++i) {
      sOut += StrUtil::PadStr(std::to_string(i), 6, true) + StrUtil::PadStr(sSeqName[static_cast<std::size_t>(i)], 25, true);
      for (double f : freq[static_cast<std::size_t>(i)]) sOut += StrUtil::FormatNumWidth(f, a.iWidth, a.iDec);
      sOut += CRLF;
    }
    sOut += rule + CRLF + CRLF;
  }
  if (bOutModelTest) {
    sOut += "Test of the null model of no phylogenetic information" + CRLF + std::string(52, '=') + CRLF +
            "Quartet                    c          X2      Prob" + CRLF + std::string(52, '-') + CRLF + sModel +
            std::string(52, '=') + CRLF + CRLF + boundary.Notes();
  }
  if (bOutQuartetTest) {
    sOut += "Detailed Output for Quartets:" + CRLF +
            "[For quartet 'I,J,K,L', trees 1, 2, 3 means ((I,J),K,L), ((I,K),J,L), ((I,L),J,K), respectively.]" +
            CRLF + std::string(66, '=') + CRLF + "Quartet                    c Tree(i)      n(i)      s(i)   Prob(i)" +
            CRLF + std::string(66, '-') + CRLF + sDetail + std::string(66, '=') + CRLF + CRLF;
  }
  if (bOutRank) {
    KeSortRank::QSortDescWith2(phiSum, seqIdx, numInsignif, 0, n - 1);
    sOut += "Sequences ranked from the best to the worst." + CRLF + std::string(56, '=') + CRLF +
            "Seq_Name                   Mean_Phi   Num_Insignif" + CRLF + std::string(56, '-') + CRLF;
    for (std::int32_t i = 0; i < n; ++i) {
      const auto u = static_cast<std::size_t>(i);
      sOut += StrUtil::PadStr(sSeqName[static_cast<std::size_t>(seqIdx[u])], 25, true) +
              StrUtil::FormatNumWidth(phiSum[u] / static_cast<double>(d), 10, 4) +
              StrUtil::FormatNumWidth(numInsignif[u], 15, 0) + CRLF;
    }
    sOut += std::string(56, '=') + CRLF + "Num_Insignif conditional on c > 15." + CRLF;
    // The notes say why some quartets add nothing to phi.
    if (const std::string sNotes = boundary.Notes(); !bOutModelTest && !sNotes.empty()) sOut += CRLF + sNotes;
  }
}

void AnaSubSatSteelCommand(const SeqData &seq, ShellPort &shell, const GetSteelParamFn &getParam) {
  if (seq.lNumSeq < 4) {
    Ui::MsgBox(TooFewForQuartets(seq.lNumSeq), Ui::vbInformation);
    return;
  }
  if (!seq.bAligned) {
    Ui::MsgBox("This function requires aligned sequences.", Ui::vbInformation);
    return;
  }
  std::uint8_t byteDatatype = seq.sSeqType == "AA" ? 1 : 0;
  // Data the test cannot count are refused before the options are asked,
  // and again when the options chose another data type.
  if (const std::string sWhy = Uncountable(seq, byteDatatype); !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return;
  }
  bool bOutFreq = false, bOutModelTest = false, bOutQuartetTest = false, bOutRank = false;
  std::int32_t lNumResample = 0;
  if (!getParam(seq.lNumSeq, byteDatatype, bOutFreq, lNumResample, bOutModelTest, bOutQuartetTest, bOutRank)) {
    Ui::MsgBox("Operation canceled by user.");
    return;
  }
  if (const std::string sWhy = Uncountable(seq, byteDatatype); !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return;
  }
  std::string sOut;
  bool bDone = false;
  ErrHandler::Trap trap;
  // A test that stopped on an error has no report: after Ignore the panel
  // keeps what it showed.
  trap.Run({[&] {
              DoSteelTest(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, byteDatatype, lNumResample, sOut,
                          bOutFreq, bOutModelTest, bOutQuartetTest, bOutRank, shell.ProgressBar());
              bDone = true;
            },
            [&] {
              if (bDone) shell.SetDisplayText(sOut);
            }});
}

std::string TooFewForQuartets(std::int32_t lNumSeq) {
  const std::int32_t n = std::max(lNumSeq, 0);
  return "The test by Steel et al. weighs the sites that support each tree of every quartet of sequences, so it "
         "needs at least four sequences; the buffer holds " +
         std::to_string(n) + (n == 1 ? " sequence." : " sequences.");
}

} // namespace mSteel93Test
