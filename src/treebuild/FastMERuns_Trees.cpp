// FastME runs of several user trees on one matrix, and the consensus step
// and report words shared with the several-matrix runs.
#include "treebuild/FastMERuns.h"
#include "treebuild/FastMERunsInternal.h"
#include "treebuild/MinEvo.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"

#include "numeric/MathStat_Tests.h"

namespace FastMERuns {

namespace detail {

std::string ConsensusOf(const std::string &sTrees, int32_t k, int32_t lOutgroup, const Placeholders &ph,
                        const std::vector<std::string> &names, int32_t n, const ConsensusFn &consensus) {
  if (k < 1 || !consensus)
    return "";
  std::string s = consensus(sTrees, k, lOutgroup, ph.names, n);
  DecodeTrees(s, names, n, 1);
  Phylogeny::ConvertLenToSupport(s);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, s, false, true, false, nullptr, false);
  return s;
}

std::string ConsensusLines(const std::string &sCons, const std::string &sOutgroup, const std::string &sBeforeValues) {
  if (sCons.empty())
    return "No tree has been produced, so there is no consensus tree." + kCRLF;
  return "Consensus tree:" + kCRLF + sCons + kCRLF + "Consensus tree rooted by " + sOutgroup + kCRLF + sBeforeValues +
         "Values are in percentage." + kCRLF;
}

std::string SwapWord(int32_t lBranchSwap) { return lBranchSwap == 1 ? "Yes" : "None"; }

std::string EvalWord(int32_t lTreeEval, bool bLower) {
  if (lTreeEval == 1)
    return bLower ? "balanced" : "Balanced";
  return "OLS";
}

} // namespace detail


namespace {

// The lines that list the evaluated trees when not all could be evaluated.
std::string EvaluatedList(const std::vector<std::string> &sUserTrees, const std::vector<bool> &bDone) {
  std::string s;
  for (size_t i = 0; i < bDone.size(); ++i)
    if (bDone[i])
      s += std::to_string(i) + ": " + sUserTrees[i] + kCRLF;
  return s;
}

} // namespace

bool FastME1MatMultTreeNoSwap(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names,
                              const std::vector<std::string> &sUserTrees, int32_t t, int32_t lTreeEval,
                              std::string &sOut, std::string &sError, Progress *pb, int32_t *pNumDone) {
  if (pNumDone)
    *pNumDone = 0;
  const detail::Placeholders ph = detail::MakePlaceholders(n);
  detail::SetProgress(pb, t);
  std::vector<double> vLen, vVar;
  std::vector<int32_t> vDF;
  std::vector<bool> bDone(static_cast<size_t>(t), false);
  std::string sTrees;
  sOut = Heading() + "Number of user tree: " + std::to_string(t) + kCRLF + "Branch swapping: None" + kCRLF +
         "Branch evaluation: " + detail::EvalWord(lTreeEval) + kCRLF;
  for (int32_t i = 0; i < t; ++i) {
    const std::string sCoded = detail::CodeTree(sUserTrees[i], names, n);
    std::string sTree;
    std::vector<double> N;
    double dExtra = 0;
    if (MinEvo::fastmeMainDllEval(ph.sList, D, n, 0, sCoded, static_cast<int32_t>(sCoded.size()), 0, lTreeEval,
                                  sError, sTree, N, dExtra)) {
      sTrees += sTree + "\n";
      TreeFit fit;
      if (!FitNodeMatrix(D, n, N, fit))
        return false;
      vLen.push_back(fit.dTreeLen);
      vDF.push_back(fit.lDF);
      vVar.push_back(fit.dVar);
      bDone[i] = true;
    } else {
      detail::NameTaxa(sError, names, n);
    }
    detail::Step(pb, i);
  }
  detail::Step(pb, 0);
  const auto k = static_cast<int32_t>(vVar.size());
  if (pNumDone)
    *pNumDone = k;
  detail::DecodeTrees(sTrees, names, n, k);
  sOut += kCRLF + "Trees produced:" + kCRLF + sTrees + kCRLF;

  std::string sSum;
  if (k == 0) {
    sSum = "No tree has been successfully evaluated." + kCRLF;
  } else if (k == 1) {
    sSum = "Only 1 tree has been successfully evaluated." + kCRLF;
  } else if (k == 2) {
    if (t > 2)
      sSum = "There are " + std::to_string(t) + " user trees, but only two trees can be evaluated:" + kCRLF +
             EvaluatedList(sUserTrees, bDone) + "These trees are re-indexed as 1 and 2." + kCRLF + kCRLF;
    else
      sSum = kCRLF + "You have 1 distance matrix and 2 trees." + kCRLF;
    MathStat::FTestTwoVar(vVar, vDF, sSum, "Tree", vLen, "Tree Length");
    sSum += "Because you have chosen no branch-swapping, ORVAK evaluated the relative statistical support for "
            "alternative" +
            kCRLF + "topologies. Evaluating each topology leads to a reconstituted distance matrix" + kCRLF +
            "which is then compared with the input distance matrix. The best tree is the one" + kCRLF +
            "with the smallest difference between the two." + kCRLF;
  } else {
    if (k < t)
      sSum = "There are " + std::to_string(t) + " user trees, but only " + std::to_string(k) +
             " trees can be evaluated:" + kCRLF + EvaluatedList(sUserTrees, bDone) +
             "These trees are re-indexed as 1, 2, ..." + kCRLF + kCRLF;
    else
      sSum = kCRLF + "You have 1 distance matrix and " + std::to_string(t) + " trees." + kCRLF;
    detail::AddVarianceFloor(vVar, {D});
    MathStat::BartlettTest(vVar, vDF, k, sSum, "Tree", vLen, "Tree Length");
    sSum += kCRLF + "Because you have chosen no branch-swapping, ORVAK used the distance matrix." + kCRLF +
            "to evaluate the relative statistical support for alternative" + kCRLF +
            "topologies. Evaluating each topology leads to a reconstituted distance matrix" + kCRLF +
            "which is then compared with the input distance matrix. The best tree is the one" + kCRLF +
            "with the smallest difference between the two." + kCRLF;
  }
  sOut += sSum;
  return true;
}

