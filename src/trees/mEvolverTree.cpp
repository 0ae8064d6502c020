#include "trees/mEvolverTree.h"

#include "platform/Ui.h"
#include "trees/BiPartition.h"
#include "trees/BranchTreeRead.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mEvolverTree {

namespace {

const char *const kPrefix = "xzxz";

std::string Trim(const std::string &s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t p = 0;
  for (;;) {
    std::size_t e = s.find('\n', p);
    std::string l = s.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (!l.empty() && l.back() == '\r')
      l.pop_back();
    out.push_back(l);
    if (e == std::string::npos)
      break;
    p = e + 1;
  }
  return out;
}

// From line k on, the first line whose trimmed text begins with sWhat.
std::size_t FindLine(const std::vector<std::string> &lines, std::size_t k, const std::string &sWhat, bool bTrim) {
  for (; k < lines.size(); ++k) {
    const std::string l = bTrim ? Trim(lines[k]) : lines[k];
    if (l.compare(0, sWhat.size(), sWhat) == 0)
      return k;
  }
  ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetBiPartitionDist",
                    "The bipartition result has no line beginning with \"" + sWhat + "\".");
}

std::string Dec(const std::string &sNum) { return std::to_string(std::stol(sNum) - 1); }

void ShowConsensus(const std::string &sCoded, std::int32_t n, std::int32_t N, std::vector<std::string> names,
                   const ConsensusFn &consensus) {
  if (!consensus)
    return;
  std::string tree;
  try {
    tree = consensus(sCoded, n, N);
  } catch (const OrvakError &e) {
    Ui::MsgBox("The consensus tree could not be built:\r\n" + e.Description, Ui::vbInformation);
    return;
  }
  Phylogeny::DecodeOTUNames(n, tree, names, false, 1, kPrefix);
  Phylogeny::ConvertLenToSupport(tree);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, tree, true, true, false, nullptr, false, false);
}

