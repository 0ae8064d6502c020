#include "trees/mPatristic.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "trees/FigureText.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <cmath>
#include <unordered_map>

namespace mPatristic {

namespace {

std::size_t PackedSize(std::int32_t n) {
  const double hi = std::nearbyint(static_cast<double>(n) * n / 2.0 - 1.0);
  const std::size_t need = static_cast<std::size_t>(n) * static_cast<std::size_t>(std::max(n - 1, 0)) / 2;
  return std::max(need, static_cast<std::size_t>(std::max(hi + 1.0, 0.0)));
}

// Writes the distance of tips at rows a > b into the result.
void Put(std::vector<double> &Dist, bool bPacked, std::int32_t n, std::int32_t a, std::int32_t b, double d) {
  if (a < b)
    std::swap(a, b);
  if (bPacked)
    Dist[static_cast<std::size_t>(a) * static_cast<std::size_t>(a - 1) / 2 + static_cast<std::size_t>(b)] = d;
  else
    Dist[static_cast<std::size_t>(a) * static_cast<std::size_t>(n) + static_cast<std::size_t>(b)] = d;
}

void Size(std::vector<double> &Dist, bool bPacked, std::int32_t n) {
  Dist.assign(bPacked ? PackedSize(n) : static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
}

} // namespace

TipDistances AllTipDistances(MyNode &Root) {
  TipDistances out;
  std::unordered_map<const MyNode *, double> depth;
  std::unordered_map<const MyNode *, std::pair<std::size_t, std::size_t>> range;
  depth[&Root] = 0;
  TreeWalk::Preorder(Root, [&](MyNode &x) {
    if (x.Parent && &x != &Root)
      depth[&x] = depth[x.Parent] + x.BranchLen;
    if (x.Children.empty())
      out.tips.push_back(&x);
  });
  std::size_t next = 0;
  TreeWalk::Postorder(Root, [&](MyNode &x) {
    if (x.Children.empty()) {
      range[&x] = {next, next + 1};
      ++next;
    } else {
      range[&x] = {range[x.Children.front().get()].first, range[x.Children.back().get()].second};
    }
  });
  const std::size_t n = out.tips.size();
  out.D.assign(n * n, 0.0);
  std::vector<double> tipDepth(n);
  for (std::size_t k = 0; k < n; ++k)
    tipDepth[k] = depth[out.tips[k]];
  // Each pair of tips meets at exactly one node: the pairs that node
  // separates are those between the ranges of two of its children.
  TreeWalk::Preorder(Root, [&](MyNode &x) {
    const double base = 2 * depth[&x];
    for (std::size_t a = 0; a < x.Children.size(); ++a) {
      auto ra = range[x.Children[a].get()];
      for (std::size_t b = a + 1; b < x.Children.size(); ++b) {
        auto rb = range[x.Children[b].get()];
        for (std::size_t i = ra.first; i < ra.second; ++i)
          for (std::size_t j = rb.first; j < rb.second; ++j) {
            const double d = tipDepth[i] + tipDepth[j] - base;
            out.D[i * n + j] = d;
            out.D[j * n + i] = d;
          }
      }
    }
  });
  return out;
}

bool GetPatristicDist(const std::string &sTree, std::int32_t &n, std::vector<double> &Dist,
                      std::vector<std::string> &sNames, std::string &sErr, bool bPacked, double /*dNoBranch*/) {
  std::int32_t lNumNode = 0;
  bool bRooted = false;
  if (!NHTreeRead::GetTreeInfo(sTree, lNumNode, n, bRooted)) {
    sErr = "Its left and right parentheses do not match.";
    return false;
  }
  std::unique_ptr<MyNode> root;
  std::string why;
  if (!NHTreeRead::ReadNHTree(sTree, root, false, why)) {
    sErr = why.substr(0, why.find("\r\n")); // the reason, without the tree text
    return false;
  }
  TipDistances td = AllTipDistances(*root);
  n = static_cast<std::int32_t>(td.tips.size());
  Size(Dist, bPacked, n);
  sNames.assign(static_cast<std::size_t>(n), "");
  const auto N = td.tips.size();
  for (std::size_t k = 0; k < N; ++k)
    sNames[k] = td.tips[k]->Caption;
  for (std::size_t i = 1; i < N; ++i)
    for (std::size_t j = 0; j < i; ++j)
      Put(Dist, bPacked, n, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), td.D[i * N + j]);
  return true;
}

bool GetPatristicDistMat(MyNode &Root, std::int32_t n, std::vector<double> &Dist, std::string & /*sErr*/,
                         bool bPacked, bool bReorder, const std::vector<std::string> &sNames, double /*dNoBranch*/) {
  TipDistances td = AllTipDistances(Root);
  const auto N = td.tips.size();
  std::vector<std::int32_t> row(N);
  std::unordered_map<std::string, std::int32_t> pos;
  if (bReorder)
    for (std::size_t k = 0; k < sNames.size(); ++k)
      pos.emplace(sNames[k], static_cast<std::int32_t>(k));
  for (std::size_t k = 0; k < N; ++k) {
    if (bReorder) {
      auto it = pos.find(td.tips[k]->Caption);
      if (it == pos.end())
        ErrHandler::Raise(ErrHandler::errSubscript, "GetPatristicDistMat",
                          "The tip " + td.tips[k]->Caption + " is not in the list of names.");
      row[k] = it->second;
    } else {
      row[k] = td.tips[k]->Index;
    }
    if (row[k] < 0 || row[k] >= n)
      ErrHandler::Raise(ErrHandler::errSubscript, "GetPatristicDistMat");
  }
  Size(Dist, bPacked, n);
  for (std::size_t i = 1; i < N; ++i)
    for (std::size_t j = 0; j < i; ++j)
      Put(Dist, bPacked, n, row[i], row[j], td.D[i * N + j]);
  return true;
}

bool GetPatristicDistMult(std::string &sTrees, std::string &sErr, std::string &sReport, Progress *ProgressBar,
                          double /*dNoBranch*/) {
  // Each tree up to its ";" however the lines break (PHYLIP wraps long
  // trees), the trees of a NEXUS file with their names translated; a tree
  // its reader refuses gets its row alone.
  std::vector<std::string> trees;
  if (std::string why; !NarySupport::TreesOfText(sTrees, trees, why, false))
    trees.clear();
  std::int32_t n = 0, lNumNode = 0;
  bool bRooted = false;
  if (trees.empty() || !NHTreeRead::GetTreeInfo(trees[0], lNumNode, n, bRooted)) {
    sErr = trees.empty() ? "It holds no tree." : "The left and right parentheses of its first tree do not match.";
    return false;
  }
  // The names of the table are the tips of tree 1 as the reader takes
  // them, as every tree's tips are matched to them below: a name that
  // begins a line (PHYLIP wraps its trees after a comma) is that name.
  std::vector<std::string> names;
  std::unique_ptr<MyNode> first;
  if (std::string why; NHTreeRead::ReadNHTree(trees[0], first, false, why)) {
    TreeWalk::Preorder(*first, [&](MyNode &x) {
      if (x.Children.empty())
        names.push_back(x.Caption);
    });
  } else {
    std::int32_t lNumOTU = 0;
    bool bMore = false;
    NHTreeRead::GetTreeOTUNames(trees[0], names, lNumOTU, bRooted, bMore);
  }
  n = static_cast<std::int32_t>(names.size());
  std::unordered_map<std::string, std::int32_t> number;
  for (std::int32_t k = 0; k < n; ++k)
    number.emplace(names[static_cast<std::size_t>(k)], k);
  if (ProgressBar)
    ProgressBar->SetRange(0, static_cast<std::int64_t>(trees.size()));
  std::string r = "In the patristic distance output, OTUs are represented by their indices to save space. Here is "
                  "the table matching OTU indices and OTU names\r\n\r\n";
  for (std::int32_t k = 0; k < n; ++k)
    r += StrUtil::PadStr(std::to_string(k), 5, true) + names[static_cast<std::size_t>(k)] + "\r\n";
  r += "\r\nTree  ";
  for (std::int32_t l = 1; l < n; ++l)
    for (std::int32_t m = 0; m < l; ++m)
      r += StrUtil::PadStr(std::to_string(l) + "," + std::to_string(m), 11, false);
  r += "\r\n";
  const auto N = static_cast<std::size_t>(n);
  // A row left without distances is said why below the table.
  std::string sLeftOut;
  for (std::size_t t = 0; t < trees.size(); ++t) {
    r += StrUtil::PadStr(std::to_string(t + 1), 6, true);
    std::unique_ptr<MyNode> root;
    std::string why;
    const bool bRead = NHTreeRead::ReadNHTree(trees[t], root, false, why);
    if (!bRead)
      sLeftOut += "Tree " + std::to_string(t + 1) + " could not be read" + (why.empty() ? "." : ": " + why) + "\r\n";
    if (bRead) {
      TipDistances td = AllTipDistances(*root);
      std::vector<std::int32_t> num;
      std::vector<bool> taken(N, false);
      bool ok = td.tips.size() == N;
      for (MyNode *tip : td.tips) {
        auto it = number.find(tip->Caption);
        ok = ok && it != number.end();
        num.push_back(ok ? it->second : 0);
        // A name given twice would put one tip's distances in another's
        // place, and leave the tip the tree lacks at 0, without a word.
        if (ok && taken[static_cast<std::size_t>(it->second)]) {
          sErr = "Tree " + std::to_string(t + 1) + " names the tip " + tip->Caption +
                 " more than once: each tip needs a name of its own, or its distances cannot be told apart.";
          if (ProgressBar)
            ProgressBar->SetValue(0);
          return false;
        }
        if (ok)
          taken[static_cast<std::size_t>(it->second)] = true;
      }
      if (!ok)
        sLeftOut += "Tree " + std::to_string(t + 1) + " does not have the tips of tree 1, so its distances cannot be "
                    "put in the table.\r\n";
      if (ok) {
        std::vector<double> D(N * N, 0.0);
        for (std::size_t i = 0; i < N; ++i)
          for (std::size_t j = 0; j < N; ++j)
            D[static_cast<std::size_t>(num[i]) * N + static_cast<std::size_t>(num[j])] = td.D[i * N + j];
        // 6 decimals, or those a short tree's distances need; a blank in
        // front of each however wide.
        const int nDec = FigureText::ScaleDecimals(D, 6, 4, 6);
        for (std::size_t l = 1; l < N; ++l)
          for (std::size_t m = 0; m < l; ++m)
            r += FigureText::Cell(StrUtil::FormatDecimals(D[m * N + l], nDec), 11);
      }
    }
    r += "\r\n";
    if (ProgressBar)
      ProgressBar->SetValue(static_cast<std::int64_t>(t));
  }
  if (ProgressBar)
    ProgressBar->SetValue(0);
  if (!sLeftOut.empty())
    r += "\r\n" + sLeftOut;
  sReport = r;
  return true;
}

std::string GetPatristicDistCommand(Progress *ProgressBar) {
  const std::string sPath = FileUtil::GetFileNameDlg("Open tree file", "nhm,dnd,txt,tree,tre", 1,
                                                     mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return "";
  std::string sText = FileUtil::GetFileText(sPath);
  std::string sErr, sReport;
  // A tree file of one tree or of several (Newick, wrapped or not, or
  // NEXUS with its TRANSLATE table).
  std::vector<std::string> trees;
  if (!NarySupport::TreesOfText(sText, trees, sErr, false)) {
    if (NarySupport::IsNexus(sText)) {
      Ui::MsgBox("The tree in " + sPath + " could not be read.\r\n\r\n" + sErr, Ui::vbInformation);
      return "";
    }
    trees.assign(1, sText); // no tree: the reader says what is wrong
  }
  if (trees.size() > 1) {
    if (!GetPatristicDistMult(sText, sErr, sReport, ProgressBar, 1000)) {
      Ui::MsgBox("The trees in " + sPath + " could not be read.\r\n\r\n" + sErr, Ui::vbInformation);
      return "";
    }
    return sReport;
  }
  std::int32_t n = 0;
  std::vector<double> Dist;
  std::vector<std::string> names;
  if (!GetPatristicDist(trees.front(), n, Dist, names, sErr, true, 1000)) {
    Ui::MsgBox("The tree in " + sPath + " could not be read.\r\n\r\n" + sErr, Ui::vbInformation);
    return "";
  }
  if (n < 2) {
    Ui::MsgBox("The tree has fewer than two OTUs.", Ui::vbInformation);
    return "";
  }
  const std::vector<double> used(Dist.begin(), Dist.begin() + static_cast<std::ptrdiff_t>(n) * (n - 1) / 2);
  return FormatMatrix::FormatDistMatrix(Dist, n, names, FigureText::ScaleDecimals(used, 6, 4, 6), false);
}

} // namespace mPatristic
