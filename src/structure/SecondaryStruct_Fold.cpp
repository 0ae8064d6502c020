// Whole-sequence and sliding-window folding, and energies of given
// structures.
#include "structure/SecondaryStruct.h"

#include "structure/RnaParams.h"
#include "structure/rnafold.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace SecondaryStruct {

namespace {
constexpr const char *kCrLf = "\r\n";
int32_t Len(const std::string &s) { return static_cast<int32_t>(s.size()); }
} // namespace

bool FoldRNA(int32_t a, int32_t b, int32_t c, const std::string &sSeq, double FoldT, std::string &sStruct,
             double &dEnergy) {
  sStruct.assign(sSeq.size(), ' ');
  return rnafold::fold1(a, b, c, sSeq, Len(sSeq), FoldT, sStruct, dEnergy) == 1;
}

void FoldRNAMult(int32_t a, int32_t b, int32_t c, const std::vector<std::string> &sSeq, int32_t n, double FoldT,
                 std::vector<std::string> &sStruct, std::vector<double> &dEnergy, std::vector<bool> &bOK, Progress *pb,
                 std::vector<std::string> *sWhy) {
  const size_t m = static_cast<size_t>(std::max(n, 0));
  sStruct.assign(m, "");
  dEnergy.assign(m, 0.0);
  bOK.assign(m, false);
  if (sWhy)
    sWhy->assign(m, "");
  if (pb)
    pb->SetRange(0, n);
  for (int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[static_cast<size_t>(i)];
    std::string &st = sStruct[static_cast<size_t>(i)];
    st.assign(s.size(), ' ');
    double e = 0;
    int32_t r = 0;
    if (i == 0)
      r = rnafold::fold1st(a, b, c, s, Len(s), FoldT, st, e);
    else if (i < n - 1)
      r = rnafold::foldNext(s, Len(s), FoldT, st, e);
    else
      r = rnafold::foldLast(s, Len(s), FoldT, st, e);
    bOK[static_cast<size_t>(i)] = r == 1;
    dEnergy[static_cast<size_t>(i)] = e;
    if (r != 1 && sWhy)
      (*sWhy)[static_cast<size_t>(i)] = rnafold::LastError();
    if (pb && i > 0 && i < n - 1)
      pb->SetValue(i);
  }
  if (pb)
    pb->SetValue(0);
}

std::string MFEReport(const std::vector<std::string> &sName, const std::vector<std::string> &sStruct,
                      const std::vector<double> &dEnergy, const std::vector<bool> &bOK,
                      const std::vector<std::string> &sWhy, int32_t n) {
  const int w = StrUtil::MaxStrLen(sName, n);
  std::string out;
  for (int32_t i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    out += StrUtil::PadStr(sName[k], w, true);
    if (bOK[k]) {
      out += StrUtil::FormatNumWidth(dEnergy[k], 8, 2) + " " + sStruct[k];
    } else {
      out += " Failed";
      if (k < sWhy.size() && !sWhy[k].empty())
        out += " (" + sWhy[k] + ")";
    }
    out += kCrLf;
  }
  return out;
}

void FoldRNAWindows(int32_t a, int32_t b, int32_t c, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sName, int32_t n, double FoldT, int32_t W, int32_t S,
                    std::string &sOut, Progress *pb) {
  sOut.clear();
  if (S < 1) {
    sOut = "The step size must be at least 1." + std::string(kCrLf);
    return;
  }
  int32_t maxLen = 0;
  for (int32_t i = 0; i < n; ++i)
    maxLen = std::max(maxLen, Len(sSeq[static_cast<size_t>(i)]));
  const int32_t e = std::max(StrUtil::MaxStrLen(sName, n) + 1, 4); // room for "Seq"
  const int32_t span = maxLen - W + 1;
  // At least one column: a sequence shorter than the window shows its
  // whole-sequence energy.
  const int32_t cols = std::max(1, span / S + (span % S != 0 ? 1 : 0));
  sOut = "Minimum folding energy based on window size of " + std::to_string(W) + ", and step size of " +
         std::to_string(S) + kCrLf;
  sOut += StrUtil::PadStr("Seq", e, true);
  for (int32_t k = 1; k <= cols; ++k)
    sOut += StrUtil::PadStr("Win" + std::to_string(k), 8, false);
  sOut += kCrLf;
  std::string st, lastPiece;
  double en = 0;
  bool runOpen = false;
  auto cell = [&](int32_t r) { return r == 1 ? StrUtil::FormatNumWidth(en, 8, 2) : std::string("       -"); };
  auto fold = [&](const std::string &piece) {
    st.assign(piece.size(), ' ');
    lastPiece = piece;
    if (!runOpen) {
      runOpen = true;
      return rnafold::fold1st(a, b, c, piece, Len(piece), FoldT, st, en);
    }
    return rnafold::foldNext(piece, Len(piece), FoldT, st, en);
  };
  for (int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[static_cast<size_t>(i)];
    std::string row = StrUtil::PadStr(sName[static_cast<size_t>(i)], e, true);
    if (Len(s) < W) {
      // Shorter than the window: the whole sequence is its one window, for
      // every sequence alike (not only the first).
      row += cell(fold(s));
    } else {
      for (int32_t start = 0; start + W <= Len(s); start += S)
        row += cell(fold(s.substr(static_cast<size_t>(start), static_cast<size_t>(W))));
    }
    sOut += row + kCrLf;
    if (pb) {
      if (i == 0)
        pb->SetRange(0, n);
      pb->SetValue(i);
    }
  }
  if (runOpen) {
    st.assign(lastPiece.size(), ' ');
    rnafold::foldLast(lastPiece, Len(lastPiece), FoldT, st, en);
  }
  if (pb)
    pb->SetValue(0);
}

