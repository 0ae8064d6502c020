#include "clock/ClockCommon.h"

#include "distance/mGenDist.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "treebuild/DistTree.h"
#include "treebuild/LSQTree.h"
#include "treebuild/mFitchDll.h"
#include "treebuild/Resample.h"
#include "trees/TreePlotPort.h"
#include "platform/Random.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace ClockCommon {

std::vector<std::string> DistList(std::int16_t iKind) {
  switch (iKind) {
  case kNuc: return DistTree::NucDistList(false);
  case kAA: return DistTree::AADistList(false);
  case kCod: return DistTree::CodDistList();
  default: return {};
  }
}

namespace {

// The progress of a distance routine, passed on to pb; once pb says
// Cancelled() the next step raises error 32755, which ends the routine.
class StopOnCancel : public Progress {
public:
  explicit StopOnCancel(Progress *pb) : pb_(pb) {}
  void SetMin(std::int64_t v) override {
    if (pb_)
      pb_->SetMin(v);
    Check();
  }
  void SetMax(std::int64_t v) override {
    if (pb_)
      pb_->SetMax(v);
  }
  void SetValue(std::int64_t v) override {
    if (pb_)
      pb_->SetValue(v);
    Check();
  }
  bool Cancelled() override { return pb_ != nullptr && pb_->Cancelled(); }
  void Check() {
    if (Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "ComputeDist", "The run was cancelled.");
  }

private:
  Progress *pb_;
};

} // namespace

void StopIfCancelled(Progress *pb) {
  if (pb != nullptr && pb->Cancelled())
    ErrHandler::Raise(ErrHandler::errCancel, "Clock", "The run was cancelled.");
}

bool ComputeDist(std::int16_t iKind, const ClockDataSet &data, const DistChoiceData &dist,
                 std::vector<double> &packed, std::string &sFitText, std::string &sErr, Progress *pbOuter) {
  StopOnCancel stop(pbOuter);
  stop.Check();
  Progress *pb = &stop;
  DistTree::Request req;
  req.iReqKind = iKind;
  DistTree::DistSeqData seq;
  seq.vSeqByte = data.vSeqByte;
  seq.sSeqName = data.sSeqName;
  seq.lNumOTU = data.lNumSeq;
  seq.lSeqLen = data.lSeqLen;
  DistTree::DistParamData p;
  p.iDistIndex = dist.iDist;
  p.dAlpha = dist.dAlpha;
  p.dKsKaWeight = dist.dKsKaWt;
  p.sDistName = dist.sDist;
  bool bNotConverged = false;
  sFitText.clear();
  packed.clear();
  if (!DistTree::ComputeDistances(req, seq, p, packed, sFitText, sErr, bNotConverged, pb))
    return false;
  if (packed.size() < NumPairs(data.lNumSeq)) {
    sErr = "The " + dist.sDist + " distance gave no complete distance matrix.";
    return false;
  }
  for (std::size_t k = 0; k < NumPairs(data.lNumSeq); ++k)
    if (!std::isfinite(packed[k])) {
      sErr = "The " + dist.sDist + " distance could not be computed for every pair of sequences.";
      return false;
    }
  return true;
}

std::string NameBlock(std::int32_t n) {
  std::string sBlock, sTreeBuf, sMsgBuf;
  mFitchDll::MakeOTUNameBlock(n, sBlock, sTreeBuf, sMsgBuf, sOTUPrefix);
  return sBlock;
}

int FitExponent(const std::vector<double> &D) {
  double largest = 0;
  for (double d : D)
    if (std::isfinite(d))
      largest = std::max(largest, std::fabs(d));
  if (largest == 0)
    return 0;
  int k = 3 - static_cast<int>(std::floor(std::log10(largest)));
  // log10 rounds near powers of ten.
  while (largest * std::pow(10.0, k) >= 1e4)
    --k;
  while (largest * std::pow(10.0, k) < 1e3)
    ++k;
  return k;
}

