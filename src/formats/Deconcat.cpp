// De-concatenation into partitions: see Deconcat.h.
#include "formats/Deconcat.h"

#include "formats/PhylipNames.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace Deconcat {

namespace {

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Cuts sites [lStart, lStart+lLen) of every sequence, counts residues into
// column iCol and writes the block (when it has sites) for its file, put
// in place only once every gene's file is written (PendingFiles). A write that fails names the file, says why and keeps the
// old one; false when the user then cancelled.
bool WritePartition(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t N, std::int32_t lStart, std::int32_t lLen, std::int32_t iCol,
                    const std::string &sPathPrefix, bool bAminoAcid, bool bRNA,
                    std::vector<std::vector<std::int32_t>> &lCount, PendingFiles &pending) {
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
  const std::string sPath = sPathPrefix + std::to_string(iCol) + ".phy";
  part = ReadSeq::FileLetters(part, bAminoAcid, bRNA);
  // A target that cannot be replaced (a folder in its place, an immutable
  // file) is told before its file is written.
  return pending.Write(sPath, [&](const std::string &sWritten) {
    std::string sOut = sWritten;
    ReadSeq::WritePHYLIP(sOut, part, sSeqName, N, lLen, 10, false);
  });
}

} // namespace

std::string BufferDelimiter(const std::string &sTyped, const std::string &sSeqType) {
  std::string s = Trim(sTyped);
  const bool bT2U = sSeqType != "AA" && sSeqType != "Binary";
  for (char &c : s) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (bT2U && c == 'T') c = 'U';
  }
  return s;
}

void FindRuns(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, const std::string &sDelim,
              std::vector<std::int32_t> &lPos, std::vector<bool> &bBoundary) {
  constexpr std::int32_t kRun = 6;
  lPos.clear();
  bBoundary.clear();
  const auto d = static_cast<std::int32_t>(sDelim.size());
  if (N < 1 || L < 1 || d < 1) return;
  const SeqUtil::ByteSeq mark = SeqUtil::GetConservedMarkBytes(sSeq, L, N);
  // lConserved[i]: conserved sites from i on, up to the longer of a run
  // and the delimiter.
  const std::int32_t cap = std::max(kRun, d);
  std::vector<std::int32_t> lConserved(static_cast<std::size_t>(L) + 1, 0);
  for (std::int32_t i = L - 1; i >= 0; --i)
    lConserved[i] = mark[static_cast<std::size_t>(i)] == '*' ? std::min(cap, lConserved[i + 1] + 1) : 0;
  // The sites are conserved, so the first sequence speaks for all.
  const std::string &sFirst = sSeq[0];
  auto IsBoundary = [&](std::int32_t g) {
    return g + d <= L && lConserved[g] >= d && sFirst.compare(static_cast<std::size_t>(g), sDelim.size(), sDelim) == 0;
  };
  std::int32_t p = 0;
  while (p < L) {
    if (IsBoundary(p)) {
      lPos.push_back(p);
      bBoundary.push_back(true);
      p += d;
      continue;
    }
    if (p + kRun <= L && lConserved[p] >= kRun) {
      // A boundary that starts inside this run goes first.
      std::int32_t g = p + 1;
      while (g < p + kRun && !IsBoundary(g)) ++g;
      if (g < p + kRun) {
        p = g;
        continue;
      }
      lPos.push_back(p);
      bBoundary.push_back(false);
      p += kRun;
      continue;
    }
    ++p;
  }
}

std::vector<std::int32_t> FindBoundaries(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L,
                                         const std::string &sDelim) {
  std::vector<std::int32_t> lPos, lFound;
  std::vector<bool> bBoundary;
  FindRuns(sSeq, N, L, sDelim, lPos, bBoundary);
  for (std::size_t c = 0; c < lPos.size(); ++c)
    if (bBoundary[c]) lFound.push_back(lPos[c]);
  return lFound;
}

std::string NotFoundMessage(const std::string &sTyped, std::int32_t N) {
  return "The gene delimiter " + Trim(sTyped) + " was not found at the same sites in all " + std::to_string(N) +
         " sequences of the buffer, so there is no gene boundary to cut at. Nothing was written.\r\n\r\nType the "
         "demarcation string the genes were joined with (File | Concatenate sequences names it in its report).";
}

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

