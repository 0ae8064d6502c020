// Running ClustalW: one pass (ClustalDLL, AlignQuiet) and the full run of
// the dialog with its coded names and guide-tree pass.
#include "alignment/ClustalRun.h"

#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"
#include "seqdata/LetterRoundTrip.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeQuick.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ClustalRun {

namespace {

std::string &Program() {
  static std::string s = "clustalw";
  return s;
}

// Counts ClustalW's progress lines: one per aligned pair, one per group.
class ProgressLines {
public:
  ProgressLines(Progress *p, std::int64_t base) : p_(p), base_(base) {}
  void Feed(std::string_view chunk) {
    buf_.append(chunk);
    std::size_t nl;
    while ((nl = buf_.find('\n')) != std::string::npos) {
      const std::string line = buf_.substr(0, nl);
      buf_.erase(0, nl + 1);
      if (line.rfind("Sequences (", 0) == 0 || line.rfind("Group ", 0) == 0) {
        ++steps_;
        // Once the user has asked to stop, the bar stays where it was: the
        // lines still to come were written before ClustalW was stopped.
        if (p_ && !bStopped_) {
          p_->SetValue(base_ + steps_);
          bStopped_ = p_->Cancelled();
        }
      }
    }
  }

private:
  Progress *p_;
  std::int64_t base_;
  std::int64_t steps_ = 0;
  std::string buf_;
  bool bStopped_ = false;
};

struct RunFolder {
  std::string path;
  ~RunFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

std::string InputOf(const std::vector<std::string> &v) { return v.empty() ? std::string() : v[0]; }

std::string OutputOf(const std::vector<std::string> &v) {
  for (const auto &a : v)
    if (a.rfind("/OUTFILE=", 0) == 0) return a.substr(9);
  return {};
}

// The index of a coded name "S" + index, -1 when it is none below n.
std::int32_t CodedIndex(const std::string &c, std::int32_t n) {
  if (c.size() < 2 || c.size() > 11 || c[0] != 'S') return -1;
  std::int64_t v = 0;
  for (std::size_t k = 1; k < c.size(); ++k) {
    if (c[k] < '0' || c[k] > '9') return -1;
    v = v * 10 + (c[k] - '0');
  }
  return v < n ? static_cast<std::int32_t>(v) : -1;
}

// One pass's rows (under their coded names, in ClustalW's order) matched to
// the rows sent: each coded name once, each row holding the letters sent.
// "" when they do; else why not. The caller's own letters (own, the rows
// before coding) go back once the last pass is chosen: the guide tree is
// computed on the letters ClustalW aligned.
std::string CheckedRows(const std::vector<std::string> &send, const std::vector<std::string> &own,
                        const std::vector<std::string> &sName, const std::vector<std::string> &aSeq,
                        const std::vector<std::string> &aName, std::int32_t n) {
  std::vector<std::string> back(static_cast<std::size_t>(n));
  std::vector<bool> seen(static_cast<std::size_t>(n), false);
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = CodedIndex(aName[static_cast<std::size_t>(k)], n);
    if (i < 0 || seen[static_cast<std::size_t>(i)])
      return "Error reading aligned file: unknown or repeated sequence " + aName[static_cast<std::size_t>(k)];
    seen[static_cast<std::size_t>(i)] = true;
    back[static_cast<std::size_t>(i)] = aSeq[static_cast<std::size_t>(k)];
  }
  const std::vector<std::string> names(sName.begin(), sName.begin() + std::min<std::size_t>(sName.size(), n));
  return LetterRoundTrip::CheckReturned(send, back, n, "ClustalW", &names, &own);
}

bool ReadAligned(const std::string &sFile, std::vector<std::string> &sSeq, std::vector<std::string> &sName,
                 std::int32_t &n, std::int32_t &L, Progress &progress) {
  try {
    return SeqUtilDepend::ReadSeqFile(sFile, 4, sSeq, sName, n, L, progress);
  } catch (...) {
    return false;
  }
}

} // namespace

void SetClustalProgram(const std::string &sProgram) { Program() = sProgram; }
std::string ClustalProgram() { return Program(); }