std::vector<double> TimesPow10(const std::vector<double> &D, int k) {
  std::vector<double> v = D;
  if (k == 0)
    return v;
  // Multiplying by 10^k or dividing by 10^-k: the factor itself is exact
  // up to 10^22, so the result is the distance's own value rounded once.
  const double f = std::pow(10.0, std::abs(k));
  for (double &d : v)
    d = k > 0 ? d * f : d / f;
  return v;
}

namespace {

double Pow10(int k) { return std::pow(10.0, k); }

// The weighted sum of squares of the distances themselves, as the library
// counts pairs (both orders) and weights them (1 / d^P, d below 1e-7 as
// 1e-7): the yardstick of an exact fit.
double OwnSumSq(const std::vector<double> &D, std::size_t nPairs, double dPower) {
  double s = 0;
  for (std::size_t k = 0; k < nPairs && k < D.size(); ++k) {
    const double d = D[k];
    if (!std::isfinite(d) || d == 0)
      continue;
    s += dPower == 0 ? d * d : d * d / std::pow(std::max(std::fabs(d), 1e-7), dPower);
  }
  return 2 * s;
}

// A length as the library wrote it ("206.3889", "0.00500000", "1.5E-05")
// divided by 10^k, by moving its decimal point (or changing its exponent):
// the same digits, so a length keeps the form it was written in.
std::string ShiftDecimalPoint(const std::string &v, int k) {
  if (k == 0 || v.empty())
    return v;
  std::string sign, body = v;
  if (body[0] == '-' || body[0] == '+') {
    sign = body.substr(0, 1);
    body.erase(0, 1);
  }
  const std::size_t e = body.find_first_of("eE");
  if (e != std::string::npos) {
    const int x = std::stoi(body.substr(e + 1)) - k;
    const std::string digits = std::to_string(std::abs(x));
    return sign + body.substr(0, e + 1) + (x < 0 ? "-" : "+") + (digits.size() < 2 ? "0" : "") + digits;
  }
  std::size_t dot = body.find('.');
  if (dot == std::string::npos) {
    body += '.';
    dot = body.size() - 1;
  }
  std::string digits = body.substr(0, dot) + body.substr(dot + 1);
  long point = static_cast<long>(dot) - k; // digits before the point
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - point), '0');
    point = 1;
  }
  while (static_cast<long>(digits.size()) < point)
    digits += '0';
  std::string out = digits.substr(0, static_cast<std::size_t>(point));
  out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1)); // no leading zeros
  const std::string frac = digits.substr(static_cast<std::size_t>(point));
  return sign + out + (frac.empty() ? "" : "." + frac);
}

// v (a fixed-point length) with nDec decimals.
std::string WithDecimals(const std::string &v, int nDec) {
  const std::size_t dot = v.find('.');
  const int have = dot == std::string::npos ? 0 : static_cast<int>(v.size() - dot - 1);
  if (have == nDec || v.find_first_of("eE") != std::string::npos)
    return v;
  if (have < nDec)
    return v + (dot == std::string::npos ? "." : "") + std::string(static_cast<std::size_t>(nDec - have), '0');
  return StrUtil::FormatDecimals(std::stod(v), nDec);
}

// A tree of the fit (lengths in the units of D times 10^k) in the units of
// D: every length divided by 10^k in its own text; with nDec >= 0 (the
// clock fit's fixed decimals) written with nDec decimals.
std::string TreeInUnits(const std::string &sTree, int k, int nDec) {
  std::string out;
  out.reserve(sTree.size() + 64);
  for (std::size_t i = 0; i < sTree.size();) {
    out += sTree[i];
    if (sTree[i++] != ':')
      continue;
    const std::size_t end = sTree.find_first_of(",);[", i);
    const std::string v = sTree.substr(i, end == std::string::npos ? std::string::npos : end - i);
    const std::string shifted = ShiftDecimalPoint(v, k);
    out += nDec >= 0 ? WithDecimals(shifted, nDec) : shifted;
    i += v.size();
  }
  return out;
}

