// Evaluating and refining the alignment of every data set.
#include "shell/MultJobs.h"

#include "alignment/AffineFunc.h"
#include "alignment/mRefineAlign.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "treebuild/MultSetCheck.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <memory>

namespace MultJobs {

namespace {
const std::string CRLF = "\r\n";
}

RecordJobFn EvaluateJob(GetEvalParamFn getParam) {
  return [getParam](SeqMultData &tMult, const JobOptions &opt, std::string &sOut, std::string &sErr,
                    Progress &progress, const std::vector<std::string> *files) {
    auto p = std::make_shared<PairwiseAlnParam::AlnParam>();
    // The scoring dialog closed without OK: nothing to say.
    if (!getParam || !getParam(tMult.Nuc0AA1Cod2, *p)) return false;
    const RunSummary sum = RunOverSets(
        tMult, opt,
        [p](const DataSet &set, const JobOptions &) {
          SetResult r;
          // An alignment of gaps or of letters of another kind has nothing
          // to score.
          r.sError = MultSetCheck::SetProblem(*set.sSeq, set.lNumSeq, set.lSeqLen, set.Nuc0AA1Cod2);
          if (!r.sError.empty()) return r;
          std::vector<std::string> copy(set.sSeq->begin(), set.sSeq->begin() + set.lNumSeq);
          if (p->bUnknownAsGap)
            for (auto &q : copy) std::replace(q.begin(), q.end(), '?', '-');
          std::string sDummy;
          const std::int32_t score =
              AffineFunc::EvalMSA1Set(copy, *set.sSeqName, set.lNumSeq, set.lSeqLen, false, p->GapOpen, p->GapExtend,
                                      p->sCode, p->CodeLen, p->SubMat, p->sScoreMatName, false, sDummy, false);
          r.bOK = true;
          r.sText = StrUtil::PadStr(std::to_string(set.iSet + 1), 5, true) +
                    StrUtil::PadStr(std::to_string(set.lSeqLen), 7, false) +
                    StrUtil::PadStr(std::to_string(score), 14, false) + CRLF;
          return r;
        },
        progress, files);
    // A cancelled run shows none of the scores it had.
    if (sum.bCancelled && sum.nDone > 0) {
      sErr.clear();
      return false;
    }
    if (sum.nDone == 0) {
      sErr = NoSetDone(sum, "No alignment could be scored.", files);
      return false;
    }
    sOut = "Sum-of-pairs alignment score for " + std::to_string(tMult.NumSet) +
           " sets of multiple sequence alignments." + CRLF + CRLF + "Set   SeqLen          SPAS" + CRLF;
    for (const auto &r : sum.results)
      if (r.bOK) sOut += r.sText;
    if (sum.nFailed + sum.nNotRun > 0)
      sOut += CRLF + "Data sets without a score:" + CRLF + FailureLog(sum, files);
    return true;
  };
}

RecordJobFn RefineJob() {
  return [](SeqMultData &tMult, const JobOptions &, std::string &, std::string &sErr, Progress &progress,
            const std::vector<std::string> *files) {
    const std::int32_t N = tMult.NumSet;
    progress.SetRange(0, N);
    std::string sUnchanged;
    std::int32_t nRefined = 0, nUnchanged = 0, k = 0;
    bool bCancelled = false;
    // The sets are refined in a copy, put in place once every set has had
    // its turn: a cancelled run leaves all of them as they were.
    std::vector<std::vector<std::string>> refined = tMult.vSeqSet;
    for (; k < N; ++k) {
      if (progress.Cancelled()) {
        bCancelled = true;
        break;
      }
      auto &set = refined[static_cast<std::size_t>(k)];
      const std::int32_t L = k < static_cast<std::int32_t>(tMult.lSeqLen.size()) ? tMult.lSeqLen[static_cast<std::size_t>(k)] : 0;
      bool ok = false;
      std::string sWhy = "no refinement pass could run";
      // An alignment of gaps or of letters of another kind has no columns
      // to weigh: it stays as it was, with its reason.
      const bool bComplete = static_cast<std::int32_t>(set.size()) >= tMult.lNumSeq && tMult.lNumSeq > 0;
      if (!bComplete) {
        sWhy = "the data set is empty or incomplete";
      } else if (L <= 0) {
        sWhy = "The data set has no sites.";
      } else if (std::string sProblem = MultSetCheck::SetProblem(set, tMult.lNumSeq, L, tMult.Nuc0AA1Cod2);
                 !sProblem.empty()) {
        sWhy = sProblem;
      } else {
        std::vector<std::string> copy(set.begin(), set.begin() + tMult.lNumSeq);
        try {
          ok = mRefineAlign::RefineMSAByPWM(copy, tMult.lNumSeq, L, tMult.Nuc0AA1Cod2 == 1, &sWhy);
        } catch (const std::exception &e) {
          sWhy = e.what();
        }
        if (ok) std::copy(copy.begin(), copy.end(), set.begin());
      }
      if (ok) {
        ++nRefined;
      } else {
        ++nUnchanged;
        sUnchanged += SetLabel(k, files) + ": " + sWhy + CRLF;
      }
      progress.SetValue(k + 1);
    }
    progress.SetValue(0);
    if (bCancelled && nRefined > 0) {
      sErr.clear();
      return false;
    }
    if (nRefined == 0) {
      // Cancelled before any set was refined: the sets are as they were,
      // and those that could not be refined before the cancel are told.
      sErr = bCancelled ? CancelledAfterFailures(nUnchanged, N, sUnchanged)
                        : "No alignment was refined." + CRLF + sUnchanged;
      return false;
    }
    std::string sMsg = nRefined == N ? "All " + std::to_string(N) + " sets of aligned sequences have been refined."
                                     : std::to_string(nRefined) + " of " + std::to_string(N) +
                                           " sets of aligned sequences have been refined.";
    tMult.vSeqSet = std::move(refined);
    if (!sUnchanged.empty()) sMsg += CRLF + CRLF + "Left as they were:" + CRLF + sUnchanged;
    Ui::MsgBox(sMsg, nRefined == N ? Ui::vbInformation : Ui::vbExclamation);
    return true;
  };
}

} // namespace MultJobs