bool FastME1MatMultTreeWithSwap(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names,
                                int32_t lOutgroup, const std::vector<std::string> &sUserTrees, int32_t t,
                                int32_t lTreeEval, std::string &sOut, std::string &sError, Progress *pb,
                                const ConsensusFn &consensus, int32_t *pNumDone) {
  const detail::Placeholders ph = detail::MakePlaceholders(n);
  detail::SetProgress(pb, t);
  sOut = "Initial tree: " + std::to_string(t) + " different initial trees." + kCRLF + "Branch swapping: Yes." + kCRLF +
         "Branch evaluation: " + detail::EvalWord(lTreeEval, true) + kCRLF;
  std::string sTrees;
  int32_t k = 0;
  for (int32_t i = 0; i < t; ++i) {
    const std::string sCoded = detail::CodeTree(sUserTrees[i], names, n);
    std::string sTree;
    double dLen = 0;
    if (MinEvo::fastmeMainDll(ph.sList, D, n, 0, sCoded, static_cast<int32_t>(sCoded.size()), 1, lTreeEval, sError,
                              sTree, dLen)) {
      sTrees += sTree + "\n";
      ++k;
    } else {
      detail::NameTaxa(sError, names, n);
    }
    detail::Step(pb, i);
  }
  detail::Step(pb, 0);
  if (pNumDone)
    *pNumDone = k;
  const std::string sCons = detail::ConsensusOf(sTrees, k, lOutgroup, ph, names, n, consensus);
  sOut += kCRLF + kCRLF + detail::ConsensusLines(sCons, names[lOutgroup], "");
  if (k > 0 && k < t)
    sOut += "Only " + std::to_string(k) + " of the " + std::to_string(t) +
            " initial trees gave a tree; the consensus is of these." + kCRLF;
  sOut += kCRLF + "You have 1 distance matrix and " + std::to_string(t) +
          " trees, and have chosen the branch-swapping option." + kCRLF +
          "Such a selection is useful when you want to know how effective the branch-swapping" + kCRLF +
          "implemented in FastME. If the swapping is exhaustive, and consequently the entire " + kCRLF +
          "tree space has been explored, then all different initial trees will end up with" + kCRLF +
          "the same tree and you will have high values (in %) in the consensus tree. You should" + kCRLF +
          "be realistic and not expect the nearest neighbor interchange to explore the tree" + kCRLF +
          "space exhaustively. However, you will be pleasantly surprised by the effectiveness" + kCRLF +
          "of the swapping algorithm." + kCRLF + kCRLF;
  return true;
}

} // namespace FastMERuns
