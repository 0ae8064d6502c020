// Queries on Newick text that build no nodes: counts, names, NEXUS
// translation, removal of tips.
#include "trees/NHTreeRead.h"

#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <numeric>

namespace NHTreeRead {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool EndsName(char c) { return c == ',' || c == ')' || c == ':' || c == ';' || c == '('; }

} // namespace

bool GetTreeInfo(std::string_view sTree, std::int32_t &NumNode, std::int32_t &NumOTU, bool &bRooted) {
  std::int64_t open = 0, close = 0, comma = 0;
  for (char c : sTree) {
    if (c == '(')
      ++open;
    else if (c == ')')
      ++close;
    else if (c == ',')
      ++comma;
  }
  NumOTU = static_cast<std::int32_t>(comma + 1);
  NumNode = static_cast<std::int32_t>(NumOTU + close);
  if (open != close)
    return false;
  bRooted = NumOTU == close + 1;
  return true;
}

void ExtractOTUNames(std::string_view sTree, std::vector<std::string> &sNames, std::int32_t &lNumOTU) {
  std::string t;
  t.reserve(sTree.size());
  for (char c : sTree)
    if (!IsSpace(c))
      t += c;
  sNames.clear();
  // A name follows "(" or "," and runs to ",", ")", ":" or ";"; text after
  // ")" (a label) and after ":" (a length) is not a name.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '(' && t[i] != ',')
      continue;
    std::size_t j = i + 1;
    while (j < t.size() && !EndsName(t[j]))
      ++j;
    if (j > i + 1)
      sNames.push_back(t.substr(i + 1, j - i - 1));
    i = j - 1;
  }
  lNumOTU = static_cast<std::int32_t>(sNames.size());
}

void GetTreeOTUNames(const std::string &sTree, std::vector<std::string> &sNames, std::int32_t &lNumOTU,
                     bool &bRooted, bool &bMoreNames) {
  std::string joined;
  std::int64_t k = 0;
  std::size_t mark = std::string::npos;
  auto take = [&](std::size_t end) {
    if (mark != std::string::npos && end >= mark) {
      joined += sTree.substr(mark, end - mark);
      joined += ' ';
    }
  };
  for (std::size_t i = 0; i < sTree.size(); ++i) {
    switch (sTree[i]) {
    case '(':
      mark = i + 1;
      break;
    case ':':
      take(i);
      mark = std::string::npos;
      break;
    case ',':
      ++k;
      take(i);
      mark = i + 1;
      break;
    case ')':
      ++k;
      take(i);
      mark = std::string::npos;
      break;
    default:
      break;
    }
  }
  std::int32_t lCount = 0;
  StrUtil::SplitOnChar(joined, lCount, sNames, " ");
  if (k % 2 == 0) {
    bRooted = true;
    lNumOTU = static_cast<std::int32_t>((k + 2) / 2);
  } else {
    lNumOTU = static_cast<std::int32_t>((k + 3) / 2);
  }
  if (lCount > lNumOTU) {
    bMoreNames = true;
    lNumOTU = lCount;
  }
}

std::string NewickToNexus(std::string &sTree) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  bool bRooted = false, bMore = false;
  GetTreeOTUNames(sTree, names, n, bRooted, bMore);
  n = static_cast<std::int32_t>(names.size());
  std::string out = "#NEXUS\r\nbegin trees;\r\n  translate\r\n";
  for (std::int32_t i = 0; i < n; ++i)
    out += std::to_string(i) + " " + names[static_cast<std::size_t>(i)] + (i + 1 < n ? ",\r\n" : ";\r\n");
  Phylogeny::CodeOTUNamesAndList(1, sTree, names, n, "");
  std::size_t semi = sTree.find(';');
  out += "tree No_001 = " + (semi == std::string::npos ? sTree + ";" : sTree.substr(0, semi + 1)) + "\r\n";
  out += "end;\r\n";
  return out;
}

void RemoveOTUsFromNHTree(std::string &sTree, const std::vector<std::string> &sNames, std::int32_t lNum) {
  if (lNum < 0 || static_cast<std::size_t>(lNum) > sNames.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "RemoveOTUsFromNHTree");
  // Longest names first, so that a name that begins a longer one is not
  // taken out of it.
  std::vector<std::size_t> order(static_cast<std::size_t>(lNum));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sNames[a].size() > sNames[b].size(); });
  const std::string original = sTree;
  std::string t = sTree;
  for (std::size_t k : order) {
    const std::string &name = sNames[k];
    // The name as a whole tip label: after "(" or "," and followed by ":".
    std::size_t p = 0;
    for (;;) {
      p = original.find(name, p);
      if (p == std::string::npos || name.empty())
        ErrHandler::Raise(ErrHandler::errSubscript, "RemoveOTUsFromNHTree",
                          "The OTU " + name + " is not a tip of the tree.");
      const bool startOk = p > 0 && (original[p - 1] == '(' || original[p - 1] == ',');
      const std::size_t e = p + name.size();
      const bool endOk = e < original.size() && (original[e] == ':' || original[e] == ',' || original[e] == ')');
      if (startOk && endOk)
        break;
      ++p;
    }
    // Blank the name and its length up to the next "," (blanked too) or
    // ")" (kept; then a "," before the name goes).
    std::size_t i = p;
    while (i < t.size() && t[i] != ',' && t[i] != ')')
      t[i++] = ' ';
    if (i < t.size() && t[i] == ',') {
      t[i] = ' ';
    } else if (p > 0 && t[p - 1] == ',') {
      t[p - 1] = ' ';
    }
  }
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  // Groups left empty go with their label and length.
  for (std::size_t q; (q = t.find("()")) != std::string::npos;) {
    std::size_t i = q;
    while (i < t.size() && t[i] != ',' && (t[i] != ')' || i == q + 1))
      t[i++] = ' ';
    if (i < t.size() && t[i] == ',')
      t[i] = ' ';
    else if (q > 0 && t[q - 1] == ',')
      t[q - 1] = ' ';
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  }
  for (std::size_t q; (q = t.find(",)")) != std::string::npos;)
    t.erase(q, 1);
  sTree = t;
}

} // namespace NHTreeRead
