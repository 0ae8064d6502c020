#include "treebuild/MultSetTrees.h"

#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "distance/mGenDist_RefText.h"
#include "platform/Random.h"
#include "seqdata/SeqData.h"
#include "treebuild/DistTreeInternal.h"
#include "trees/Phylogeny.h"
#include "treebuild/ReplicateRunner.h"
#include "trees/TreePlotPort.h"
#include "treebuild/MultSetTreesInternal.h"
#include "treebuild/MultSetCheck.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace MultSetTrees {

using namespace DistTree;

namespace {

constexpr const char *kCrLf = "\r\n";

} // namespace

static void Distances(const Request &req, const std::vector<std::string> &seqs, std::int32_t lSeqLen,
               const DistParamData &dist, const std::vector<std::string> &code, SetOutcome &o, Progress *pb);

std::vector<std::string> PlaceholderNames(std::int32_t n) {
  std::vector<std::string> code(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k)
    code[static_cast<std::size_t>(k)] = kOTUPrefix + std::to_string(k);
  return code;
}

SetOutcome OneSet(const Request &req, const std::vector<std::string> &seqs, std::int32_t lSeqLen,
                  const TreeMethodData &m, const DistParamData &dist, const UserTreeStore &trees, Progress *pb,
                  std::mt19937_64 *rng) {
  SetOutcome o;
  const std::int32_t n = static_cast<std::int32_t>(seqs.size());
  const std::vector<std::string> code = PlaceholderNames(n);
  if (!req.bReqUnaligned)
    for (const std::string &s : seqs)
      if (static_cast<std::int32_t>(s.size()) != lSeqLen) {
        o.sErr = "The sequences of the data set do not all have its length of " + std::to_string(lSeqLen) + ".";
        return o;
      }
  try {
    Distances(req, seqs, lSeqLen, dist, code, o, pb);
  } catch (const OrvakError &e) {
    // A data set that fails is reported with its reason; Cancel stops the run.
    if (e.Number == kErrCancel)
      throw;
    o.bOk = false;
    o.sErr = e.Description;
    return o;
  }
  if (!o.bOk)
    return o;
  o.bOk = BuildTree(o.D, n, code, m, trees, o.sTree, o.dLen, o.sErr, pb, rng);
  return o;
}

static void Distances(const Request &req, const std::vector<std::string> &seqs, std::int32_t lSeqLen,
               const DistParamData &dist, const std::vector<std::string> &code, SetOutcome &o, Progress *pb) {
  const std::int32_t n = static_cast<std::int32_t>(seqs.size());
  std::string sDetails;
  bool ok = false;
  // Aligned nucleotide and amino-acid distances also tell how many pairs
  // had no distance of their own.
  if (!req.bReqUnaligned && req.iReqKind == kNuc) {
    ok = mGenDist::GetNucDistByIndex(seqs, n, lSeqLen, o.D, dist.iDistIndex, dist.dAlpha, true, o.lMissing,
                                     dist.bExcludeAmbi, sDetails, pb, &o.vNotFitted);
    if (!ok)
      o.sErr = sDetails.empty() ? "The " + dist.sDistName + " distances could not be computed." : sDetails;
  } else if (!req.bReqUnaligned && req.iReqKind == kAA) {
    ok = mGenDist::GetAADistByIndex(seqs, n, lSeqLen, o.D, dist.iDistIndex, true, o.lMissing);
    if (!ok)
      o.sErr = "The " + dist.sDistName + " distances could not be computed.";
  } else {
    DistSeqData seq;
    seq.vSeqByte = seqs;
    seq.sSeqName = code;
    seq.lNumOTU = n;
    seq.lSeqLen = req.bReqUnaligned ? 0 : lSeqLen;
    bool bNotConverged = false;
    ok = ComputeDistances(req, seq, dist, o.D, sDetails, o.sErr, bNotConverged, pb, nullptr, &o.vNotFitted);
  }
  o.bOk = ok;
}

std::string MissingTable(const std::vector<std::int32_t> &lMissing) {
  std::int64_t total = 0;
  for (std::int32_t v : lMissing)
    total += v;
  if (total <= 0)
    return "";
  const bool bAll = static_cast<double>(total) > static_cast<double>(lMissing.size()) / 2.0;
  std::string s = std::string(kCrLf) + "Missing distances by sequence data sets" + kCrLf + "Data MissingD" + kCrLf;
  for (std::size_t k = 0; k < lMissing.size(); ++k)
    if (bAll || lMissing[k] > 0)
      s += StrUtil::PadStr(std::to_string(k + 1), 4, true) + StrUtil::FormatNumWidth(lMissing[k], 9, 0) + kCrLf;
  return s;
}

