// The arithmetic of least-squares dating shared by its engines.
#include "clock/DatingLS.h"
#include "clock/DatingLSInternal.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cmath>

namespace DatingLS {

namespace {

std::int32_t RowOf(const std::string &sName, const Context &c) {
  auto it = c.OTUNameIndex.find(ClockCommon::NoBlanks(sName));
  if (it == c.OTUNameIndex.end())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                      "The tree's OTU " + sName + " is not among the names of the data.");
  return it->second;
}

// The matrix rows of the tips below a child (OTUName filled).
std::vector<std::int32_t> Rows(const MyNode &child, const Context &c) {
  std::vector<std::int32_t> r;
  if (child.Children.empty()) {
    r.push_back(RowOf(child.Caption, c));
    return r;
  }
  for (const std::string &s : child.OTUName)
    r.push_back(RowOf(s, c));
  return r;
}

// S(v), N(v) and the cross pairs' residuals against 2x, from the rows of
// each child.
struct Cross {
  double S = 0;
  double N = 0;
};
Cross CrossSums(const std::vector<std::vector<std::int32_t>> &R, const Context &c) {
  Cross x;
  for (std::size_t a = 1; a < R.size(); ++a)
    for (std::size_t b = 0; b < a; ++b)
      for (std::int32_t i : R[a])
        for (std::int32_t j : R[b]) {
          x.S += c.DistMat[static_cast<std::size_t>(i) * c.n + j];
          x.N += 1;
        }
  return x;
}
double CrossRSS(const std::vector<std::vector<std::int32_t>> &R, const Context &c, double twoH) {
  double s = 0;
  for (std::size_t a = 1; a < R.size(); ++a)
    for (std::size_t b = 0; b < a; ++b)
      for (std::int32_t i : R[a])
        for (std::int32_t j : R[b]) {
          const double e = twoH - c.DistMat[static_cast<std::size_t>(i) * c.n + j];
          s += e * e;
        }
  return s;
}

std::vector<std::vector<std::int32_t>> ChildRows(const MyNode &v, const Context &c) {
  std::vector<std::vector<std::int32_t>> R;
  for (const auto &ch : v.Children)
    R.push_back(Rows(*ch, c));
  return R;
}

void CheckRate(double r) {
  if (!(r > 0) || !std::isfinite(r))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                      "The calibration gives no positive rate (rate = " + StrUtil::FormatGeneral(r) +
                          "); the ages cannot be computed.");
}

} // namespace

double GetHardR(const std::vector<MyNode *> &NodeCP, Context &c) {
  double num = 0, den = 0;
  for (MyNode *k : NodeCP) {
    const Cross x = CrossSums(ChildRows(*k, c), c);
    num += x.S * k->Dist2Tip;
    den += x.N * k->Dist2Tip * k->Dist2Tip;
  }
  if (den == 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetHardR",
                      "No calibration point with tips on both sides: the rate cannot be estimated.");
  return num / (2.0 * den);
}

void GetNodeTime(MyNode &v, Context &c) {
  for (auto &ch : v.Children)
    if (!ch->Children.empty())
      GetNodeTime(*ch, c);
  const auto R = ChildRows(v, c);
  const Cross x = CrossSums(R, c);
  const double h = x.N > 0 ? x.S / (2.0 * x.N) : 0.0;
  if (v.Dist2Tip != 0) {
    c.dRSS += CrossRSS(R, c, 2.0 * c.dRate * v.Dist2Tip);
    c.dSumTH += v.Dist2Tip * h;
  } else {
    CheckRate(c.dRate);
    c.dRSS += CrossRSS(R, c, 2.0 * h);
    v.Dist2Tip = h / c.dRate;
  }
  for (auto &ch : v.Children)
    ch->BranchLen = v.Dist2Tip - (ch->Children.empty() ? 0.0 : ch->Dist2Tip);
}

void GetNodeTimeMult(MyNode &v, bool bFirst, Context &c) {
  for (auto &ch : v.Children)
    if (!ch->Children.empty())
      GetNodeTimeMult(*ch, bFirst, c);
  if (c.NodeOTUIndex.size() < static_cast<std::size_t>(2 * c.n))
    c.NodeOTUIndex.resize(static_cast<std::size_t>(2 * c.n));
  std::vector<std::vector<std::int32_t>> R;
  for (const auto &ch : v.Children) {
    auto &slot = c.NodeOTUIndex.at(static_cast<std::size_t>(ch->Index));
    if (bFirst)
      slot = Rows(*ch, c);
    R.push_back(slot);
  }
  const Cross x = CrossSums(R, c);
  const double h = x.N > 0 ? x.S / (2.0 * x.N) : 0.0;
  double age;
  if (v.Dist2Tip != 0) {
    age = v.Dist2Tip;
    c.dSumTH += v.Dist2Tip * h;
  } else {
    CheckRate(c.dRate);
    age = h / c.dRate;
    v.T.push_back(age);
  }
  for (auto &ch : v.Children) {
    const double childAge = ch->Children.empty() ? 0.0 : ch->T.back();
    if (bFirst)
      ch->BranchLen = age - childAge;
    else
      ch->BranchLen += age - childAge;
  }
}

