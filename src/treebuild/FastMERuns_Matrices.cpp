// FastME runs on several distance matrices of the same OTUs.
#include "treebuild/FastMERuns.h"
#include "treebuild/FastMERunsInternal.h"
#include "treebuild/MinEvo.h"
#include "trees/Phylogeny.h"

#include "numeric/MathStat_Tests.h"
#include "platform/Ui.h"
#include "util/StrUtil.h"

namespace FastMERuns {


namespace {

std::string SettingsLines(const std::string &sInitial, int32_t lBranchSwap, int32_t lTreeEval, bool bLower = false) {
  return "Initial tree: " + sInitial + kCRLF + "Branch swapping: " + detail::SwapWord(lBranchSwap) + kCRLF +
         "Branch evaluation: " + detail::EvalWord(lTreeEval, bLower) + kCRLF;
}

std::string MatrixCount(int32_t c) { return "Number of input matrices: " + std::to_string(c) + kCRLF + kCRLF; }

} // namespace

bool FastMEMultMatFitTable(const std::vector<std::vector<double>> &Mats, int32_t c, int32_t n,
                           const std::vector<std::string> &names, int32_t lInitialTree, int32_t lTreeEval,
                           int32_t lBranchSwap, std::string &sOut, std::string &sError, Progress *pb) {
  std::string sList;
  int32_t lListLen = 0, lTreeLen = 0;
  GetFastMEParam(n, names, 0, lListLen, sList, lTreeLen);
  detail::SetProgress(pb, c);
  std::string sTrees, sRows;
  for (int32_t j = 0; j < c; ++j) {
    std::string sTree, sMsg;
    std::vector<double> N;
    double dExtra = 0;
    if (MinEvo::fastmeMainDllEval(sList, Mats[j], n, lInitialTree, "", 0, lBranchSwap, lTreeEval, sMsg, sTree, N,
                                  dExtra)) {
      sTrees += sTree + "\n";
      TreeFit fit;
      if (!FitNodeMatrix(Mats[j], n, N, fit))
        return false;
      sRows += StrUtil::FormatNumWidth(j, 6, 0) + StrUtil::FormatNumWidth(fit.lCount, 10, 0) +
               StrUtil::FormatNumWidth(fit.dTreeLen, 12, 6) + StrUtil::FormatNumWidth(fit.dVar, 12, 6) + kCRLF;
    } else {
      sError += sMsg + kCRLF;
    }
    detail::Step(pb, j + 1);
  }
  sOut = sTrees + kCRLF + kCRLF + "TreeID   NumPair        SumV     VarDiff" + kCRLF + sRows;
  return true;
}

bool FastMEMultMatConsensus(const std::vector<std::vector<double>> &Mats, int32_t n,
                            const std::vector<std::string> &names, int32_t lOutgroup, int32_t c,
                            int32_t &lInitialTree, int32_t lBranchSwap, int32_t lTreeEval, std::string &sOut,
                            std::string &sError, Progress *pb, const ConsensusFn &consensus) {
  const detail::Placeholders ph = detail::MakePlaceholders(n);
  // A user tree cannot start a run on matrices without one: GME then.
  const int32_t lInit = lInitialTree == 2 ? 2 : 1;
  sOut = Heading() + SettingsLines(lInit == 2 ? "BME" : "GME", lBranchSwap, lTreeEval);
  detail::SetProgress(pb, c);
  std::string sTrees;
  int32_t k = 0;
  for (int32_t j = 0; j < c; ++j) {
    std::string sTree;
    double dLen = 0;
    if (MinEvo::fastmeMainDll(ph.sList, Mats[j], n, lInit, "", 0, lBranchSwap, lTreeEval, sError, sTree, dLen)) {
      sTrees += sTree + "\n";
      ++k;
    } else {
      detail::NameTaxa(sError, names, n);
    }
    detail::Step(pb, j + 1);
  }
  detail::Step(pb, 0);
  const std::string sCons = detail::ConsensusOf(sTrees, k, lOutgroup, ph, names, n, consensus);
  sOut += MatrixCount(c) + detail::ConsensusLines(sCons, names[lOutgroup], "");
  return true;
}

bool FastMEMultMat1Tree(const std::vector<std::vector<double>> &Mats, int32_t n,
                        const std::vector<std::string> &names, int32_t lOutgroup, int32_t c, int32_t lBranchSwap,
                        int32_t lTreeEval, const std::string &sUserTree, std::string &sOut, std::string &sError,
                        Progress *pb, const ConsensusFn &consensus) {
  const detail::Placeholders ph = detail::MakePlaceholders(n);
  const std::string sCoded = detail::CodeTree(sUserTree, names, n);
  sOut = Heading() + "Initial tree: " + kCRLF + sUserTree + kCRLF + "Branch swapping: " +
         detail::SwapWord(lBranchSwap) + kCRLF + "Branch evaluation: " + detail::EvalWord(lTreeEval) + kCRLF;
  detail::SetProgress(pb, c);
  std::string sTrees;
  std::vector<double> vLen, vVar;
  std::vector<int32_t> vDF;
  int32_t k = 0;
  for (int32_t j = 0; j < c; ++j) {
    std::string sTree;
    if (lBranchSwap == 1) {
      double dLen = 0;
      if (MinEvo::fastmeMainDll(ph.sList, Mats[j], n, 0, sCoded, static_cast<int32_t>(sCoded.size()), 1, lTreeEval,
                                sError, sTree, dLen)) {
        sTrees += sTree + "\n";
        ++k;
      } else {
        detail::NameTaxa(sError, names, n);
      }
    } else {
      std::vector<double> N;
      double dExtra = 0;
      if (MinEvo::fastmeMainDllEval(ph.sList, Mats[j], n, 0, sCoded, static_cast<int32_t>(sCoded.size()), 0,
                                    lTreeEval, sError, sTree, N, dExtra)) {
        sTrees += sTree + "\n";
        ++k;
        TreeFit fit;
        if (!FitNodeMatrix(Mats[j], n, N, fit))
          return false;
        vLen.push_back(fit.dTreeLen);
        vDF.push_back(fit.lDF);
        vVar.push_back(fit.dVar);
      } else {
        detail::NameTaxa(sError, names, n);
      }
    }
    detail::Step(pb, j + 1);
  }
  detail::Step(pb, 0);
  if (lBranchSwap == 1) {
    const std::string sCons = detail::ConsensusOf(sTrees, k, lOutgroup, ph, names, n, consensus);
    sOut += MatrixCount(c) + detail::ConsensusLines(sCons, names[lOutgroup], kCRLF) +
            "Note: This function is most useful when you have matrices that are" + kCRLF +
            "based on different character sets (e.g., some from amino acid" + kCRLF +
            "sequences and some from nucleotide sequences or even from" + kCRLF +
            "morphological characters), but from the same group of OTUs." + kCRLF +
            "You are interested in how consistent these heterogeneous matrices are" + kCRLF +
            "in building trees. Low values on the consensus tree means poor consistency" + kCRLF +
            "among these distance matrices, and vice versa.";
    return true;
  }
  detail::DecodeTrees(sTrees, names, n, k);
  sOut += MatrixCount(c) + "Trees produced:" + kCRLF + sTrees + kCRLF +
          "Because you have chosen no branch swapping, what ORVAK will do is to evaluate" + kCRLF +
          "how well the matrices fit the fixed topology. The test is based on the" + kCRLF +
          "difference between the input distance matrix and the reconstituted " + kCRLF +
          "distance matrix derived from the evaluated tree. Ideally, the best tree" + kCRLF +
          "is one with the corresponding elements between the two distance matrices" + kCRLF +
          "being all identical." + kCRLF;
  if (k < 2) {
    Ui::MsgBox(k == 1 ? "Only 1 tree has been successfully evaluated." : "No tree has been successfully evaluated.",
               Ui::vbOKOnly);
  } else {
    detail::AddVarianceFloor(vVar, Mats);
    MathStat::BartlettTest(vVar, vDF, k, sOut, "Matrix", vLen, "Tree Length");
  }
  return true;
}

bool FastMEMultMatMultTree(const std::vector<std::vector<double>> &Mats, const std::vector<std::string> &names,
                           int32_t n, const std::vector<std::string> &sUserTrees, int32_t c, int32_t lOutgroup,
                           int32_t lBranchSwap, int32_t lTreeEval, std::string &sOut, std::string &sError,
                           Progress *pb, const ConsensusFn &consensus) {
  const detail::Placeholders ph = detail::MakePlaceholders(n);
  sOut = Heading() + SettingsLines(std::to_string(c) + " different initial trees.", lBranchSwap, lTreeEval, true);
  detail::SetProgress(pb, c);
  std::string sTrees, sFailed;
  int32_t k = 0;
  for (int32_t j = 0; j < c; ++j) {
    const std::string sCoded = detail::CodeTree(sUserTrees[j], names, n);
    std::string sTree;
    double dLen = 0;
    if (MinEvo::fastmeMainDll(ph.sList, Mats[j], n, 0, sCoded, static_cast<int32_t>(sCoded.size()), lBranchSwap,
                              lTreeEval, sError, sTree, dLen)) {
      sTrees += sTree + "\n";
      ++k;
    } else {
      detail::NameTaxa(sError, names, n);
      sFailed += "Evaluate tree " + std::to_string(j + 1) + " failed:" + kCRLF + sError + kCRLF;
    }
    detail::Step(pb, j + 1);
  }
  detail::Step(pb, 0);
  const std::string sCount = "You have " + std::to_string(c) + " trees and " + std::to_string(c) + " input matrices.";
  if (lBranchSwap == 1) {
    const std::string sCons = detail::ConsensusOf(sTrees, k, lOutgroup, ph, names, n, consensus);
    sOut += sCount + kCRLF + kCRLF +
            "Because you have chosen branch swapping, the input trees will be used as initial" + kCRLF +
            "trees and the topologies of the output trees may be different from the input" + kCRLF +
            "trees. ORVAK has produced a consensus tree based on the topologies of the" + kCRLF + "output trees." +
            kCRLF + kCRLF + kCRLF + kCRLF + detail::ConsensusLines(sCons, names[lOutgroup], "");
    return true;
  }
  detail::DecodeTrees(sTrees, names, n, k);
  sOut += sCount + kCRLF + "Because you have chosen no branch swapping, ORVAK will only re-evaluate the" + kCRLF +
          "branch lengths of the input trees." + kCRLF + kCRLF;
  if (k == c)
    sOut += kCRLF + kCRLF + "Successfully re-evaluated " + std::to_string(c) + " input trees:" + kCRLF;
  else
    sOut += "Number of input trees: " + std::to_string(c) + kCRLF + "Number of trees failing the evaluation: " +
            std::to_string(c - k) + kCRLF + sFailed + kCRLF + "Number of trees successfully re-evaluated: " +
            std::to_string(k) + kCRLF;
  sOut += sTrees + kCRLF;
  return true;
}

} // namespace FastMERuns
