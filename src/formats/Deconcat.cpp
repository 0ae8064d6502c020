// De-concatenation into partitions: see Deconcat.h.
#include "formats/Deconcat.h"

#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <cstring>

namespace Deconcat {

namespace {

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Cuts sites [lStart, lStart+lLen) of every sequence, counts residues into
// column iCol and writes the block (when it has sites) to its file. A write
// that fails names the file, says why and keeps the old one; false when the
// user then cancelled.
bool WritePartition(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t N, std::int32_t lStart, std::int32_t lLen, std::int32_t iCol,
                    const std::string &sPathPrefix, std::vector<std::vector<std::int32_t>> &lCount) {
  std::vector<std::string> part(static_cast<std::size_t>(N));
  for (std::int32_t i = 0; i < N; ++i) {
    part[i].assign(sSeq[i], static_cast<std::size_t>(lStart), static_cast<std::size_t>(lLen));
    std::int32_t c = 0;
    for (char ch : part[i])
      if (ch != '-' && ch != '?') ++c;
    lCount[i][iCol] = c;
  }
  // An empty block (a boundary at the very start or end) has nothing to
  // write: a PHYLIP file of no sites would only confuse the programs reading it.
  if (lLen <= 0) return true;
  std::string sPath = sPathPrefix + std::to_string(iCol) + ".phy";
  return ErrHandler::SaveStep(sPath, [&] { ReadSeq::WritePHYLIP(sPath, part, sSeqName, N, lLen, 10, false); });
}

// The candidate runs over the conserved-site line: stretches of six
// conserved sites taken from the left without overlap, each a boundary
// when its sites hold "??????". A boundary goes before a run of other
// conserved sites that would cover its first site: conserved sites just
// in front of a delimiter (a site that is the same in every gene's last
// column, say) must not hide it. Where no boundary is near, the runs are
// those of a plain left-to-right scan.
void FindRuns(const SeqUtil::ByteSeq &mark, const std::string &sFirst, std::int32_t L, std::vector<std::int32_t> &lPos,
              std::vector<bool> &bBoundary) {
  constexpr std::int32_t kRun = 6;
  lPos.clear();
  bBoundary.clear();
  if (L < kRun) return;
  // lConserved[i]: conserved sites from i on, up to kRun.
  std::vector<std::int32_t> lConserved(static_cast<std::size_t>(L) + 1, 0);
  for (std::int32_t i = L - 1; i >= 0; --i)
    lConserved[i] = mark[static_cast<std::size_t>(i)] == '*' ? std::min(kRun, lConserved[i + 1] + 1) : 0;
  auto IsBoundary = [&](std::int32_t g) {
    return g + kRun <= L && lConserved[g] >= kRun && sFirst.compare(static_cast<std::size_t>(g), kRun, kGeneDelimiter) == 0;
  };
  std::int32_t p = 0;
  while (p + kRun <= L) {
    if (lConserved[p] < kRun) {
      ++p;
      continue;
    }
    std::int32_t g = p;
    while (g < p + kRun && !IsBoundary(g)) ++g;
    const bool bIsBoundary = g < p + kRun;
    if (!bIsBoundary) g = p;
    lPos.push_back(g);
    bBoundary.push_back(bIsBoundary);
    p = g + kRun;
  }
}

} // namespace

std::string CheckInputs(const std::string &sDelim, const std::string &sPrefix, const std::string &sOutDir,
                        int &iField) {
  iField = -1;
  if (Trim(sDelim).empty()) {
    iField = 0;
    return "Please enter a gene delimiter";
  }
  if (sPrefix.empty()) {
    iField = 1;
    return "Please enter a file prefix";
  }
  if (sOutDir.empty()) {
    iField = 2;
    return "Please choose an output directory";
  }
  return "";
}

std::string PathPrefix(const std::string &sOutDir, const std::string &sPrefix) {
  return FileUtil::AddBackslash(sOutDir) + sPrefix + "_";
}

std::string DefaultPrefix(const std::string &sCurFile) {
  return sCurFile.empty() ? std::string() : FileUtil::StripFileExt(sCurFile, false);
}

bool SplitPartitions(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t N, std::int32_t L, const std::string & /*sDelim*/,
                     const std::string &sPathPrefix, std::string &sReport, Progress &progress) {
  if (N < 2 || static_cast<std::int32_t>(sSeq.size()) < N || static_cast<std::int32_t>(sSeqName.size()) < N)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "SplitPartitions", "An aligned set of two or more sequences is needed.");
  for (std::int32_t i = 0; i < N; ++i)
    if (static_cast<std::int32_t>(sSeq[i].size()) < L)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "SplitPartitions", "The sequences are not aligned.");

  const SeqUtil::ByteSeq mark = SeqUtil::GetConservedMarkBytes(sSeq, L, N);
  std::vector<std::int32_t> lPos;
  std::vector<bool> bBoundary;
  FindRuns(mark, sSeq[0], L, lPos, bBoundary);
  const std::int32_t K = static_cast<std::int32_t>(lPos.size());

  std::vector<std::vector<std::int32_t>> lCount(static_cast<std::size_t>(N),
                                                std::vector<std::int32_t>(static_cast<std::size_t>(K) + 1, 0));
  progress.SetMin(0);
  progress.SetMax(K);
  std::int32_t S = 0;
  for (std::int32_t c = 0; c < K; ++c) {
    const std::int32_t g = lPos[c];
    if (bBoundary[static_cast<std::size_t>(c)]) {
      if (!WritePartition(sSeq, sSeqName, N, S, g - S, c, sPathPrefix, lCount)) {
        progress.SetValue(0);
        return false;
      }
      S = g + 6;
    }
    progress.SetValue(c);
  }
  const bool bLast = WritePartition(sSeq, sSeqName, N, S, L - S, K, sPathPrefix, lCount);
  progress.SetValue(0);
  if (!bLast)
    return false;

  // One line per sequence: the name, then a tab and a count per column.
  std::size_t lSize = 0;
  for (std::int32_t i = 0; i < N; ++i) lSize += sSeqName[i].size() + 2 + static_cast<std::size_t>(K + 1) * 11;
  std::string s;
  s.reserve(lSize);
  for (std::int32_t i = 0; i < N; ++i) {
    s += sSeqName[i];
    for (std::int32_t c = 0; c <= K; ++c) {
      s += '\t';
      s += std::to_string(lCount[i][c]);
    }
    s += "\r\n";
  }
  sReport = std::move(s);
  return true;
}

bool FileDeconcatenate(const std::function<bool(std::string &)> &showDialog) {
  std::string sOut;
  if (!showDialog(sOut)) return false;
  Shell::Current().SetDisplayText(sOut);
  return true;
}

} // namespace Deconcat