void DivideBranchLen(MyNode &v, std::int32_t N) {
  for (auto &ch : v.Children) {
    if (!ch->Children.empty())
      DivideBranchLen(*ch, N);
    ch->BranchLen /= N;
  }
}

void ResetNodeT(MyNode &v) {
  TreeWalk::Preorder(v, [](MyNode &x) {
    if (!x.Children.empty())
      x.T.clear();
  });
}

double SumSqCalib(const std::vector<MyNode *> &NodeCP) {
  double s = 0;
  for (const MyNode *k : NodeCP)
    s += k->Dist2Tip * k->Dist2Tip;
  return s;
}

std::unique_ptr<MyNode> CloneTree(const MyNode &root) {
  auto copy = std::make_unique<MyNode>();
  copy->BranchLen = root.BranchLen;
  copy->Tip = root.Tip;
  copy->Dist2Tip = root.Dist2Tip;
  copy->Index = root.Index;
  copy->BootstrapVal = root.BootstrapVal;
  copy->Caption = root.Caption;
  for (const auto &ch : root.Children)
    copy->AddChild(CloneTree(*ch));
  return copy;
}

std::string NegativeBranchNote(const MyNode &root, const std::string &sWhat) {
  std::int32_t nNeg = 0;
  std::string sTips;
  TreeWalk::Preorder(const_cast<MyNode &>(root), [&](MyNode &v) {
    if (&v == &root || !ClockCommon::PrintsNegative(v.BranchLen))
      return;
    ++nNeg;
    if (v.Children.empty() && sTips.size() < 400)
      sTips += (sTips.empty() ? "" : ", ") + v.Caption;
  });
  if (nNeg == 0)
    return "";
  std::string s = "Note: " + std::to_string(nNeg) + " branch(es) of the dated tree have a negative length: " + sWhat;
  if (!sTips.empty())
    s += " Tips concerned: " + sTips + ".";
  return s + ClockCommon::kCrLf;
}

namespace detail {

Work Prepare(const CalibTree &tree, const ClockCommon::ClockDataSet &data) {
  Work w;
  w.root = CloneTree(*tree.root);
  // The tips by the data's names as written; a group of one member is its
  // member (a calibration on it goes to the member's node).
  std::string sErr, sLost;
  if (!ClockCommon::CanonicalTipNames(*w.root, data.sSeqName, sErr))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", sErr);
  ClockCommon::CollapseSingleChildren(w.root, sLost);
  if (!sLost.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                      "A calibration point sits on a group of one member, and the member is a single sequence or "
                      "carries a calibration time of its own:" +
                          std::string(ClockCommon::kCrLf) + sLost +
                          "A calibration time belongs to the common ancestor of two or more groups. Please "
                          "calibrate that ancestor instead.");
  if (w.root->Children.size() < 2)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", "The tree to date holds a single sequence.");
  // The same topology in placeholder names, for the clock-tree fit of soft
  // calibration.
  if (!tree.sRootedTree.empty())
    if (const std::string why = ClockCommon::TopologyProblem(tree.sRootedTree, data.lNumSeq, data.sSeqName,
                                                             ClockCommon::Shape::kAny, "least-squares dating");
        !why.empty())
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", why);
  w.root->GetOTUNameBelowNode();
  for (std::int32_t idx : tree.CalibIndex) {
    MyNode *k = w.root->FindNodeIndex(idx);
    if (k == nullptr || k->Dist2Tip == 0)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", "A calibration point is not in the tree.");
    w.NodeCP.push_back(k);
  }
  if (w.NodeCP.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", "The tree has no calibration point.");
  w.c.n = data.lNumSeq;
  for (std::int32_t i = 0; i < data.lNumSeq; ++i)
    w.c.OTUNameIndex[ClockCommon::NoBlanks(data.sSeqName[static_cast<std::size_t>(i)])] = i;
  return w;
}

std::string RelaxedNote(bool bRelaxed) {
  if (!bRelaxed) return "";
  return "Relaxed clock: before dating, each distance matrix was replaced by the path lengths of a clock-like tree "
         "of the given topology (branch lengths fitted to the distances, then every subtree stretched or shrunk "
         "until all its tips lie at one depth). The dates, the rate r and the RSS are fitted to these path lengths: "
         "the RSS measures how far the dated tree is from the clock-like tree (0 when it holds it exactly), not "
         "its fit to the distances themselves." +
         std::string(ClockCommon::kCrLf);
}

} // namespace detail

} // namespace DatingLS
