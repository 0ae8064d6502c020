// The job table and the runner of jobs over data sets.
#include "shell/MultJobs.h"

#include "formats/BatchConv.h"
#include "platform/Progress.h"
#include "platform/TaskPool.h"
#include "platform/Ui.h"
#include "treebuild/DistTreeQuick.h"
#include "treebuild/MultSetCheck.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace MultJobs {

namespace {

const std::string CRLF = "\r\n";

struct Entry {
  std::string sName;
  SetJobFn perSet;
  RecordJobFn whole;
};

std::mutex gTableMutex;

std::map<std::pair<std::int32_t, bool>, Entry> &Table() {
  static std::map<std::pair<std::int32_t, bool>, Entry> t;
  return t;
}

} // namespace

SetResult QuickTreeJob(const DataSet &set, const JobOptions &) {
  SetResult r;
  if (set.lNumSeq < 3) {
    r.sError = "A tree needs at least three sequences.";
    return r;
  }
  r.sError = MultSetCheck::SetProblem(*set.sSeq, set.lNumSeq, set.lSeqLen, set.Nuc0AA1Cod2);
  if (!r.sError.empty()) return r;
  std::int16_t status = 0;
  double dTTR = 0;
  std::string sErr, sTree;
  const bool bNuc = set.Nuc0AA1Cod2 != 1;
  const bool ok =
      DistTree::GetQuickTree(bNuc, status, *set.sSeq, *set.sSeqName, set.lNumSeq, set.lSeqLen, sErr, sTree, nullptr, dTTR);
  if (!ok || sTree.empty()) {
    r.sError = sErr.empty() ? "No tree was made." : sErr;
    return r;
  }
  r.bOK = true;
  r.sTree = sTree;
  r.sText = "Distance: " + std::string(bNuc ? "composite likelihood (F84)" : "Poisson") +
            ", tree: FastME" + CRLF + sTree + CRLF;
  return r;
}

namespace {

void RegisterBuiltIns() { Table()[{kDistTrees, true}] = Entry{kQuickTreeJobName, &QuickTreeJob, {}}; }

struct BuiltInsOnce {
  BuiltInsOnce() { RegisterBuiltIns(); }
};

void EnsureBuiltIns() {
  static BuiltInsOnce once;
}

const std::vector<std::string> kJobsAligned = {"Convert file format",
                                               "Distance-based phylogenetics",
                                               "Maximum parsimony phylogenetics",
                                               "Maximum likelihood phylogenetics",
                                               "Test substitution saturation",
                                               "Refine MSA in each input file",
                                               "Evaluate MSA in each input file",
                                               "Find best-fit substitution model",
                                               "Run external PAML|PHYLIP|PHYML"};
const std::vector<std::string> kJobsUnaligned = {"Convert file format", "Distance-based phylogenetics",
                                                 "Align multiple sets of seqs."};

bool Convert(SeqMultData &tMult, std::int32_t lOption, const std::string &sOption, Progress &progress) {
  const std::string sExt = ConvertExtWord(lOption);
  double dM = 1;
  try {
    dM = std::stod(sOption);
  } catch (...) {
    dM = 1;
  }
  std::int32_t M = static_cast<std::int32_t>(std::lround(dM));
  if (M < 1) M = 1;
  if (M > tMult.NumSet && tMult.NumSet > 0) M = tMult.NumSet;
  if (M > 1)
    Ui::MsgBox("You have chosen to save " + std::to_string(tMult.NumSet) + " sets of sequences to " +
                   std::to_string(M) + " files. You will choose an output file name, e.g., MyNewFile." + sExt +
                   " and ORVAK will save your sequences to MyNewFile_i." + sExt + ", where i is {1, 2, ... " +
                   std::to_string(M) + "}",
               Ui::vbInformation);
  const std::string sPath =
      FileUtil::GetFileNameDlg("Save to file...", sExt, 2, mORVAK::objIni().GetDefaultSaveDir(), "");
  if (sPath.empty()) return false;

  // The export writes files next to the chosen name; none of them is
  // replaced without the user's word.
  std::vector<std::string> sExisting;
  for (const auto &t : ExportTargets(tMult.NumSet, M, static_cast<std::int16_t>(lOption), sPath))
    if (FileUtil::FileExists(t)) sExisting.push_back(t);
  if (!sExisting.empty()) {
    std::string sList;
    for (std::size_t i = 0; i < sExisting.size() && i < 10; ++i) sList += sExisting[i] + CRLF;
    if (sExisting.size() > 10) sList += "... (" + std::to_string(sExisting.size()) + " files)" + CRLF;
    // No: the user's own choice, nothing more to say.
    if (Ui::MsgBox("These files exist already:" + CRLF + sList + CRLF + "Replace them?",
                   Ui::vbYesNo | Ui::vbQuestion | Ui::vbDefaultButton2) != Ui::vbYes)
      return false;
  }
  std::string sReport;
  mBatch::ExportMultSet(tMult, static_cast<std::int16_t>(lOption), M, sPath, sReport, &progress);
  Ui::MsgBox(sReport, Ui::vbInformation);
  return true;
}

} // namespace