const char *const kSeqStructLayout =
    " A sequence/structure file holds FASTA records, each an RNA sequence followed by its structure in brackets and "
    "dots, of the same length:\r\n\r\n>RNA1\r\nGGGAAACCC\r\n(((...)))\r\n>RNA2\r\nGCGCAAAAGCGC\r\n"
    "((((....))))\r\n......";

namespace {
bool IsBracketOrDot(char c) { return c == '(' || c == ')' || c == '.'; }
} // namespace

bool SplitSeqStructRecords(const std::string &sPath, const std::vector<std::string> &sRecord,
                           const std::vector<std::string> &sRecName, int32_t n, std::vector<std::string> &sName,
                           std::vector<std::string> &sSeq, std::vector<std::string> &sStruct, int32_t &lBadRecord,
                           std::string &sMessage) {
  sName.clear();
  sSeq.clear();
  sStruct.clear();
  lBadRecord = 0;
  for (int32_t i = 0; i < n; ++i) {
    const std::string &r = sRecord[static_cast<size_t>(i)];
    const std::string &name = sRecName[static_cast<size_t>(i)];
    const size_t half = r.size() / 2;
    const std::string seq = r.substr(0, half), st = r.substr(half);
    // Where a structure is seen to begin: the first bracket or dot.
    const size_t p = static_cast<size_t>(std::find_if(r.begin(), r.end(), IsBracketOrDot) - r.begin());
    // The middle must part a sequence from its structure: an even length,
    // no bracket or dot ending the first half, no base beginning the
    // second. (A structure the library cannot evaluate is said in its row
    // of the report.)
    const bool bSplits = p < r.size() && r.size() % 2 == 0 && !IsBracketOrDot(seq.back()) &&
                         std::string("ACGTU").find(st[0]) == std::string::npos;
    if (bSplits) {
      sName.push_back(name);
      sSeq.push_back(seq);
      sStruct.push_back(st);
      continue;
    }
    lBadRecord = i + 1;
    const std::string sWhich = (i == 0 ? std::string("The first record") : "Record " + std::to_string(i + 1)) +
                               " of the file " + sPath + " (\">" + name + "\")";
    if (r.empty())
      sMessage = sWhich + " holds no sequence.";
    else if (p == r.size())
      sMessage = sWhich + " holds a sequence of " + std::to_string(r.size()) +
                 " letters but no structure (brackets and dots).";
    else if (p == 0)
      sMessage = sWhich + " holds a structure of " + std::to_string(r.size()) + " characters but no sequence.";
    else
      sMessage = sWhich + " holds a sequence of " + std::to_string(p) + " letters and a structure of " +
                 std::to_string(r.size() - p) + " characters; the two should be of the same length.";
    sMessage += kSeqStructLayout;
    return false;
  }
  return true;
}

bool StructEnergies(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sStruct, int32_t n, double FoldT, std::string &sOut,
                    Progress *pb) {
  const std::string eq(42, '='), dash(42, '-');
  // The parameters named are those the energies come from: the shipped set
  // or the user's file loaded under Structure | RNA energy parameters.
  sOut = "Minimum free energy for given structures, evaluated by ORVAK's own RNA folding library (" +
         RnaParams::SourceDescription(*RnaParams::Current()) + ")." + kCrLf +
         "Temperature: " + StrUtil::FormatGeneral(FoldT) + " degrees Celsius";
  sOut += kCrLf + eq + kCrLf + "SequenceName                           MFE" + kCrLf + dash + kCrLf;
  if (pb)
    pb->SetRange(0, n);
  for (int32_t i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    sOut += StrUtil::PadStr(sName[k], 30, true);
    double e = 0;
    if (rnafold::EnergyOfStruct(sSeq[k], FoldT, sStruct[k], e) == 1)
      sOut += StrUtil::FormatNumWidth(e, 12, 4);
    else
      sOut += "  " + rnafold::LastError();
    sOut += kCrLf;
    if (pb)
      pb->SetValue(i);
  }
  sOut += eq + kCrLf;
  if (pb)
    pb->SetValue(0);
  return true;
}

} // namespace SecondaryStruct
