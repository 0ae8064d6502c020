// Parsimony over many data sets: bootstrap or jackknife copies of one
// alignment, or the data sets of a multi-set record. Each data set is one
// search on its own core (ReplicateRunner); what it contributes depends
// only on its number and its own seed, drawn in order from the one
// generator, so the consensus is the same on any number of cores. (The
// window seeds the generator from the clock before a run.)
#include "parsimony/MPOpt.h"
#include "parsimony/MPOptInternal.h"

#include "parsimony/DNAPars.h"
#include "platform/Random.h"
#include "treebuild/ConsensusCaption.h"
#include "treebuild/MultSetCheck.h"
#include "treebuild/ReplicateRunner.h"
#include "treebuild/Resample.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <random>

namespace MPOpt {

using namespace detail;

namespace {

struct SetTrees {
  bool bOK = false;
  std::string sTrees;      // the kept trees, one a line
  std::int32_t lNum = 0;   // their number
  std::string sError;
};

// Searches nSet data sets in parallel; makeSet(r, rng, bytes, L) fills data
// set r, or returns why it cannot be searched (the set then gives no tree
// with that reason). The trees are gathered in set order.
std::vector<SetTrees> SearchSets(std::int32_t nSet, std::int32_t n, const Options &o, Progress *pb,
                                 const std::function<std::string(std::int64_t, std::mt19937_64 &,
                                                                 std::vector<std::string> &, std::int32_t &)> &makeSet) {
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(nSet));
  for (auto &s : seeds)
    s = Random::Generator()();
  std::vector<SetTrees> out(static_cast<std::size_t>(nSet));
  ReplicateRunner::Run(
      nSet,
      [&](std::int64_t r, const std::atomic<bool> &cancel) {
        SetTrees &st = out[static_cast<std::size_t>(r)];
        std::mt19937_64 rng(seeds[static_cast<std::size_t>(r)]);
        std::vector<std::string> bytes;
        std::int32_t L = 0;
        if (std::string sWhy = makeSet(r, rng, bytes, L); !sWhy.empty()) {
          st.sError = std::move(sWhy);
          return;
        }
        std::string sBlock = MakeSeqBlockFromBytes(bytes, n, L);
        const SearchCall c = Search(sBlock, n, L, o, false, rng(), nullptr, &cancel, false);
        if (c.status != DNAPars::kOK) {
          st.sError = c.sError;
          return;
        }
        st.sTrees = KeepTrees(c.sText, c.T,
                              [&rng](std::int32_t m) {
                                return static_cast<std::int32_t>(Resample::Uniform(rng) * m);
                              },
                              st.lNum);
        st.bOK = st.lNum > 0;
      },
      pb);
  return out;
}

// The kept trees of all sets; nOK the sets that gave trees.
std::string Gather(const std::vector<SetTrees> &sets, std::int32_t &nOK, std::string &sFirstError) {
  std::string s;
  nOK = 0;
  for (const SetTrees &st : sets) {
    if (!st.bOK) {
      if (sFirstError.empty())
        sFirstError = st.sError;
      continue;
    }
    s += st.sTrees;
    ++nOK;
  }
  return s;
}

// The lines on the data sets that are left out, and the consensus block.
std::string ConsensusBlock(const std::string &sList, std::int32_t nOK, std::int32_t D, const std::string &sFirstError,
                           std::int32_t og, const std::vector<std::string> &names, std::int32_t n,
                           std::string &sCons, const std::string &sFailedLines = "") {
  if (nOK == 0)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "Parsimony",
                      "None of the " + std::to_string(D) + " data sets gave a tree." +
                          (sFirstError.empty() ? "" : CRLF + sFirstError));
  std::string s;
  if (nOK < D)
    s += CRLF + std::to_string(D - nOK) + " of the " + std::to_string(D) +
         " data sets gave no tree and are left out of the consensus tree" +
         (sFirstError.empty() ? "." : " (" + sFirstError + ").") + CRLF + sFailedLines;
  sCons = Consensus(sList, nOK, og, names, n);
  // consense's extended majority rule, not a strict consensus: groups of
  // fewer than half of the data sets may stand in it.
  s += CRLF + CRLF + "Majority-rule consensus tree from " + std::to_string(nOK) + " data sets." + CRLF +
       StrUtil::WrapText(ConsensusCaption::Holds("data sets"), 80) + CRLF + CRLF + sCons;
  return s;
}

void ShowConsensus(std::string sCons) {
  Phylogeny::ConvertLenToSupport(sCons);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false);
}

std::vector<std::string> Cut(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L) {
  std::vector<std::string> b(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    b[static_cast<std::size_t>(i)] = seqs[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(L));
    b[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(L), '-');
  }
  return b;
}

} // namespace