// ---- the table ------------------------------------------------------------------

const std::vector<std::string> &JobCaptions(bool bAligned) { return bAligned ? kJobsAligned : kJobsUnaligned; }

void SetMultJob(std::int32_t DoWhat, bool bForAligned, const std::string &sName, SetJobFn fn) {
  EnsureBuiltIns();
  std::lock_guard<std::mutex> lock(gTableMutex);
  if (!fn) {
    Table().erase({DoWhat, bForAligned});
    return;
  }
  Table()[{DoWhat, bForAligned}] = Entry{sName, std::move(fn), {}};
}

void SetMultRecordJob(std::int32_t DoWhat, bool bForAligned, const std::string &sName, RecordJobFn fn) {
  EnsureBuiltIns();
  std::lock_guard<std::mutex> lock(gTableMutex);
  if (!fn) {
    Table().erase({DoWhat, bForAligned});
    return;
  }
  Table()[{DoWhat, bForAligned}] = Entry{sName, {}, std::move(fn)};
}

bool MultJobAvailable(std::int32_t DoWhat, bool bAligned) {
  if (DoWhat == kConvert) return true;
  EnsureBuiltIns();
  std::lock_guard<std::mutex> lock(gTableMutex);
  return Table().count({DoWhat, bAligned}) > 0;
}

std::string MultJobName(std::int32_t DoWhat, bool bAligned) {
  if (DoWhat == kConvert) return "Convert file format";
  EnsureBuiltIns();
  std::lock_guard<std::mutex> lock(gTableMutex);
  auto it = Table().find({DoWhat, bAligned});
  return it == Table().end() ? std::string() : it->second.sName;
}

void ResetMultJobs() {
  EnsureBuiltIns();
  std::lock_guard<std::mutex> lock(gTableMutex);
  Table().clear();
  RegisterBuiltIns();
}

// ---- what a job needs ------------------------------------------------------------

SetNeeds NeedsOf(std::int32_t DoWhat, bool bAligned) {
  SetNeeds n;
  switch (DoWhat) {
  case kConvert: n.bAnalysis = false; break;
  case kDistTrees: n.nMinSeq = 3; break;
  // Parsimony trees of aligned sets; the alignment of unaligned ones.
  case kParsimonyOrAlign:
    n.nMinSeq = bAligned ? 3 : 2;
    n.bNucOnly = bAligned;
    n.bEverySequence = !bAligned;
    break;
  case kLikelihood:
  case kBestModel:
    n.nMinSeq = 3;
    n.bNucOnly = true;
    break;
  // The critical values of the saturation test start at four sequences.
  case kSaturation: n.nMinSeq = 4; break;
  case kRefine:
  case kEvaluate: n.nMinSeq = 2; break;
  case kExternal: n.nMinSeq = 3; break;
  default: break;
  }
  return n;
}