// ---- Shared by the runs -----------------------------------------------------------------

SetPlan MakePlan(const std::vector<std::string> &names, std::int32_t n, const TreeMethodData &m,
                 const UserTreeStore &trees) {
  SetPlan p;
  p.n = n;
  p.method = m;
  p.sOutgroup = names[static_cast<std::size_t>(m.lOutgroup)];
  p.order.resize(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k)
    p.order[static_cast<std::size_t>(k)] = static_cast<std::size_t>(k);
  // FastME takes the outgroup as the first OTU of its matrix; the data
  // sets themselves are left as they are.
  if (m.iMethod == kFastME && m.lOutgroup != 0) {
    std::swap(p.order[0], p.order[static_cast<std::size_t>(m.lOutgroup)]);
    p.method.lOutgroup = 0;
  }
  for (std::size_t k : p.order)
    p.names.push_back(names[k]);
  p.code = PlaceholderNames(n);
  p.trees = trees;
  if (!p.trees.sUserTrees.empty())
    Phylogeny::CodeOTUNames(p.trees.sUserTrees[0], p.names, n, true, kOTUPrefix);
  return p;
}

std::vector<std::string> SetPlan::Arrange(const std::vector<std::string> &seqs) const {
  std::vector<std::string> out;
  out.reserve(order.size());
  for (std::size_t k : order)
    out.push_back(seqs[k]);
  return out;
}

std::string TreesText(const std::vector<SetOutcome> &sets, const char *sEnd, std::int32_t &lNumTree) {
  std::string s;
  lNumTree = 0;
  for (const SetOutcome &o : sets)
    if (o.bOk) {
      s += o.sTree + sEnd;
      ++lNumTree;
    }
  return s;
}

namespace {

// The top-level members of a tree text "(a,b,...)..." and what follows
// the closing parenthesis.
std::vector<std::string> TopLevel(const std::string &t, std::string &sAfter) {
  std::vector<std::string> out;
  sAfter.clear();
  if (t.empty() || t[0] != '(')
    return out;
  int depth = 0;
  std::size_t start = 1;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) {
        out.push_back(t.substr(start, i - start));
        sAfter = t.substr(i + 1);
        return out;
      }
    } else if (c == ',' && depth == 1) {
      out.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  }
  return {};
}

// A member without its own branch value: "(x,y):3.00" -> "(x,y)".
std::string WithoutLength(const std::string &m) {
  const std::size_t close = m.rfind(')');
  const std::size_t colon = m.find(':', close == std::string::npos ? 0 : close);
  return colon == std::string::npos ? m : m.substr(0, colon);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == ';'))
    s.pop_back();
  return s;
}

} // namespace

std::string ConsensusOfCoded(const std::string &sTrees, std::int32_t lNumTree, bool bRooted, std::int32_t lOutgroup,
                             const std::vector<std::string> &code, std::int32_t n) {
  // The service sees one tree per line.
  std::string sLines;
  for (char c : sTrees)
    if (c != '\r')
      sLines += c;
  if (!bRooted)
    return Consensus(sLines, lNumTree, lOutgroup, code, n);
  const std::string sRoot = kOTUPrefix + std::to_string(n);
  std::string sWithRoot;
  std::size_t from = 0;
  while (from < sLines.size()) {
    std::size_t to = sLines.find('\n', from);
    if (to == std::string::npos)
      to = sLines.size();
    const std::string t = Trimmed(sLines.substr(from, to - from));
    if (!t.empty())
      sWithRoot += "(" + WithoutLength(t) + ":0," + sRoot + ":0);\n";
    from = to + 1;
  }
  std::vector<std::string> names = code;
  names.push_back(sRoot);
  const std::string sCons = Consensus(sWithRoot, lNumTree, n, names, n + 1);
  // Rooted on the extra tip: drop it, and the branch above the rest.
  std::string sAfter;
  std::vector<std::string> top = TopLevel(Trimmed(sCons), sAfter);
  std::vector<std::string> rest;
  for (const std::string &m : top)
    if (m != sRoot && m.rfind(sRoot + ":", 0) != 0)
      rest.push_back(m);
  if (top.empty() || rest.size() + 1 != top.size())
    ErrHandler::Raise(ErrHandler::errOwnCheck, "ConsensusOfCoded", "The consensus tree is not rooted as asked.");
  if (rest.size() == 1 && !rest[0].empty() && rest[0][0] == '(')
    return WithoutLength(rest[0]) + ";";
  std::string s = "(";
  for (std::size_t k = 0; k < rest.size(); ++k)
    s += (k ? "," : "") + rest[k];
  return s + ");";
}

