// A user tree for the Fitch-Margoliash builder: read into the ring tree and
// fitted.
//
// Every name of the tree must be one of the OTUs, each exactly once, and
// every OTU must be in the tree; groups below the top level have two
// members (a group of one member stands for that member). A tree that breaks one of these rules is refused with a message
// before anything is fitted, so no fit runs on a tree with loose ends.
#include "treebuild/FitchOutput.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <cmath>

namespace Fitch {

namespace {

std::string Key(const std::string &s) {
  std::string k;
  for (const char ch : s)
    if (ch != ' ' && ch != '\t')
      k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return k;
}

[[noreturn]] void Refuse(const std::string &sWhy) {
  ErrHandler::Raise(ErrHandler::errOwnCheck, "ReadUserTree", sWhy);
}

// A group of one member ("(A)" or "((B,C))") splits nothing: it stands for
// that member.
const MyNode *Through(const MyNode *node) {
  while (node->Children.size() == 1)
    node = node->Children[0].get();
  return node;
}

class TreeLinker {
public:
  TreeLinker(Engine &E, const std::vector<std::string> &sOTUname) : E_(E), used_(E.n(), false) {
    for (int32_t j = 0; j < E.n(); ++j)
      keys_.push_back(Key(sOTUname[j]));
    nextRing_ = E.n() + 1;
    E.cur.Start = -1;
  }

  // The element of the tree at node, linked to member p.
  void Addelement(int32_t p, const MyNode &element) {
    const MyNode &node = *Through(&element);
    if (node.Children.empty()) {
      const std::string k = Key(node.Caption);
      const auto it = std::find(keys_.begin(), keys_.end(), k);
      if (it == keys_.end())
        Refuse("Cannot find species: " + node.Caption);
      const auto j = static_cast<int32_t>(it - keys_.begin());
      if (used_[j])
        Refuse("Duplicate name found in the user tree: " + node.Caption);
      used_[j] = true;
      E_.LinkNodes(j, p);
      if (E_.cur.Start < 0 || j < E_.cur.Start)
        E_.cur.Start = j;
      return;
    }
    if (node.Children.size() != 2)
      Refuse("The user tree is not bifurcating: a group holds " + std::to_string(node.Children.size()) +
             " members. Only bifurcating trees can be fitted.");
    if (nextRing_ >= E_.NumNode())
      Refuse("The user tree has more groups than its OTUs allow.");
    const int32_t q = E_.EntryMember(nextRing_++);
    E_.LinkNodes(p, q);
    Addelement(E_.Next(q), *node.Children[0]);
    Addelement(E_.NextNext(q), *node.Children[1]);
  }

  void CheckAllUsed(const std::vector<std::string> &sOTUname) const {
    for (int32_t j = 0; j < E_.n(); ++j)
      if (!used_[j])
        Refuse("The OTU " + sOTUname[j] + " is not in the user tree.");
  }

private:
  Engine &E_;
  std::vector<bool> used_;
  std::vector<std::string> keys_;
  int32_t nextRing_;
};

} // namespace

void ReadUserTree(Engine &E, const std::string &sTree, const std::vector<std::string> &sOTUname) {
  std::string sErr;
  const std::size_t semi = NewickLabel::Mask(sTree).find(';');
  const std::string one = semi == std::string::npos ? sTree : sTree.substr(0, semi + 1);
  std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(one, sErr);
  if (!root)
    Refuse(sErr);
  // The top-level elements: a rooted tree is read with one of its two
  // groups opened, a lone group stands for its members.
  const MyNode *top = Through(root.get());
  std::vector<const MyNode *> elems;
  for (const auto &c : top->Children)
    elems.push_back(Through(c.get()));
  if (elems.size() == 2) {
    const std::size_t g = !elems[0]->Children.empty() ? 0 : 1;
    const MyNode *grp = elems[g];
    if (grp->Children.size() != 2)
      Refuse("The user tree is not bifurcating: a group holds " + std::to_string(grp->Children.size()) +
             " members. Only bifurcating trees can be fitted.");
    const MyNode *other = elems[1 - g];
    elems = g == 0 ? std::vector<const MyNode *>{grp->Children[0].get(), grp->Children[1].get(), other}
                   : std::vector<const MyNode *>{other, grp->Children[0].get(), grp->Children[1].get()};
  }
  if (elems.size() != 3)
    Refuse("The user tree must hold at least three OTUs and, at its top level, three (unrooted) or two (rooted) "
           "members; it holds " +
           std::to_string(elems.size()) + ".");
  TreeLinker link(E, sOTUname);
  const int32_t x = E.EntryMember(E.n());
  link.Addelement(x, *elems[0]);
  link.Addelement(E.Next(x), *elems[1]);
  link.Addelement(E.NextNext(x), *elems[2]);
  link.CheckAllUsed(sOTUname);
}

void FitUserTree(Engine &E, bool bConverge) {
  const int32_t start = E.cur.Start;
  E.InitTreeViews(start);
  const int32_t sb = E.cur.Back[start];
  if (sb >= 0) {
    E.InitTreeViews(sb);
    for (int32_t i = 0; i < 16; ++i)
      E.FitSubtree(sb);
    // Rounds of sixteen passes until the score stops moving.
    for (int32_t round = 0, last = 0; bConverge && round < 500; ++round) {
      const double before = E.ScoreTree(E.cur);
      for (int32_t i = 0; i < 16; ++i)
        E.FitSubtree(sb);
      const double after = E.ScoreTree(E.cur);
      if (std::abs(after - before) <= 1e-13 * std::abs(before) && ++last >= 2)
        break;
    }
  }
  E.ScoreTree(E.cur);
}

} // namespace Fitch