bool ModeOne(std::int32_t n, std::int32_t N, const std::vector<std::string> &names, const std::string &sResult,
             std::string &sOut) {
  const std::int32_t m = n - 3;
  const auto lines = Lines(sResult);
  std::size_t k = 0;
  while (k < lines.size() && (Trim(lines[k]).empty() || Trim(lines[k]).back() != ';'))
    ++k;
  if (k + 1 >= lines.size())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetBiPartitionDist", "The bipartition result has no tree.");
  const std::string sBranches = Trim(lines[k + 1]);
  std::unique_ptr<MyNode> root;
  bool bRooted = false;
  std::string sTree1, sWarn;
  BranchTreeRead::ReadBranchTree(sBranches, n, root, bRooted, sTree1, sWarn, false, true, "", names);
  Ui::MsgBox("You are to see the first tree with numbered internal nodes. Copy the tree to Microsoft PowerPoint or "
             "other graphic programs. You need them to interpret the output. Each bi-partition is defined by a "
             "branch flanked by two internal nodes.",
             Ui::vbInformation);
  TreePlotPort::PlotTree2(TreePlotPort::kNH, sTree1, root.get(), n, bRooted, true, true, true);

  const std::size_t shift = bRooted ? 1 : 0;
  std::size_t inter = FindLine(lines, k + 2, "Inter", true) + 1 + shift;
  struct Part {
    std::string pair, label;
    std::vector<std::int32_t> otus;
    std::int32_t nTree = 0;
  };
  std::vector<Part> parts(static_cast<std::size_t>(std::max(m, 0)));
  for (std::int32_t p = 0; p < m; ++p) {
    const std::string &l = lines.at(inter + static_cast<std::size_t>(p));
    std::size_t o = l.find('('), c = l.find(')', o);
    parts[static_cast<std::size_t>(p)].pair = Trim(l.substr(o + 1, c - o - 1));
    std::size_t dot = l.find('.', o);
    std::string a = l.substr(o + 1, dot - o - 1);
    std::size_t bEnd = l.find_first_not_of("0123456789", dot + 2);
    std::string b = l.substr(dot + 2, bEnd - dot - 2);
    parts[static_cast<std::size_t>(p)].label = Dec(Trim(a)) + ".." + Dec(b);
    std::size_t lo = l.find('(', dot), hi = l.find(')', lo);
    std::int32_t cnt = 0;
    std::vector<std::string> items;
    StrUtil::SplitOnChar(Trim(l.substr(lo + 1, hi - lo - 1)), cnt, items, " ");
    for (const auto &it : items)
      parts[static_cast<std::size_t>(p)].otus.push_back(std::stoi(it) - 1);
  }
  std::size_t corr = FindLine(lines, inter + static_cast<std::size_t>(m), "Correct", true);
  std::vector<std::pair<std::string, std::string>> shared;
  for (std::int32_t t = 0; t < N - 1; ++t) {
    std::int32_t cnt = 0;
    std::vector<std::string> pieces;
    StrUtil::SplitOnChar(lines.at(corr + 1 + static_cast<std::size_t>(t)), cnt, pieces, ":");
    shared.emplace_back(cnt > 1 ? Trim(pieces[1]) : "0", cnt > 2 ? pieces[2] : "");
  }
  std::size_t cnts = FindLine(lines, corr + 1, "(This", false) + 1 + shift;
  for (std::int32_t p = 0; p < m; ++p) {
    const std::string &l = lines.at(cnts + static_cast<std::size_t>(p));
    parts[static_cast<std::size_t>(p)].nTree = static_cast<std::int32_t>(NHTreeRead::ReadNumber(Trim(l.substr(l.find(':') + 1))));
  }

  const std::int32_t nodes = 2 * n - 2;
  const int D = nodes < 10 ? 1 : nodes < 100 ? 2 : nodes < 1000 ? 3 : 4;
  // Wide enough for the header "Branch" with a blank before it.
  const int W = std::max(2 * D + 3, 7);
  std::string r = "1. Bipartitions of the first tree, with partition ID (P_ID), internal branches (Branch) that "
                  "partition the OTUs into two sets, and OTU list in one of the two partitions.\r\n"
                  "P_ID   Branch OTU_list\r\n";
  for (std::int32_t p = 0; p < m; ++p) {
    const Part &pt = parts[static_cast<std::size_t>(p)];
    r += StrUtil::FormatNumWidth(p + 1, 4, 0) + StrUtil::PadStr(pt.label, 9, false);
    for (std::int32_t o : pt.otus)
      r += " " + (o >= 0 && static_cast<std::size_t>(o) < names.size() ? names[static_cast<std::size_t>(o)] : "?");
    r += "\r\n";
  }
  r += "\r\n2. Number of partitions (NumP) shared between Tree_1 and Tree_i\r\n Tree NumP Partitions\r\n";
  for (std::int32_t t = 0; t < N - 1; ++t)
    r += StrUtil::FormatNumWidth(t + 2, 5, 0) + StrUtil::PadStr(shared[static_cast<std::size_t>(t)].first, 5, false) +
         shared[static_cast<std::size_t>(t)].second + "\r\n";
  r += "\r\n3. Partition ID (P_ID), branch as the tips it separates (Branch), number of trees sharing the partition (N_Tree) "
       "are shown below, with the percentage support also displayed graphically in a consensus like tree.\r\n";
  r += "P_ID" + StrUtil::PadStr("Branch", W, false) + " N_Tree      %\r\n";
  for (std::int32_t p = 0; p < m; ++p) {
    const Part &pt = parts[static_cast<std::size_t>(p)];
    r += StrUtil::FormatNumWidth(p + 1, 4, 0) + StrUtil::PadStr(pt.label, W, false) +
         StrUtil::FormatNumWidth(pt.nTree, 7, 0) + StrUtil::FormatNumWidth(100.0 * pt.nTree / (N - 1), 7, 2) + "\r\n";
  }

  // The first tree again, each internal branch labelled with the share of
  // the other trees that hold it.
  std::int32_t cnt = 0;
  std::vector<std::string> items;
  StrUtil::SplitOnChar(sBranches, cnt, items, " ");
  std::string labels;
  std::size_t nextPart = 0;
  for (const auto &it : items) {
    std::string lab = "100";
    std::size_t dot = it.find('.');
    const long a = std::stol(it.substr(0, dot)), b = std::stol(it.substr(dot + 2));
    if (a > n && b > n) {
      if (nextPart < parts.size() && it == parts[nextPart].pair) {
        lab = std::to_string(static_cast<long>(std::floor(100.0 * parts[nextPart].nTree / (N - 1) + 0.5)));
        ++nextPart;
      } else if (!bRooted) {
        Ui::MsgBox("Logical error: sInternalNodePair does not match. Check", Ui::vbInformation);
      }
    }
    labels += (labels.empty() ? "" : " ") + lab;
  }
  std::unique_ptr<MyNode> root2;
  std::string sTree2;
  BranchTreeRead::ReadBranchTree(sBranches, n, root2, bRooted, sTree2, sWarn, true, true, labels, names);
  Phylogeny::ConvertLenToSupport(sTree2);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sTree2, true, true, false, nullptr, false, false);
  sOut = r;
  return true;
}

