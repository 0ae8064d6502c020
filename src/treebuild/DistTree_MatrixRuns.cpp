// One tree from a given matrix or from structure distances, and the
// consensus of the trees of several given matrices.
#include "treebuild/DistTree_MatrixRuns.h"
#include "treebuild/DistTreeInternal.h"

#include "distance/mGenDist_MatRead.h"
#include "numeric/MatB.h"
#include "numeric/StatDescriptive.h"
#include "platform/Random.h"
#include "treebuild/Fitch.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "trees/UserTreeTips.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";
const std::string kPrefix = "xzxz";

std::mutex &StructMutex() {
  static std::mutex m;
  return m;
}
StructDistFn &StructFn() {
  static StructDistFn fn;
  return fn;
}

std::vector<std::string> Placeholders(std::int32_t n) {
  std::vector<std::string> v(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k)
    v[static_cast<std::size_t>(k)] = kPrefix + std::to_string(k);
  return v;
}

std::string Version() {
  std::string v = mORVAK::sVersion;
  const std::string kWord = "Version ";
  if (v.compare(0, kWord.size(), kWord) == 0)
    v.erase(0, kWord.size());
  return v;
}

// FastME takes the outgroup as its first OTU: exchanged in every matrix
// and in the names. Returns the method record the builder gets.
TreeMethodData PutOutgroupFirst(const TreeMethodData &m, std::vector<std::vector<double>> &mats,
                                std::vector<std::string> &names, std::int32_t n) {
  TreeMethodData method = m;
  if (m.iMethod == kFastME && m.lOutgroup != 0) {
    for (auto &d : mats)
      MatB::SwapOTUWithFirst(d, n, m.lOutgroup);
    std::swap(names[0], names[static_cast<std::size_t>(m.lOutgroup)]);
    method.lOutgroup = 0;
  }
  return method;
}

// Three OTUs have one unrooted tree: its lengths are fixed by the three
// distances (Fitch-Margoliash keeps them non-negative).
std::string ThreeOTUTree(const std::vector<double> &d, const std::vector<std::string> &names, std::int32_t lOutgroup,
                         bool bNonNegative, double &dLen) {
  const double d10 = d[0], d20 = d[1], d21 = d[2];
  double len[3] = {(d10 + d20 - d21) / 2, (d10 + d21 - d20) / 2, (d20 + d21 - d10) / 2};
  dLen = 0;
  for (double &v : len) {
    if (bNonNegative && v < 0)
      v = 0;
    dLen += v;
  }
  const NHTreeRead::NumberStyle style = NHTreeRead::LengthStyleOf({len[0], len[1], len[2]}, 8);
  std::string s = "(";
  bool bFirst = true;
  for (std::int32_t k : {(lOutgroup + 1) % 3, (lOutgroup + 2) % 3, lOutgroup}) {
    s += (bFirst ? "" : ",") + names[static_cast<std::size_t>(k)] + ":" + NHTreeRead::NumberText(len[k], style);
    bFirst = false;
  }
  return s + ");";
}

