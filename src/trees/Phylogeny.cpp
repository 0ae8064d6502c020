#include "trees/Phylogeny.h"

#include "trees/NewickLabel.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace Phylogeny {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Characters that end a tip label.
bool EndsLabel(char c) {
  return c == ':' || c == ',' || c == ')' || c == ';' || c == '[' || c == '(' || IsBlank(c);
}

// True when a tip label can start at position i: the character there can
// begin a label and the last non-blank character before it (if any) is
// "(", "," or ";". A label after ")" is an internal node label, one after
// ":" a branch length.
bool TipStartsAt(const std::string &s, std::size_t i) {
  if (i >= s.size() || EndsLabel(s[i]) || s[i] == ']')
    return false;
  std::size_t j = i;
  while (j > 0 && IsBlank(s[j - 1]))
    --j;
  if (j == 0)
    return true;
  char c = s[j - 1];
  return c == '(' || c == ',' || c == ';';
}

void CheckCount(const std::vector<std::string> &sNames, int32_t n, const char *sProc) {
  if (n < 0 || static_cast<std::size_t>(n) > sNames.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sProc);
}

// Replaces whole tip labels that equal one of the first n names.
// Names are tried longest first at each tip start, so that a name holding
// blanks ("Homo sapiens") wins over a shorter one it begins with ("Homo").
// lMaxRepl < 0: no limit per name. codeFor(k) gives the replacement.
template <class CodeFn>
std::string ReplaceTipNames(const std::string &sTree, const std::vector<std::string> &sNames, int32_t n,
                            int32_t lMaxRepl, CodeFn codeFor) {
  std::unordered_map<std::string, int32_t> index;
  std::size_t maxLen = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (sNames[k].empty())
      continue;
    index.emplace(sNames[k], k); // the first of equal names wins
    maxLen = std::max(maxLen, sNames[k].size());
  }
  std::vector<int32_t> used(n, 0);
  auto take = [&](int32_t k) { return lMaxRepl < 0 || used[k] < lMaxRepl; };
  const auto quoted = NewickLabel::QuotedSpans(sTree);
  std::size_t nextQuoted = 0;
  std::string out;
  out.reserve(sTree.size());
  std::size_t i = 0;
  while (i < sTree.size()) {
    if (nextQuoted < quoted.size() && quoted[nextQuoted].first == i) {
      // A quoted label is one name, whatever it holds; it is replaced
      // only as a whole tip label.
      const std::size_t e = quoted[nextQuoted++].second;
      const bool bWhole = TipStartsAt(sTree, i) && (e == sTree.size() || EndsLabel(sTree[e]));
      auto hit = bWhole ? index.find(NewickLabel::Unquote(std::string_view(sTree).substr(i, e - i))) : index.end();
      if (hit != index.end() && take(hit->second)) {
        ++used[hit->second];
        out += codeFor(hit->second);
      } else {
        out.append(sTree, i, e - i);
      }
      i = e;
      continue;
    }
    if (!index.empty() && TipStartsAt(sTree, i)) {
      // Candidate ends: each label-ending character within reach, and the
      // end of the text; try the farthest first.
      std::vector<std::size_t> ends;
      std::size_t limit = std::min(sTree.size(), i + maxLen);
      for (std::size_t e = i + 1; e <= limit; ++e)
        if (e == sTree.size() || EndsLabel(sTree[e]))
          ends.push_back(e);
      bool done = false;
      for (auto it = ends.rbegin(); it != ends.rend() && !done; ++it) {
        auto hit = index.find(sTree.substr(i, *it - i));
        if (hit == index.end())
          continue;
        int32_t k = hit->second;
        if (!take(k))
          continue;
        ++used[k];
        out += codeFor(k);
        i = *it;
        done = true;
      }
      if (done)
        continue;
    }
    out += sTree[i++];
  }
  return out;
}