// The first tip, in tree order, that is not one of the first tree's OTUs or
// that a tree names twice, told by its name ("" when none). Coded with the
// prefix, a known tip shows its number and an unknown one keeps its own
// label, so a label made of digits is never taken for an OTU's number.
std::string TipProblem(const std::vector<std::string> &sTrees, std::int32_t N, const std::vector<std::string> &names) {
  const std::string sPrefix = kPrefix;
  for (std::int32_t i = 0; i < N; ++i) {
    std::string sTree = sTrees.at(static_cast<std::size_t>(i));
    Phylogeny::CodeOTUNames(sTree, names, static_cast<std::int32_t>(names.size()), false, kPrefix);
    std::vector<std::string> tips;
    std::int32_t nTips = 0;
    NHTreeRead::ExtractOTUNames(sTree, tips, nTips);
    std::vector<bool> seen(names.size(), false);
    for (const std::string &t : tips) {
      std::size_t k = 0;
      if (t.rfind(sPrefix, 0) == 0) k = static_cast<std::size_t>(std::strtol(t.c_str() + sPrefix.size(), nullptr, 10));
      if (k < 1 || k > names.size()) return "The OTU " + t + " is not one of the OTUs of the first tree.";
      if (seen[k - 1]) return "The OTU " + names[k - 1] + " occurs twice in a tree.";
      seen[k - 1] = true;
    }
  }
  return "";
}

} // namespace