// The tree of one packed matrix by the chosen method; for Fitch-Margoliash
// also its fit variance. sUserTree: the initial tree of FastME (names as
// in names) or "".
bool BuildOne(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
              const TreeMethodData &m, const std::string &sUserTree, std::string &sTree, double &dLen,
              double &dFitVar, std::string &sErr, Progress *pb) {
  dFitVar = 0;
  if (m.iMethod == kFitch && n == 3) {
    sTree = ThreeOTUTree(packed, names, m.lOutgroup, true, dLen);
    return true;
  }
  if (m.iMethod == kFitch) {
    std::vector<double> square(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    std::size_t k = 0;
    for (std::int32_t i = 1; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j)
        square[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] =
            packed[k++];
    try {
      const Fitch::FitResult r = Fitch::FitchSearch(square, n, m.lOutgroup, m.bFitchJumble, m.bFitchJumble ? m.iNumJumble : 1,
                                                    m.bFitchGlobal, names, false, "", Fitch::FitOptions{}, pb);
      sTree = r.sNHTree;
      dLen = r.TreeLen;
      dFitVar = r.FitVar;
    } catch (const OrvakError &e) {
      if (e.Number == kErrCancel)
        throw;
      sErr = e.Description;
      return false;
    }
    return !sTree.empty();
  }
  UserTreeStore one;
  if (!sUserTree.empty()) {
    one.sUserTrees.push_back(sUserTree);
    one.lNumUserTree = 1;
  }
  TreeMethodData method = m;
  method.bFitchUserTree = false;
  return BuildTree(packed, n, names, method, one, sTree, dLen, sErr, pb);
}

// The run's error when its one tree could not be built (false).
bool BuildFailed(const TreeMethodData &m, const std::string &sErr, Result &res) {
  res.sResultError = sErr;
  if (m.iMethod == kFastME && sErr.rfind(kFastMENoTree, 0) != 0)
    res.sResultError = kFastMENoTree + (sErr.empty() ? std::string() : std::string(kCrLf) + sErr);
  return false;
}

// The request's matrices hold n(n-1)/2 distances each for its n named
// OTUs (three at least), and the outgroup is one of them.
bool MatricesFit(const DistSeqData &seq, const TreeMethodData &m, const std::vector<std::vector<double>> &mats,
                 Result &res) {
  const std::int32_t n = seq.lNumOTU;
  const std::size_t P = n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2 : 0;
  bool ok = n >= 3 && seq.sSeqName.size() >= static_cast<std::size_t>(n) && !mats.empty() && m.lOutgroup >= 0 &&
            m.lOutgroup < n;
  for (const auto &d : mats)
    ok = ok && d.size() >= P;
  if (!ok)
    res.sResultError = "The request holds no distance matrix of three or more named OTUs.";
  return ok;
}

void ShowTree(const std::string &sTree) {
  TreePlotPort::PlotTree(TreePlotPort::kNH, sTree, false, true, false, nullptr, false, false);
}

// FastME's user tree as its initial tree: checked against the names first.
bool FastMEUserTree(const TreeMethodData &m, const UserTreeStore &trees, const std::vector<std::string> &names,
                    std::string &sUser, std::string &sErr) {
  sUser.clear();
  if (m.iMethod != kFastME || m.lInitialTree != 0)
    return true;
  if (trees.sUserTrees.empty()) {
    sErr = "FastME is to start from a user tree, but no user tree has been given.";
    return false;
  }
  sUser = trees.sUserTrees[0];
  return CheckUserTree(sUser, 1, names, sErr);
}

} // namespace

void SetStructDistance(StructDistFn fn) {
  std::lock_guard<std::mutex> lk(StructMutex());
  StructFn() = std::move(fn);
}

bool StructDistanceAvailable() {
  std::lock_guard<std::mutex> lk(StructMutex());
  return static_cast<bool>(StructFn());
}

namespace {

// The matrices as the runs take them, the reader's refusals in the runs'
// words, and every name once.
bool ReadMatrices(const std::function<bool(std::vector<std::vector<double>> &, std::int32_t &,
                                           std::vector<std::string> &, std::string &)> &read,
                  std::vector<std::vector<double>> &Mats, std::vector<std::string> &sNames, std::string &sErr) {
  std::int32_t n = 0;
  Mats.clear();
  sNames.clear();
  try {
    if (!read(Mats, n, sNames, sErr))
      return false;
  } catch (const OrvakError &e) {
    Mats.clear();
    sNames.clear();
    sErr = "The file is not a distance matrix in PHYLIP format: " + e.Description;
    return false;
  }
  if (n < 3 || Mats.empty()) {
    sErr = "A distance tree needs a matrix of at least three OTUs.";
    return false;
  }
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(sNames.size());
  for (std::size_t i = 0; i < sNames.size(); ++i)
    if (!seen.emplace(sNames[i], i).second) {
      sErr = "The matrix names the OTU " + sNames[i] + " twice.";
      return false;
    }
  return true;
}

} // namespace

bool ReadMatrixText(const std::string &sText, std::vector<std::vector<double>> &Mats,
                    std::vector<std::string> &sNames, std::string &sErr) {
  return ReadMatrices(
      [&](auto &m, auto &n, auto &names, auto &err) { return mGenDist::ReadPackedMatrices(sText, m, n, names, err); },
      Mats, sNames, sErr);
}

bool ReadMatrixFile(const std::string &sPath, std::vector<std::vector<double>> &Mats,
                    std::vector<std::string> &sNames, std::string &sErr) {
  return ReadMatrices(
      [&](auto &m, auto &n, auto &names, auto &err) {
        return mGenDist::ReadPackedMatricesFile(sPath, m, n, names, err);
      },
      Mats, sNames, sErr);
}

