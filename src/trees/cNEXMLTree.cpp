#include "trees/cNEXMLTree.h"

#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"

#include <map>
#include <set>

namespace {

bool Blank(const std::string &s) { return s.find_first_not_of(" \t") == std::string::npos; }

[[noreturn]] void Bad(const std::string &sWhy) { ErrHandler::Raise(ErrHandler::errInvalidArgument, "BuildTree", sWhy); }

} // namespace

void cNEXMLTree::GetTree(MyNode *&RootNode, std::string &sNHTree, bool /*bReplaceName*/,
                         const cNEXMLOTUSet &XMLOTU) {
  if (!bBuilt_)
    BuildTree(XMLOTU);
  RootNode = root_.get();
  sNHTree = sNHTree_;
}

void cNEXMLTree::BuildTree(const cNEXMLOTUSet &XMLOTU) {
  // Every node is owned here until an edge hands it to its parent.
  std::map<std::string, std::unique_ptr<MyNode>> owned;
  std::map<std::string, MyNode *> byID;
  std::int32_t lNext = 0;
  std::string rootID;
  for (const auto &tn : TreeNodes) {
    auto node = std::make_unique<MyNode>();
    if (!Blank(tn.sOTU)) {
      node->Caption = tn.sOTU;
      node->Tip = true;
      node->Index = lNext++;
    }
    if (!byID.emplace(tn.sID, node.get()).second)
      Bad("The node id " + tn.sID + " occurs twice.");
    owned.emplace(tn.sID, std::move(node));
    if (tn.sRoot == "true")
      rootID = tn.sID;
  }
  lNumTip_ = lNext;
  if (rootID.empty() && !TreeNodes.empty())
    rootID = TreeNodes.front().sID;

  std::set<MyNode *> numbered;
  auto find = [&](const std::string &sID) {
    auto it = byID.find(sID);
    if (it == byID.end())
      Bad("The edge names an unknown node " + sID + ".");
    return it->second;
  };
  const std::string sTooDeep = "The nodes of the tree are nested more than " +
                               std::to_string(NHTreeRead::kMaxTreeDepth) + " levels deep: a tree so deep cannot be read.";
  for (const auto &e : TreeEdges) {
    MyNode *src = find(e.sSource);
    MyNode *tgt = find(e.sTarget);
    std::int32_t up = 0;
    for (MyNode *a = src; a; a = a->Parent) {
      if (a == tgt)
        Bad("The edges of the tree form a cycle.");
      if (++up > NHTreeRead::kMaxTreeDepth)
        Bad(sTooDeep);
    }
    auto it = owned.find(e.sTarget);
    if (it == owned.end() || !it->second || e.sTarget == rootID)
      Bad("The node " + e.sTarget + " has more than one parent.");
    if (!src->Tip && numbered.insert(src).second) {
      src->Index = lNext++;
      src->Caption = std::to_string(src->Index);
    }
    // An edge without a length attribute has length 0; a length given must
    // be a number.
    const bool bGiven = e.sLength.find_first_not_of(" \t\r\n") != std::string::npos;
    if (const std::string why = bGiven ? NHTreeRead::BranchLengthProblem(e.sLength) : ""; !why.empty())
      Bad("The length \"" + e.sLength + "\" of the edge from " + e.sSource + " to " + e.sTarget + " " + why + ".");
    NHTreeRead::SetReadLength(*tgt,
                              std::string_view(e.sLength).substr(std::min(e.sLength.find_first_not_of(" \t+"), e.sLength.size())));
    src->AddChild(std::move(it->second));
  }

  // As deep as every reader of tree text takes, no deeper: walks elsewhere
  // in the program recurse.
  if (auto it = owned.find(rootID); it != owned.end() && it->second) {
    std::map<const MyNode *, std::int32_t> depth;
    TreeWalk::Preorder(*it->second, [&](MyNode &n) {
      const std::int32_t d = n.Parent ? depth[n.Parent] + 1 : 0;
      depth[&n] = d;
      if (d > NHTreeRead::kMaxTreeDepth)
        Bad(sTooDeep);
    });
  }
  root_.reset();
  sNHTree_.clear();
  dTreeLen_ = 0;
  bBuilt_ = true;
  if (rootID.empty())
    return;
  root_ = std::move(owned[rootID]);
  TreeWalk::Preorder(*root_, [&](MyNode &n) {
    if (!n.Tip)
      return;
    auto it = XMLOTU.colOTUS.find(n.Caption);
    if (it != XMLOTU.colOTUS.end())
      n.Caption = it->second;
  });
  NHTreeRead::WriteNHTree(*root_, sNHTree_, dTreeLen_);
  sNHTree_ += ';';
}