bool GetBiPartitionDist(std::int32_t N, const std::vector<std::string> &sTrees, std::int32_t lMode,
                        std::string &sOut, const ConsensusFn &consensus) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  bool bRooted = false, bMore = false;
  NHTreeRead::GetTreeOTUNames(sTrees.at(0), names, n, bRooted, bMore);
  n = static_cast<std::int32_t>(names.size());
  std::string joined;
  for (std::int32_t t = 0; t < N; ++t)
    joined += (t ? "\r\n" : "") + sTrees.at(static_cast<std::size_t>(t));
  std::string coded = joined, numbers = joined;
  Phylogeny::CodeOTUNames(coded, names, n, false, kPrefix);
  Phylogeny::CodeOTUNames(numbers, names, n, false, "");
  if (bMore) {
    Ui::MsgBox("This function requires resolved trees to compute Robinson-Foulds distances. At least one tree is not "
               "resolved, e.g., in addition to the trifurcating node in an unrooted tree, your input tree has at "
               "least another trifurcate node",
               Ui::vbInformation);
    sOut.clear();
    return false;
  }
  std::string sResult, sError = TipProblem(sTrees, N, names);
  const std::string sInput = std::to_string(n) + " " + std::to_string(N) + "\r\n" + numbers;
  if (!sError.empty() || !BiPartition::ECalculateBiPartitions(sResult, sError, sInput, lMode)) {
    sOut = "Make sure that 1) all trees have the same OTU names, 2) all trees are fully resolved, and 3) every tree "
           "file holds Newick trees, one per line.";
    if (!sError.empty())
      sOut += "\r\n" + sError;
    return false;
  }
  // Only trees that can be compared get their consensus built and drawn.
  if (lMode == 2)
    ShowConsensus(coded, n, N, names, consensus);
  const std::int32_t m = n - 3;
  if (lMode == 1)
    return ModeOne(n, N, names, sResult, sOut);
  std::size_t close = sResult.find("):");
  std::size_t open = sResult.rfind('(', close);
  std::string label = sResult.substr(open, close + 2 - open);
  std::size_t lineStart = sResult.rfind('\n', open);
  std::string table = sResult.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
  table = StrUtil::RemoveSubstr(table, label);
  sOut = "Number of partitions shared among " + std::to_string(N) + " input trees, out of a total of " +
         std::to_string(m) + " partitions:\r\n" + table;
  return true;
}

std::string RFDistCommand(const RFParam &p, const ConsensusFn &consensus) {
  std::string sTrees, sErr;
  bool bNoLen = false, bLabel = false;
  if (!NarySupport::GetNHTreeMultFromText(FileUtil::GetFileText(p.sTreeFileN), sTrees, bNoLen, sErr, true, bLabel)) {
    Ui::MsgBox("The trees in " + p.sTreeFileN + " could not be read.\r\n\r\n" + sErr);
    return "";
  }
  std::size_t a = sTrees.find('('), b = sTrees.rfind(';');
  sTrees = (a == std::string::npos || b == std::string::npos || b < a) ? "" : sTrees.substr(a, b - a + 1);
  std::vector<std::string> list;
  if (!p.bAllPairwise) {
    std::uint8_t kind = 0;
    std::string one;
    if (!NarySupport::GetNHTreeFromText(kind, FileUtil::GetFileText(p.sTreeFile1), one, bNoLen, sErr, true, bLabel)) {
      Ui::MsgBox("The tree in " + p.sTreeFile1 + " could not be read.\r\n\r\n" + sErr);
      return "";
    }
    std::size_t oa = one.find('('), ob = one.rfind(';');
    list.push_back(oa == std::string::npos || ob == std::string::npos ? one : one.substr(oa, ob - oa + 1));
  }
  for (const auto &l : Lines(sTrees))
    if (!Trim(l).empty())
      list.push_back(Trim(l));
  const auto N = static_cast<std::int32_t>(list.size());
  if (N < 2) {
    Ui::MsgBox(p.bAllPairwise ? "The trees in " + p.sTreeFileN +
                                    " could not be compared: the file holds fewer than two trees, and at least two "
                                    "are needed for a comparison."
                              : "The trees in " + p.sTreeFileN +
                                    " could not be compared: the file holds no tree to compare the tree in " +
                                    p.sTreeFile1 + " with.");
    return "";
  }
  std::string sOut;
  if (!GetBiPartitionDist(N, list, p.bAllPairwise ? 2 : 1, sOut, consensus)) {
    // An empty sOut: the reason was told already.
    if (!sOut.empty())
      Ui::MsgBox((p.bAllPairwise ? "The trees in " + p.sTreeFileN
                                 : "The tree in " + p.sTreeFile1 + " and the trees in " + p.sTreeFileN) +
                     " could not be compared.\r\n\r\n" + sOut,
                 Ui::vbInformation);
    return "";
  }
  return "Bipartition analysis on file: " + p.sTreeFileN + "\r\n\r\n" + sOut;
}

} // namespace mEvolverTree
