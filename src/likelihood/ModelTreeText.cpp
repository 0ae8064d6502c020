#include "likelihood/ModelTreeText.h"

#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace ModelTreeText {

namespace {

// Blanks and line breaks go, except inside quoted names. The tree's own
// characters are then sought in the mask (NewickLabel::Mask), so that a
// name such as 'chrM:1-16569' stays one name.
std::string Clean(std::string_view s) { return NewickLabel::RemoveBlanks(s); }

// Splits "name:len" or "(..):len" into the body and the length text (no ":").
void SplitLength(const std::string &sPart, std::string &sBody, std::string &sLen, bool &bHasLen) {
  const std::string m = NewickLabel::Mask(sPart);
  const size_t close = m.rfind(')');
  const size_t colon = m.find(':', close == std::string::npos ? 0 : close);
  bHasLen = colon != std::string::npos;
  sBody = bHasLen ? sPart.substr(0, colon) : sPart;
  sLen = bHasLen ? sPart.substr(colon + 1) : std::string();
}

std::string FormatLength(double d) {
  std::ostringstream ss;
  ss.imbue(std::locale::classic());
  ss.precision(8);
  ss << std::fixed << d;
  std::string s = ss.str();
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

} // namespace

std::vector<std::string> TopLevelParts(std::string_view sTree) {
  std::string t = Clean(sTree);
  std::string m = NewickLabel::Mask(t);
  if (!t.empty() && m.back() == ';') {
    t.pop_back();
    m.pop_back();
  }
  if (t.size() < 2 || m.front() != '(') return {};
  // The root group may carry a label or length after its ")"; find the
  // ")" that closes the first "(".
  int depth = 0;
  size_t close = std::string::npos;
  for (size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '(') ++depth;
    else if (m[i] == ')' && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) return {};
  std::vector<std::string> parts;
  std::string cur;
  depth = 0;
  for (size_t i = 1; i < close; ++i) {
    const char c = m[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += t[i];
    }
  }
  parts.push_back(cur);
  return parts;
}

bool IsRooted(std::string_view sTree) { return TopLevelParts(sTree).size() == 2; }

std::string Unroot(std::string_view sTree) {
  const auto parts = TopLevelParts(sTree);
  std::string whole = Clean(sTree);
  if (whole.empty() || NewickLabel::Mask(whole).back() != ';') whole += ';';
  if (parts.size() != 2) return whole;
  std::string body[2], len[2];
  bool has[2];
  for (int i = 0; i < 2; ++i) SplitLength(parts[i], body[i], len[i], has[i]);
  // Open the group child (the first one when both are groups).
  const int g = body[0].size() > 1 && body[0].front() == '(' ? 0 : (body[1].size() > 1 && body[1].front() == '(' ? 1 : -1);
  if (g < 0) return whole;
  const int o = 1 - g;
  // The group's own inner parts, without a support label after its ")".
  std::string inner = body[g];
  const size_t close = NewickLabel::Mask(inner).rfind(')');
  inner = inner.substr(0, close + 1);
  const auto kids = TopLevelParts(inner);
  std::string out = "(";
  for (const auto &k : kids) out += k + ",";
  out += body[o];
  if (has[0] || has[1]) {
    const double d = std::strtod(len[0].c_str(), nullptr) + std::strtod(len[1].c_str(), nullptr);
    out += ":" + FormatLength(d);
  }
  out += ");";
  return out;
}

std::vector<std::string> TipNames(std::string_view sTree) {
  std::vector<std::string> names;
  const std::string t = Clean(sTree);
  const std::string m = NewickLabel::Mask(t);
  std::string cur;
  bool afterClose = false, inLen = false;
  auto flush = [&] {
    if (!afterClose && !cur.empty()) names.push_back(NewickLabel::Unquote(cur));
    cur.clear();
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = m[i];
    if (c == '(' ) {
      cur.clear();
      afterClose = false;
      inLen = false;
    } else if (c == ',' || c == ')' || c == ';') {
      flush();
      afterClose = c == ')';
      inLen = false;
    } else if (c == ':') {
      inLen = true;
    } else if (!inLen) {
      cur += t[i];
    }
  }
  return names;
}

std::string CheckTips(std::string_view sTree, const std::vector<std::string> &sNames, const std::string &sWhich) {
  const auto tips = TipNames(sTree);
  std::map<std::string, int> count;
  for (const auto &t : tips) ++count[t];
  const std::set<std::string> known(sNames.begin(), sNames.end());
  std::string unknown, twice, missing;
  for (const auto &[name, c] : count) {
    if (!known.count(name)) unknown += (unknown.empty() ? "" : ", ") + name;
    else if (c > 1) twice += (twice.empty() ? "" : ", ") + name;
  }
  for (const auto &n : sNames)
    if (!count.count(n)) missing += (missing.empty() ? "" : ", ") + n;
  if (unknown.empty() && twice.empty() && missing.empty() && tips.size() == sNames.size()) return "";
  std::string msg = sWhich + " has " + std::to_string(tips.size()) + " OTUs, but there are " +
                    std::to_string(sNames.size()) + " sequences.";
  if (tips.size() == sNames.size()) msg = sWhich + " does not name the sequences of the data.";
  if (!unknown.empty()) msg += " Not a sequence name: " + unknown + ".";
  if (!missing.empty()) msg += " Missing: " + missing + ".";
  if (!twice.empty()) msg += " Named more than once: " + twice + ".";
  return msg;
}

bool AllBranchLengths(std::string_view sTree) {
  std::string t = NewickLabel::Mask(Clean(sTree));
  if (!t.empty() && t.back() == ';') t.pop_back();
  // Every "," and every ")" except the last one must be preceded by a part
  // with ":"; look at each part that ends at "," or ")".
  int depth = 0;
  size_t partStart = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '(') {
      ++depth;
      partStart = i + 1;
    } else if (c == ',' || c == ')') {
      // The part just finished: from partStart to i.
      const std::string part = t.substr(partStart, i - partStart);
      if (part.find(':') == std::string::npos) return false;
      if (c == ')') --depth;
      partStart = i + 1;
      if (c == ')' && depth == 0) return true; // the root's own length is not needed
    }
  }
  return false;
}