enum class Model { NoClock, Clock };

LSFit Fit(Model m, const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
          const std::string &sTree, bool bNegAllowed, double dPower, bool bWantTree, bool bAllDigits) {
  const std::size_t nPairs = std::min(NumPairs(n), D.size());
  const std::vector<double> used(D.begin(), D.begin() + static_cast<std::ptrdiff_t>(nPairs));
  const int k = FitExponent(used);
  const std::vector<double> X = TimesPow10(D, k);
  LSFit f;
  std::int32_t lNumRun = 1, lTreeLen = 0, lFitted = 0;
  std::string sMsg;
  if (m == Model::NoClock)
    LSQTree::fitchDLL(n, sNameBlock, X, 0, lNumRun, 1, 0, 0, 1, bNegAllowed ? 1 : 0, dPower, 1, 0,
                      bWantTree ? 1 : 0, f.dRSS, f.sTree, sTree, lTreeLen, sMsg, lFitted, f.dTreeLen);
  else
    LSQTree::kitschDLL(n, sNameBlock, X, 0, lNumRun, 0, 0, 1, bNegAllowed ? 1 : 0, dPower, 1, 0, bWantTree ? 1 : 0,
                       f.dRSS, f.sTree, sTree, lTreeLen, sMsg, lFitted, f.dTreeLen);
  if (f.dRSS <= 1e-20 * OwnSumSq(X, nPairs, dPower))
    f.dRSS = 0;
  // Weighted by 1 / d^P, a sum of squares goes with the unit to the power 2 - P.
  f.dRSS *= std::pow(10.0, -k * (2 - dPower));
  f.dTreeLen *= Pow10(-k);
  // The clock fit writes 8 decimals, the fit without it 7 digits whatever
  // the size: the former shown with 8 decimals at least, and as many more
  // as a largest distance below 0.1 needs to keep those of 0.1 to 1.
  if (bWantTree) {
    const int nDec = m == Model::NoClock ? -1 : bAllDigits ? std::max(8, 8 + k) : 8 + std::max(0, k - 4);
    f.sTree = TreeInUnits(f.sTree, k, nDec);
  }
  return f;
}

} // namespace

LSFit FitNoClock(const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
                 const std::string &sUnrootedTree, bool bNegAllowed, double dPower, bool bWantTree, bool bAllDigits) {
  return Fit(Model::NoClock, D, n, sNameBlock, sUnrootedTree, bNegAllowed, dPower, bWantTree, bAllDigits);
}

LSFit FitClock(const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
               const std::string &sRootedTree, bool bNegAllowed, double dPower, bool bWantTree, bool bAllDigits) {
  return Fit(Model::Clock, D, n, sNameBlock, sRootedTree, bNegAllowed, dPower, bWantTree, bAllDigits);
}

void DecodeNames(std::string &sTree, const std::vector<std::string> &sNames) {
  std::vector<std::string> names = sNames;
  Phylogeny::DecodeOTUNames(static_cast<std::int32_t>(names.size()), sTree, names, true, -1, sOTUPrefix);
}

namespace {

std::string Underscored(std::string s) {
  for (char &c : s)
    if (c == ' ' || c == '\t')
      c = '_';
  return s;
}

// The three forms of the names a tip may stand for, in the order they are
// tried: as written, without blanks, blanks as "_".
std::vector<std::vector<std::string>> NameForms(const std::vector<std::string> &sNames) {
  std::vector<std::vector<std::string>> forms(3);
  for (const std::string &s : sNames) {
    forms[0].push_back(s);
    forms[1].push_back(NoBlanks(s));
    forms[2].push_back(Underscored(s));
  }
  return forms;
}

} // namespace

TipNameIndex::TipNameIndex(const std::vector<std::string> &sNames) {
  for (const std::vector<std::string> &form : NameForms(sNames)) {
    forms_.emplace_back();
    for (std::size_t i = 0; i < form.size(); ++i)
      forms_.back().emplace(form[i], static_cast<std::int32_t>(i)); // the first of equal names wins
  }
}

