// Pairs that a composite distance finds too divergent for its model (held
// at 100 under least-squares GTR, not converged under F84 and TN93) are
// named by every tree road: the one-tree report's details, the resampling
// consensus, the run over several data sets and its batch job.
#include "DistTreeTestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/MultSetTrees.h"

#include <cstdint>
#include <random>

using namespace DistTree;

namespace {

// Four sequences of 600 sites: a random one, two copies with a few percent
// of their sites changed, and "far", which differs from the first at nine
// sites in ten by A<->C and G<->T, beyond every composite model's
// saturation with each of the others.
std::vector<std::string> WithAFarSequence(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const std::string b = "ACGU";
  std::string root(600, 'A');
  for (char &c : root)
    c = b[rng() % 4];
  std::vector<std::string> s = {root, root, root, root};
  for (int k = 1; k < 3; ++k)
    for (char &c : s[static_cast<std::size_t>(k)])
      if (rng() % 100 < 4)
        c = b[rng() % 4];
  for (std::size_t p = 0; p < root.size(); ++p)
    if (p % 10 != 0) {
      const char c = root[p];
      s[3][p] = c == 'A' ? 'C' : c == 'C' ? 'A' : c == 'G' ? 'U' : 'G';
    }
  return s;
}

const std::vector<std::string> kNames = {"one", "two", "three", "far"};

DistParamData LSComposite(std::int16_t idx) {
  DistParamData d;
  d.iDistIndex = idx;
  d.sDistName = idx == 14 ? "LSCompositeGTR" : "LSCompositeF84";
  return d;
}

// The report as one line (the notes are wrapped at 80 columns).
std::string Unwrapped(std::string s) {
  for (std::size_t at; (at = s.find(" \r\n")) != std::string::npos;)
    s.erase(at + 1, 2);
  for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
    s.replace(at, 2, " ");
  for (std::size_t at; (at = s.find("  ")) != std::string::npos;)
    s.erase(at, 1);
  return s;
}

// Answers every consensus with the first tree.
struct FirstTreeConsensus {
  FirstTreeConsensus() {
    SetConsensus([](const std::string &s, std::int32_t, std::int32_t, const std::vector<std::string> &,
                    std::int32_t) { return s.substr(0, s.find('\n')); });
  }
  ~FirstTreeConsensus() { SetConsensus({}); }
};

} // namespace

TEST(TooDivergentPairs, TheOneTreeReportNamesThemInItsDetails) {
  DistSeqData seq;
  seq.vSeqByte = WithAFarSequence(1);
  seq.sSeqName = kNames;
  seq.lNumOTU = 4;
  seq.lSeqLen = 600;
  Request req;
  req.iReqKind = kNuc;
  req.tReqSeq = seq;
  TreeMethodData m;
  m.iMethod = kNJ;
  m.sMethod = "Neighbor-joining";
  UserTreeStore trees;
  for (std::int16_t idx : {12, 14}) {
    Result res;
    double ttr = 0;
    DistSeqData copy = seq;
    ASSERT_TRUE(RunOneTree(req, m, LSComposite(idx), trees, copy, false, res, nullptr, ttr)) << res.sResultError;
    const std::string want = idx == 14 ? "\r\n3 pair(s) beyond the saturation of the GTR model, their distances held "
                                         "at 100: 1..4, 2..4, 3..4.\r\n"
                                       : "\r\n3 pair(s) too divergent for the model: their distances did not converge "
                                         "(1..4, 2..4, 3..4).\r\n";
    const auto at = res.sResultOut.find("Details of distance computation:");
    ASSERT_NE(at, std::string::npos) << res.sResultOut;
    EXPECT_NE(res.sResultOut.find(want, at), std::string::npos) << idx << "\n" << res.sResultOut;
  }
}

