// The resampling run of unaligned sequences, one data set as a batch job,
// and the installation of these runs in the dialog's run table.
#include "treebuild/MultSetTreesInternal.h"

#include "distance/mGenDist_RefText.h"
#include "platform/Random.h"
#include "treebuild/DistTreeInternal.h"
#include "treebuild/ReplicateRunner.h"
#include "trees/TreePlotPort.h"
#include "trees/FigureText.h"
#include "util/StrUtil.h"

#include <mutex>
#include <utility>

namespace MultSetTrees {

using namespace DistTree;

namespace {

constexpr const char *kCrLf = "\r\n";

std::mutex &ServiceLock() {
  static std::mutex m;
  return m;
}

ResampledUnalignedDistFn &Service() {
  static ResampledUnalignedDistFn fn;
  return fn;
}

// The packed matrix with its OTUs in the plan's order.
std::vector<double> Arrange(const std::vector<double> &packed, const SetPlan &p) {
  auto at = [&](std::size_t i, std::size_t j) {
    if (i < j)
      std::swap(i, j);
    return packed[i * (i - 1) / 2 + j];
  };
  std::vector<double> out;
  out.reserve(packed.size());
  for (std::size_t i = 1; i < p.order.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      out.push_back(at(p.order[i], p.order[j]));
  return out;
}

std::uint64_t NextSeed() {
  static std::mutex m;
  std::lock_guard<std::mutex> lk(m);
  return Random::Generator()();
}

// A data set of a batch job, checked.
bool OneJob(const JobSettings &job, Request req, const std::vector<std::string> &sSeq,
            const std::vector<std::string> &sSeqName, std::int32_t lSeqLen, std::string &sTree,
            std::string &sReport, std::string &sError) {
  sTree.clear();
  sReport.clear();
  sError.clear();
  const auto n = static_cast<std::int32_t>(sSeq.size());
  if (n < 3 || sSeqName.size() != sSeq.size()) {
    sError = "A data set needs three or more sequences, each with a name.";
    return false;
  }
  if (job.method.lOutgroup < 0 || job.method.lOutgroup >= n) {
    sError = "The outgroup is not one of the data set's sequences.";
    return false;
  }
  req.bReqBlastAnchor = false;
  req.bReqTreeOnly = true;
  const SetPlan p = MakePlan(sSeqName, n, job.method, job.trees);
  std::mt19937_64 rng(NextSeed());
  const SetOutcome o = OneSet(req, p.Arrange(sSeq), lSeqLen, p.method, job.dist, p.trees, nullptr, &rng);
  if (!o.bOk) {
    sError = o.sErr;
    return false;
  }
  std::int32_t lNumTree = 0;
  sTree = DecodedTrees(TreesText({o}, "", lNumTree), 1, p);
  std::string sSentence, sRefs;
  DistanceText(ListKind(req), job.dist, sSentence, sRefs);
  std::string text = "Tree from " + std::to_string(n) +
                     (req.bReqUnaligned ? " unaligned sequences"
                                        : " aligned sequences of " + std::to_string(lSeqLen) + " sites") +
                     ", based on the " + MethodSentence(job.method, false) +
                     (req.bReqUnaligned ? "We performed pairwise alignment and used the " : "We used the ") +
                     mGenDist::DistanceWithSentence(job.dist.sDistName, sSentence) + " The tree length (sum of branch lengths) is " +
                     FigureText::Fixed(o.dLen, 5, 3) + ".";
  text += job.method.iMethod == kUPGMA ? std::string(" The tree is rooted by UPGMA clustering.")
                                        : OutgroupSentence(job.method, p.sOutgroup);
  sReport = StrUtil::WrapText(text, 80) + kCrLf + kCrLf + "Best tree:" + kCrLf + sTree + kCrLf;
  if (o.lMissing > 0)
    sReport += "Pairs without a computable distance: " + std::to_string(o.lMissing) + kCrLf;
  if (const std::string s = NotFittedNote({o.vNotFitted}, p.names, "data sets"); !s.empty())
    sReport += StrUtil::WrapText(s, 80) + kCrLf;
  return true;
}

} // namespace

void SetResampledUnalignedDistance(ResampledUnalignedDistFn fn) {
  std::lock_guard<std::mutex> lk(ServiceLock());
  Service() = std::move(fn);
}

bool ResampledUnalignedDistanceAvailable() {
  std::lock_guard<std::mutex> lk(ServiceLock());
  return static_cast<bool>(Service());
}

bool RunResampleMultUnaligned(RunContext &ctx) {
  ResampledUnalignedDistFn fn;
  {
    std::lock_guard<std::mutex> lk(ServiceLock());
    fn = Service();
  }
  if (!fn) {
    ctx.res.sResultError = NotAvailable("Resampling of distances from pairwise alignments");
    return false;
  }
  const DistSeqData &seq = ctx.req.tReqSeq;
  const std::int32_t n = seq.lNumOTU, N = ctx.resample.lNumResample;
  Request req = ctx.req;
  req.bReqBlastAnchor = false;
  std::vector<std::vector<double>> mats;
  std::string sErr;
  if (!fn(req, seq, ctx.dist, ctx.resample.iResampleKind, N, mats, sErr, ctx.pb2) ||
      static_cast<std::int32_t>(mats.size()) != N) {
    ctx.res.sResultError =
        "The resampled distances from pairwise alignments could not be computed." + (sErr.empty() ? "" : kCrLf + sErr);
    return false;
  }

  const SetPlan p = MakePlan(seq.sSeqName, n, ctx.method, ctx.trees);
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(N));
  for (auto &s : seeds)
    s = Random::Generator()();
  std::vector<SetOutcome> sets(static_cast<std::size_t>(N));
  ReplicateRunner::Run(
      N,
      [&](std::int64_t r, const std::atomic<bool> &cancel) {
        const auto k = static_cast<std::size_t>(r);
        std::mt19937_64 rng(seeds[k]);
        CancelProbe probe(nullptr, &cancel);
        SetOutcome &o = sets[k];
        o.D = Arrange(mats[k], p);
        o.bOk = BuildTree(o.D, n, p.code, p.method, p.trees, o.sTree, o.dLen, o.sErr, &probe, &rng);
      },
      ctx.pb);

