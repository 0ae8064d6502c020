// Concatenation by name: see Concat.h.
#include "formats/Concat.h"

#include "formats/Deconcat.h"
#include "formats/OpenSeq.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/BufferSnapshot.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace ConcatSeq {

namespace {

// The start of the report's closing note.
constexpr const char *kNoteStart = "You (or others) can de-concatenate the sequences into their individual files ";

struct FmtRow {
  const char *sName;
  std::int16_t iCode;
  const char *sExt;
};

constexpr FmtRow kFormats[kNumFormats] = {
    {"FASTA", 0, "FAS,FASTA,FST,FFN,ffa,fsa,faa"}, {"Clustal", 4, "ALN,CLU"},
    {"MEGA", 5, "MEG,MEGA"},                       {"PHYLIP", 6, "PHY,PHYLIP"},
    {"PAUP/NEXUS", 7, "NEX,PAUP,NEXUS,NEX,NX"},    {"PAML", 9, "PML,Nuc,PAML"},
};

std::string PathOf(const std::string &sFolder, const std::string &sName) {
  if (sFolder.empty() || (!sName.empty() && sName[0] == '/')) return sName;
  return FileUtil::AddBackslash(sFolder) + sName;
}

// One input file. A file that can't be opened counts as unread, like one
// the reader finds nothing in; sWhy then says why in the user's words.
bool ReadOne(const std::string &sPath, std::int16_t iFmt, std::vector<std::string> &s, std::vector<std::string> &nm,
             std::int32_t &n, std::int32_t &len, Progress &progress, std::string &sWhy) {
  try {
    if (SeqUtilDepend::ReadSeqFile(sPath, iFmt, s, nm, n, len, progress)) return true;
  } catch (const OrvakError &e) {
    if (e.Number == ErrHandler::errCancel) throw;
    if (e.Number != ErrHandler::errFileNotFound) {
      sWhy = e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description;
      return false;
    }
  }
  sWhy = OpenSeq::ReadFailureReason(sPath, iFmt);
  return false;
}

// The first name that occurs twice among nm[0..n-1]; nullopt when none. A
// repeated name can't be matched to one row.
std::optional<std::string> RepeatedName(const std::vector<std::string> &nm, std::int32_t n) {
  std::unordered_set<std::string> seen;
  for (std::int32_t i = 0; i < n; ++i)
    if (!seen.insert(nm[i]).second) return nm[i];
  return std::nullopt;
}

} // namespace

std::string FormatName(int iPos) { return (iPos >= 0 && iPos < kNumFormats) ? kFormats[iPos].sName : ""; }

std::int16_t FormatCode(int iPos) { return (iPos >= 0 && iPos < kNumFormats) ? kFormats[iPos].iCode : 0; }

std::string FormatExtList(int iPos) {
  return kFormats[(iPos >= 0 && iPos < kNumFormats) ? iPos : 0].sExt;
}

std::string IntroPrompt(bool bBufferHasSeq) {
  std::string s = "This is for concatenating aligned sequences in multiple files to produce a supermatrix. For "
                  "example, you might wish to concatenate the 13 protein-coding genes in mammalian mitochondria in "
                  "a single analysis. Make sure that:\r\n\r\n";
  s += "  1. Input sequences should be named consistently ('Homosapience' and 'Homo sapience' will be treated as "
       "two different taxa\r\n";
  s += "  2. Input sequences should be aligned\r\n";
  s += "  3. within each input sequence file, each sequence name should be unique\r\n";
  s += "  4. if the sequences are protein-coding, there should be no partial codons because a partial codon in the "
       "middle will cause frameshift in the rest of the sequences (and you should then limit yourself to "
       "nucleotide-based analysis).\r\n";
  if (bBufferHasSeq) s += "  5. The sequences currently in ORVAK will be replaced by the new concatenated sequences";
  s += "\r\n\r\nDo you wish to proceed?";
  return s;
}

std::string HelpText() {
  return "The demarcation string is to mark the boundaries between genes so that users of your file know the "
         "beginning and ending of each gene in the concatenated sequences. This is useful only for submitting the "
         "concatenated file as supplemental file for publication. For phylogenetic analysis, you should leave "
         "this field empty. If your sequences contain such demarcation strings, remove them "
         "(and the gaps all sequences share at their places) before the analysis.";
}