TEST(TooDivergentPairs, TheResamplingConsensusNamesThemWithTheirCount) {
  FirstTreeConsensus cons;
  DistSeqData seq;
  seq.vSeqByte = WithAFarSequence(2);
  seq.sSeqName = kNames;
  seq.lNumOTU = 4;
  seq.lSeqLen = 600;
  Request req;
  req.iReqKind = kNuc;
  req.tReqSeq = seq;
  TreeMethodData m;
  m.iMethod = kNJ;
  m.sMethod = "Neighbor-joining";
  ResampleData rs;
  rs.iResampleKind = 1;
  rs.lNumResample = 4;
  UserTreeStore trees;
  Result res;
  DistSeqData copy = seq;
  ASSERT_TRUE(RunResampleAligned(req, m, rs, LSComposite(12), trees, copy, res, nullptr)) << res.sResultError;
  EXPECT_NE(Unwrapped(res.sResultOut)
                .find("In 4 of the 4 resampled data sets, pairs were too divergent for the model (their distances "
                      "held at 100 under least-squares GTR, not converged under F84 and TN93): one and far (in 4), "
                      "two and far (in 4), three and far (in 4)."),
            std::string::npos)
      << res.sResultOut;
  // Without such a pair the report has no such line.
  seq.vSeqByte.pop_back();
  seq.sSeqName.pop_back();
  seq.lNumOTU = 3;
  req.tReqSeq = seq;
  copy = seq;
  ASSERT_TRUE(RunResampleAligned(req, m, rs, LSComposite(12), trees, copy, res, nullptr)) << res.sResultError;
  EXPECT_EQ(res.sResultOut.find("too divergent"), std::string::npos) << res.sResultOut;
}

TEST(TooDivergentPairs, TheRunOverDataSetsAndItsBatchJobNameThem) {
  FirstTreeConsensus cons;
  tSeqMult = SeqMultData{};
  tSeqMult.lNumSeq = 4;
  tSeqMult.NumSet = 3;
  tSeqMult.sSeqName = kNames;
  tSeqMult.vSeqSet = {WithAFarSequence(3), WithAFarSequence(4), WithAFarSequence(5)};
  // The third set without its far sequence: a copy of the second one.
  tSeqMult.vSeqSet[2][3] = tSeqMult.vSeqSet[2][1];
  tSeqMult.lSeqLen = {600, 600, 600};
  Request req;
  req.iReqKind = kNuc;
  req.bReqMultSet = true;
  TreeMethodData m;
  m.iMethod = kNJ;
  // F84 (GTR, whose rates are shared by fewer pairs here, meets some sets'
  // far pairs with rates that run to their bound).
  DistParamData dist = LSComposite(12);
  ResampleData rs;
  UserTreeStore trees;
  Result res;
  RunContext ctx{req, m, dist, rs, trees, res};
  ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << res.sResultError;
  EXPECT_NE(Unwrapped(res.sResultOut)
                .find("In 2 of the 3 data sets, pairs were too divergent for the model (their distances held at 100 "
                      "under least-squares GTR, not converged under F84 and TN93): one and far (in 2), two and far "
                      "(in 2), three and far (in 2)."),
            std::string::npos)
      << res.sResultOut;

  MultSetTrees::JobSettings job;
  job.req.iReqKind = kNuc;
  job.method.iMethod = kNJ;
  job.dist = dist;
  std::string sTree, sReport, sErr;
  ASSERT_TRUE(MultSetTrees::RunDistAlignMult(job, tSeqMult.vSeqSet[0], kNames, 600, sTree, sReport, sErr)) << sErr;
  EXPECT_NE(Unwrapped(sReport).find("In 1 of the 1 data sets, pairs were too divergent for the model"),
            std::string::npos)
      << sReport;
  EXPECT_NE(Unwrapped(sReport).find("): one and far (in 1), two and far (in 1), three and far (in 1)."),
            std::string::npos)
      << sReport;
  ASSERT_TRUE(MultSetTrees::RunDistAlignMult(job, tSeqMult.vSeqSet[2], kNames, 600, sTree, sReport, sErr)) << sErr;
  EXPECT_EQ(sReport.find("too divergent"), std::string::npos) << sReport;
}
