#include "trees/BranchTreeRead.h"

#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace BranchTreeRead {

namespace {

[[noreturn]] void Bad(const std::string &sItem) {
  ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadBranchTree",
                    "The branch \"" + sItem + "\" is not of the form parent..child.");
}

std::int32_t NodeNumber(const std::string &sItem, std::size_t from) {
  std::size_t e = from;
  while (e < sItem.size() && sItem[e] >= '0' && sItem[e] <= '9')
    ++e;
  if (e == from || e - from > 9)
    Bad(sItem);
  const std::int32_t v = std::stoi(sItem.substr(from, e - from));
  if (v < 1)
    Bad(sItem);
  return v - 1;
}

} // namespace

void ReadBranchTree(const std::string &sBranches, std::int32_t n, std::unique_ptr<MyNode> &Root, bool &bRooted,
                    std::string &sNHTree, std::string &sWarn, bool bWithLen, bool bTipNames,
                    const std::string &sLens, const std::vector<std::string> &sNames) {
  std::int32_t B = 0, nLen = 0;
  std::vector<std::string> items, lens;
  StrUtil::SplitOnChar(sBranches, B, items, " ");
  if (bWithLen) {
    StrUtil::SplitOnChar(sLens, nLen, lens, " ");
    if (nLen != B) {
      sWarn = "Number of branches and number of branch lengths do not match. Branch lengths omitted.";
      bWithLen = false;
    }
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> br;
  std::int32_t M = n + 1;
  for (const auto &it : items) {
    const std::size_t dot = it.find('.');
    if (dot == std::string::npos)
      Bad(it);
    const std::int32_t p = NodeNumber(it, 0), c = NodeNumber(it, dot + 2);
    br.emplace_back(p, c);
    M = std::max({M, p, c});
  }
  std::vector<std::unique_ptr<MyNode>> owned(static_cast<std::size_t>(M) + 1);
  std::vector<MyNode *> node(owned.size());
  for (std::size_t k = 0; k < owned.size(); ++k) {
    owned[k] = std::make_unique<MyNode>();
    node[k] = owned[k].get();
    node[k]->Index = static_cast<std::int32_t>(k);
    if (static_cast<std::int32_t>(k) < n) {
      node[k]->Tip = true;
      node[k]->Caption = bTipNames && k < sNames.size() ? sNames[k] : std::to_string(k);
    } else {
      node[k]->Caption = std::to_string(k);
    }
  }
  for (std::size_t b = 0; b < br.size(); ++b) {
    auto [p, c] = br[b];
    MyNode *pp = node[static_cast<std::size_t>(p)], *cc = node[static_cast<std::size_t>(c)];
    for (MyNode *a = pp; a; a = a->Parent)
      if (a == cc)
        Bad(items[b]);
    if (!owned[static_cast<std::size_t>(c)])
      Bad(items[b]);
    if (bWithLen) {
      if (const std::string why = NHTreeRead::BranchLengthProblem(lens[b]); !why.empty())
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadBranchTree",
                          "The length \"" + lens[b] + "\" of the branch \"" + items[b] + "\" " + why + ".");
      NHTreeRead::SetReadLength(*cc, lens[b]);
    }
    pp->AddChild(std::move(owned[static_cast<std::size_t>(c)]));
  }
  std::size_t r = static_cast<std::size_t>(n);
  while (r < node.size() && node[r]->Parent)
    ++r;
  if (r >= node.size())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadBranchTree", "The branch list has no root.");
  Root = std::move(owned[r]);
  bRooted = Root->Children.size() == 2;
  double dLen = 0;
  if (bWithLen)
    NHTreeRead::WriteNHTree(*Root, sNHTree, dLen);
  else
    NHTreeRead::WriteNHTopology(*Root, sNHTree);
  sNHTree += ';';
}

} // namespace BranchTreeRead