std::string Refusal(const SeqMultData &tMult, std::int32_t DoWhat, const std::string &sCaption,
                    const std::vector<std::string> *FileArray) {
  const SetNeeds need = NeedsOf(DoWhat, tMult.bAligned);
  if (!need.bAnalysis) return {};
  const std::string sJob = "\"" + sCaption + "\"";
  const std::string sKinds = need.bNucOnly ? "nucleotide sequences only" : "nucleotide or amino acid sequences";
  if (tMult.Nuc0AA1Cod2 == MultSetCheck::kBinary)
    return "The data sets hold binary characters (0 and 1). " + sJob + " over multiple data sets works with " +
           sKinds + ".";
  if (tMult.Nuc0AA1Cod2 == MultSetCheck::kAA && need.bNucOnly)
    return sJob + " over multiple data sets works with nucleotide sequences only.";
  if (tMult.lNumSeq < need.nMinSeq)
    return sJob + " needs at least " + std::to_string(need.nMinSeq) + " sequences in each data set; the data sets " +
           (tMult.lNumSeq == 1 ? std::string("hold 1 sequence.")
                               : "hold " + std::to_string(tMult.lNumSeq) + " sequences.");
  std::string sWhy;
  std::int32_t nBad = 0;
  for (std::int32_t k = 0; k < tMult.NumSet; ++k) {
    const auto K = static_cast<std::size_t>(k);
    static const std::vector<std::string> kNone;
    const auto &set = K < tMult.vSeqSet.size() ? tMult.vSeqSet[K] : kNone;
    std::string s = MultSetCheck::SetProblem(set, tMult.lNumSeq,
                                             tMult.bAligned && K < tMult.lSeqLen.size() ? tMult.lSeqLen[K] : 0,
                                             tMult.Nuc0AA1Cod2);
    if (s.empty() && need.bEverySequence)
      s = MultSetCheck::EmptySequenceProblem(set, tMult.sSeqName, tMult.lNumSeq, tMult.Nuc0AA1Cod2);
    if (s.empty()) {
      if (!need.bEverySequence) return {};
      continue;
    }
    if (nBad < 20) sWhy += SetLabel(k, FileArray) + ": " + s + CRLF;
    ++nBad;
  }
  if (nBad == 0) return {};
  if (nBad > 20) sWhy += "... and " + std::to_string(nBad - 20) + " more data sets." + CRLF;
  if (need.bEverySequence && nBad < tMult.NumSet)
    return sJob + " aligns every data set and keeps them together; these data sets cannot be aligned:" + CRLF + sWhy;
  return sJob + " cannot run on any of the data sets:" + CRLF + sWhy;
}

// ---- running --------------------------------------------------------------------

std::string SetLabel(std::int32_t k, const std::vector<std::string> *FileArray) {
  const std::string sNum = "Data set " + std::to_string(k + 1);
  if (FileArray && k >= 0 && k < static_cast<std::int32_t>(FileArray->size()))
    return sNum + " (" + FileUtil::BareName((*FileArray)[static_cast<std::size_t>(k)]) + ")";
  return sNum;
}

RunSummary RunOverSets(const SeqMultData &tMult, const JobOptions &opt, const SetJobFn &fn, Progress &progress,
                       const std::vector<std::string> *FileArray) {
  RunSummary sum;
  const std::int32_t N = std::max<std::int32_t>(0, tMult.NumSet);
  sum.results.assign(static_cast<std::size_t>(N), SetResult{});
  sum.bRan.assign(static_cast<std::size_t>(N), false);
  progress.SetRange(0, N);
  progress.SetValue(0);
  if (N == 0) return sum;

  // A Cancel already heard starts no set.
  std::atomic<bool> bStop{progress.Cancelled()};
  std::atomic<std::int32_t> nFinished{0};
  std::vector<char> ran(static_cast<std::size_t>(N), 0);

  auto task = [&](std::int64_t k64) {
    const auto k = static_cast<std::size_t>(k64);
    if (bStop.load()) return;
    ran[k] = 1;
    SetResult &r = sum.results[k];
    const bool bHasSet = k < tMult.vSeqSet.size() &&
                         static_cast<std::int32_t>(tMult.vSeqSet[k].size()) >= tMult.lNumSeq && tMult.lNumSeq > 0 &&
                         static_cast<std::int32_t>(tMult.sSeqName.size()) >= tMult.lNumSeq;
    if (!bHasSet) {
      r.sError = "The data set is empty or incomplete (its file could not be read).";
    } else {
      DataSet set;
      set.iSet = static_cast<std::int32_t>(k);
      set.sLabel = SetLabel(set.iSet, FileArray);
      set.sSeq = &tMult.vSeqSet[k];
      set.sSeqName = &tMult.sSeqName;
      set.lNumSeq = tMult.lNumSeq;
      std::int32_t L = k < tMult.lSeqLen.size() ? tMult.lSeqLen[k] : 0;
      if (L <= 0 && !tMult.vSeqSet[k].empty()) L = static_cast<std::int32_t>(tMult.vSeqSet[k][0].size());
      set.lSeqLen = L;
      set.Nuc0AA1Cod2 = tMult.Nuc0AA1Cod2;
      set.bAligned = tMult.bAligned;
      try {
        r = fn(set, opt);
      } catch (const std::exception &e) {
        r = SetResult{};
        r.sError = e.what();
      } catch (...) {
        r = SetResult{};
        r.sError = "Unknown error";
      }
      if (r.bOK && !r.sError.empty()) r.bOK = false; // an error is never a success
      if (!r.bOK && r.sError.empty()) r.sError = "The job gave no result.";
    }
    nFinished.fetch_add(1);
  };

  // The sets run on the pool from a helper thread, so that this thread
  // keeps the progress bar moving and hears Cancel within a fraction of a
  // second; only this thread touches the progress sink.
  std::exception_ptr err;
  std::mutex mDone;
  std::condition_variable cvDone;
  bool bDone = false;
  std::thread runner([&] {
    try {
      TaskPool::ParallelFor(N, task);
    } catch (...) {
      err = std::current_exception();
    }
    std::lock_guard<std::mutex> lk(mDone);
    bDone = true;
    cvDone.notify_all();
  });
  for (;;) {
    {
      std::unique_lock<std::mutex> lk(mDone);
      if (cvDone.wait_for(lk, std::chrono::milliseconds(40), [&] { return bDone; })) break;
    }
    progress.SetValue(nFinished.load());
    if (!bStop.load() && progress.Cancelled()) bStop.store(true);
  }
  runner.join();
  progress.SetValue(N);
  progress.SetValue(0);
  if (err) std::rethrow_exception(err);

  sum.bCancelled = bStop.load();
  for (std::size_t k = 0; k < sum.results.size(); ++k) {
    sum.bRan[k] = ran[k] != 0;
    if (!sum.bRan[k]) {
      ++sum.nNotRun;
      sum.results[k].sError = "Not run: cancelled by the user.";
    } else if (sum.results[k].bOK) {
      ++sum.nDone;
    } else {
      ++sum.nFailed;
    }
  }
  return sum;
}

