// The Newick writers.
#include "trees/NHTreeRead.h"

#include "numeric/StatDescriptive.h"
#include "trees/FigureText.h"
#include "trees/NewickLabel.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace NHTreeRead {

namespace {

// Numbers in tree text always take "." as the decimal point.
std::string Dec(double v, int n) {
  std::string s = StrUtil::FormatDecimals(v, n);
  for (char &c : s)
    if (c == ',')
      c = '.';
  return s;
}

// Node values (heights, times) with 3 decimals, at the scale of the tree's
// values.
NumberStyle ValueStyle(const MyNode &root) {
  std::vector<double> v;
  TreeWalk::Preorder(const_cast<MyNode &>(root), [&](MyNode &x) {
    if (x.Children.empty())
      return;
    v.push_back(x.Dist2Tip);
    v.insert(v.end(), x.T.begin(), x.T.end());
  });
  return ValueStyleOf(v, 3);
}

// From the deviations: heights given as dates share most of their digits.
std::string MeanSD(const std::vector<double> &v, const NumberStyle &style) {
  double mean = 0, sd = 0;
  StatDescriptive::MeanAndSD(v, static_cast<std::int32_t>(v.size()), mean, sd);
  return NumberText(mean, style) + "\xC2\xB1" + NumberText(sd, style);
}

std::string MeanSDLabel(const MyNode &x, const NumberStyle &style) {
  if (x.T.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "WriteNHTreeMeanSD", "A node of the tree has no heights.");
  if (x.T.size() == 1) {
    std::string g = StrUtil::FormatGeneral(x.T[0]);
    for (char &c : g)
      if (c == ',')
        c = '.';
    return g + "\xC2\xB1" + "0";
  }
  return MeanSD(x.T, style);
}

} // namespace

// The common layout: "(" children ")"; a child without children is a tip
// (tipText), a child with children its own group followed by groupSuffix.
// Walks with an explicit stack, so depth does not matter.
void WriteLayout(const MyNode &start, std::string &s,
                 const std::function<void(const MyNode &, std::string &)> &tipText,
                 const std::function<void(const MyNode &, std::string &)> &groupSuffix) {
  std::vector<std::pair<const MyNode *, std::size_t>> stack{{&start, 0}};
  s += '(';
  while (!stack.empty()) {
    const MyNode *n = stack.back().first;
    std::size_t i = stack.back().second;
    if (i < n->Children.size()) {
      ++stack.back().second;
      if (i > 0)
        s += ',';
      const MyNode *c = n->Children[i].get();
      if (c->Children.empty()) {
        tipText(*c, s);
      } else {
        s += '(';
        stack.emplace_back(c, 0);
      }
    } else {
      s += ')';
      stack.pop_back();
      if (n != &start)
        groupSuffix(*n, s);
    }
  }
}

NumberStyle NumberStyleOf(const MyNode &Root, int nDec) {
  NumberStyle st;
  std::vector<double> lengths;
  TreeWalk::Preorder(const_cast<MyNode &>(Root), [&](MyNode &x) {
    if (&x == &Root)
      return;
    lengths.push_back(x.BranchLen);
    st.nReadDec = std::max(st.nReadDec, static_cast<int>(x.LenDecimals));
  });
  st.nDec = LengthStyleOf(lengths, nDec).nDec;
  return st;
}

NumberStyle LengthStyleOf(const std::vector<double> &lengths, int nDec) {
  NumberStyle st;
  st.nDec = FigureText::ScaleDecimals(lengths, nDec, 4, 6);
  return st;
}

NumberStyle ValueStyleOf(const std::vector<double> &values, int nDec) {
  NumberStyle st;
  st.nDec = FigureText::ScaleDecimals(values, nDec, 2, 3);
  return st;
}

namespace {

// v with nDec decimals, nDec at least those of its shortest text: every
// digit of that text (a length read with 16 or 17 significant digits keeps
// them all, which the 15 of a report figure would not).
std::string ExactDec(double v, int nDec) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  const std::size_t dot = s.find('.');
  const int have = dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
  if (nDec > have)
    s += (dot == std::string::npos ? "." : "") + std::string(static_cast<std::size_t>(nDec - have), '0');
  return s;
}

} // namespace

std::string NumberText(double v, const NumberStyle &style) {
  const int nMax = std::max(style.nDec, style.nReadDec);
  const int exact = FigureText::WrittenDecimals(v);
  std::string s = Dec(v, exact >= 0 && exact <= nMax ? std::max(style.nDec, exact) : nMax);
  for (char &c : s)
    if (c == ',')
      c = '.';
  return s;
}

std::string LengthText(const MyNode &n, int nDec) {
  NumberStyle st;
  st.nDec = nDec;
  return LengthText(n, st);
}

std::string LengthText(const MyNode &n, const NumberStyle &style) {
  const int nDec = style.nDec;
  const double v = n.BranchLen;
  if (!std::isfinite(v)) {
    const MyNode *tip = &n;
    while (!tip->Children.empty())
      tip = tip->Children.front().get();
    const std::string sName = tip->Caption.empty() ? std::string("without a name") : tip->Caption;
    const std::string sNode = n.Children.empty() ? "of the tip " + sName : "above the group that holds the tip " + sName;
    ErrHandler::Raise(ErrHandler::errOverflow, "WriteNHTree",
                      "The tree cannot be written as text: the branch length " + sNode + " is " +
                          (std::isnan(v) ? "not a number (NaN)" : "infinite") +
                          ", and a branch length must be a finite number.");
  }
  // A length as it was read keeps the digits it was read with ("0.406",
  // not "0.40600000"); any other (computed, or a part of a branch split by
  // a rooting) is written in the style of the tree, whose decimals are at
  // least those of its longest-written length.
  const int exact = FigureText::WrittenDecimals(v);
  std::string s = nDec < 0 ? StrUtil::FormatGeneral(v)
                  : n.LenDecimals >= 0 && exact >= 0 && exact <= n.LenDecimals ? ExactDec(v, n.LenDecimals)
                                                                               : NumberText(v, style);
  for (char &c : s)
    if (c == ',')
      c = '.';
  // Rounded to 15 digits, a length within a hair of the largest double
  // (1.797693134862315E+308 and above) reads as an overflow; all the
  // digits of the double read back as that double.
  if (std::fabs(v) > 1.79769313486e308 && !BranchLengthProblem(s).empty()) {
    char buf[512];
    const auto r = nDec < 0 ? std::to_chars(buf, buf + sizeof buf, v)
                            : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, nDec);
    s.assign(buf, r.ptr);
  }
  return s;
}

