// "On multiple files": missing genes and gaps removed from many files.
#include "editing/SeqManipulateMult.h"
#include "editing/SeqManipulate_Ops.h"

#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

namespace SeqManipulate {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kHeadLen = 4096;

bool SameFile(const std::string &a, const std::string &b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// What one file's rule makes of its sequences: false (with a reason) when
// nothing is to be written.
using Rule = std::function<bool(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &n,
                                std::string &sReason)>;
// Writes the first n sequences to sPath; returns what is to be said of
// names the format could not hold as they are ("" when none).
using Writer = std::function<std::string(const std::string &sPath, const std::vector<std::string> &sSeq,
                                  const std::vector<std::string> &sName, std::int32_t n, std::int32_t L)>;

MultResult RunFiles(const MultJob &job, const std::string &sExt, const Rule &rule, const Writer &write,
                    Progress &progress) {
  MultResult r;
  const std::int64_t nFiles = static_cast<std::int64_t>(job.sFiles.size());
  progress.SetMin(0);
  progress.SetMax(nFiles);
  NullProgress readProgress; // the reader's chunk count is not shown here
  std::vector<std::string> sOutSoFar;
  // The outputs are written beside their targets and put in place only
  // once all are written: a run stopped or failed half way leaves the
  // output folder as it was.
  PendingFiles pending;
  const auto stopHere = [&] {
    r.bStopped = true;
    r.sWritten.clear();
    r.nameNotes.clear();
    progress.SetValue(0);
    return r;
  };
  for (std::int64_t i = 0; i < nFiles; ++i) {
    if (progress.Cancelled()) return stopHere();
    const std::string &sIn = job.sFiles[static_cast<std::size_t>(i)];
    const std::string sName = FileUtil::BareName(sIn);
    r.nProcessed = static_cast<std::size_t>(i + 1);
    progress.SetValue(i + 1);

    std::vector<std::string> sSeq, sSeqName;
    std::int32_t n = 0, L = 0;
    bool bRead = false;
    std::string sWhy;
    try {
      // The FASTA reader takes any bytes after a ">" for a record: a
      // compressed or otherwise binary file is refused before it is read.
      if (FileUtil::LooksBinary(FileUtil::ReadFilePart(sIn, 1, kHeadLen))) sWhy = "The file is not a text file.";
      else bRead = SeqUtilDepend::ReadSeqFile(sIn, job.iInFmt, sSeq, sSeqName, n, L, readProgress);
      if (!bRead && sWhy.empty()) sWhy = SeqUtilDepend::LastReadFailure();
    } catch (const OrvakError &e) {
      sWhy = e.Description;
    }
    if (!bRead) {
      r.notRead.push_back({sName, sWhy.empty() ? "no sequence found" : sWhy});
      continue;
    }
    std::string sReason;
    if (!rule(sSeq, sSeqName, n, sReason)) {
      r.notWritten.push_back({sName, sReason});
      continue;
    }

    // Outputs never replace a chosen input file, nor another output of this
    // run (two inputs that differ only in their extension).
    const std::string sOut = MultOutPath(job.sOutDir, sIn, sExt);
    const auto input = std::find_if(job.sFiles.begin(), job.sFiles.end(),
                                    [&](const std::string &f) { return f == sOut || SameFile(f, sOut); });
    if (input != job.sFiles.end()) {
      r.notWritten.push_back({sName, "its output " + FileUtil::BareName(sOut) + " would replace the input file " +
                                         FileUtil::BareName(*input) + "; choose another output folder"});
      continue;
    }
    if (std::find(sOutSoFar.begin(), sOutSoFar.end(), sOut) != sOutSoFar.end()) {
      r.notWritten.push_back({sName, "another file of this run was already written as " + FileUtil::BareName(sOut)});
      continue;
    }
    // A file that cannot be written is named with why (the old one kept),
    // Retry or Cancel; after Cancel the run stops there, since the same
    // cause (a full disk, a read-only folder) would refuse the rest.
    // A folder or other non-file in the target's place could not take the
    // file at the end: it is told now, before more is written.
    const std::string sTemp = pending.Add(sOut);
    std::string sNameNote;
    if (!ErrHandler::SaveStep(sOut, [&] {
          std::error_code ec;
          if (fs::exists(sOut, ec) && !fs::is_regular_file(sOut, ec))
            ErrHandler::Raise(ErrHandler::errPathFileAccess, "RunFiles", "A folder or other non-file stands there.");
          sNameNote = write(sTemp, sSeq, sSeqName, n, L);
        })) {
      pending.DropLast();
      r.notWritten.push_back({sName, "not written; the run was stopped here"});
      return stopHere();
    }
    sOutSoFar.push_back(sOut);
    r.sWritten.push_back(sOut);
    if (!sNameNote.empty()) r.nameNotes.push_back({FileUtil::BareName(sOut), sNameNote});
  }
  if (progress.Cancelled()) return stopHere();
  if (!pending.Place()) {
    // The files are replaced together or not at all: after a refusal the
    // ones put in place before it were set back (unless Place told
    // otherwise), so none counts as written.
    r.sWritten.resize(pending.Placed());
    r.bStopped = true;
  }
  progress.SetValue(0);
  return r;
}

} // namespace

const std::vector<MultInFormat> &MultInFormats() {
  static const std::vector<MultInFormat> v = {{"FASTA", "FAS,FASTA,FST,FFN,ffa,fsa,faa", 0},
                                              {"Clustal", "ALN,CLU", 4},
                                              {"MEGA", "MEG,MEGA", 5},
                                              {"PHYLIP", "PHY,PHYLIP", 6},
                                              {"PAUP/NEXUS", "NEX,PAUP,NEXUS,NX", 7},
                                              {"PAML", "PML,Nuc,PAML", 9}};
  return v;
}

std::string MultOutPath(const std::string &sOutDir, const std::string &sInFile, const std::string &sExt) {
  return FileUtil::AddBackslash(sOutDir) + FileUtil::StripFileExt(sInFile, false) + sExt;
}

std::int16_t MultNameWidth(const std::vector<std::string> &sName, std::int32_t n, bool bNameLen10) {
  return SeqUtilDepend::JobNameWidth(sName, n, bNameLen10);
}

MultResult RemoveMissingGeneMult(const MultJob &job, Progress &progress) {
  const auto &outs = SeqUtilDepend::JobOutFormats();
  const auto fmt = std::find_if(outs.begin(), outs.end(), [&](const auto &f) { return f.iCode == job.iOutFmt; });
  if (fmt == outs.end()) ErrHandler::Raise(ErrHandler::errInvalidArgument, "RemoveMissingGeneMult", "Unknown format.");
  const char cUnres = job.bIsAA ? 'X' : 'N';
  const Rule rule = [cUnres](std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &n,
                             std::string &sReason) {
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const auto u = static_cast<std::size_t>(i);
      if (IsMissingGene(sSeq[u], cUnres)) continue;
      if (k != i) {
        sSeq[static_cast<std::size_t>(k)] = std::move(sSeq[u]);
        sName[static_cast<std::size_t>(k)] = std::move(sName[u]);
      }
      ++k;
    }
    n = k;
    if (n == 0) sReason = "every sequence is a missing gene; nothing to write";
    return n > 0;
  };
  const std::int16_t iOut = job.iOutFmt;
  const bool bIsAA = job.bIsAA, bNameLen10 = job.bNameLen10;
  // The letters stay as the file had them: an RNA file stays RNA (NEXUS
  // datatype RNA), a DNA file DNA.
  const Writer write = [iOut, bIsAA, bNameLen10](const std::string &sPath, const std::vector<std::string> &sSeq,
                                                 const std::vector<std::string> &sName, std::int32_t n,
                                                 std::int32_t L) {
    std::string sNote;
    SeqUtilDepend::WriteJobFile(sPath, iOut, sSeq, sName, n, L, bNameLen10, bIsAA, &sNote);
    return sNote;
  };
  return RunFiles(job, fmt->sExt, rule, write, progress);
}