  std::int32_t lNumTree = 0;
  const std::string sCoded = TreesText(sets, "\n", lNumTree);
  if (lNumTree == 0) {
    std::string sFirst;
    for (const SetOutcome &o : sets)
      if (!o.sErr.empty()) {
        sFirst = o.sErr;
        break;
      }
    ctx.res.sResultError = "None of the " + std::to_string(N) + " resampled distance matrices gave a tree." +
                           (sFirst.empty() ? "" : kCrLf + sFirst);
    return false;
  }
  const std::string sCons = ConsensusOf(sCoded, lNumTree, p);
  const std::string sTrees = DecodedTrees(sCoded, lNumTree, p);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false, false);

  const std::string sN = std::to_string(N);
  std::string head = "Consensus tree output from " + PairwiseMethodName() + " implemented in ORVAK (Vek 2013, 2017), "
                     "based on " + sN + (ctx.resample.iResampleKind == 1 ? " bootstrapping" : " jackknifing") +
                     " samples from pairwise alignments of " + std::to_string(n) +
                     " input sequences. This is done in three steps. First, " + sN +
                     " distance matrices were generated from resampled data. Second, a tree is built from each "
                     "distance matrix, leading to " + sN + " trees. Third, these " + sN +
                     " trees were used to construct the consensus tree. The output below includes both the "
                     "individual trees and the consensus tree.";
  if (lNumTree < N)
    head += " " + std::to_string(N - lNumTree) + " of the distance matrices gave no tree and are left out.";
  std::string sSentence, sDistRefs;
  DistanceText(ListKind(req), ctx.dist, sSentence, sDistRefs);
  std::string out = StrUtil::WrapText(head, 80) + kCrLf + kCrLf + "The evolutionary distance used is " +
                    mGenDist::DistanceWithSentence(ctx.dist.sDistName, sSentence) + kCrLf + kCrLf + "References" + kCrLf + sDistRefs +
                    PairwiseMethodReference() + kCrLf + kCrLf;
  std::string text = "Tree method: " + MethodSentence(ctx.method, true);
  text += OutgroupSentence(ctx.method, p.sOutgroup);
  text += " The values next to nodes are percentage values.";
  out += StrUtil::WrapText(text, 80) + kCrLf + kCrLf + MethodReference(ctx.method.iMethod);
  out += "Consensus tree" + std::string(kCrLf) + sCons + kCrLf + kCrLf;
  out += std::to_string(lNumTree) + " trees from " + sN + " resampled distance matrices:" + kCrLf + sTrees;
  ctx.res.sResultTree = sCons;
  ctx.res.sResultOut = std::move(out);
  return true;
}

bool RunDistAlignMult(const JobSettings &job, const std::vector<std::string> &sSeq,
                      const std::vector<std::string> &sSeqName, std::int32_t lSeqLen, std::string &sTree,
                      std::string &sReport, std::string &sError) {
  Request req = job.req;
  req.bReqUnaligned = false;
  for (const std::string &s : sSeq)
    if (static_cast<std::int32_t>(s.size()) != lSeqLen) {
      sTree.clear();
      sReport.clear();
      sError = "The sequences of the data set are not aligned.";
      return false;
    }
  return OneJob(job, req, sSeq, sSeqName, lSeqLen, sTree, sReport, sError);
}

bool RunDistUnalignMult(const JobSettings &job, const std::vector<std::string> &sSeq,
                        const std::vector<std::string> &sSeqName, std::string &sTree, std::string &sReport,
                        std::string &sError) {
  Request req = job.req;
  req.bReqUnaligned = true;
  return OneJob(job, req, sSeq, sSeqName, 0, sTree, sReport, sError);
}

bool InstallRuns(std::map<RunKind, RunFn> &runs) {
  runs[RunKind::MultSetTrees] = [](RunContext &ctx) { return RunMultSetTrees(ctx); };
  runs[RunKind::ResampleUnaligned] = [](RunContext &ctx) { return RunResampleMultUnaligned(ctx); };
  return true;
}

} // namespace MultSetTrees