std::string ConsensusOf(const std::string &sTrees, std::int32_t lNumTree, const SetPlan &p) {
  std::string sCons =
      ConsensusOfCoded(sTrees, lNumTree, p.method.iMethod == kUPGMA, p.method.lOutgroup, p.code, p.n);
  std::vector<std::string> names = p.names;
  Phylogeny::DecodeOTUNames(p.n, sCons, names, true, 1, kOTUPrefix);
  Phylogeny::ConvertLenToSupport(sCons);
  return sCons;
}

std::string DecodedTrees(std::string sTrees, std::int32_t lNumTree, const SetPlan &p) {
  std::vector<std::string> names = p.names;
  Phylogeny::DecodeOTUNames(p.n, sTrees, names, true, lNumTree, kOTUPrefix);
  return sTrees;
}

std::vector<SetOutcome> RunSets(const Request &req, const SetPlan &p, const DistParamData &dist,
                                const std::vector<std::vector<std::string>> &sets,
                                const std::vector<std::int32_t> &lens, Progress *pb) {
  const std::int64_t N = static_cast<std::int64_t>(sets.size());
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(N));
  for (auto &s : seeds)
    s = Random::Generator()();
  std::vector<SetOutcome> out(static_cast<std::size_t>(N));
  ReplicateRunner::Run(
      N,
      [&](std::int64_t r, const std::atomic<bool> &cancel) {
        const auto k = static_cast<std::size_t>(r);
        std::mt19937_64 rng(seeds[k]);
        CancelProbe probe(nullptr, &cancel);
        if (static_cast<std::int32_t>(sets[k].size()) < p.n) {
          out[k].sErr = "The data set holds fewer sequences than the others.";
          return;
        }
        const std::int32_t L = k < lens.size() ? lens[k] : 0;
        // A set of gaps or of letters of another kind has no distance to
        // compute: it is named with its reason, the others go on.
        if (req.iReqKind == kNuc || req.iReqKind == kAA || req.iReqKind == kCod)
          if (std::string sWhy = MultSetCheck::SetProblem(sets[k], p.n, L, req.iReqKind); !sWhy.empty()) {
            out[k].sErr = std::move(sWhy);
            return;
          }
        out[k] = OneSet(req, p.Arrange(sets[k]), L, p.method, dist, p.trees, &probe, &rng);
      },
      pb);
  return out;
}

std::string MatricesDefaultName() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y_%m_%d", &tm);
  return std::string("Dist_Matrix_") + buf + ".dis";
}

// ---- The run on tSeqMult ------------------------------------------------------------------