std::string FailureLog(const RunSummary &sum, const std::vector<std::string> *FileArray, bool bRanOnly) {
  std::string s;
  for (std::size_t k = 0; k < sum.results.size(); ++k)
    if (!sum.results[k].bOK && (!bRanOnly || (k < sum.bRan.size() && sum.bRan[k])))
      s += SetLabel(static_cast<std::int32_t>(k), FileArray) + ": " + sum.results[k].sError + CRLF;
  return s;
}

std::string CancelledAfterFailures(std::int32_t nFailed, std::int32_t NumSet, const std::string &sFailedLog) {
  if (nFailed <= 0) return {};
  return "The job was cancelled before any data set had a result. " + std::to_string(nFailed) + " of " +
         std::to_string(NumSet) + " data sets had failed before the cancel:" + CRLF + sFailedLog;
}

std::string NoSetDone(const RunSummary &sum, const std::string &sNone, const std::vector<std::string> *FileArray) {
  // Cancelled: nothing changed and the user knows of the cancel, but not
  // of the sets that had failed before it.
  if (sum.bCancelled)
    return CancelledAfterFailures(sum.nFailed, static_cast<std::int32_t>(sum.results.size()),
                                  FailureLog(sum, FileArray, true));
  return sNone + CRLF + FailureLog(sum, FileArray);
}

std::string FormatRunOutput(const std::string &sJobName, const SeqMultData &tMult, const RunSummary &sum,
                            bool bTreeOnly, const std::vector<std::string> *FileArray) {
  std::string s;
  if (bTreeOnly) {
    for (const auto &r : sum.results)
      if (r.bOK && !r.sTree.empty()) s += r.sTree + CRLF;
    return s;
  }
  const std::int32_t N = static_cast<std::int32_t>(sum.results.size());
  s = sJobName + CRLF + std::to_string(N) + " data sets of " + std::to_string(tMult.lNumSeq) + " sequences";
  if (!tMult.sFile.empty()) s += " from " + tMult.sFile;
  s += CRLF + CRLF;
  for (std::int32_t k = 0; k < N; ++k) {
    const auto &r = sum.results[static_cast<std::size_t>(k)];
    if (!r.bOK) continue;
    s += SetLabel(k, FileArray) + CRLF + r.sText;
    if (r.sText.empty() || r.sText.back() != '\n') s += CRLF;
    s += CRLF;
  }
  s += "Done: " + std::to_string(sum.nDone) + " of " + std::to_string(N) + " data sets.";
  if (sum.nFailed > 0) s += " Failed: " + std::to_string(sum.nFailed) + ".";
  if (sum.nNotRun > 0) s += " Not run (cancelled): " + std::to_string(sum.nNotRun) + ".";
  s += CRLF;
  if (sum.nFailed + sum.nNotRun > 0) s += CRLF + "Data sets without a result:" + CRLF + FailureLog(sum, FileArray);
  return s;
}