SplitOutcome SplitPartitions(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                             std::int32_t N, std::int32_t L, const std::string &sDelim,
                             const std::string &sPathPrefix, bool bAminoAcid, bool bRNA, std::string &sReport,
                             Progress &progress) {
  if (N < 2 || static_cast<std::int32_t>(sSeq.size()) < N || static_cast<std::int32_t>(sSeqName.size()) < N)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "SplitPartitions", "An aligned set of two or more sequences is needed.");
  for (std::int32_t i = 0; i < N; ++i)
    if (static_cast<std::int32_t>(sSeq[i].size()) < L)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "SplitPartitions", "The sequences are not aligned.");

  std::vector<std::int32_t> lPos;
  std::vector<bool> bBoundary;
  FindRuns(sSeq, N, L, sDelim, lPos, bBoundary);
  // Without a boundary the whole alignment would go to one file as if it
  // were one gene: nothing is written.
  if (std::find(bBoundary.begin(), bBoundary.end(), true) == bBoundary.end()) {
    sReport.clear();
    return SplitOutcome::kNoBoundary;
  }
  const std::int32_t K = static_cast<std::int32_t>(lPos.size());
  const auto d = static_cast<std::int32_t>(sDelim.size());
  // Strict PHYLIP holds 10 characters of a name: longer names are cut, and
  // a cut name never becomes another sequence's name.
  const std::vector<std::string> sFull(sSeqName.begin(), sSeqName.begin() + N);
  const PhylipNames::ShortNames shortNames = PhylipNames::Make(sFull, false);
  const std::vector<std::string> &sFileName = shortNames.sShortName;

  std::vector<std::vector<std::int32_t>> lCount(static_cast<std::size_t>(N),
                                                std::vector<std::int32_t>(static_cast<std::size_t>(K) + 1, 0));
  progress.SetMin(0);
  progress.SetMax(K);
  PendingFiles pending;
  std::int32_t S = 0;
  for (std::int32_t c = 0; c < K; ++c) {
    const std::int32_t g = lPos[c];
    if (bBoundary[static_cast<std::size_t>(c)]) {
      if (!WritePartition(sSeq, sFileName, N, S, g - S, c, sPathPrefix, bAminoAcid, bRNA, lCount, pending)) {
        progress.SetValue(0);
        return SplitOutcome::kCancelled;
      }
      S = g + d;
    }
    progress.SetValue(c);
  }
  const bool bLast =
      WritePartition(sSeq, sFileName, N, S, L - S, K, sPathPrefix, bAminoAcid, bRNA, lCount, pending);
  // The bar is reset before the files are put in place: a stop heard
  // there leaves no file.
  progress.SetValue(0);
  if (!bLast || !pending.Place()) return SplitOutcome::kCancelled;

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
  if (shortNames.bNameShortened)
    s += "\r\nA strict PHYLIP file holds 10 characters of a name: longer names were cut, and names that came "
         "out alike, or alike to another sequence's name, were told apart by a number. The files name these "
         "sequences so:\r\n\r\n" +
         PhylipNames::ChangedNames(sFileName, sFull, "\r\n");
  sReport = std::move(s);
  return SplitOutcome::kWritten;
}

bool FileDeconcatenate(const SeqData &buf, const std::function<bool(std::string &)> &showDialog) {
  if (buf.lNumSeq < 2) {
    Ui::MsgBox("De-concatenation cuts an alignment of two or more sequences at its gene boundaries; the buffer holds " +
                   std::to_string(std::max(buf.lNumSeq, 0)) + " sequence" + (buf.lNumSeq == 1 ? "" : "s") +
                   ". Nothing was written.",
               Ui::vbInformation);
    return false;
  }
  if (!buf.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbInformation);
    return false;
  }
  std::string sOut;
  if (!showDialog(sOut)) return false;
  Shell::Current().SetDisplayText(sOut);
  return true;
}

} // namespace Deconcat