std::int16_t SplitDecimals(double dPart) {
  const int n = FigureText::WrittenDecimals(dPart);
  return static_cast<std::int16_t>(std::min(n, 32767));
}

void WriteNHTopology(const MyNode &Node, std::string &sText) {
  WriteLayout(
      Node, sText, [](const MyNode &c, std::string &s) { s += NewickLabel::Quote(c.Caption); },
      [](const MyNode &, std::string &) {});
}

// A tip with its length, as the length-writing writers put it.
static std::function<void(const MyNode &, std::string &)> TipWithLength(double &dTreeLen, const NumberStyle &style) {
  return [&dTreeLen, style](const MyNode &c, std::string &s) {
    s += NewickLabel::Quote(c.Caption);
    s += ':';
    s += LengthText(c, style);
    dTreeLen += std::fabs(c.BranchLen);
  };
}

void WriteNHTree(const MyNode &Node, std::string &sText, double &dTreeLen) {
  const NumberStyle style = NumberStyleOf(Node, 8);
  WriteLayout(
      Node, sText, TipWithLength(dTreeLen, style),
      [&](const MyNode &c, std::string &s) {
        s += ':';
        s += LengthText(c, style);
        dTreeLen += std::fabs(c.BranchLen);
      });
}

void WriteNHTreeLabel(const MyNode &Node, std::string &sText, double &dTreeLen, bool bCaption) {
  const NumberStyle style = NumberStyleOf(Node, 8), values = ValueStyle(Node);
  WriteLayout(
      Node, sText, TipWithLength(dTreeLen, style),
      [&](const MyNode &c, std::string &s) {
        s += ":[";
        s += bCaption ? StrUtil::RemoveSubstr(c.Caption, ",") : NumberText(c.Dist2Tip, values);
        s += ']';
        s += LengthText(c, style);
        dTreeLen += std::fabs(c.BranchLen);
      });
}

void WriteNHTreeMeanSD(MyNode &Root, std::string &sText, double &dTreeLen) {
  // Labels first (so that a node without heights fails before any text is
  // written), then the tree with the labels as annotations.
  std::vector<MyNode *> inner;
  TreeWalk::Preorder(Root, [&](MyNode &n) {
    if (&n != &Root && !n.Children.empty())
      inner.push_back(&n);
  });
  const NumberStyle values = ValueStyle(Root);
  for (MyNode *n : inner)
    n->Caption = MeanSDLabel(*n, values);
  if (Root.T.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "WriteNHTreeMeanSD", "The root has no heights.");
  WriteNHTreeLabel(Root, sText, dTreeLen, true);
  if (Root.T.size() == 1)
    Root.Caption = NumberText(Root.T[0], values);
  else
    Root.Caption = MeanSD(Root.T, values);
  sText += ';';
}

void GetRootRearrangements(const std::string &sTree, const std::vector<std::string> & /*sNames*/, std::int32_t /*n*/,
                           std::string &sOut) {
  std::string sErr;
  auto root = ParseNHTree(sTree, sErr);
  if (!root)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetRootRearrangements", sErr);
  if (root->Children.size() != 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetRootRearrangements",
                      "The root of the tree must have three subtrees.");
  std::unique_ptr<MyNode> a = std::move(root->Children[0]), b = std::move(root->Children[1]),
                          c = std::move(root->Children[2]);
  root->Children.clear();
  MyNode *pa = a.get(), *pb = b.get(), *pc = c.get();
  auto x = std::make_unique<MyNode>();
  MyNode *px = x.get();
  double dLen = 0;
  sOut.clear();
  auto write = [&] {
    WriteNHTree(*root, sOut, dLen);
    sOut += ";\r\n";
  };
  // (C,(A,B))
  x->AddChild(std::move(a));
  x->AddChild(std::move(b));
  root->AddChild(std::move(c));
  root->AddChild(std::move(x));
  write();
  // ((A,C),B): take everything apart again.
  x = root->RemoveChild(px);
  c = root->RemoveChild(pc);
  a = x->RemoveChild(pa);
  b = x->RemoveChild(pb);
  x->AddChild(std::move(a));
  x->AddChild(std::move(c));
  root->AddChild(std::move(x));
  root->AddChild(std::move(b));
  write();
  // ((B,C),A)
  b = root->RemoveChild(pb);
  x = root->RemoveChild(px);
  a = x->RemoveChild(pa);
  c = x->RemoveChild(pc);
  x->AddChild(std::move(b));
  x->AddChild(std::move(c));
  root->AddChild(std::move(x));
  root->AddChild(std::move(a));
  write();
}

void SumBranchLenBelow(const MyNode &Node, double &dTotal) {
  TreeWalk::Preorder(const_cast<MyNode &>(Node), [&](MyNode &n) {
    if (&n != &Node)
      dTotal += n.BranchLen;
  });
}

} // namespace NHTreeRead