std::int32_t TipNameIndex::Find(const std::string &sCaption) const {
  for (const auto &form : forms_)
    if (auto it = form.find(sCaption); it != form.end())
      return it->second;
  return -1;
}

void CodeNames(std::string &sTree, const std::vector<std::string> &sNames) {
  // The names as written first (a quoted label or one written with its
  // blanks), then the forms an unquoted label is read in; a label coded by
  // one pass is a placeholder for the next.
  for (std::vector<std::string> &form : NameForms(sNames))
    Phylogeny::CodeOTUNames(sTree, form, static_cast<std::int32_t>(form.size()), true, sOTUPrefix);
}

namespace {

// A group of one member stands for that member.
const MyNode *Through(const MyNode *v) {
  while (v->Children.size() == 1)
    v = v->Children[0].get();
  return v;
}

// The OTU index of a placeholder label, or -1.
std::int32_t PlaceholderIndex(const std::string &sCaption, std::int32_t n) {
  const std::string prefix = sOTUPrefix;
  if (sCaption.size() <= prefix.size() || sCaption.compare(0, prefix.size(), prefix) != 0 ||
      sCaption.size() > prefix.size() + 9)
    return -1;
  std::int32_t k = 0;
  for (std::size_t i = prefix.size(); i < sCaption.size(); ++i) {
    if (sCaption[i] < '0' || sCaption[i] > '9')
      return -1;
    k = 10 * k + (sCaption[i] - '0');
  }
  if (sCaption.size() > prefix.size() + 1 && sCaption[prefix.size()] == '0')
    return -1; // "xzxz01" is no placeholder
  return k < n ? k : -1;
}

// The first tree of the text, its tips checked: every placeholder 0..n-1
// once. tip receives the OTU index of each tip node.
std::unique_ptr<MyNode> ReadPlaceholderTree(const std::string &sTree, std::int32_t n,
                                            const std::vector<std::string> &sNames,
                                            std::map<const MyNode *, std::int32_t> &tip, std::string &sErr) {
  const std::size_t semi = NewickLabel::Mask(sTree).find(';');
  std::unique_ptr<MyNode> root =
      NHTreeRead::ParseNHTree(semi == std::string::npos ? sTree : sTree.substr(0, semi + 1), sErr);
  if (!root) {
    sErr = "The tree cannot be read: " + sErr.substr(0, sErr.find("\r\n"));
    return nullptr;
  }
  std::vector<bool> seen(static_cast<std::size_t>(std::max(n, 0)), false);
  const auto Name = [&](std::int32_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < sNames.size() ? sNames[static_cast<std::size_t>(k)]
                                                                 : std::string(sOTUPrefix) + std::to_string(k);
  };
  std::string sWhy;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (!sWhy.empty() || !v.Children.empty())
      return;
    const std::int32_t k = PlaceholderIndex(v.Caption, n);
    if (k < 0)
      sWhy = "The tree's tip " + v.Caption + " is not one of the " + std::to_string(n) + " OTUs of the data.";
    else if (seen[static_cast<std::size_t>(k)])
      sWhy = "The tree names the OTU " + Name(k) + " more than once.";
    else
      seen[static_cast<std::size_t>(k)] = true;
    tip[&v] = k;
  });
  for (std::int32_t k = 0; k < n && sWhy.empty(); ++k)
    if (!seen[static_cast<std::size_t>(k)])
      sWhy = "The tree lacks the OTU " + Name(k) + ".";
  if (!sWhy.empty()) {
    sErr = sWhy;
    return nullptr;
  }
  return root;
}

// The group below v as text with the data names, shortened when long.
std::string GroupText(const MyNode &v, const std::vector<std::string> &sNames) {
  std::string s;
  NHTreeRead::WriteNHTopology(v, s);
  std::vector<std::string> names = sNames;
  Phylogeny::DecodeOTUNames(static_cast<std::int32_t>(names.size()), s, names, true, -1, sOTUPrefix, false);
  if (s.size() > 160)
    s = s.substr(0, 150) + " ...)";
  return s;
}

} // namespace