std::int32_t ClustalDLL(std::int32_t NumOpt, const std::string &sOpt, const std::vector<std::int32_t> &ArgLen,
                        Progress *progress, std::string *sErr) {
  const auto v = UnpackVector(sOpt, NumOpt, ArgLen);
  const std::string sIn = InputOf(v), sOut = OutputOf(v);
  auto Fail = [&](const std::string &s, std::int32_t code) {
    if (sErr) *sErr = s;
    return code;
  };
  if (sIn.empty() || sOut.empty()) return Fail("The option vector names no input or no output file.", 2);
  ProcessRunner::Request req;
  req.args = ClustalArgs(v);
  req.sWorkDir = std::filesystem::path(sIn).parent_path().string();
  ProgressLines lines(progress, 0);
  req.onOutput = [&](std::string_view chunk) { lines.Feed(chunk); };
  req.cancelRequested = [&] { return progress && progress->Cancelled(); };
  std::error_code ec;
  std::filesystem::remove(sOut, ec);
  const auto r = ProcessRunner::Run(req);
  if (r.outcome == ProcessRunner::Outcome::NotFound)
    return Fail("ClustalW (" + Program() + ") was not found. Please install the clustalw package.", 3);
  if (r.outcome == ProcessRunner::Outcome::Cancelled) return Fail("The alignment was cancelled.", 4);
  if (!r.Succeeded() || !FileUtil::FileExists(sOut)) {
    std::string tail = r.sOutput.size() > 600 ? r.sOutput.substr(r.sOutput.size() - 600) : r.sOutput;
    return Fail("ClustalW failed (" + ProcessRunner::JoinForDisplay(req.args) + "): " + tail, 1);
  }
  return 0;
}

bool AlignQuiet(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                std::int32_t &lOutSeqLen, std::int32_t NumOpt, const std::string &sOpt,
                const std::vector<std::int32_t> &ArgLen, const std::string &sAlnFile, std::string &sErr,
                Progress &progress) {
  std::string sWhy;
  if (ClustalDLL(NumOpt, sOpt, ArgLen, &progress, &sWhy) != 0) {
    sErr = sWhy.empty() ? "ClustalW did not align the sequences." : sWhy;
    return false;
  }
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, L = 0;
  if (!ReadAligned(sAlnFile, seqs, names, n, L, progress)) {
    sErr = "Error reading aligned file: " + sAlnFile;
    return false;
  }
  sSeq = std::move(seqs);
  sName = std::move(names);
  lOutSeqLen = L;
  return true;
}

bool GetQuickTree(bool bNuc, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                  std::int32_t n, std::int32_t L, std::string &sNHTree, std::string &sErr, Progress &progress) {
  if (n < 3 || static_cast<std::int32_t>(sSeq.size()) < n || static_cast<std::int32_t>(sName.size()) < n) {
    sErr = "A guide tree needs at least three aligned sequences.";
    return false;
  }
  // The distances read the buffer's alphabet: capitals, U for T.
  std::vector<std::string> rows(sSeq.begin(), sSeq.begin() + n);
  for (std::string &r : rows)
    for (char &c : r) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (bNuc && c == 'T') c = 'U';
    }
  std::int16_t status = DistTree::kError;
  double dTTR = 0;
  return DistTree::GetQuickTree(bNuc, status, rows, sName, n, L, sErr, sNHTree, &progress, dTTR);
}

bool TreeWindowAvailable() { return true; }

void PlotTree(const std::string &sNHTree) {
  TreePlotPort::PlotTree(0, sNHTree, false, true, false, nullptr, false);
}