bool CheckUserTree(const std::string &sTree, std::int32_t lIndex, const std::vector<std::string> &names,
                   std::string &sMsg) {
  UserTreeTips::Tree t;
  std::string sWhy;
  if (UserTreeTips::Read(sTree, static_cast<std::int32_t>(names.size()), names, t, sWhy))
    return true;
  sMsg = "User tree " + std::to_string(lIndex) + " cannot be used: " + sWhy;
  return false;
}

bool RunOneMatTree(const TreeMethodData &m, DistSeqData &seq, bool bTreeOnly,
                   std::vector<std::vector<double>> &dReqMat, const UserTreeStore &trees, Result &res,
                   Progress *pb, const std::string &sMatSource) {
  const std::int32_t n = seq.lNumOTU;
  if (!MatricesFit(seq, m, dReqMat, res))
    return false;
  const std::string sOutgroup = seq.sSeqName[static_cast<std::size_t>(m.lOutgroup)];
  std::string sUser;
  if (!FastMEUserTree(m, trees, seq.sSeqName, sUser, res.sResultError))
    return false;
  const TreeMethodData method = PutOutgroupFirst(m, dReqMat, seq.sSeqName, n);
  const std::vector<double> &D = dReqMat[0];

  std::string sTree, sErr;
  double dLen = 0, dFitVar = 0;
  if (!BuildOne(D, n, seq.sSeqName, method, sUser, sTree, dLen, dFitVar, sErr, pb))
    return BuildFailed(m, sErr, res);
  if (bTreeOnly) {
    res.sResultTree = sTree;
    return true;
  }

  std::string text = "Tree caption: Phylogenetic tree from " +
                     (sMatSource.empty() ? std::string("a user-supplied distance matrix") : sMatSource) +
                     ", based on the " +
                     MethodSentence(m, false) + "The tree length (sum of branch lengths) is " +
                     FigureText::Fixed(dLen, 5, 3) + ".";
  text += OutgroupSentence(m, sOutgroup);
  text += " Phylogenetic reconstruction is done with ORVAK " + Version() + " (Vek 2013).";
  std::string out = StrUtil::WrapText(text, 80) + kCrLf + kCrLf + "References" + kCrLf + MethodReference(m.iMethod);
  if (m.iMethod == kFastME && m.lInitialTree == 0)
    out += std::string(kCrLf) + kCrLf + "User-supplied initial tree:" + kCrLf + sUser + kCrLf;
  out += "Best tree:" + std::string(kCrLf) + sTree;
  out += std::string(kCrLf) + kCrLf + "Distance matrix:" + kCrLf +
         FormatMatrix::FormatDistMatrix(D, n, seq.sSeqName, 5, false);
  res.sResultOut = std::move(out);
  ShowTree(sTree);
  return true;
}