bool CanonicalTipNames(MyNode &root, const std::vector<std::string> &sNames, std::string &sErr) {
  const TipNameIndex index(sNames);
  bool ok = true;
  TreeWalk::Preorder(root, [&](MyNode &v) {
    if (!ok || !v.Children.empty())
      return;
    const std::int32_t k = index.Find(v.Caption);
    if (k < 0) {
      sErr = "The tree's tip " + v.Caption + " is not one of the names of the data.";
      ok = false;
      return;
    }
    v.Caption = sNames[static_cast<std::size_t>(k)];
  });
  return ok;
}

void CollapseSingleChildren(std::unique_ptr<MyNode> &root, std::string &sLost) {
  // Bottom up: the nodes of one child, deepest first.
  std::vector<MyNode *> single;
  TreeWalk::Postorder(*root, [&](MyNode &v) {
    if (v.Children.size() == 1)
      single.push_back(&v);
  });
  for (MyNode *v : single) {
    std::unique_ptr<MyNode> c = std::move(v->Children[0]);
    v->Children.clear();
    if (v->Dist2Tip != 0) {
      if (!c->Children.empty() && c->Dist2Tip == 0) {
        c->Dist2Tip = v->Dist2Tip;
        c->Index = v->Index;
      } else {
        std::string s;
        NHTreeRead::WriteNHTopology(*c, s);
        sLost += (c->Children.empty() ? c->Caption : s) + kCrLf;
      }
    }
    c->BranchLen += v->BranchLen;
    MyNode *p = v->Parent;
    if (p == nullptr) {
      c->Parent = nullptr;
      root = std::move(c); // v, the old root, goes with it
      continue;
    }
    for (auto &slot : p->Children)
      if (slot.get() == v) {
        c->Parent = p;
        slot = std::move(c); // v goes
        break;
      }
  }
}

bool PairGroups(const std::string &sTree, std::int32_t n, std::vector<std::int32_t> &group, std::int32_t &nGroups,
                std::string &sErr) {
  std::map<const MyNode *, std::int32_t> tip;
  const std::unique_ptr<MyNode> root = ReadPlaceholderTree(sTree, n, {}, tip, sErr);
  if (!root)
    return false;
  group.assign(NumPairs(n), -1);
  nGroups = 0;
  // Each node's tips, gathered bottom up; the pairs across two of its
  // members meet there.
  std::vector<std::pair<const MyNode *, bool>> stack{{Through(root.get()), false}};
  std::map<const MyNode *, std::vector<std::int32_t>> below;
  while (!stack.empty()) {
    auto [v, done] = stack.back();
    stack.pop_back();
    if (v->Children.empty()) {
      below[v] = {tip.at(v)};
      continue;
    }
    if (!done) {
      stack.push_back({v, true});
      for (const auto &c : v->Children)
        stack.push_back({Through(c.get()), false});
      continue;
    }
    const std::int32_t g = nGroups++;
    std::vector<std::int32_t> all;
    for (const auto &c : v->Children) {
      std::vector<std::int32_t> &mine = below.at(Through(c.get()));
      for (std::int32_t a : mine)
        for (std::int32_t b : all)
          group[PackedIndex(std::max(a, b), std::min(a, b))] = g;
      all.insert(all.end(), mine.begin(), mine.end());
      below.erase(Through(c.get()));
    }
    below[v] = std::move(all);
  }
  return true;
}

