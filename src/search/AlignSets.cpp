// Runs over data sets and files.
#include "search/AlignSets.h"

#include "alignment/ClustalRun.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"
#include "platform/Progress.h"
#include "seqdata/LetterRoundTrip.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod_Translate.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace AlignSets {

namespace {

constexpr const char *kCRLF = "\r\n";

// The entry of the output-format list (SeqUtilDepend::JobOutFormats) the
// dialog's index stands for; an index outside the list is taken as its
// nearest end.
const SeqUtilDepend::JobOutFormat &OutFormat(std::int32_t iOutFmt) {
  const auto &v = SeqUtilDepend::JobOutFormats();
  return v[static_cast<std::size_t>(std::clamp(iOutFmt, 0, static_cast<std::int32_t>(v.size()) - 1))];
}

std::string SetLine(std::int32_t i, const std::string &why) {
  return "Data set " + std::to_string(i + 1) + ": " + why + kCRLF;
}

} // namespace

const std::vector<InFormat> &InputFormats() {
  static const std::vector<InFormat> v = {{"FASTA", "FAS,FASTA,FST,FFN,ffa,fsa,faa", 0}, {"Clustal", "ALN,CLU", 4},
                                          {"MEGA", "MEG,MEGA", 5},       {"PHYLIP", "PHY,PHYLIP", 6},
                                          {"PAUP/NEXUS", "NEX,PAUP,NEXUS,NX", 7}, {"PAML", "PML,Nuc,PAML", 9}};
  return v;
}

std::string OutputPath(const std::string &sOutDir, const std::string &sInFile, std::int32_t iOutFmt) {
  std::string b = FileUtil::BareName(sInFile);
  const auto dot = b.find_last_of('.');
  if (dot != std::string::npos) b.resize(dot);
  const std::string dir = sOutDir.empty() || sOutDir.back() == '/' ? sOutDir : sOutDir + "/";
  return dir + b + OutFormat(iOutFmt).sExt;
}

bool AlignSetsExternal(const std::string &sExe, const ExternalAlign::AlignOptions &o, SeqMultData &tMult,
                       const std::string &sAA, std::string &sErr, Progress &progress, std::string *sCoded) {
  const std::int32_t N = tMult.NumSet, n = tMult.lNumSeq;
  std::vector<std::vector<std::string>> sets(static_cast<std::size_t>(N));
  std::vector<std::int32_t> lens(static_cast<std::size_t>(N), 0);
  std::string sFailed;
  progress.SetRange(0, std::max(N - 1, 0));
  for (std::int32_t i = 0; i < N; ++i) {
    // Stopped by the user: the record as it was and nothing to tell.
    if (progress.Cancelled()) {
      progress.SetValue(0);
      return false;
    }
    const auto &src = tMult.vSeqSet[static_cast<std::size_t>(i)];
    if (static_cast<std::int32_t>(src.size()) < n) {
      sFailed += SetLine(i, "the data set is incomplete");
      continue;
    }
    std::vector<std::string> seqs(src.begin(), src.begin() + n);
    std::string why;
    if (ExternalAlign::AlignOne(sExe, o, seqs, n, lens[static_cast<std::size_t>(i)], sAA, why, &progress, true,
                                &tMult.sSeqName, sCoded))
      sets[static_cast<std::size_t>(i)] = std::move(seqs);
    else
      sFailed += SetLine(i, why);
    progress.SetValue(i);
  }
  progress.SetValue(0);
  if (progress.Cancelled()) return false;
  if (!sFailed.empty()) {
    sErr = "No data set was changed, as these could not be aligned:" + std::string(kCRLF) + sFailed;
    return false;
  }
  for (std::int32_t i = 0; i < N; ++i) {
    tMult.vSeqSet[static_cast<std::size_t>(i)] = std::move(sets[static_cast<std::size_t>(i)]);
    if (static_cast<std::int32_t>(tMult.lSeqLen.size()) < N) tMult.lSeqLen.resize(static_cast<std::size_t>(N));
    tMult.lSeqLen[static_cast<std::size_t>(i)] = lens[static_cast<std::size_t>(i)];
  }
  tMult.bAligned = true;
  tMult.Nuc0AA1Cod2 = o.Nuc0AA1Cod2 == 2 && !o.bCodon ? 0 : o.Nuc0AA1Cod2;
  return true;
}

