#include "clock/mScaleDistMat.h"

#include "clock/ClockCommon.h"
#include "clock/DatingLS.h"
#include "trees/NHTreeRead.h"
#include "trees/mPatristic.h"
#include "treebuild/MinEvo.h"

#include <algorithm>
#include <set>

namespace mScaleDistMat {

namespace {

std::int32_t NumTips(const MyNode &v) {
  if (v.Children.empty())
    return 1;
  std::int32_t k = 0;
  for (const auto &c : v.Children)
    k += NumTips(*c);
  return k;
}

void TipNames(const MyNode &v, std::set<std::string> &out) {
  if (v.Children.empty()) {
    out.insert(v.Caption);
    return;
  }
  for (const auto &c : v.Children)
    TipNames(*c, out);
}

void ScaleSubtree(MyNode &v, double f) {
  TreeWalk::Preorder(v, [f](MyNode &x) { x.BranchLen *= f; });
}

// Sum and count of the depths (from the parent of v, v's branch included)
// of the tips below v; negative branch lengths count as 1e-7 and are set so.
void TipDepths(MyNode &v, double dAbove, double &dSum, std::int32_t &k) {
  if (v.BranchLen < 0)
    v.BranchLen = 1e-7;
  const double d = dAbove + v.BranchLen;
  if (v.Children.empty()) {
    dSum += d;
    ++k;
    return;
  }
  for (auto &c : v.Children)
    TipDepths(*c, d, dSum, k);
}

// Mean depth of the tips below c measured from c's parent.
double MeanDepth(MyNode &c) {
  double s = 0;
  std::int32_t k = 0;
  TipDepths(c, 0, s, k);
  return k ? s / k : 0;
}

// Makes the mean tip depth below c (from c's parent) equal mu.
void SetMeanDepth(MyNode &c, double mu) {
  if (c.Children.empty()) {
    c.BranchLen = mu;
    return;
  }
  const double m = MeanDepth(c);
  if (m > 0) {
    ScaleSubtree(c, mu / m);
  } else {
    // Nothing below has a length: the whole depth goes on c's own branch.
    c.BranchLen = mu;
  }
}

// Resolves every node of more than two children (below the top) into
// nested pairs, as the fit of branch lengths takes only bifurcating trees:
// (a,b,c,d) becomes (a,(b,(c,d))).
void Bifurcate(MyNode &v) {
  for (auto &c : v.Children)
    Bifurcate(*c);
  while (v.Children.size() > 2) {
    auto inner = std::make_unique<MyNode>();
    std::unique_ptr<MyNode> c2 = v.RemoveChild(v.Children.back().get());
    std::unique_ptr<MyNode> c1 = v.RemoveChild(v.Children.back().get());
    inner->AddChild(std::move(c1));
    inner->AddChild(std::move(c2));
    v.AddChild(std::move(inner));
  }
}

} // namespace

void EqualizeTipDepth(MyNode &p) {
  if (p.Children.empty())
    return;
  // The mean over all tips below p, each child weighted by its tips.
  double sum = 0;
  std::int32_t tips = 0;
  std::vector<double> mean;
  for (auto &c : p.Children) {
    const std::int32_t t = NumTips(*c);
    const double m = MeanDepth(*c);
    mean.push_back(m);
    sum += t * m;
    tips += t;
  }
  const double mu = tips ? sum / tips : 0;
  for (auto &c : p.Children) {
    SetMeanDepth(*c, mu);
    if (!c->Children.empty()) {
      // The child's own branch stays; the tips below it are equalised
      // among themselves, which keeps their mean.
      EqualizeTipDepth(*c);
    }
  }
}

bool PatristicFromRootNode(const MyNode &root, const std::vector<double> &Dist, bool bPacked,
                           const std::vector<std::string> &sNames, std::int32_t n, std::vector<double> &Result,
                           std::string &sErr) {
  auto fail = [&](const std::string &s) {
    sErr = s + ClockCommon::kCrLf + sErr;
    return false;
  };
  // The tree with the data's names as written, a group of one member
  // standing for its member.
  std::unique_ptr<MyNode> T = DatingLS::CloneTree(root);
  std::string sBad, sLost;
  if (!ClockCommon::CanonicalTipNames(*T, sNames, sBad))
    return fail(sBad);
  TreeWalk::Preorder(*T, [](MyNode &v) { v.Dist2Tip = 0; }); // no calibration times matter here
  ClockCommon::CollapseSingleChildren(T, sLost);
  if (T->Children.size() != 2)
    return fail("The dated tree must have a root with two children.");
  const MyNode *A = T->Children[0].get(), *B = T->Children[1].get();
  const bool bASplit = NumTips(*A) > NumTips(*B);
  const MyNode *kept = bASplit ? B : A, *split = bASplit ? A : B;
  if (split->Children.empty())
    return fail("A tree of two OTUs cannot be scaled.");
  // The unrooted form: the kept group beside the split group's children.
  MyNode U;
  U.AddChild(DatingLS::CloneTree(*kept));
  for (const auto &c : split->Children)
    U.AddChild(DatingLS::CloneTree(*c));
  for (auto &c : U.Children)
    Bifurcate(*c);
  // The top of the unrooted form holds three groups.
  while (U.Children.size() > 3) {
    auto inner = std::make_unique<MyNode>();
    std::unique_ptr<MyNode> c2 = U.RemoveChild(U.Children.back().get());
    std::unique_ptr<MyNode> c1 = U.RemoveChild(U.Children.back().get());
    inner->AddChild(std::move(c1));
    inner->AddChild(std::move(c2));
    U.AddChild(std::move(inner));
  }
  std::string sUnrooted;
  NHTreeRead::WriteNHTopology(U, sUnrooted);
  sUnrooted += ";";
  const std::vector<std::string> &names = sNames;
  std::set<std::string> keptSet;
  TipNames(*kept, keptSet);
  // The fit writes its tree from the first OTU; that OTU must lie outside
  // the kept group for the group to come back as a clade: exchange it with
  // a tip of the last group.
  std::vector<std::int32_t> perm(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    perm[static_cast<std::size_t>(i)] = i;
  if (keptSet.count(names[0])) {
    const MyNode *last = U.Children.back().get();
    while (!last->Children.empty())
      last = last->Children.front().get();
    for (std::int32_t a = 0; a < n; ++a)
      if (names[static_cast<std::size_t>(a)] == last->Caption) {
        std::swap(perm[0], perm[static_cast<std::size_t>(a)]);
        break;
      }
  }
  std::vector<std::string> fitNames(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    fitNames[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])];
  auto D = [&](std::int32_t i, std::int32_t j) {
    if (i < j)
      std::swap(i, j);
    return bPacked ? Dist[ClockCommon::PackedIndex(i, j)] : Dist[static_cast<std::size_t>(i) * n + j];
  };
  ClockCommon::CodeNames(sUnrooted, fitNames);
  std::vector<double> P(ClockCommon::NumPairs(n));
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      P[ClockCommon::PackedIndex(i, j)] = D(perm[static_cast<std::size_t>(i)], perm[static_cast<std::size_t>(j)]);
  // The fit at the size of every least-squares fit of the clock area
  // (ClockCommon::FitExponent), so that neither the digits of the fitted
  // tree nor the length a negative branch is given (1e-7) depend on the
  // unit of the distances; the path lengths are brought back at the end.
  const int k = ClockCommon::FitExponent(P);
  P = ClockCommon::TimesPow10(P, k);
  std::string sBlock;
  for (std::int32_t i = 0; i < n; ++i)
    sBlock += (i ? " " : "") + std::string(ClockCommon::sOTUPrefix) + std::to_string(i);
  std::string sMsg, sTree;
  double dLen = 0;
  if (MinEvo::fastmeMainDll(sBlock, P, n, 0, sUnrooted, 0, 0, 1, sMsg, sTree, dLen) != 1 || sTree.empty())
    return fail("FastME built no tree." + std::string(ClockCommon::kCrLf) + sMsg);
  ClockCommon::DecodeNames(sTree, fitNames);
  std::vector<std::string> keptNames(keptSet.begin(), keptSet.end());
  std::unique_ptr<MyNode> R;
  std::string sReadErr;
  if (!NHTreeRead::ReadNHTreeRootAtClade(sTree, R, true, sReadErr, keptNames) || !R)
    return fail("The tree FastME fitted could not be read." + std::string(ClockCommon::kCrLf) + sReadErr);
  // K: the child of R whose tips are the kept group; V: the others.
  MyNode *K = nullptr;
  for (auto &c : R->Children) {
    std::set<std::string> s;
    TipNames(*c, s);
    if (s == keptSet)
      K = c.get();
  }
  if (K == nullptr || R->Children.size() < 2)
    return fail("The tree FastME fitted does not hold the rooted tree's groups.");
  auto V = std::make_unique<MyNode>();
  V->Index = 2 * n - 2;
  std::vector<const MyNode *> others;
  for (auto &c : R->Children)
    if (c.get() != K)
      others.push_back(c.get());
  for (const MyNode *o : others)
    V->AddChild(R->RemoveChild(o));
  MyNode *pV = R->AddChild(std::move(V));
  pV->BranchLen = 0;
  // The root on the branch between K and V, where the mean depths agree.
  const double b = K->BranchLen < 0 ? 1e-7 : K->BranchLen;
  K->BranchLen = b;
  const double mo = MeanDepth(*pV);
  const double mc = MeanDepth(*K);
  if (mc >= mo) {
    pV->BranchLen = (mc - mo) / 2;
    K->BranchLen = b - (mc - mo) / 2;
  } else {
    SetMeanDepth(*K, mo);
  }
  EqualizeTipDepth(*K);
  EqualizeTipDepth(*pV);
  Result.assign(static_cast<std::size_t>(n) * n, 0.0);
  std::string sPErr;
  if (!mPatristic::GetPatristicDistMat(*R, n, Result, sPErr, false, true, names, 1000))
    return fail(sPErr);
  Result = ClockCommon::TimesPow10(Result, -k);
  return true;
}

} // namespace mScaleDistMat
