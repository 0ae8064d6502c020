#include "trees/NewickLabel.h"

namespace NewickLabel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Calls onQuoted(begin, end) for every quoted label of s and
// onComment(begin, end) for every closed comment, [begin, end) holding
// both quotes or both brackets, in text order. A "[" without a later "]"
// makes the rest of the text a comment for the quotes (as before), but is
// no closed comment.
template <class Fn, class Gn> void ForEachQuotedOrComment(std::string_view s, Fn onQuoted, Gn onComment) {
  bool bInComment = false;
  std::size_t commentStart = 0;
  bool bLabelMayStart = true; // at the start or after ( , ) ;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (bInComment) {
      if (c == ']') {
        bInComment = false;
        onComment(commentStart, i + 1);
      }
      continue;
    }
    if (c == '[') {
      bInComment = true;
      commentStart = i;
      continue;
    }
    if (c == '\'' && bLabelMayStart) {
      const std::size_t e = QuotedEnd(s, i);
      if (e != std::string_view::npos) {
        onQuoted(i, e);
        i = e - 1;
        bLabelMayStart = false;
        continue;
      }
    }
    if (!IsBlank(c))
      bLabelMayStart = c == '(' || c == ',' || c == ')' || c == ';';
  }
}

template <class Fn> void ForEachQuoted(std::string_view s, Fn onQuoted) {
  ForEachQuotedOrComment(s, onQuoted, [](std::size_t, std::size_t) {});
}

} // namespace

// The first bracket of s that pairs with none, outside quoted labels, as
// ForEachQuotedOrComment reads them.
BracketFault FirstBracketFault(std::string_view s) {
  bool bInComment = false;
  std::size_t commentStart = 0;
  bool bLabelMayStart = true;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (bInComment) {
      bInComment = c != ']';
      continue;
    }
    if (c == '[') {
      bInComment = true;
      commentStart = i;
      continue;
    }
    if (c == ']')
      return {i, false};
    if (c == '\'' && bLabelMayStart) {
      const std::size_t e = QuotedEnd(s, i);
      if (e != std::string_view::npos) {
        i = e - 1;
        bLabelMayStart = false;
        continue;
      }
    }
    if (!IsBlank(c))
      bLabelMayStart = c == '(' || c == ',' || c == ')' || c == ';';
  }
  if (bInComment)
    return {commentStart, true};
  return {};
}

bool IsPlain(std::string_view sName) {
  for (char c : sName)
    switch (c) {
    case ' ': case '\t': case '\r': case '\n':
    case '(': case ')': case '[': case ']': case '\'': case ':': case ';': case ',':
      return false;
    default:
      break;
    }
  return true;
}

std::string Quote(std::string_view sName, bool bAlways) {
  if (!bAlways && IsPlain(sName))
    return std::string(sName);
  std::string out;
  out.reserve(sName.size() + 4);
  out += '\'';
  for (char c : sName) {
    if (c == '\'')
      out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

std::size_t QuotedEnd(std::string_view s, std::size_t i) {
  for (std::size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] != '\'')
      continue;
    if (j + 1 < s.size() && s[j + 1] == '\'') {
      ++j; // a doubled quote stands for one quote of the name
      continue;
    }
    return j + 1;
  }
  return std::string_view::npos;
}

std::string Unquote(std::string_view sLabel) {
  if (sLabel.empty() || sLabel[0] != '\'')
    return std::string(sLabel);
  const std::size_t e = QuotedEnd(sLabel, 0);
  if (e == std::string_view::npos)
    return std::string(sLabel);
  std::string out;
  out.reserve(sLabel.size());
  for (std::size_t j = 1; j + 1 < e; ++j) {
    out += sLabel[j];
    if (sLabel[j] == '\'')
      ++j; // skip the second quote of a pair
  }
  out.append(sLabel.substr(e));
  return out;
}

std::vector<std::pair<std::size_t, std::size_t>> QuotedSpans(std::string_view s) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  ForEachQuoted(s, [&](std::size_t b, std::size_t e) { spans.emplace_back(b, e); });
  return spans;
}

std::string Mask(std::string_view s) {
  std::string m(s);
  const auto inner = [&](std::size_t b, std::size_t e) {
    for (std::size_t j = b + 1; j + 1 < e; ++j)
      m[j] = 'x';
  };
  ForEachQuotedOrComment(s, inner, inner);
  return m;
}

std::size_t SemicolonAfter(std::string_view s, std::size_t from) {
  bool bLabelMayStart = true;
  for (std::size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '[') {
      const std::size_t q = s.find(']', i + 1);
      if (q == std::string_view::npos)
        return std::string_view::npos; // the rest is inside the comment
      i = q;
      continue;
    }
    if (c == '\'' && bLabelMayStart) {
      const std::size_t e = QuotedEnd(s, i);
      if (e != std::string_view::npos) {
        i = e - 1;
        bLabelMayStart = false;
        continue;
      }
    }
    if (c == ';')
      return i;
    if (!IsBlank(c))
      bLabelMayStart = c == '(' || c == ',' || c == ')';
  }
  return std::string_view::npos;
}

std::vector<std::pair<std::size_t, std::size_t>> CommentSpans(std::string_view s) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  ForEachQuotedOrComment(
      s, [](std::size_t, std::size_t) {}, [&](std::size_t b, std::size_t e) { spans.emplace_back(b, e); });
  return spans;
}

std::string RemoveBlanks(std::string_view s) {
  // Blanks inside comments go too (a support value "[ 66.7 ]" reads as one).
  std::string m(s);
  ForEachQuoted(s, [&](std::size_t b, std::size_t e) {
    for (std::size_t j = b + 1; j + 1 < e; ++j)
      m[j] = 'x';
  });
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!IsBlank(m[i]))
      out += s[i];
  return out;
}

} // namespace NewickLabel