bool DoSeqMult(SeqMultData &tMult, std::int32_t DoWhat, std::int32_t lOption, const std::string &sOption,
               bool bTreeOnly, std::string &sOut, std::string &sErr, Progress &progress,
               const std::vector<std::string> *FileArray) {
  if (DoWhat > kExternal || DoWhat < 0) return true;
  if (DoWhat == kConvert) return Convert(tMult, lOption, sOption, progress);

  const auto &jobs = tMult.bAligned ? kJobsAligned : kJobsUnaligned;
  const std::string sCaption =
      DoWhat < static_cast<std::int32_t>(jobs.size()) ? jobs[static_cast<std::size_t>(DoWhat)] : "This job";
  Entry e;
  {
    EnsureBuiltIns();
    std::lock_guard<std::mutex> lock(gTableMutex);
    auto it = Table().find({DoWhat, tMult.bAligned});
    if (it != Table().end()) e = it->second;
  }
  if (!e.perSet && !e.whole) {
    Ui::MsgBox("\"" + sCaption + "\" over multiple data sets is not available in this version.",
               Ui::vbInformation);
    return false;
  }
  if (tMult.NumSet <= 0 || tMult.lNumSeq <= 0) {
    Ui::MsgBox("You have not read in a sequence file yet. Open a sequence file first.", Ui::vbInformation);
    return false;
  }
  // Data no set of which the job can use are refused before its options.
  if (const std::string sWhy = Refusal(tMult, DoWhat, sCaption, FileArray); !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return false;
  }
  JobOptions opt;
  opt.DoWhat = DoWhat;
  opt.bTreeOnly = bTreeOnly;
  opt.lOption = lOption;
  opt.sOption = sOption;
  if (e.whole) return e.whole(tMult, opt, sOut, sErr, progress, FileArray);

  return RunSetJob(e.sName, tMult, opt, e.perSet, sOut, sErr, progress, FileArray);
}

bool RunSetJob(const std::string &sJobName, SeqMultData &tMult, const JobOptions &opt, const SetJobFn &fn,
               std::string &sOut, std::string &sErr, Progress &progress, const std::vector<std::string> *FileArray) {
  const RunSummary sum = RunOverSets(tMult, opt, fn, progress, FileArray);
  // A cancelled job shows nothing of the sets that had ended: the report
  // stays as it was (failures before the cancel of a job that had no
  // result yet are still told).
  if (sum.bCancelled && sum.nDone > 0) {
    sErr.clear();
    return false;
  }
  if (sum.nDone == 0) {
    sErr = NoSetDone(sum, "No data set could be analysed.", FileArray);
    return false;
  }
  sOut = FormatRunOutput(sJobName, tMult, sum, opt.bTreeOnly, FileArray);
  if (sum.nFailed + sum.nNotRun > 0)
    Ui::MsgBox(std::to_string(sum.nFailed + sum.nNotRun) + " of " + std::to_string(tMult.NumSet) +
                   " data sets have no result:" + CRLF + FailureLog(sum, FileArray),
               Ui::vbExclamation);
  return true;
}

void TellJobFailure(const std::string &sErr) {
  if (!sErr.empty()) Ui::MsgBox(sErr, Ui::vbExclamation);
}

std::string ConvertExtWord(std::int32_t lOption) {
  static const char *words[] = {"Fas", "Meg", "Phy", "Nexus", "PML"};
  if (lOption < 0 || lOption > 4) ErrHandler::Raise(ErrHandler::errInvalidArgument, "DoSeqMult", "Unknown export format");
  return words[lOption];
}

std::vector<std::string> ExportTargets(std::int32_t NumSet, std::int32_t M, std::int16_t iFmt,
                                       const std::string &sPath) {
  std::vector<std::string> v;
  if (M <= 1) {
    v.push_back(sPath);
    return v;
  }
  const std::string sStem = mBatch::ExportStem(sPath), sExt = mBatch::ExportExtension(iFmt);
  const std::int32_t nFiles =
      M >= NumSet ? NumSet : static_cast<std::int32_t>(mBatch::ExportFileSizes(NumSet, M).size());
  for (std::int32_t k = 1; k <= nFiles; ++k) v.push_back(sStem + "_" + std::to_string(k) + sExt);
  return v;
}

} // namespace MultJobs