bool RunMultSetTrees(RunContext &ctx) {
  const SeqMultData &mult = tSeqMult;
  const std::int32_t n = mult.lNumSeq, N = mult.NumSet;
  if (n < 3 || N < 1 || static_cast<std::int32_t>(mult.vSeqSet.size()) < N) {
    ctx.res.sResultError = "There are no data sets of three or more sequences to build trees from.";
    return false;
  }
  Request req = ctx.req;
  // No BLAST anchoring is available: every pair is aligned in full.
  req.bReqBlastAnchor = false;
  const SetPlan p = MakePlan(mult.sSeqName, n, ctx.method, ctx.trees);
  std::vector<std::int32_t> lens;
  if (!req.bReqUnaligned)
    lens = mult.lSeqLen;
  const std::vector<SetOutcome> sets = RunSets(req, p, ctx.dist, mult.vSeqSet, lens, ctx.pb2);

  // A set without a tree is left out, named with its reason; its tree
  // length is no number. Only when no set gives a tree does the run fail.
  ctx.dTreeLen.assign(static_cast<std::size_t>(N), std::nan(""));
  std::vector<std::int32_t> lMissing(static_cast<std::size_t>(N), 0);
  std::string sFailed;
  std::int32_t nFailed = 0;
  for (std::int32_t t = 0; t < N; ++t) {
    const SetOutcome &o = sets[static_cast<std::size_t>(t)];
    lMissing[static_cast<std::size_t>(t)] = o.lMissing;
    if (o.bOk) {
      ctx.dTreeLen[static_cast<std::size_t>(t)] = o.dLen;
    } else {
      ++nFailed;
      sFailed += "Data set " + std::to_string(t + 1) + " gave no tree: " + o.sErr + kCrLf;
    }
  }
  if (nFailed == N) {
    ctx.res.sResultError = N == 1 ? sFailed : "No data set gave a tree." + std::string(kCrLf) + sFailed;
    return false;
  }

  std::string sNotice, sMatrixReport;
  if (ctx.bOutDistMult) {
    std::string sMatrices;
    for (std::int32_t t = 0; t < N; ++t) {
      const SetOutcome &o = sets[static_cast<std::size_t>(t)];
      // The sequence names (in the matrix's order), not the stand-ins the
      // tree builders work with: a matrix must say which row is which. A
      // set without distances has its line instead.
      sMatrices += o.D.empty() ? "Data set " + std::to_string(t + 1) + ": no distances." + kCrLf + kCrLf
                               : FormatMatrix::FormatDistMatrix(o.D, n, p.names, 5, false) + kCrLf;
    }
    std::string sSavedTo;
    sMatrixReport = SaveMatricesOrReport(sMatrices, MatricesDefaultName(), "Distance matrices:", sSavedTo);
    if (!sSavedTo.empty())
      sNotice = std::to_string(N) + " distance matrices have been saved to file " + sSavedTo + kCrLf + kCrLf;
  }

  std::int32_t lNumTree = 0;
  const std::string sCoded = TreesText(sets, kCrLf, lNumTree);
  const std::string sTrees = DecodedTrees(sCoded, lNumTree, p);
  if (ctx.req.bReqTreeOnly) {
    // One line per data set, in their order (an empty line for a set
    // without a tree), so that a caller pairs each tree with its set.
    std::string sLines;
    for (const SetOutcome &o : sets) {
      if (o.bOk) {
        std::string t = o.sTree;
        std::vector<std::string> names = p.names;
        Phylogeny::DecodeOTUNames(p.n, t, names, true, 1, kOTUPrefix);
        sLines += t;
      }
      sLines += kCrLf;
    }
    ctx.res.sResultTree = sLines;
    ctx.res.sResultOut = sNotice + sMatrixReport;
    if (nFailed > 0)
      Ui::MsgBox(std::to_string(nFailed) + " of " + std::to_string(N) + " data sets gave no tree:" + kCrLf + sFailed,
                 Ui::vbExclamation);
    return true;
  }

  const std::string sCons = ConsensusOf(sCoded, lNumTree, p);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false, false);

  const TreeMethodData &m = ctx.method;
  std::string text = "Tree caption: Phylogenetic tree from " + std::to_string(N - nFailed) +
                     " sets of sequences each with " +
                     std::to_string(n) + (req.bReqUnaligned ? " unaligned sequences in " : " aligned sequences in ") +
                     mult.sFile + ", based on the " + MethodSentence(m, false);
  std::string sSentence, sDistRefs;
  DistanceText(ListKind(req), ctx.dist, sSentence, sDistRefs);
  text += std::string(req.bReqUnaligned ? "We performed pairwise alignment and used the " : "We used the ") +
          mGenDist::DistanceWithSentence(ctx.dist.sDistName, sSentence);
  text += OutgroupSentence(m, p.sOutgroup);

  std::string out = sNotice + StrUtil::WrapText(text, 80) + kCrLf + kCrLf + "References:" + kCrLf +
                    MethodReference(m.iMethod) + (req.bReqUnaligned ? PairwiseMethodReference() : "") + sDistRefs;
  if (m.iMethod == kFastME && m.lInitialTree == 0 && !ctx.trees.sUserTrees.empty())
    out += std::string(kCrLf) + kCrLf + "User-supplied initial tree:" + kCrLf + ctx.trees.sUserTrees[0] + kCrLf;
  out += std::string(kCrLf) + "Consensus tree" + kCrLf + sCons + kCrLf + kCrLf;
  out += std::to_string(lNumTree) + " best trees from " + std::to_string(N - nFailed) + " data sets." + kCrLf + sTrees;
  if (nFailed > 0)
    out += std::string(kCrLf) + std::to_string(nFailed) + " of " + std::to_string(N) +
           " data sets gave no tree and are left out:" + kCrLf + sFailed;
  out += MissingTable(lMissing);
  std::vector<std::vector<std::int32_t>> vNotFitted;
  for (const SetOutcome &o : sets)
    vNotFitted.push_back(o.vNotFitted);
  const std::string sNotFitted = NotFittedNote(vNotFitted, p.names, "data sets");
  if (!sNotFitted.empty())
    out += std::string(kCrLf) + StrUtil::WrapText(sNotFitted, 80) + kCrLf;
  out += sMatrixReport;
  ctx.res.sResultTree = sTrees;
  ctx.res.sResultOut = std::move(out);
  return true;
}

} // namespace MultSetTrees