std::string TopologyProblem(const std::string &sTree, std::int32_t n, const std::vector<std::string> &sNames,
                            Shape shape, const std::string &sWhat) {
  std::map<const MyNode *, std::int32_t> tip;
  std::string sErr;
  const std::unique_ptr<MyNode> root = ReadPlaceholderTree(sTree, n, sNames, tip, sErr);
  if (!root)
    return "The tree given for the " + sWhat + " cannot be used. " + sErr;
  const MyNode *top = Through(root.get());
  if (top->Children.empty())
    return "The tree given for the " + sWhat + " holds a single OTU.";
  const std::size_t nTop = top->Children.size();
  if ((shape == Shape::kRooted || shape == Shape::kBifurcatingRooted) && nTop != 2)
    return "The " + sWhat + " needs a rooted tree, with two groups at its root, but the root of the tree has " +
           std::to_string(nTop) +
           ". In the tree panel, drag two of them to each other so that the root has two, then click "
           "'File|Export/Exit'.";
  if (shape == Shape::kAny || shape == Shape::kRooted)
    return "";
  std::string sWhy;
  TreeWalk::Preorder(const_cast<MyNode &>(*root), [&](MyNode &v) {
    const MyNode *w = Through(&v);
    if (!sWhy.empty() || w != &v || v.Children.empty() || &v == top)
      return;
    if (v.Children.size() != 2)
      sWhy = "The " + sWhat + " needs a bifurcating tree, in which every group has two members, but the group " +
             GroupText(v, sNames) + " has " + std::to_string(v.Children.size()) +
             ". In the tree panel, drag the members of such a group to each other until every group has two, then "
             "click 'File|Export/Exit'.";
  });
  if (sWhy.empty() && shape == Shape::kBifurcatingUnrooted && nTop > 3)
    sWhy = "The " + sWhat + " needs a bifurcating tree, but the top of the unrooted tree has " +
           std::to_string(nTop) + " groups (three at most).";
  return sWhy;
}

std::string WithoutSingleChildren(const std::string &sTree) {
  const std::size_t semi = NewickLabel::Mask(sTree).find(';');
  std::string sErr;
  std::unique_ptr<MyNode> root =
      NHTreeRead::ParseNHTree(semi == std::string::npos ? sTree : sTree.substr(0, semi + 1), sErr);
  if (!root)
    return sTree;
  std::string sLost;
  TreeWalk::Preorder(*root, [](MyNode &v) { v.Dist2Tip = 0; });
  CollapseSingleChildren(root, sLost);
  std::string s;
  NHTreeRead::WriteNHTopology(*root, s);
  return s + ";";
}

std::string StarTree(const std::vector<std::string> &sNames) {
  // A name with blanks, commas or parentheses is quoted, so that the
  // editor reads it as one tip of that name.
  std::string s = "(";
  for (std::size_t i = 0; i < sNames.size(); ++i)
    s += (i ? "," : "") + NewickLabel::Quote(sNames[i]);
  return s + ");";
}

std::string FirstDuplicate(const std::vector<std::string> &sNames) {
  std::set<std::string> seen;
  for (const std::string &s : sNames)
    if (!seen.insert(s).second)
      return s;
  return "";
}

std::string DuplicateNameMessage(const std::string &sName) {
  return "The sequence name '" + sName +
         "' occurs more than once. Every OTU needs a name of its own for the tree to be matched to the data; please "
         "rename one of them first.";
}

std::string NoBlanks(const std::string &s) {
  std::string t;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      t += c;
  return t;
}

ClockDataSet ResampledCopy(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data, std::mt19937_64 &rng) {
  ClockDataSet copy;
  copy.lNumSeq = data.lNumSeq;
  copy.sSeqName = data.sSeqName;
  const bool bCodon = iKind == kCod;
  if (iMethod == 1) {
    Resample::BootstrapSites(data.vSeqByte, data.lNumSeq, data.lSeqLen, copy.vSeqByte, bCodon, &rng);
    copy.lSeqLen = data.lSeqLen;
  } else {
    Resample::JackknifeSites(data.vSeqByte, data.lNumSeq, copy.lSeqLen, copy.vSeqByte, bCodon, &rng);
  }
  return copy;
}