bool AlignFiles(const std::vector<std::string> &sInFile, std::int32_t iInFmt, const std::string &sOutDir,
                std::int32_t iOutFmt, bool bNameLen10, const std::string &sExe, const ExternalAlign::AlignOptions &o,
                const std::string &sAA, std::string &sReport, std::string &sErr, Progress &progress,
                std::string *sCoded) {
  const std::int16_t code = InputFormats()[static_cast<std::size_t>(std::clamp(iInFmt, 0, 5))].iCode;
  std::int32_t nDone = 0;
  // The aligned files are written beside their targets and put in place at
  // the end, so that a run the user stops leaves the folder as it was.
  PendingFiles pending;
  std::map<std::string, std::string> pendingAt; // target -> where it is written
  const std::string sReportBefore = sReport, sErrBefore = sErr;
  const auto Stopped = [&] {
    sReport = sReportBefore;
    sErr = sErrBefore;
    progress.SetValue(0);
    return false;
  };
  progress.SetRange(0, std::max(static_cast<std::int32_t>(sInFile.size()) - 1, 0));
  for (std::size_t i = 0; i < sInFile.size(); ++i) {
    if (progress.Cancelled()) return Stopped();
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, L = 0;
    NullProgress quiet;
    bool bRead = false;
    try {
      bRead = SeqUtilDepend::ReadSeqFile(sInFile[i], code, seqs, names, n, L, quiet);
    } catch (const std::exception &) {
      bRead = false;
    }
    if (!bRead || n < 1) {
      sErr += FileUtil::BareName(sInFile[i]) + " was not read correctly." + kCRLF;
      continue;
    }
    // The rows come back in the buffer's letters (nucleotides with U); the
    // file gets the letters Save writes, as it was read: RNA with U, DNA
    // with T.
    const bool bAA = o.Nuc0AA1Cod2 == 1;
    const bool bRNA = !bAA && SeqUtilDepend::SpeltAsRNA(seqs, static_cast<std::size_t>(n));
    std::string why;
    std::string sFileCoded;
    if (!ExternalAlign::AlignOne(sExe, o, seqs, n, L, sAA, why, &progress, true, &names, &sFileCoded)) {
      if (progress.Cancelled()) return Stopped();
      sErr += "Running " + ExternalAlign::ProgramName(o.iProgram) + " on file " + std::to_string(i + 1) + " (" +
              FileUtil::BareName(sInFile[i]) + ") failed: " + why + kCRLF;
      continue;
    }
    const std::string sOut = OutputPath(sOutDir, sInFile[i], iOutFmt);
    // A file that cannot be written is named with why, Retry or Cancel;
    // Cancel stops the run there (the same cause would refuse the rest).
    const std::vector<std::string> sLetters = ReadSeq::FileLetters(seqs, bAA, bRNA);
    const std::int16_t iCode = OutFormat(iOutFmt).iCode;
    // Two inputs of one name in different formats share their output file:
    // the later one is written over the earlier, as the folder would have it.
    // A folder in the target's place refuses the file as it always did: the
    // write is tried there, and fails, before anything else is written.
    const bool bFolder = std::filesystem::is_directory(sOut);
    const bool bFirst = !bFolder && pendingAt.count(sOut) == 0;
    if (bFirst) pendingAt[sOut] = pending.Add(sOut);
    const std::string sNew = bFolder ? sOut : pendingAt[sOut];
    std::string sNameNote;
    if (!ErrHandler::SaveStep(sOut, [&] {
          SeqUtilDepend::WriteJobFile(sNew, iCode, sLetters, names, n, L, bNameLen10, bAA, &sNameNote);
        })) {
      if (bFirst) {
        pending.DropLast();
        pendingAt.erase(sOut);
      }
      sErr += sOut + " was not written; the run was stopped there" +
              (i + 1 < sInFile.size() ? ": the files after it were not aligned." : ".") + kCRLF;
      break;
    }
    sReport += sOut + kCRLF;
    // Names the format could not hold as they are: every change, under the file.
    if (!sNameNote.empty()) sReport += sNameNote + kCRLF;
    ++nDone;
    if (sCoded)
      for (char c : sFileCoded)
        if (sCoded->find(c) == std::string::npos) *sCoded += c;
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  if (progress.Cancelled()) return Stopped();
  progress.SetValue(0);
  if (!pending.Place()) {
    sErr += "The aligned files could not all be put in place in " + sOutDir + "." + kCRLF;
    return false;
  }
  return nDone > 0;
}

bool AlignSetsByClustal(SeqMultData &tMult, bool bCodon, std::int32_t NumOpt, const std::string &sOpt,
                        const std::vector<std::int32_t> &ArgLen, const std::string &sInFile,
                        const std::string &sAlnFile, bool bDelGap, const std::string &sAA, std::string &sErr,
                        Progress &progress) {
  const std::int32_t N = tMult.NumSet, n = tMult.lNumSeq;
  const std::vector<std::string> ids = ExternalAlign::MakeSeqIDs(n);
  std::unordered_map<std::string, std::int32_t> at;
  for (std::int32_t i = 0; i < n; ++i) at[ids[static_cast<std::size_t>(i)]] = i;
  std::vector<std::vector<std::string>> sets(static_cast<std::size_t>(N));
  std::vector<std::int32_t> lens(static_cast<std::size_t>(N), 0);
  std::string sFailed;
  for (std::int32_t s = 0; s < N; ++s) {
    // Stopped by the user: the record as it was and nothing to tell.
    if (progress.Cancelled()) return false;
    const auto &src = tMult.vSeqSet[static_cast<std::size_t>(s)];
    if (static_cast<std::int32_t>(src.size()) < n) {
      sFailed += SetLine(s, "the data set is incomplete");
      continue;
    }
    // own: the rows in the set's letters (translations for codons); send:
    // the same coded for ClustalW.
    std::vector<std::string> copy(src.begin(), src.begin() + n), own, send;
    try {
      if (bCodon) {
        for (auto &q : copy) std::replace(q.begin(), q.end(), 'T', 'U');
        for (const auto &q : copy) {
          std::int32_t len = 0;
          own.push_back(q.size() >= 3 ? mAACod::TranslateSeq(q, static_cast<std::int32_t>(q.size()), 1, sAA, len)
                                      : std::string());
        }
        ExternalAlign::DropGapCodons(copy, own, n);
      } else {
        if (bDelGap) ExternalAlign::RemoveGaps(copy, n, false);
        own = copy;
      }
      send = LetterRoundTrip::AlignerCoding(bCodon ? 1 : tMult.Nuc0AA1Cod2, own, n).Code(own, n);
      ReadSeq::WriteFASTA(sInFile, send, ids, n);
    } catch (const std::exception &e) {
      sFailed += SetLine(s, e.what());
      continue;
    }
    std::vector<std::string> rows, names;
    std::int32_t L = 0;
    std::string why;
    if (!ClustalRun::AlignQuiet(rows, names, n, L, NumOpt, sOpt, ArgLen, sAlnFile, why, progress)) {
      sFailed += SetLine(s, why);
      continue;
    }
    std::vector<std::string> back(static_cast<std::size_t>(n));
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    std::int32_t nBack = 0;
    for (std::size_t k = 0; k < rows.size() && k < names.size(); ++k) {
      auto it = at.find(names[k]);
      if (it != at.end() && !seen[static_cast<std::size_t>(it->second)]) {
        seen[static_cast<std::size_t>(it->second)] = true;
        back[static_cast<std::size_t>(it->second)] = rows[k];
        ++nBack;
      }
    }
    if (nBack != n) {
      sFailed += SetLine(s, "ClustalW did not return every sequence");
      continue;
    }
    // Every row must hold the letters that went; then the set's own
    // letters go back in their places.
    if (const std::string bad = LetterRoundTrip::CheckReturned(send, back, n, "ClustalW", &tMult.sSeqName, &own);
        !bad.empty()) {
      sFailed += SetLine(s, bad);
      continue;
    }
    LetterRoundTrip::LayBack(own, back, n);
    if (bCodon) {
      try {
        ExternalAlign::AA2CodonAln(copy, back, n, L);
      } catch (const std::exception &e) {
        sFailed += SetLine(s, e.what());
        continue;
      }
      back.swap(copy);
      L *= 3;
    }
    sets[static_cast<std::size_t>(s)] = std::move(back);
    lens[static_cast<std::size_t>(s)] = L;
  }
  if (progress.Cancelled()) return false;
  if (!sFailed.empty()) {
    sErr = "No data set was changed, as these could not be aligned:" + std::string(kCRLF) + sFailed;
    return false;
  }
  tMult.lSeqLen.resize(static_cast<std::size_t>(std::max<std::size_t>(tMult.lSeqLen.size(), static_cast<std::size_t>(N))));
  for (std::int32_t s = 0; s < N; ++s) {
    tMult.vSeqSet[static_cast<std::size_t>(s)] = std::move(sets[static_cast<std::size_t>(s)]);
    tMult.lSeqLen[static_cast<std::size_t>(s)] = lens[static_cast<std::size_t>(s)];
  }
  tMult.bAligned = true;
  return true;
}

} // namespace AlignSets
