// Queries on Newick text that build no nodes: counts, names, NEXUS
// translation, removal of tips.
#include "trees/NHTreeRead.h"

#include "trees/NewickLabel.h"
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
  for (char c : NewickLabel::Mask(sTree)) {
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
  bRooted = IsRootedTree(sTree);
  return true;
}

void ExtractOTUNames(std::string_view sTree, std::vector<std::string> &sNames, std::int32_t &lNumOTU) {
  const std::string t = NewickLabel::RemoveBlanks(StripComments(sTree, false));
  const std::string m = NewickLabel::Mask(t);
  sNames.clear();
  // A name follows "(" or "," and runs to ",", ")", ":" or ";"; text after
  // ")" (a label) and after ":" (a length) is not a name.
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] != '(' && m[i] != ',')
      continue;
    std::size_t j = i + 1;
    while (j < m.size() && !EndsName(m[j]))
      ++j;
    if (j > i + 1)
      sNames.push_back(NewickLabel::Unquote(std::string_view(t).substr(i + 1, j - i - 1)));
    i = j - 1;
  }
  lNumOTU = static_cast<std::int32_t>(sNames.size());
}

void GetTreeOTUNames(const std::string &sTreeIn, std::vector<std::string> &sNames, std::int32_t &lNumOTU,
                     bool &bRooted, bool &bMoreNames) {
  // Bare names are split at white space (so that a blank in a name shows
  // as more names than the tree has tips); a quoted name is one name.
  std::vector<std::string> found;
  std::int64_t k = 0;
  std::size_t mark = std::string::npos;
  // Comments are no names (A[&rate=1]:0.1 is the tip A).
  const std::string sTree = StripComments(sTreeIn, false);
  const std::string m = NewickLabel::Mask(sTree);
  auto take = [&](std::size_t end) {
    if (mark == std::string::npos || end < mark)
      return;
    const std::string raw = sTree.substr(mark, end - mark);
    const std::size_t q = raw.find_first_not_of(" \t\r\n");
    if (q != std::string::npos && raw[q] == '\'' && NewickLabel::QuotedEnd(raw, q) != std::string::npos) {
      // The name as the tree reader takes it: blanks inside the quotes
      // are the name's own (' A ' keeps both), those after them are not.
      found.push_back(NewickLabel::Unquote(NewickLabel::RemoveBlanks(std::string_view(raw).substr(q))));
      return;
    }
    // A name ends at any white space, wherever a line breaks (PHYLIP
    // wraps its trees after a comma, so a name may begin a line).
    std::size_t b = 0;
    while (b < raw.size()) {
      while (b < raw.size() && IsSpace(raw[b]))
        ++b;
      std::size_t e = b;
      while (e < raw.size() && !IsSpace(raw[e]))
        ++e;
      if (e > b)
        found.push_back(raw.substr(b, e - b));
      b = e;
    }
  };
  for (std::size_t i = 0; i < m.size(); ++i) {
    switch (m[i]) {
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
  const auto lCount = static_cast<std::int32_t>(found.size());
  if (!found.empty())
    sNames = std::move(found);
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
  // Codes count from 1: a NEXUS reader may take a number in a tree for the
  // taxon of that place in the list (R ape's read.nexus does), so code k
  // names the k-th taxon and both readings agree.
  std::string out = "#NEXUS\r\nbegin trees;\r\n  translate\r\n";
  for (std::int32_t i = 0; i < n; ++i)
    out += std::to_string(i + 1) + " " + NewickLabel::Quote(names[static_cast<std::size_t>(i)]) +
           (i + 1 < n ? ",\r\n" : ";\r\n");
  Phylogeny::CodeOTUNamesAndList(1, sTree, names, n, "", 1);
  std::size_t semi = NewickLabel::Mask(sTree).find(';');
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
  // Work on the text and its mask side by side (quoted names may hold any
  // character); removed characters are marked and dropped from both.
  const char kGone = '\x01';
  const std::string original = NewickLabel::RemoveBlanks(sTree);
  const std::string origMask = NewickLabel::Mask(original);
  std::string t = original, m = origMask;
  auto drop = [&] {
    std::string t2, m2;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (m[i] != kGone) {
        t2 += t[i];
        m2 += m[i];
      }
    t = std::move(t2);
    m = std::move(m2);
  };
  auto gone = [&](std::size_t i) { m[i] = kGone; };
  for (std::size_t k : order) {
    const std::string &name = sNames[k];
    // The name as a whole tip label (as written, or in quotes): after "("
    // or "," and followed by ":", "," or ")".
    std::size_t p = std::string::npos, e = 0;
    for (const std::string &label : {NewickLabel::Quote(name), NewickLabel::Quote(name, true)}) {
      for (std::size_t q = name.empty() ? std::string::npos : original.find(label); q != std::string::npos;
           q = original.find(label, q + 1)) {
        e = q + label.size();
        const bool startOk = q > 0 && (origMask[q - 1] == '(' || origMask[q - 1] == ',');
        const bool endOk = e < original.size() && (origMask[e] == ':' || origMask[e] == ',' || origMask[e] == ')');
        if (startOk && endOk) {
          p = q;
          break;
        }
      }
      if (p != std::string::npos)
        break;
    }
    if (p == std::string::npos)
      ErrHandler::Raise(ErrHandler::errSubscript, "RemoveOTUsFromNHTree",
                        "The OTU " + name + " is not a tip of the tree.");
    // Drop the name and its length up to the next "," (dropped too) or
    // ")" (kept; then a "," before the name goes).
    for (std::size_t i = p; i < e; ++i)
      gone(i);
    std::size_t i = e;
    while (i < m.size() && m[i] != ',' && m[i] != ')')
      gone(i++);
    if (i < m.size() && m[i] == ',')
      gone(i);
    else if (p > 0 && m[p - 1] == ',')
      gone(p - 1);
  }
  drop();
  // Groups left empty go with their label and length.
  for (std::size_t q; (q = m.find("()")) != std::string::npos;) {
    std::size_t i = q;
    while (i < m.size() && m[i] != ',' && (m[i] != ')' || i == q + 1))
      gone(i++);
    if (i < m.size() && m[i] == ',')
      gone(i);
    else if (q > 0 && m[q - 1] == ',')
      gone(q - 1);
    drop();
  }
  for (std::size_t q; (q = m.find(",)")) != std::string::npos;) {
    gone(q);
    drop();
  }
  sTree = t;
}

} // namespace NHTreeRead