std::string RenameTips(std::string_view sTree, const std::map<std::string, std::string> &names) {
  std::vector<std::string> from, to;
  for (const auto &[a, b] : names) {
    from.push_back(a);
    to.push_back(b);
  }
  return Phylogeny::RenameTipLabels(std::string(sTree), from, to);
}

std::string SafeTipName(std::string_view sName) {
  std::string s(sName);
  for (char &c : s)
    if (c == '(' || c == ')' || c == ',' || c == ':' || c == ';' || c == ' ' || c == '\t') c = '_';
  return s;
}

std::string ZeroNegativeLengths(std::string_view sTree, std::vector<NegativeBranch> &neg) {
  neg.clear();
  const std::string t = Clean(sTree);
  const std::string m = NewickLabel::Mask(t);
  std::string out;
  out.reserve(t.size());
  std::vector<std::vector<std::string>> open; // the tips of every group not yet closed
  std::vector<std::string> last;             // the tips of the part just finished
  std::string cur;                           // the tip name being read
  bool afterClose = false;                   // after ")": a support label, not a tip
  auto endTip = [&] {
    if (!afterClose && !cur.empty()) {
      last = {NewickLabel::Unquote(cur)};
      if (!open.empty()) open.back().push_back(last[0]);
    }
    cur.clear();
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = m[i];
    if (c == '(') {
      open.emplace_back();
      cur.clear();
      afterClose = false;
    } else if (c == ',' || c == ')' || c == ';') {
      endTip();
      afterClose = false;
      if (c == ')' && !open.empty()) {
        last = std::move(open.back());
        open.pop_back();
        if (!open.empty()) open.back().insert(open.back().end(), last.begin(), last.end());
        afterClose = true;
      }
    } else if (c == ':') {
      endTip();
      size_t e = i + 1;
      while (e < t.size() && m[e] != ',' && m[e] != ')' && m[e] != ';' && m[e] != '[') ++e;
      const std::string sLen = t.substr(i + 1, e - i - 1);
      char *end = nullptr;
      const double d = std::strtod(sLen.c_str(), &end);
      const bool bNegative = !open.empty() && end != sLen.c_str() && d < 0;
      out += ':';
      if (bNegative) {
        out += '0';
        neg.push_back({last, sLen});
      } else {
        out += sLen;
      }
      i = e - 1;
      continue;
    } else if (!afterClose) {
      cur += t[i];
    }
    out += t[i];
  }
  return out;
}

std::string NegativeLengthNote(const std::vector<NegativeBranch> &neg, const std::string &sWhich,
                               const std::map<std::string, std::string> &names) {
  if (neg.empty()) return "";
  auto name = [&](const std::string &s) {
    const auto it = names.find(s);
    return it == names.end() ? s : it->second;
  };
  std::string s = std::to_string(neg.size()) + (neg.size() == 1 ? " branch length of " : " branch lengths of ") +
                  sWhich + (neg.size() == 1 ? " was negative and was" : " were negative and were") +
                  " set to 0 for the likelihood, as a negative length is no amount of evolution:";
  for (size_t k = 0; k < neg.size(); ++k) {
    const auto &tips = neg[k].sTips;
    s += k ? "; " : " ";
    if (tips.size() <= 4) {
      s += "the branch to ";
      for (size_t j = 0; j < tips.size(); ++j)
        s += (j == 0 ? "" : j + 1 == tips.size() ? " and " : ", ") + name(tips[j]);
    } else {
      // A large group by its two outer tips, as the tree is written.
      s += "the branch to the " + std::to_string(tips.size()) + " sequences from " + name(tips.front()) + " to " +
           name(tips.back()) + " as the tree is written";
    }
    s += " (" + neg[k].sLength + ")";
  }
  return s + ".";
}

std::vector<std::string> SplitTrees(std::string_view sText) {
  std::vector<std::string> out;
  std::string cur;
  const std::string m = NewickLabel::Mask(sText);
  for (size_t i = 0; i < sText.size(); ++i) {
    const char c = m[i];
    if (c == '\r' || c == '\n') continue;
    cur += sText[i];
    if (c == ';') {
      const std::string t = Clean(cur);
      if (t.size() > 1) out.push_back(t);
      cur.clear();
    }
  }
  return out;
}

std::vector<std::string> TreeLines(std::string_view sText) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < sText.size()) {
    std::size_t end = sText.find('\n', at);
    if (end == std::string_view::npos) end = sText.size();
    const auto t = SplitTrees(sText.substr(at, end - at));
    out.push_back(t.empty() ? std::string() : t[0]);
    at = end + 1;
  }
  return out;
}

} // namespace ModelTreeText