bool ResampledDistances(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data,
                        const DistChoiceData &dist, std::uint64_t seed, const std::atomic<bool> &cancel,
                        std::vector<double> &packed, std::string &sFitText, std::string &sErr) {
  std::mt19937_64 rng(seed);
  const ClockDataSet copy = ResampledCopy(iMethod, iKind, data, rng);
  FlagProgress probe(&cancel);
  return ComputeDist(iKind, copy, dist, packed, sFitText, sErr, &probe);
}

SetDistancesFn ResampledSets(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data,
                             const DistChoiceData &dist, std::int32_t N) {
  return [iMethod, iKind, &data, &dist, seeds = ReplicateSeeds(N)](std::int64_t s, std::vector<double> &packed,
                                                                   std::string &sErr, const std::atomic<bool> &cancel) {
    std::string sFit;
    return ResampledDistances(iMethod, iKind, data, dist, seeds[static_cast<std::size_t>(s)], cancel, packed, sFit,
                              sErr);
  };
}

void RunningStat::Add(double x) {
  ++n;
  const double d = x - mean;
  mean += d / static_cast<double>(n);
  m2 += d * (x - mean);
  maxSq = std::max(maxSq, x * x);
}

double RunningStat::SD() const {
  if (n < 2)
    return 0;
  const double v = std::max(m2, 0.0) / static_cast<double>(n - 1);
  return v >= 1e-12 * std::min(1.0, maxSq) ? std::sqrt(v) : 0;
}

std::vector<std::uint64_t> ReplicateSeeds(std::int32_t N) {
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(std::max(N, 0)));
  for (auto &s : seeds)
    s = Random::Generator()();
  return seeds;
}

bool PrintsNegative(double dBranchLen, double dDepth) {
  return dBranchLen <= -std::max(0.5e-8, 1e-5 * std::fabs(dDepth));
}

void PlotDatedTree(const std::string &sTree, const MyNode &root, std::int32_t n) {
  TreePlotPort::PlotTree2Request req;
  req.TreeTypeNH0Dated1MRC2 = TreePlotPort::kDated;
  // The window saves and copies this text: the node times as node labels,
  // so that View Tree Files and other programs read the tree back with its
  // lengths and times (in brackets they would be taken for the supports of
  // a consensus tree).
  req.TreeStr = NHTreeRead::DatedTreeWithNodeLabels(sTree, root);
  req.RootAsMyNode = &root;
  req.lNumOTU = n;
  req.bRooted = true;
  TreePlotPort::Current().PlotTree2(req);
}

bool CheckTreeNames(const std::string &sTree, const std::vector<std::string> &sNames, std::string &sMsg) {
  std::string sErr;
  std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  if (!root) {
    sMsg = "The tree cannot be read: " + sErr;
    return false;
  }
  std::vector<std::string> tips;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (v.Children.empty())
      tips.push_back(v.Caption);
  });
  std::set<std::string> tipSet;
  for (const std::string &t : tips)
    if (!tipSet.insert(t).second) {
      sMsg = "The OTU name " + t + " occurs more than once in the tree.";
      return false;
    }
  if (tips.size() != sNames.size()) {
    sMsg = "Number of sequences: " + std::to_string(sNames.size()) + kCrLf + "Number of OTUs in the input tree: " +
           std::to_string(tips.size()) + kCrLf +
           "Number of sequences and the number of OTUs in the tree should be the same.";
    return false;
  }
  // Each tip stands for one name (as written, or as an unquoted label with
  // blanks is read), and no two tips for the same one.
  const TipNameIndex index(sNames);
  std::vector<std::int32_t> tipsOf(sNames.size(), 0);
  std::string sStranger;
  for (const std::string &t : tips) {
    const std::int32_t k = index.Find(t);
    if (k >= 0)
      ++tipsOf[static_cast<std::size_t>(k)];
    else if (sStranger.empty())
      sStranger = t;
  }
  for (std::size_t i = 0; i < sNames.size(); ++i)
    if (tipsOf[i] == 0) {
      sMsg = "OTU name #" + std::to_string(i + 1) + ": " + sNames[i] +
             " is not found in the user tree. Please make sure that the OTU names in the tree match those in the "
             "sequence or distance matrix file.";
      return false;
    }
  if (!sStranger.empty()) {
    sMsg = "The tree has the OTU " + sStranger + ", which is not in the data. Please make sure that the OTU names "
           "in the tree match those in the sequence or distance matrix file.";
    return false;
  }
  for (std::size_t i = 0; i < sNames.size(); ++i)
    if (tipsOf[i] > 1) {
      sMsg = "The tree names the sequence " + sNames[i] + " more than once.";
      return false;
    }
  return true;
}