bool RunStructDistTree(const StructOptions &opt, const TreeMethodData &m, const UserTreeStore &trees,
                       bool bTreeOnly, Request &req, Result &res, Progress *pb) {
  const std::int32_t n = req.lReqNumStruct;
  if (n < 3 || req.sReqStructSeq.size() < static_cast<std::size_t>(n) ||
      req.sReqStructName.size() < static_cast<std::size_t>(n) || m.lOutgroup < 0 || m.lOutgroup >= n) {
    res.sResultError = "A structure tree needs three or more named sequences.";
    return false;
  }
  StructDistFn fn;
  {
    std::lock_guard<std::mutex> lk(StructMutex());
    fn = StructFn();
  }
  if (!fn) {
    res.sResultError = NotAvailable("Trees from structure distances");
    return false;
  }
  std::vector<std::vector<double>> mats(1);
  std::string sErr;
  if (!fn(opt, req.sReqStructSeq, n, mats[0], sErr) ||
      mats[0].size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2) {
    res.sResultError = "The structure distances could not be computed" + (sErr.empty() ? "." : ": " + sErr + ".");
    return false;
  }
  std::vector<std::string> &names = req.sReqStructName;
  const std::string sOutgroup = names[static_cast<std::size_t>(m.lOutgroup)];
  std::string sUser;
  if (!FastMEUserTree(m, trees, names, sUser, res.sResultError))
    return false;
  // The report shows the matrix in the order of the request.
  const std::string sMatrix = FormatMatrix::FormatDistMatrix(mats[0], n, names, 5, false);
  const TreeMethodData method = PutOutgroupFirst(m, mats, names, n);

  std::string sTree;
  double dLen = 0, dFitVar = 0;
  if (!BuildOne(mats[0], n, names, method, sUser, sTree, dLen, dFitVar, sErr, pb))
    return BuildFailed(m, sErr, res);
  if (bTreeOnly) {
    res.sResultTree = sTree;
    return true;
  }
  std::string out;
  if (m.iMethod == kFastME)
    out += std::string(kCrLf) + kCrLf;
  out += "Phylogenetics with ORVAK" + std::string(kCrLf) + kCrLf +
         "Modified edit distance based on structural alignment (Secondary structure obtained by ORVAK's own RNA "
         "folding library)" +
         kCrLf;
  // The folding options the structures come from, as the report of two
  // sequences gives them.
  auto allowed = [](int flag) { return flag == 0 ? "Yes" : "No"; };
  out += std::string("GU Pair allowed: ") + allowed(opt.iNoGUPair) + kCrLf + "Closing GU Pair allowed: " +
         allowed(opt.iNoGUClosing) + kCrLf + "Lonely pair allowed: " + allowed(opt.iNoLonelyPair) + kCrLf +
         "Folding temperature: " + StrUtil::FormatGeneral(opt.dFoldT) + kCrLf;
  out += "Distance matrix:" + std::string(kCrLf) + sMatrix + kCrLf;
  out += "II. Tree options" + std::string(kCrLf) + "Tree-building method: " + m.sMethod + kCrLf;
  if (m.iMethod != kUPGMA)
    out += "Outgroup: " + sOutgroup + kCrLf;
  switch (m.iMethod) {
  case kFastME:
    out += std::string("Branch evaluation: ") + (m.lTreeEval == 0 ? "OLS" : "Balanced") + kCrLf + "Initial tree: ";
    if (m.lInitialTree == 0) {
      out += "1 user tree:" + std::string(kCrLf) + sUser + kCrLf;
      out += m.lBranchSwap ? "Branch swapping: Yes. ORVAK will use the user tree as initial tree" + std::string(kCrLf) +
                                 "   to find the best tree."
                           : std::string("Branch swapping: None. ORVAK will re-evaluate the branch lengths.");
      out += kCrLf;
    } else {
      out += std::string(m.lInitialTree == 1 ? "GME" : "BME") + kCrLf +
             (m.lBranchSwap ? "Branch swapping: Yes." : "Branch swapping: None. The resulting tree may be poor.") +
             kCrLf;
    }
    break;
  case kFitch: {
    const std::int32_t lDiv = n * (n - 1) / 2 - 1;
    out += "Input order randomized: " +
           (m.bFitchJumble ? "Yes. Randomized for " + std::to_string(m.iNumJumble) + " times." : std::string("No.")) +
           kCrLf + "Global optimization: " + (m.bFitchGlobal ? "Yes." : "No.") + kCrLf + kCrLf + kCrLf +
           "Sum of Branch Lengths: " + StrUtil::FormatNumWidth(dLen, 6, 3) + kCrLf +
           "Variance (Sum of squared deviations, each weighted by 1/D^2, divided by " + std::to_string(lDiv) +
           "): " + StrUtil::FormatNumWidth(dFitVar, 6, 3);
    break;
  }
  case kNJ: out += std::string("Input order randomized: ") + (m.bNJJumble ? "Yes" : "No") + kCrLf; break;
  default: out += std::string("Input order randomized: ") + (m.bUPGMAJumble ? "Yes" : "No") + kCrLf; break;
  }
  out += std::string(kCrLf) + kCrLf + "Best tree:" + kCrLf + sTree;
  res.sResultOut += out;
  ShowTree(sTree);
  return true;
}