// Replaces placeholders sPrefix + number (prefix not empty) by names. A
// placeholder must not follow a letter, digit or "_" and its number runs
// to the last digit, so xzxz1 is never found inside xzxz12.
std::string DecodePrefixed(const std::string &sText, const std::vector<std::string> &sNames, int32_t n,
                           int32_t lBase, int32_t lMaxRepl, const std::string &sPrefix, bool bTipsWithColon,
                           bool bQuote = true) {
  std::vector<int32_t> used(n, 0);
  std::string out;
  out.reserve(sText.size());
  std::size_t i = 0;
  while (i < sText.size()) {
    bool startOk;
    if (bTipsWithColon)
      startOk = TipStartsAt(sText, i);
    else
      startOk = i == 0 || !(std::isalnum(static_cast<unsigned char>(sText[i - 1])) || sText[i - 1] == '_');
    if (startOk && sText.compare(i, sPrefix.size(), sPrefix) == 0) {
      std::size_t d = i + sPrefix.size();
      std::size_t e = d;
      while (e < sText.size() && std::isdigit(static_cast<unsigned char>(sText[e])))
        ++e;
      bool endOk = e > d && (!bTipsWithColon || (e < sText.size() && sText[e] == ':'));
      // Numbers longer than 9 digits cannot be an index of ours.
      if (endOk && e - d <= 9) {
        int64_t v = std::stoll(sText.substr(d, e - d));
        int64_t k = v - lBase;
        if (k >= 0 && k < n && (lMaxRepl < 0 || used[k] < lMaxRepl)) {
          ++used[k];
          out += bQuote ? NewickLabel::Quote(sNames[k]) : sNames[k];
          i = e;
          continue;
        }
      }
    }
    out += sText[i++];
  }
  return out;
}

} // namespace

void CodeOTUNames(std::string &sTree, const std::vector<std::string> &sNames, int32_t n, bool bZeroBased,
                  const std::string &sPrefix, const std::vector<int32_t> *lCodes) {
  CheckCount(sNames, n, "CodeOTUNames");
  if (lCodes && lCodes->size() < static_cast<std::size_t>(n))
    ErrHandler::Raise(ErrHandler::errSubscript, "CodeOTUNames");
  const int32_t base = bZeroBased ? 0 : 1;
  sTree = ReplaceTipNames(sTree, sNames, n, -1, [&](int32_t k) {
    if (lCodes)
      return std::to_string((*lCodes)[k]);
    return sPrefix + std::to_string(k + base);
  });
}

std::string RenameTipLabels(const std::string &sTree, const std::vector<std::string> &sFrom,
                            const std::vector<std::string> &sTo, int32_t lMaxRepl) {
  const auto n = static_cast<int32_t>(std::min(sFrom.size(), sTo.size()));
  return ReplaceTipNames(sTree, sFrom, n, lMaxRepl, [&](int32_t k) { return NewickLabel::Quote(sTo[k]); });
}

void CodeOTUNamesAndList(int32_t lMaxRepl, std::string &sTree, std::vector<std::string> &sNames, int32_t n,
                         const std::string &sPrefix, int32_t lFirst) {
  CheckCount(sNames, n, "CodeOTUNamesAndList");
  sTree = ReplaceTipNames(sTree, sNames, n, lMaxRepl,
                          [&](int32_t k) { return sPrefix + std::to_string(lFirst + k); });
  for (int32_t k = 0; k < n; ++k)
    sNames[k] = sPrefix + std::to_string(lFirst + k);
}

void DecodeOTUNames(int32_t n, std::string &sText, std::vector<std::string> &sNames, bool bZeroBased,
                    int32_t lMaxRepl, const std::string &sPrefix, bool bQuoteNames) {
  CheckCount(sNames, n, "DecodeOTUNames");
  const int32_t base = bZeroBased ? 0 : 1;
  // Bare numbers are only safe to touch as tip labels with a length.
  sText = DecodePrefixed(sText, sNames, n, base, lMaxRepl, sPrefix, sPrefix.empty(), bQuoteNames);
}

void DecodeConsenseNames(const std::vector<std::string> &sNames, const std::string &sLetter, int32_t n,
                         std::string &sTree) {
  CheckCount(sNames, n, "DecodeConsenseNames");
  sTree = DecodePrefixed(sTree, sNames, n, 0, -1, sLetter, true);
}

} // namespace Phylogeny