bool ConcatenateSeq1(std::int16_t iFmt, const std::vector<std::string> &sFiles, const std::string &sFolder,
                     const std::string &sDelim, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen, std::string &sErr, std::string &sReport,
                     Progress &progress, std::vector<std::int32_t> *pDelimAt) {
  sErr.clear();
  const std::size_t F = sFiles.size();
  if (F == 0) {
    sErr = "The following files were not read in correctly:\r\n";
    return false;
  }
  // The set is built apart and handed out only when every file was read:
  // a failed run leaves the caller's arrays as they were.
  std::vector<std::string> rows, rowName;
  std::unordered_map<std::string, std::int32_t> rowOf;
  std::vector<std::int32_t> lFileNum(F, 0), lFileLen(F, 0);
  std::vector<std::string> sPadded;
  std::int64_t L = 0; // sites joined so far, demarcation strings included
  std::vector<std::int32_t> lDelimAt;
  // The row of a name that no file read so far holds: gaps for each gene
  // and the demarcation string at every boundary. A name first met in a
  // later file starts from it, so that the string stands at the same
  // sites in every row and de-concatenation finds every boundary.
  std::string sAbsent;

  progress.SetMin(0);
  progress.SetMax(static_cast<std::int64_t>(F) - 1);
  for (std::size_t i = 0; i < F; ++i) {
    std::vector<std::string> s, nm;
    std::int32_t n = 0, len = 0;
    std::string sWhy;
    if (ReadOne(PathOf(sFolder, sFiles[i]), iFmt, s, nm, n, len, progress, sWhy)) {
      if (const auto sTwice = RepeatedName(nm, n))
        sWhy = "the name \"" + *sTwice + "\" occurs more than once in the file (each name must be unique within a file).";
    }
    if (!sWhy.empty()) {
      sErr += sFiles[i] + " cannot be read: " + sWhy + "\r\n";
      progress.SetValue(static_cast<std::int64_t>(i));
      continue;
    }
    // The file's block is as long as its longest sequence; a shorter one
    // (trailing gaps left off, as some programs write them) is filled up
    // with gaps, so that every later gene starts at the same site in
    // every row.
    std::int64_t lBlock = len;
    for (std::int32_t k = 0; k < n; ++k) lBlock = std::max<std::int64_t>(lBlock, static_cast<std::int64_t>(s[k].size()));
    lFileNum[i] = n;
    lFileLen[i] = static_cast<std::int32_t>(lBlock);
    const std::string sLead = i == 0 ? std::string() : sDelim;
    if (!sLead.empty() && L <= INT32_MAX) lDelimAt.push_back(static_cast<std::int32_t>(L));
    for (std::int32_t k = 0; k < n; ++k) {
      auto it = rowOf.find(nm[k]);
      std::string *row = nullptr;
      if (it != rowOf.end()) {
        row = &rows[static_cast<std::size_t>(it->second)];
      } else {
        rowOf.emplace(nm[k], static_cast<std::int32_t>(rows.size()));
        rows.push_back(sAbsent);
        rowName.push_back(nm[k]);
        row = &rows.back();
      }
      *row += sLead;
      *row += s[k];
      const std::int64_t lShort = lBlock - static_cast<std::int64_t>(s[k].size());
      if (lShort > 0) {
        row->append(static_cast<std::size_t>(lShort), '-');
        sPadded.push_back(sFiles[i] + ": " + nm[k] + " (" + std::to_string(s[k].size()) + " of " +
                          std::to_string(lBlock) + " sites)");
      }
    }
    L += static_cast<std::int64_t>(sLead.size()) + lBlock;
    sAbsent += sLead;
    sAbsent.append(static_cast<std::size_t>(lBlock), '-');
    // The names missing from this file.
    for (auto &row : rows)
      if (static_cast<std::int64_t>(row.size()) < L) {
        row += sLead;
        row.append(static_cast<std::size_t>(lBlock), '-');
      }
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  progress.SetValue(0);

  if (!sErr.empty()) {
    sErr = "The following files were not read in correctly:\r\n" + sErr;
    return false;
  }
  if (L > INT32_MAX) {
    sErr = "The concatenated sequences would be longer than " + std::to_string(INT32_MAX) + " sites.\r\n";
    return false;
  }
  sSeq = std::move(rows);
  sSeqName = std::move(rowName);
  lNumSeq = static_cast<std::int32_t>(sSeq.size());
  lSeqLen = static_cast<std::int32_t>(L);
  std::string sWhyNot;
  const bool bFound = !sDelim.empty() && DelimiterFound(sSeq, lNumSeq, lSeqLen, sDelim, lDelimAt, sWhyNot);
  sReport = BuildReport(sFiles, lFileNum, lFileLen, bFound ? sDelim : std::string(), sPadded, sWhyNot);
  if (pDelimAt) *pDelimAt = std::move(lDelimAt);
  return true;
}

bool DelimiterFound(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, const std::string &sDelim,
                    const std::vector<std::int32_t> &lDelimAt, std::string &sWhyNot) {
  sWhyNot.clear();
  const std::vector<std::int32_t> lFound = Deconcat::FindBoundaries(sSeq, N, L, sDelim);
  if (lFound == lDelimAt) return true;
  const std::string sWhere = lFound.empty() ? "at no gene boundary" : "at " + std::to_string(lFound.size()) +
                                                                          (lFound.size() == 1 ? " place" : " places");
  sWhyNot = "The demarcation string " + sDelim + " cannot serve as gene delimiter here: De-concatenate would cut " +
            "these sequences " + sWhere + " instead of at the " + std::to_string(lDelimAt.size()) + " gene boundar" +
            (lDelimAt.size() == 1 ? "y." : "ies.");
  return false;
}

std::string BuildReport(const std::vector<std::string> &sFiles, const std::vector<std::int32_t> &lNum,
                        const std::vector<std::int32_t> &lLen, const std::string &sDelim,
                        const std::vector<std::string> &sPadded, const std::string &sWhyNot) {
  std::size_t W = 9;
  for (const auto &f : sFiles) W = std::max(W, f.size() + 1);
  const std::string sRule(W + 16, '=');
  std::string s = "Sequence concatenation successful. You may click 'Sequences|View Sequences|Plain view' to view them\r\n\r\n";
  s += StrUtil::PadStr("FileName", static_cast<int>(W), true) + " NumSeq AlignLen\r\n";
  s += sRule + "\r\n";
  std::string rows;
  rows.reserve(sFiles.size() * (W + 18) + sRule.size() + 2);
  for (std::size_t i = 0; i < sFiles.size(); ++i) {
    rows += StrUtil::PadStr(sFiles[i], static_cast<int>(W), true);
    rows += StrUtil::PadStr(std::to_string(lNum[i]), 7, false);
    rows += StrUtil::PadStr(std::to_string(lLen[i]), 9, false);
    rows += "\r\n";
  }
  rows += sRule + "\r\n";
  s += rows;
  s += "\r\n";
  if (!sPadded.empty()) {
    s += "Sequences shorter than the other sequences of their file were filled up with '-' at the end:\r\n";
    for (const auto &p : sPadded) s += "  " + p + "\r\n";
    s += "\r\n";
  }
  return s + DeconcatNote(sDelim, sWhyNot);
}

std::string DeconcatNote(const std::string &sDelim, const std::string &sWhyNot) {
  std::string s = kNoteStart;
  if (!sDelim.empty())
    s += "by using gene delimiter " + sDelim + " or information in the table above.\r\n";
  else
    s += "by using information in the table above.\r\n";
  if (sDelim.empty() && !sWhyNot.empty()) s += sWhyNot + "\r\n";
  s += "When you submit your supermatrix as supplemental files for publication, please include the information for "
       "de-concatenation. Your paper will receive more citations when the data set is re-analyzed.";
  return s;
}

bool RunOK(int iFmtPos, const std::vector<std::string> &sFiles, const std::string &sFolder,
           const std::string &sDelim, Progress &progress, DialogResult &res, bool &bClose) {
  if (sFiles.size() < 2) {
    Ui::MsgBox(kNeedTwoFiles, Ui::vbInformation);
    bClose = false;
    return false;
  }
  bClose = true;
  std::string sErr, sReport;
  SeqData set;
  std::vector<std::int32_t> lDelimAt;
  const bool bOK = ConcatenateSeq1(FormatCode(iFmtPos), sFiles, sFolder, sDelim, set.sSeq, set.sSeqName,
                                   set.lNumSeq, set.lSeqLen, sErr, sReport, progress, &lDelimAt);
  if (!bOK) {
    Ui::MsgBox("The sequences were not concatenated.\r\n\r\n" + sErr, Ui::vbInformation);
    return false;
  }
  res.bDone = true;
  res.sReport = std::move(sReport);
  res.sErr = std::move(sErr);
  res.set = std::move(set);
  res.sDelim = sDelim;
  res.lDelimAt = std::move(lDelimAt);
  return true;
}

bool FileAppend(SeqData &buf, const std::function<DialogResult()> &showDialog) {
  if (Ui::MsgBox(IntroPrompt(buf.lNumSeq > 0), Ui::vbYesNo) == Ui::vbNo) return false;
  DialogResult res = showDialog();
  if (!res.bDone)
    return false; // Cancel or a failed run: buffer and display as they were
  // The new set replaces the buffer only now; a registration that fails
  // puts the old buffer, its saved copies and the genetic code back.
  const BufferSnapshot snap = BufferSnapshot::Take();
  const std::string sShownBefore = Shell::Current().DisplayText();
  SeqData before = buf;
  buf.sSeq = std::move(res.set.sSeq);
  buf.sSeqName = std::move(res.set.sSeqName);
  buf.lNumSeq = res.set.lNumSeq;
  buf.lSeqLen = res.set.lSeqLen;
  PostRead::Flags f;
  f.bDots = f.bAskType = f.bClearSaved = f.bRecent = f.bDisplay = f.bStatus = f.bCancelEnds = true;
  // The rows carry the letters of the files joined: RNA files give RNA.
  f.letters = PostRead::Letters::kAsRead;
  PostRead::Outcome got = PostRead::Outcome::kFailed;
  try {
    got = PostRead::Register(buf, f, 0, "", buf.sSeqType);
  } catch (...) {
    snap.RestoreAndShow();
    buf = std::move(before);
    throw;
  }
  if (got != PostRead::Outcome::kDone) {
    // A closed type dialog undoes the joining without a word, the display
    // panel as it was.
    if (got == PostRead::Outcome::kFailed) {
      Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
      snap.RestoreAndShow();
    } else {
      snap.RestoreKeepingDisplay(sShownBefore);
    }
    buf = std::move(before);
    return false;
  }
  // The note is checked again on the registered sequences, which may hold
  // the demarcation string otherwise than it was typed (upper case, U for
  // T, unresolved bases coded as '?'): what they hold at the first
  // boundary is what De-concatenate must be given.
  if (!res.sDelim.empty()) {
    std::string sBuf = res.sDelim;
    const std::size_t at0 = res.lDelimAt.empty() ? std::string::npos : static_cast<std::size_t>(res.lDelimAt[0]);
    if (buf.lNumSeq > 0 && at0 != std::string::npos && at0 + res.sDelim.size() <= buf.sSeq[0].size())
      sBuf = buf.sSeq[0].substr(at0, res.sDelim.size());
    sBuf = Deconcat::BufferDelimiter(sBuf, buf.sSeqType);
    std::string sWhyNot;
    const bool bFound = !sBuf.empty() && DelimiterFound(buf.sSeq, buf.lNumSeq, buf.lSeqLen, sBuf, res.lDelimAt, sWhyNot);
    const std::size_t at = res.sReport.rfind(kNoteStart);
    if (at != std::string::npos)
      res.sReport = res.sReport.substr(0, at) + DeconcatNote(bFound ? sBuf : std::string(), sWhyNot);
  }
  Shell::Current().SetDisplayText(res.sReport);
  return true;
}

} // namespace ConcatSeq