void RunMPResample(const SeqData &tSeqMP, const Options &o, Result &res, const Hooks &hooks) {
  const std::int32_t n = tSeqMP.lNumSeq, L = tSeqMP.lSeqLen, D = o.NumDataSet;
  const std::int32_t og = o.OutGroupOpt == 1 ? o.OutGroupNum - 1 : 0;
  const std::vector<std::string> bytes = Cut(tSeqMP.sSeq, n, L);
  std::string sOut = "Phylogenetic analysis using the maximum parsimony methods" + CRLF + CRLF +
                     "Input order randomized: " + YesNo(o.bJumble) + CRLF + "Outgroup: " +
                     tSeqMP.sSeqName[static_cast<std::size_t>(og)] + CRLF + "Resampling method: ";
  if (o.Resample0Boot1Jack2 == 1)
    sOut += "Bootstrap. " + std::to_string(D) + " sets of data generated." + CRLF +
            "Note that one data set produces one OR MORE equally" + CRLF + "parsimonious trees." + CRLF + CRLF;
  else
    sOut += "Delete-half jackknife. " + std::to_string(D) + " sets of data generated." + CRLF;
  const bool bBoot = o.Resample0Boot1Jack2 == 1;
  const auto sets = SearchSets(D, n, o, hooks.progress,
                               [&](std::int64_t, std::mt19937_64 &rng, std::vector<std::string> &rep, std::int32_t &len) {
                                 if (bBoot) {
                                   Resample::BootstrapSites(bytes, n, L, rep, false, &rng);
                                   len = L;
                                 } else {
                                   Resample::JackknifeSites(bytes, n, len, rep, false, &rng);
                                 }
                                 return std::string();
                               });
  std::int32_t nOK = 0;
  std::string sFirstError, sCons;
  const std::string sList = Gather(sets, nOK, sFirstError);
  sOut += ConsensusBlock(sList, nOK, D, sFirstError, og, tSeqMP.sSeqName, n, sCons);
  ShowConsensus(sCons);
  res.sOut = sOut;
  res.bDone = true;
}

void RunMPMult(const SeqMultData &mult, Options &o, Result &res, const Hooks &hooks) {
  const std::int32_t n = mult.lNumSeq, D = mult.NumSet;
  const std::int32_t og = o.OutGroupOpt == 1 ? o.OutGroupNum - 1 : 0;
  o.NumDataSet = D;
  std::vector<std::string> names = mult.sSeqName;
  std::string sOut = "Phylogenetic analysis using the maximum parsimony methods on " + std::to_string(D) +
                     " of aligned sequences" + CRLF + CRLF + "Input order randomized: " + YesNo(o.bJumble) + CRLF +
                     "Outgroup: " + names[static_cast<std::size_t>(og)] + CRLF +
                     "Note that one data set produces one OR MORE equally" + CRLF + "parsimonious trees." + CRLF +
                     CRLF;
  // A set of gaps, or of letters that are no bases, has nothing to search:
  // it is left out with its reason, and so is a set whose search fails.
  const auto sets = SearchSets(D, n, o, hooks.progress,
                               [&](std::int64_t s, std::mt19937_64 &, std::vector<std::string> &set, std::int32_t &len) {
                                 const auto k = static_cast<std::size_t>(s);
                                 len = k < mult.lSeqLen.size() ? mult.lSeqLen[k] : 0;
                                 static const std::vector<std::string> kNone;
                                 const auto &seqs = k < mult.vSeqSet.size() ? mult.vSeqSet[k] : kNone;
                                 std::string sWhy = MultSetCheck::SetProblem(seqs, n, len, MultSetCheck::kNuc);
                                 if (sWhy.empty()) set = Cut(seqs, n, len);
                                 return sWhy;
                               });
  std::int32_t nOK = 0;
  std::string sFirstError, sCons, sFailed;
  std::string sList = Gather(sets, nOK, sFirstError);
  for (std::size_t k = 0; k < sets.size(); ++k)
    if (!sets[k].bOK)
      sFailed += "Data set " + std::to_string(k + 1) + " gave no tree: " +
                 (sets[k].sError.empty() ? std::string("the search found none.") : sets[k].sError) + CRLF;
  if (nOK == 0) {
    // Nothing to show but the reasons: the dialog tells them and stays.
    res.sError = (D == 1 ? std::string() : "No data set gave a tree." + CRLF) + sFailed;
    return;
  }
  sOut += ConsensusBlock(sList, nOK, D, "", og, names, n, sCons, sFailed);
  Phylogeny::DecodeOTUNames(n, sList, names, true, -1, kOTUPrefix);
  sOut += CRLF + CRLF + "Raw tree output from MP:" + CRLF + sList;
  ShowConsensus(sCons);
  res.sOut = sOut;
  res.bDone = true;
}

} // namespace MPOpt