bool SplitTreePair(const std::string &sPair, std::string &sUnrooted, std::string &sRooted) {
  const std::size_t p = sPair.find(';');
  if (p == std::string::npos)
    return false;
  const std::size_t q = sPair.find('(', p);
  if (q == std::string::npos)
    return false;
  std::string first = sPair.substr(0, p + 1), second = sPair.substr(q);
  while (!second.empty() && (second.back() == '\r' || second.back() == '\n' || second.back() == ' '))
    second.pop_back();
  if (second.find(';') == std::string::npos)
    return false;
  // The tree editor writes the tree as edited and then its unrooted copy;
  // the rooted one is the tree whose root has two children, whatever the
  // order.
  std::string sErr;
  const std::unique_ptr<MyNode> a = NHTreeRead::ParseNHTree(first, sErr), b = NHTreeRead::ParseNHTree(second, sErr);
  const bool bFirstRooted = a && a->Children.size() == 2, bSecondRooted = b && b->Children.size() == 2;
  if (bFirstRooted && !bSecondRooted)
    std::swap(first, second);
  sUnrooted = first;
  sRooted = second;
  return true;
}

bool TreeFromFileText(const std::string &sText, const std::string &sFile, const std::vector<std::string> &sNames,
                      std::string &sTree, bool &bRootNotBinary, std::string &sMsg) {
  std::uint8_t type = 0;
  bool bNoLen = false, bLabels = false;
  std::string sErr;
  const auto Refuse = [&] {
    sMsg = sFile.empty() ? sErr : "The tree in " + sFile + " cannot be used." + kCrLf + kCrLf + sErr;
    return false;
  };
  // A length that is no number ("D:x") says the file is not the tree it
  // seems, though only the topology is used: the reader refuses it.
  if (!NarySupport::GetNHTreeFromText(type, sText, sTree, bNoLen, sErr, true, bLabels))
    return Refuse();
  if (!bNoLen)
    Phylogeny::StripBranchLen(sTree);
  if (!CheckTreeNames(sTree, sNames, sErr))
    return Refuse();
  std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  bRootNotBinary = root && root->Children.size() > 2;
  return true;
}

std::string MatrixText(const std::vector<double> &packed, const ClockDataSet &data) {
  const std::vector<double> used(packed.begin(),
                                 packed.begin() + static_cast<std::ptrdiff_t>(NumPairs(data.lNumSeq)));
  return FormatMatrix::FormatDistMatrix(packed, data.lNumSeq, data.sSeqName, FigureText::ScaleDecimals(used, 5, 4, 6));
}

bool IsLogDetOrLake(const std::string &sDist) { return sDist == "LogDet" || sDist == "Lake94"; }

std::string DistNote(const DistChoiceData &dist, const std::string &sLogDetRef) {
  if (dist.sDist == "Li93Weighted")
    return "  Ks/Ka weight = " + StrUtil::FormatGeneral(dist.dKsKaWt) + kCrLf + kCrLf;
  if (IsLogDetOrLake(dist.sDist))
    return "(Please read '" + sLogDetRef +
           "' for subtle differences in computation between LogDet and Lake94 distances among different programs.)" +
           kCrLf + kCrLf;
  return kCrLf;
}

} // namespace ClockCommon