bool RunMultMatConsensus(const TreeMethodData &m, DistSeqData &seq, std::vector<std::vector<double>> &dReqMat,
                         const UserTreeStore &trees, Result &res, Progress *pb) {
  const std::int32_t n = seq.lNumOTU;
  if (!MatricesFit(seq, m, dReqMat, res))
    return false;
  const auto M = static_cast<std::int32_t>(dReqMat.size());
  const std::vector<std::string> code = Placeholders(n);
  const std::string sOutgroup = seq.sSeqName[static_cast<std::size_t>(m.lOutgroup)];
  std::string sUser;
  if (!FastMEUserTree(m, trees, seq.sSeqName, sUser, res.sResultError))
    return false;
  const TreeMethodData method = PutOutgroupFirst(m, dReqMat, seq.sSeqName, n);
  std::string sCodedUser = sUser;
  if (!sCodedUser.empty())
    Phylogeny::CodeOTUNames(sCodedUser, seq.sSeqName, n, true, kPrefix);

  if (pb) {
    pb->SetMin(0);
    pb->SetMax(M);
  }
  Random::SeedFromClock();
  std::vector<double> lens(static_cast<std::size_t>(M), 0.0), okLens;
  std::vector<bool> bOk(static_cast<std::size_t>(M), false);
  std::string sTrees, sFailed;
  std::int32_t lNumTree = 0;
  for (std::int32_t i = 0; i < M; ++i) {
    std::string sTree, sErr;
    double dLen = 0, dFitVar = 0;
    if (BuildOne(dReqMat[static_cast<std::size_t>(i)], n, code, method, sCodedUser, sTree, dLen, dFitVar, sErr,
                 nullptr) &&
        !sTree.empty()) {
      sTrees += sTree + "\n";
      lens[static_cast<std::size_t>(i)] = dLen;
      bOk[static_cast<std::size_t>(i)] = true;
      okLens.push_back(dLen);
      ++lNumTree;
    } else {
      sFailed += "Matrix " + std::to_string(i + 1) + " gave no tree" + (sErr.empty() ? "." : ": " + sErr) + kCrLf;
    }
    if (pb)
      pb->SetValue(i);
  }
  if (pb)
    pb->SetValue(0);
  if (lNumTree == 0) {
    res.sResultError = "None of the " + std::to_string(M) + " distance matrices gave a tree." + kCrLf + sFailed;
    return false;
  }

  // FastME's trees have the outgroup as their first OTU.
  std::string sCons = Consensus(sTrees, lNumTree, method.lOutgroup, code, n);
  Phylogeny::DecodeOTUNames(n, sCons, seq.sSeqName, true, 1, kPrefix);
  Phylogeny::DecodeOTUNames(n, sTrees, seq.sSeqName, true, lNumTree, kPrefix);
  Phylogeny::ConvertLenToSupport(sCons);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false, false);

  double dMean = 0, dSD = 0;
  StatDescriptive::MeanAndSD(okLens, lNumTree, dMean, dSD);

  std::string text = "Tree caption: Consensus tree from " + std::to_string(M) + " distance matrices, based on the " +
                     MethodSentence(m, false);
  if (lNumTree < M)
    text += std::to_string(M - lNumTree) + " of the matrices gave no tree and are left out. ";
  if (m.iMethod != kUPGMA)
    text += "The tree is rooted by outgroup " + sOutgroup + ". ";
  text += "The values next to nodes are percentage values.";
  std::string out = StrUtil::WrapText(text, 80) + kCrLf + kCrLf + "References" + kCrLf + MethodReference(m.iMethod);
  if (m.iMethod == kFastME && m.lInitialTree == 0)
    out += std::string(kCrLf) + kCrLf + "User-supplied initial tree:" + kCrLf + sUser + kCrLf;
  out += std::string(kCrLf) + "Individual trees:" + kCrLf + sTrees + kCrLf + kCrLf + "Consensus tree:" + kCrLf +
         kCrLf + sCons + kCrLf + kCrLf;
  out += LengthTable(lens, bOk, dMean, dSD);
  if (!sFailed.empty())
    out += std::string(kCrLf) + sFailed;
  res.sResultOut = std::move(out);
  return true;
}

RunFn OneMatTreeRun() {
  return [](RunContext &ctx) {
    return RunOneMatTree(ctx.method, ctx.req.tReqSeq, ctx.req.bReqTreeOnly, ctx.req.dReqMat, ctx.trees, ctx.res,
                         ctx.pb, ctx.req.sReqMatSource);
  };
}

RunFn StructTreeRun() {
  return [](RunContext &ctx) {
    return RunStructDistTree(ctx.structOpt, ctx.method, ctx.trees, ctx.req.bReqTreeOnly, ctx.req, ctx.res, ctx.pb);
  };
}

RunFn MultMatConsensusRun() {
  return [](RunContext &ctx) {
    return RunMultMatConsensus(ctx.method, ctx.req.tReqSeq, ctx.req.dReqMat, ctx.trees, ctx.res, ctx.pb);
  };
}

} // namespace DistTree
