// The user-tree evaluation runs: several user trees on one distance matrix,
// given or computed from the request's sequences.
#include "treebuild/DistTree_MatrixRuns.h"
#include "treebuild/DistTreeInternal.h"

#include "numeric/MathStat_Tests.h"
#include "platform/Ui.h"
#include "treebuild/FastMERuns.h"
#include "treebuild/Fitch.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <sstream>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";

std::string GeneralNumber(double v) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.precision(15);
  os << v;
  return os.str();
}

// User trees need at least three OTUs, each with its name.
bool EnoughOTUs(const DistSeqData &seq, Result &res) {
  if (seq.lNumOTU >= 3 && seq.sSeqName.size() >= static_cast<std::size_t>(seq.lNumOTU))
    return true;
  res.sResultError = "User trees need at least three OTUs with their names.";
  return false;
}

// Every user tree must name exactly the OTUs, each once; the first that
// does not is shown and refused before any fit.
bool CheckAll(const UserTreeStore &trees, std::int32_t T, const std::vector<std::string> &names, Result &res) {
  if (T < 1 || static_cast<std::int32_t>(trees.sUserTrees.size()) < T) {
    res.sResultError = "No user trees to evaluate: please choose a file of user trees first.";
    return false;
  }
  for (std::int32_t i = 0; i < T; ++i) {
    std::string sMsg;
    if (!CheckUserTree(trees.sUserTrees[static_cast<std::size_t>(i)], i + 1, names, sMsg)) {
      Ui::MsgBox(sMsg, Ui::vbOKOnly + Ui::vbExclamation);
      res.sResultError = sMsg;
      return false;
    }
  }
  return true;
}