bool RunFull(const ClustalOptions &o, std::vector<std::string> &sSeq, std::vector<std::string> &sName,
             std::int32_t lNumSeq, std::int32_t &lSeqLen, Progress &progress,
             const std::function<void(const std::string &)> &sInfo, std::string &sErr, std::string &sGuideTree) {
  const std::int32_t n = lNumSeq;
  std::vector<std::string> coded(n), rows(n);
  for (std::int32_t i = 0; i < n; ++i) {
    coded[i] = "S" + std::to_string(i);
    rows[i] = sSeq[i];
    if (o.bDelGap) rows[i].erase(std::remove_if(rows[i].begin(), rows[i].end(), [](char c) { return c == '-' || c == '?'; }), rows[i].end());
  }
  // The letters go coded for ClustalW (it drops '?', '*' and J); each
  // pass's rows are checked to hold them and get the caller's letters back.
  const std::vector<std::string> send = LetterRoundTrip::AlignerCoding(o.bIsAA ? 1 : 0, rows, n).Code(rows, n);
  RunFolder folder;
  folder.path = TempDir::NewRunFolder("clustalw");
  const std::string sIn = folder.path + "/seqs.fas", sOut = folder.path + "/seqs.aln";
  const std::string sTreeFile = folder.path + "/seqs.dnd";
  ReadSeq::WriteFASTA(sIn, send, coded, n);
  std::string sUsed;
  if (!o.sUserTree.empty()) {
    FileUtil::WriteTextFile(sTreeFile, CodeTreeNames(o.sUserTree, sName, "S"));
    sUsed = sTreeFile;
  }
  auto v = BuildOptionVector(o, sIn, sOut, sUsed, o.bKeepOrder);
  std::string sOpt;
  std::int32_t NumOpt = 0;
  std::vector<std::int32_t> ArgLen;
  PackVector(v, sOpt, NumOpt, ArgLen);
  if (sInfo) sInfo("Working...... Aligning " + std::to_string(n) + " sequences. Please be patient.");
  const std::int64_t lSteps = static_cast<std::int64_t>(n) * (n - 1) / 2 + n;
  progress.SetMin(0);
  progress.SetMax(lSteps);
  if (ClustalDLL(NumOpt, sOpt, ArgLen, &progress, &sErr) != 0) {
    progress.SetValue(0);
    return false;
  }
  std::vector<std::string> aSeq, aName;
  std::int32_t an = 0, aL = 0;
  if (!ReadAligned(sOut, aSeq, aName, an, aL, progress) || an != n) {
    sErr = "Error reading aligned file";
    progress.SetValue(0);
    return false;
  }
  if (std::string bad = CheckedRows(send, rows, sName, aSeq, aName, n); !bad.empty()) {
    sErr = std::move(bad);
    progress.SetValue(0);
    return false;
  }
  std::string sTree = sUsed.empty() ? FileUtil::GetFileText(sTreeFile) : o.sUserTree;
  bool bCodedTree = sUsed.empty(); // the user's own tree has the names already

  // The guide-tree pass: a quick distance tree of the first alignment
  // guides a second one.
  if (sInfo) sInfo("Progress iteration ......");
  std::string sQuick, sWhy;
  if (GetQuickTree(o.bIsAA ? false : true, aSeq, aName, an, aL, sQuick, sWhy, progress)) {
    FileUtil::WriteTextFile(sTreeFile, sQuick);
    v.push_back("/USERTREE=" + sTreeFile);
    PackVector(v, sOpt, NumOpt, ArgLen);
    if (sInfo) sInfo("New guide tree generated. Do new alignment ......");
    std::vector<std::string> bSeq, bName;
    std::int32_t bn = 0, bL = 0;
    std::string sErr2;
    // A second pass that fails, or does not give the letters back, leaves
    // the first pass's alignment.
    if (ClustalDLL(NumOpt, sOpt, ArgLen, &progress, &sErr2) == 0 && ReadAligned(sOut, bSeq, bName, bn, bL, progress) &&
        bn == n && CheckedRows(send, rows, sName, bSeq, bName, n).empty()) {
      aSeq = std::move(bSeq);
      aName = std::move(bName);
      aL = bL;
      sTree = sQuick;
      bCodedTree = true;
      if (sInfo) sInfo("Alignment completed ......");
    }
  }
  // Coded names back to the caller's (CheckedRows has matched each once),
  // and the caller's own letters into the rows.
  std::vector<std::string> names(n);
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = CodedIndex(aName[k], n);
    names[k] = sName[i];
    aSeq[k] = LetterRoundTrip::LayBack(rows[i], aSeq[k]);
  }
  // The guide tree with the caller's names, quoted where tree text needs
  // them, in one pass (a name that looks like a code stays).
  if (bCodedTree) {
    std::vector<std::string> real(sName.begin(), sName.begin() + n);
    Phylogeny::DecodeOTUNames(n, sTree, real, true, -1, "S");
  }
  progress.SetValue(0);
  sSeq = std::move(aSeq);
  sName = std::move(names);
  lSeqLen = aL;
  sGuideTree = std::move(sTree);
  return true;
}

} // namespace ClustalRun
