// Poly-X tracts: runs of one residue (poly-A tails, poly-Q stretches) listed
// per sequence as a fixed-width report. Occurrences come from the
// non-overlapping KMP scan; a run is a tract only when neither neighbour is
// the residue, so a run of four A is never reported as a run of three.
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace StrUtil {

namespace {

constexpr const char *kNucAlphabet = "ACGU";
constexpr const char *kAAAlphabet = "ARNDCQEGHILKMFPSTWYV";

void CheckArrays(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
                 const char *source) {
  if (lNum > 0 && (static_cast<std::size_t>(lNum) > sSeq.size() || static_cast<std::size_t>(lNum) > sName.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, source);
}

// Offsets of the occurrences of sPat in sSeq whose two neighbours are not
// the residue.
std::vector<int32_t> FindTracts(const std::string &sSeq, const std::string &sPat, unsigned char bResidue,
                                int32_t &lFound) {
  int32_t lCount = 0;
  std::vector<int32_t> pos;
  const auto lLen = static_cast<int32_t>(sSeq.size());
  const auto m = static_cast<int32_t>(sPat.size());
  KMPSearchAll(sSeq, sPat, m, lLen, lCount, pos);
  lFound = lCount;
  std::vector<int32_t> kept;
  for (int32_t i = 0; i < lCount; ++i) {
    const int32_t p = pos[static_cast<std::size_t>(i)];
    const bool bLeft = p > 0 && static_cast<unsigned char>(sSeq[static_cast<std::size_t>(p) - 1]) == bResidue;
    const bool bRight = p + m < lLen && static_cast<unsigned char>(sSeq[static_cast<std::size_t>(p + m)]) == bResidue;
    if (!bLeft && !bRight) kept.push_back(p);
  }
  return kept;
}

// One report line: name, length, count, the routine's own column, offsets.
void AppendLine(std::string &sOut, const std::string &sName, std::size_t lLen, std::size_t lObs,
                const std::string &sOwnCol, const std::vector<int32_t> &offsets) {
  sOut += PadStr(sName, 30, true);
  sOut += FormatIntWidth(static_cast<int64_t>(lLen), 8);
  sOut += FormatIntWidth(static_cast<int64_t>(lObs), 8);
  sOut += sOwnCol;
  sOut += "  ";
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (i > 0) sOut += ',';
    sOut += std::to_string(offsets[i]);
  }
  sOut += "\r\n";
}

std::string Rule(char c, std::size_t width) { return std::string(width, c) + "\r\n"; }

} // namespace

void FindPolyX(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
               unsigned char bResidue, int32_t lRunLen, int32_t lMinSeqLen, std::string &sOut, Progress &progress) {
  CheckArrays(sSeq, sName, lNum, "FindPolyX");
  if (lRunLen < 1) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FindPolyX", "Run length below 1");
  const std::string sPat(static_cast<std::size_t>(lRunLen), static_cast<char>(bResidue));
  std::string out;
  out.reserve(138 * static_cast<std::size_t>(lNum > 0 ? lNum : 0) + 138);
  out += Rule('=', 104);
  out += "SeqName                         SeqLen    ObsN  FindAt\r\n";
  out += Rule('-', 104);
  progress.SetMin(0);
  progress.SetMax(lNum);
  int64_t lTotal = 0;
  for (int32_t i = 0; i < lNum; ++i) {
    const std::string &seq = sSeq[static_cast<std::size_t>(i)];
    if (static_cast<int64_t>(seq.size()) >= lMinSeqLen) {
      int32_t lFound = 0;
      const std::vector<int32_t> kept = FindTracts(seq, sPat, bResidue, lFound);
      if (!kept.empty()) {
        AppendLine(out, sName[static_cast<std::size_t>(i)], seq.size(), kept.size(), "", kept);
        lTotal += static_cast<int64_t>(kept.size());
      }
    }
    progress.SetValue(i);
  }
  out += Rule('=', 104);
  out += "Observed Total: " + std::to_string(lTotal) + "\r\n";
  progress.SetValue(0);
  sOut = std::move(out);
}

void FindPolyXRange(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
                    unsigned char bResidue, int32_t lMinRun, int32_t vMaxRun, int32_t lMinSeqLen, std::string &sOut,
                    Progress &progress) {
  CheckArrays(sSeq, sName, lNum, "FindPolyXRange");
  if (lMinRun < 1) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FindPolyXRange", "Run length below 1");
  std::string out;
  out.reserve(138 * static_cast<std::size_t>(lNum > 0 ? lNum : 0) + 138);
  out += Rule('=', 104);
  out += "SeqName                         SeqLen    ObsN LenCh  FindAt\r\n";
  out += Rule('-', 104);
  progress.SetMin(0);
  progress.SetMax(lNum);
  for (int32_t i = 0; i < lNum; ++i) {
    const std::string &seq = sSeq[static_cast<std::size_t>(i)];
    if (static_cast<int64_t>(seq.size()) >= lMinSeqLen) {
      // Runs longer than the sequence cannot occur; start there.
      const int32_t dTop = std::min<int64_t>(vMaxRun, static_cast<int64_t>(seq.size()));
      for (int32_t d = dTop; d >= lMinRun; --d) {
        int32_t lFound = 0;
        const std::vector<int32_t> kept =
            FindTracts(seq, std::string(static_cast<std::size_t>(d), static_cast<char>(bResidue)), bResidue, lFound);
        if (lFound == 0) continue;
        AppendLine(out, sName[static_cast<std::size_t>(i)], seq.size(), kept.size(), FormatIntWidth(d, 6), kept);
        break;
      }
    }
    progress.SetValue(i);
  }
  out += Rule('=', 104);
  progress.SetValue(0);
  sOut = std::move(out);
}

void FindPolyXWithBreak(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
                        unsigned char bResidue, int32_t lPatLen, int32_t lBreakPos, int32_t lMinSeqLen,
                        int32_t Nuc1AA2, std::string &sOut, Progress &progress) {
  CheckArrays(sSeq, sName, lNum, "FindPolyXWithBreak");
  if (lPatLen < 1 || lBreakPos < 1 || lBreakPos > lPatLen)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "FindPolyXWithBreak", "Break position outside the pattern");
  std::string sPat(static_cast<std::size_t>(lPatLen), static_cast<char>(bResidue));
  const std::size_t iBreak = static_cast<std::size_t>(lBreakPos) - 1;
  const std::string sAlphabet = Nuc1AA2 == 1 ? kNucAlphabet : kAAAlphabet;
  std::string out;
  out.reserve(138 * (static_cast<std::size_t>(lNum > 0 ? lNum : 0) * sAlphabet.size() + 1));
  sPat[iBreak] = 'N';
  out += "Search for " + sPat + "\r\n";
  out += Rule('=', 108);
  out += "SeqName                         SeqLen    ObsN Code  FindAt\r\n";
  out += Rule('-', 108);
  progress.SetMin(0);
  progress.SetMax(lNum);
  int64_t lTotal = 0;
  for (char x : sAlphabet) {
    if (static_cast<unsigned char>(x) == bResidue) continue;
    sPat[iBreak] = x;
    for (int32_t i = 0; i < lNum; ++i) {
      const std::string &seq = sSeq[static_cast<std::size_t>(i)];
      if (static_cast<int64_t>(seq.size()) >= lMinSeqLen) {
        int32_t lFound = 0;
        const std::vector<int32_t> kept = FindTracts(seq, sPat, bResidue, lFound);
        if (!kept.empty()) {
          AppendLine(out, sName[static_cast<std::size_t>(i)], seq.size(), kept.size(), std::string("    ") + x, kept);
          lTotal += static_cast<int64_t>(kept.size());
        }
      }
      progress.SetValue(i);
    }
  }
  out += Rule('=', 108);
  out += "Observed Total: " + std::to_string(lTotal) + "\r\n\r\n";
  progress.SetValue(0);
  sOut = std::move(out);
}

} // namespace StrUtil