MultResult RemoveGapMult(const MultJob &job, Progress &progress) {
  const Rule rule = [](std::vector<std::string> &sSeq, std::vector<std::string> &, std::int32_t &n, std::string &) {
    for (std::int32_t i = 0; i < n; ++i) {
      auto &s = sSeq[static_cast<std::size_t>(i)];
      s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    }
    return true;
  };
  const Writer write = [](const std::string &sPath, const std::vector<std::string> &sSeq,
                          const std::vector<std::string> &sName, std::int32_t n, std::int32_t) {
    ReadSeq::WriteFASTA(sPath, sSeq, sName, n);
    return std::string();
  };
  return RunFiles(job, ".fas", rule, write, progress);
}

MultMessage MultReport(const MultResult &r, const std::string &sInFmtText, const std::string &sOutDir,
                       bool bFASTAOnly) {
  MultMessage m;
  std::string &t = m.sText;
  if (!r.notRead.empty()) {
    t += "The following files are not read in properly and likely not in " + sInFmtText + " format:\r\n";
    for (const auto &f : r.notRead) t += f.sFile + " (" + f.sReason + ")\r\n";
  }
  if (!r.notWritten.empty()) {
    if (!t.empty()) t += "\r\n";
    t += "No output was written for the following files:\r\n";
    for (const auto &f : r.notWritten) t += f.sFile + ": " + f.sReason + "\r\n";
  }
  if (r.bStopped) {
    if (!t.empty()) t += "\r\n";
    t += "The run was stopped after " + std::to_string(r.nProcessed) + " files; the files after them were not "
         "processed.\r\n";
  }
  const bool bTrouble = !t.empty();
  if (bTrouble) t += "\r\n";
  if (r.sWritten.empty()) {
    t += "No output file has been written.";
  } else {
    t += std::string(bFASTAOnly ? "Output files have been written in FASTA format to directory "
                                : "Output files have been written to directory ") +
         FileUtil::AddBackslash(sOutDir);
    if (bTrouble) {
      t += ":\r\n";
      for (const auto &s : r.sWritten) t += FileUtil::BareName(s) + "\r\n";
    }
  }
  // Names a format could not hold as they are, file by file, each change.
  for (const auto &f : r.nameNotes) t += "\r\n\r\n" + f.sFile + ": " + f.sReason;
  m.sTitle = bTrouble ? "Warning" : "ORVAK";
  return m;
}

} // namespace SeqManipulate