// What the evaluation adds after the "Outgroup: " line (item 9 and 10 of
// the report). False when an evaluation failed; sErr then says which.
bool Evaluate(const TreeMethodData &m, const UserTreeStore &trees, std::int32_t T, const std::vector<double> &D,
              const std::vector<std::string> &names, std::string &sTail, std::string &sErr, Progress *pb) {
  const auto n = static_cast<std::int32_t>(names.size());
  if (pb) {
    pb->SetMin(0);
    pb->SetMax(T);
  }
  std::vector<std::string> user(trees.sUserTrees.begin(), trees.sUserTrees.begin() + T);
  if (m.iMethod == kFastME) {
    std::string sFast, sMsg;
    bool ok;
    std::int32_t lDone = 0;
    if (m.lBranchSwap == 1) {
      ok = FastMERuns::FastME1MatMultTreeWithSwap(
          D, n, names, m.lOutgroup, user, T, m.lTreeEval, sFast, sMsg, pb,
          [](const std::string &sTrees, std::int32_t k, std::int32_t og, const std::vector<std::string> &nm,
             std::int32_t nn) { return Consensus(sTrees, k, og, nm, nn); },
          &lDone);
    } else {
      ok = FastMERuns::FastME1MatMultTreeNoSwap(D, n, names, user, T, m.lTreeEval, sFast, sMsg, pb, &lDone);
    }
    if (!ok)
      sErr = "FastME could not evaluate the user trees.";
    // No tree at all is a failed evaluation, not a report of nothing.
    if (ok && lDone == 0) {
      ok = false;
      sErr = "FastME evaluated none of the " + std::to_string(T) + " user trees.";
    }
    const auto b = sMsg.find_first_not_of(' ');
    if (!ok && b != std::string::npos)
      sErr += std::string(kCrLf) + sMsg.substr(b, sMsg.find_last_not_of(' ') - b + 1);
    sTail = sFast + kCrLf + kCrLf;
    return ok;
  }
  sTail = std::string(kCrLf) + kCrLf;
  if (m.iMethod != kFitch)
    return true;

  std::vector<double> square(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      square[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = D[k++];
  const std::int32_t P = n * (n - 1) / 2;
  std::vector<double> vVar(static_cast<std::size_t>(T)), vLen(static_cast<std::size_t>(T));
  std::vector<std::int32_t> vDF(static_cast<std::size_t>(T));
  std::string sList;
  // Each tree is fitted until its sum of squares settles, so that the
  // comparison of the trees does not depend on how far a fixed number of
  // passes got with each.
  Fitch::FitOptions opt;
  opt.bConverge = true;
  for (std::int32_t i = 0; i < T; ++i) {
    Fitch::FitResult r;
    try {
      r = Fitch::FitchSearch(square, n, m.lOutgroup, false, 1, false, names, true, user[static_cast<std::size_t>(i)], opt,
                             nullptr);
    } catch (const OrvakError &e) {
      if (e.Number == kErrCancel)
        throw;
      sErr = "The fit of user tree " + std::to_string(i + 1) + " failed: " + e.Description;
      return false;
    }
    if (r.sNHTree.empty()) {
      sErr = "The fit of user tree " + std::to_string(i + 1) + " gave no tree.";
      return false;
    }
    vVar[static_cast<std::size_t>(i)] = r.FitVar + 0.0000001;
    vLen[static_cast<std::size_t>(i)] = r.TreeLen;
    vDF[static_cast<std::size_t>(i)] = P - 1 - r.lNumCherry;
    sList += r.sNHTree + kCrLf;
    if (pb)
      pb->SetValue(i + 1);
  }
  std::string sBart;
  MathStat::BartlettTest(vVar, vDF, T, sBart, "Tree", vLen, "Tree Length");
  sTail += std::string(kCrLf) + kCrLf + std::to_string(T) + " trees evaluated:" + kCrLf + kCrLf + sList + kCrLf +
           kCrLf + sBart + kCrLf;
  return true;
}

std::string Common(const std::string &sMatrix) {
  return " Distance matrix used:" + std::string(kCrLf) + sMatrix + kCrLf + kCrLf;
}

std::string Count(std::int32_t T, const TreeMethodData &m, const std::vector<std::string> &names) {
  return "Number of user trees: " + std::to_string(T) + kCrLf + "Outgroup: " +
         names[static_cast<std::size_t>(m.lOutgroup)] + kCrLf;
}

} // namespace

bool RunUserTreesMat(const TreeMethodData &m, const UserTreeStore &trees, const DistSeqData &seq,
                     const std::vector<std::vector<double>> &dReqMat, Result &res, Progress *pb) {
  const std::int32_t n = seq.lNumOTU, T = trees.lNumUserTree;
  if (!EnoughOTUs(seq, res))
    return false;
  if (dReqMat.empty()) {
    res.sResultError = "The request holds no distance matrix.";
    return false;
  }
  std::vector<std::string> names(seq.sSeqName.begin(), seq.sSeqName.begin() + n);
  if (!CheckAll(trees, T, names, res))
    return false;
  const std::vector<double> &D = dReqMat[0];
  const std::string sMatrix = FormatMatrix::FormatDistMatrix(D, n, names, 5, false);
  std::string sTail, sErr;
  const bool ok = Evaluate(m, trees, T, D, names, sTail, sErr, pb);
  res.sResultOut = "Phylogenetic method: " + m.sMethod + kCrLf + Common(sMatrix) + Count(T, m, names) +
                   sTail;
  if (!ok)
    res.sResultError = sErr + kCrLf;
  return ok;
}

bool RunUserTreesSeq(const Request &req, const TreeMethodData &m, const DistParamData &dist,
                     const UserTreeStore &trees, const DistSeqData &seq, Result &res, Progress *pb) {
  const std::int32_t n = seq.lNumOTU, T = trees.lNumUserTree;
  if (!EnoughOTUs(seq, res))
    return false;
  std::vector<std::string> names(seq.sSeqName.begin(), seq.sSeqName.begin() + n);
  if (!CheckAll(trees, T, names, res))
    return false;
  std::vector<double> D;
  std::string sDetails, sErr;
  bool bNotConverged = false;
  // Unaligned pairs are aligned without BLAST anchors here.
  Request plain = req;
  plain.bReqBlastAnchor = false;
  if (!ComputeDistances(plain, seq, dist, D, sDetails, sErr, bNotConverged, pb)) {
    res.sResultError = "Error in computing distance" + std::string(kCrLf) + sErr;
    return false;
  }
  std::string sMatrix = FormatMatrix::FormatDistMatrix(D, n, names, 5, false);
  if (bNotConverged)
    sMatrix += std::string(kCrLf) +
               "(Failed to converge. Synonymous sites at some sequences have reached substitution saturation.)" +
               kCrLf + kCrLf;
  std::string sNote;
  if (dist.sDistName == "Li93Weighted")
    sNote = "  Ks/Ka weight = " + GeneralNumber(dist.dKsKaWeight) + kCrLf + kCrLf;
  else if (dist.sDistName == "LogDet" || dist.sDistName == "Lake94")
    sNote = "(Please read 'Swofford DL, Olsen GJ, Waddell PJ, Hillis DM (1996) Phylogenetic inference. In Hillis DM, "
            "Moritz C, Mable BK (eds) Molecular Systematics, 2nd ed. Sinauer, Sunderland, MA, pp 407-514' for subtle "
            "differences in computation between LogDet and Lake94 distances among different programs.)" +
            std::string(kCrLf) + kCrLf;
  else
    sNote = kCrLf;
  std::string sTail;
  const bool ok = Evaluate(m, trees, T, D, names, sTail, sErr, pb);
  res.sResultOut = "Phylogenetic method: " + m.sMethod + kCrLf + "Genetic distance: " + dist.sDistName + kCrLf +
                   sNote + Common(sMatrix) + sDetails + kCrLf + Count(T, m, names) + sTail;
  if (!ok)
    res.sResultError = sErr + kCrLf;
  return ok;
}

RunFn UserTreesMatRun() {
  return [](RunContext &ctx) {
    return RunUserTreesMat(ctx.method, ctx.trees, ctx.req.tReqSeq, ctx.req.dReqMat, ctx.res, ctx.pb);
  };
}

RunFn UserTreesSeqRun() {
  return [](RunContext &ctx) {
    return RunUserTreesSeq(ctx.req, ctx.method, ctx.dist, ctx.trees, ctx.req.tReqSeq, ctx.res, ctx.pb);
  };
}

} // namespace DistTree
