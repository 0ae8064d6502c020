// The Newick readers: plain and annotated dialects, comments, rooting of a
// tree just read.
#include "trees/NHTreeRead.h"

#include "formats/NexusWord.h"
#include "trees/FigureText.h"
#include "trees/NewickLabel.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace NHTreeRead {

void SetReadLength(MyNode &n, std::string_view sText) {
  n.BranchLen = ReadNumber(sText);
  // The decimals of the text as written ("0.4060": 4, "9.418803897e-07":
  // 16, "2.5E+1": 0), trailing zeros included.
  std::size_t i = sText.find_first_not_of("+-");
  if (i == std::string_view::npos)
    i = sText.size();
  int nFrac = 0;
  while (i < sText.size() && sText[i] >= '0' && sText[i] <= '9')
    ++i;
  if (i < sText.size() && sText[i] == '.')
    for (++i; i < sText.size() && sText[i] >= '0' && sText[i] <= '9'; ++i)
      ++nFrac;
  long exp10 = 0;
  if (i < sText.size() && (sText[i] == 'e' || sText[i] == 'E')) {
    const std::string_view e = sText.substr(i + 1 + (i + 1 < sText.size() && sText[i + 1] == '+'));
    std::from_chars(e.data(), e.data() + e.size(), exp10);
  }
  n.LenDecimals = static_cast<std::int16_t>(std::clamp<long>(nFrac - std::clamp<long>(exp10, -400, 400), 0, 40));
}

namespace {

const char *const kMismatch = "Left and right parentheses do not match.";

// Blanks go, except inside quoted names.
std::string WithoutBlanks(std::string_view s) { return NewickLabel::RemoveBlanks(s); }

struct Counts {
  std::int64_t open = 0, close = 0, comma = 0;
};

// Parentheses and commas of the tree text (not those of quoted names).
Counts CountParens(std::string_view s) {
  Counts k;
  for (char c : NewickLabel::Mask(s)) {
    if (c == '(')
      ++k.open;
    else if (c == ')')
      ++k.close;
    else if (c == ',')
      ++k.comma;
  }
  return k;
}

// One pass over the characters of a group text [begin, end) with an
// explicit stack of open groups. The rules are those of the recursive
// description: a tip's name runs to ":", "," or the end of its group; a
// "(" met inside a name drops what was read and opens a subgroup; an
// internal node's label follows its ")" up to ",", ")" or ":".
class GroupParser {
public:
  GroupParser(std::string_view s, std::size_t begin, std::size_t end, bool bHasLen, bool bAnnotated,
              std::int32_t lastInternal, double dMissing = 0.0001)
      : s_(s), m_(NewickLabel::Mask(s)), i_(begin), end_(end), bHasLen_(bHasLen), bAnnotated_(bAnnotated),
        lastInternal_(lastInternal), missing_(dMissing) {}

  bool Run(MyNode *root, std::string &sErr) {
    std::vector<MyNode *> stack{root};
    for (;;) {
      // The start of an element.
      if (i_ < end_ && m_[i_] == '(') {
        MyNode *x = stack.back()->NewChild();
        x->Index = ++lastInternal_;
        stack.push_back(x);
        ++i_;
        continue;
      }
      std::size_t j = i_;
      while (j < end_ && m_[j] != ':' && m_[j] != ',' && m_[j] != '(' && m_[j] != ')')
        ++j;
      if (j < end_ && m_[j] == '(') {
        i_ = j; // the characters before the "(" make no tip
        continue;
      }
      MyNode *t = stack.back()->NewChild();
      t->Tip = true;
      t->Caption = NewickLabel::Unquote(s_.substr(i_, j - i_));
      t->Index = nextTip_++;
      if (j < end_ && m_[j] == ':') {
        std::size_t k = LengthEnd(j + 1);
        SetReadLength(*t, s_.substr(j + 1, k - j - 1));
        j = k;
      } else if (j < end_ && m_[j] == ',') {
        t->BranchLen = (!bAnnotated_ && bHasLen_) ? missing_ : 0;
      }
      i_ = j;
      // After an element: closing parentheses, then "," or the end.
      for (;;) {
        if (i_ >= end_) {
          if (stack.size() != 1) {
            sErr = kMismatch;
            return false;
          }
          return true;
        }
        char c = m_[i_];
        if (c == ',') {
          ++i_;
          break;
        }
        if (c == ')') {
          if (stack.size() == 1) {
            sErr = kMismatch;
            return false;
          }
          MyNode *x = stack.back();
          stack.pop_back();
          ++i_;
          CloseGroup(*x);
          continue;
        }
        SkipJunk();
      }
    }
  }

private:
  std::size_t LengthEnd(std::size_t p) const {
    while (p < end_ && m_[p] != ',' && m_[p] != ')' && m_[p] != '(')
      ++p;
    return p;
  }

  // Text after an element that is neither "," nor ")" (a malformed tree):
  // skipped up to the next "," or ")" of the same level.
  void SkipJunk() {
    int depth = 0;
    while (i_ < end_) {
      char c = m_[i_];
      if (depth == 0 && (c == ',' || c == ')'))
        return;
      if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
      ++i_;
    }
  }

  void CloseGroup(MyNode &x) {
    if (!bAnnotated_) {
      std::size_t k = i_;
      while (k < end_ && m_[k] != ',' && m_[k] != ')' && m_[k] != ':' && m_[k] != '(')
        ++k;
      x.Caption = NewickLabel::Unquote(s_.substr(i_, k - i_));
      i_ = k;
      if (bHasLen_ && i_ < end_ && m_[i_] == ':') {
        k = LengthEnd(i_ + 1);
        SetReadLength(x, s_.substr(i_ + 1, k - i_ - 1));
        i_ = k;
      } else {
        x.BranchLen = missing_;
      }
      return;
    }
    if (i_ < end_ && m_[i_] == ':') {
      std::size_t k = LengthEnd(i_ + 1);
      std::string_view text = s_.substr(i_ + 1, k - i_ - 1);
      double v = 0;
      std::string_view len = text;
      // ":[value]length"; a group without its value has the length alone.
      if (!text.empty() && text[0] == '[') {
        const std::size_t b = text.find(']');
        if (b != std::string_view::npos) {
          v = ReadNumber(text.substr(1, b - 1));
          len = text.substr(b + 1);
        }
      }
      x.BootstrapVal = std::nearbyint(v); // halves to the even neighbour
      SetReadLength(x, len);
      i_ = k;
    } else {
      x.BranchLen = 0.0001;
    }
  }

  std::string_view s_;
  std::string m_; // s_ with quoted names masked: delimiters are sought here
  std::size_t i_, end_;
  bool bHasLen_, bAnnotated_;
  std::int32_t lastInternal_;
  double missing_;
  std::int32_t nextTip_ = 0;
};

std::unique_ptr<MyNode> NewRoot(std::int64_t commas) {
  auto root = std::make_unique<MyNode>();
  root->Index = static_cast<std::int32_t>(commas + 1);
  return root;
}

// Rooting at a tip just read: the tree is rooted where the tip attaches
// and the tip becomes the root's first child.
void RootAtTip(std::unique_ptr<MyNode> &root, const std::string &sCaption, bool bKeepWhenChildOfRoot) {
  if (bKeepWhenChildOfRoot)
    for (auto &c : root->Children)
      if (c->Caption == sCaption)
        return;
  MyNode *q = root->FindNodeParent(sCaption);
  if (!q)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadNHTree", "No tip of the tree is named " + sCaption + ".");
  ReRootAtNode(root, q);
  for (std::size_t k = 0; k < root->Children.size() && root->Children[0]->Caption != sCaption; ++k) {
    std::unique_ptr<MyNode> first = std::move(root->Children.front());
    root->Children.erase(root->Children.begin());
    root->Children.push_back(std::move(first));
  }
}

} // namespace

double ReadNumber(std::string_view s) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9')
    ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
      ++i, ++digits;
  }
  if (digits == 0)
    return 0;
  std::size_t mantEnd = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
      ++j;
    std::size_t e = j;
    while (e < s.size() && s[e] >= '0' && s[e] <= '9')
      ++e;
    if (e > j)
      mantEnd = e;
  }
  double d = 0;
  std::from_chars(s.data() + start, s.data() + mantEnd, d);
  return neg ? -d : d;
}

namespace {

// The end of an exponent ("e-7", "E+03") starting at i of t, or i when
// none starts there.
std::size_t NumberEnd(std::string_view t, std::size_t i) {
  if (i >= t.size() || (t[i] != 'e' && t[i] != 'E'))
    return i;
  std::size_t j = i + 1;
  if (j < t.size() && (t[j] == '+' || t[j] == '-'))
    ++j;
  const std::size_t e0 = j;
  while (j < t.size() && t[j] >= '0' && t[j] <= '9')
    ++j;
  return j > e0 ? j : i;
}

} // namespace

std::string BranchLengthProblem(std::string_view sLen) {
  std::string t;
  for (char c : sLen)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      t.push_back(c);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    ++i;
  auto Spells = [&](std::string_view w) {
    if (t.size() - i < w.size())
      return false;
    for (std::size_t k = 0; k < w.size(); ++k)
      if ((t[i + k] | 0x20) != w[k])
        return false;
    return true;
  };
  if (Spells("nan"))
    return "is not a number (NaN)";
  if (Spells("inf"))
    return "is infinite";
  // The number as ReadNumber reads it; only an overflow is refused (an
  // underflow such as 1e-400 reads as 0, which is a length).
  const std::size_t start = i;
  std::size_t lead = 0; // digits before the point, leading zeros left out
  std::int64_t zerosAfterPoint = 0;
  bool anyDigit = false, nonZero = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    nonZero |= t[i] != '0';
    lead += nonZero;
    anyDigit = true;
    ++i;
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      anyDigit = true;
      if (!nonZero && t[i] == '0')
        ++zerosAfterPoint;
      nonZero |= t[i] != '0';
    }
  }
  // The whole text is the number: "x", "", "." and "1.5x" are no lengths
  // (a typo read as 0 or as its first digits would change the tree).
  if (!anyDigit || NumberEnd(t, i) != t.size())
    return "is not a number";
  if (!nonZero)
    return {};
  std::size_t end = i;
  std::int64_t exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    bool neg = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-'))
      neg = t[j++] == '-';
    const std::size_t e0 = j;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j)
      exponent = std::min<std::int64_t>(exponent * 10 + (t[j] - '0'), 1000000);
    if (j > e0) {
      end = j;
      if (neg)
        exponent = -exponent;
    } else {
      exponent = 0;
    }
  }
  double d = 0;
  const auto r = std::from_chars(t.data() + start, t.data() + end, d);
  // The power of ten of the leading digit decides between an overflow and
  // an underflow when the number is out of range.
  const std::int64_t magnitude =
      (lead > 0 ? static_cast<std::int64_t>(lead) - 1 : -(zerosAfterPoint + 1)) + exponent;
  if ((r.ec == std::errc::result_out_of_range && magnitude > 0) || std::isinf(d))
    return "is too large for a number";
  return {};
}

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A TreeTextProblem reason with its place put in ("at character 12 of the
// tree").
std::string Placed(const std::string &sWhy, const std::string &sPlace) {
  std::string s = sWhy;
  const std::size_t p = s.find("{at}");
  if (p != std::string::npos)
    s.replace(p, 4, sPlace);
  return s;
}

// CheckBranchLengths on one tree; sWhere names it ("the tree", "tree 3").
bool CheckOneTree(std::string_view sTree, const std::string &sWhere, std::string &sWhy) {
  const std::string m = NewickLabel::Mask(sTree);
  auto Ends = [](char c) { return c == ',' || c == '(' || c == ')' || c == ';' || c == '[' || c == ']'; };
  // Places count from the tree's first character that is no blank.
  std::size_t first = 0;
  while (first < m.size() && IsBlankChar(m[first]))
    ++first;
  std::size_t at = 0;
  if (const std::string why = TreeTextProblem(sTree, at); !why.empty()) {
    sWhy = Placed(why, "at character " + std::to_string(at - std::min(at, first) + 1) + " of " + sWhere);
    return false;
  }
  std::size_t i = 0;
  bool bInTree = false; // text before a tree's "(" ("tree 1: (...") is no tree
  while (i < m.size()) {
    if (m[i] == '[') {
      const std::size_t q = m.find(']', i + 1);
      if (q == std::string::npos)
        return true; // an unclosed comment is the reader's to refuse
      i = q + 1;
      continue;
    }
    if (m[i] == '(' || m[i] == ';')
      bInTree = m[i] == '(';
    if (m[i] != ':' || !bInTree) {
      ++i;
      continue;
    }
    std::size_t a = i + 1;
    while (a < m.size() && IsBlankChar(m[a]))
      ++a;
    if (a < m.size() && m[a] == '[') { // the value of the annotated dialect, or a comment
      const std::size_t q = m.find(']', a + 1);
      if (q == std::string::npos)
        return true;
      a = q + 1;
    }
    std::size_t e = a;
    while (e < m.size() && !Ends(m[e]))
      ++e;
    const std::string_view len = sTree.substr(a, e - a);
    if (const std::string why = BranchLengthProblem(len); !why.empty()) {
      // The node: the label before the ":" back to "(" or "," (a tip), or
      // to ")" (an inner node), comments left out.
      std::string raw;
      std::size_t b = i;
      while (b > 0 && m[b - 1] != '(' && m[b - 1] != ',' && m[b - 1] != ')') {
        if (m[b - 1] == ']') {
          const std::size_t o = m.rfind('[', b - 1);
          if (o == std::string::npos)
            break;
          b = o;
          continue;
        }
        raw.insert(raw.begin(), sTree[--b]);
      }
      const bool bInner = b > 0 && m[b - 1] == ')';
      const std::string label = NewickLabel::Unquote(NewickLabel::RemoveBlanks(raw));
      std::string node = bInner ? (label.empty() ? "of an inner node" : "of the inner node " + label)
                                : "of the tip " + (label.empty() ? std::string("without a name") : label);
      std::string shown = NewickLabel::RemoveBlanks(len);
      if (shown.size() > 30)
        shown = shown.substr(0, 30) + "...";
      sWhy = "The branch length \"" + shown + "\" " + node + " (character " + std::to_string(a - first + 1) + " of " +
             sWhere + ") " + why + ": a branch length must be a finite number.";
      return false;
    }
    i = e;
  }
  return true;
}

bool StartsNexus(std::string_view s) {
  if (s.size() < 6)
    return false;
  const char *w = "#nexus";
  for (std::size_t k = 0; k < 6; ++k)
    if ((s[k] | 0x20) != w[k])
      return false;
  return true;
}

// The trees of a text: [begin, end) of each with its name ("" in Newick).
struct TreeSpan {
  std::size_t begin, end;
  std::string sName;
};

std::vector<TreeSpan> TreeSpans(std::string_view s) {
  std::vector<TreeSpan> out;
  if (!StartsNexus(s)) {
    const std::string m = NewickLabel::Mask(s);
    std::size_t start = 0;
    bool bParen = false;
    for (std::size_t i = 0; i <= m.size(); ++i) {
      if (i == m.size() || m[i] == ';') {
        if (bParen)
          out.push_back({start, std::min(i + 1, m.size()), ""});
        start = i + 1;
        bParen = false;
      } else if (m[i] == '(') {
        bParen = true;
      }
    }
    return out;
  }
  // NEXUS: each statement that begins with TREE or UTREE; the tree runs
  // from after its "=" to the ";" that ends the statement. Statements end
  // at a ";" outside comments and quoted words (a quoted name of a
  // TRANSLATE table or of a tree may hold one).
  std::size_t i = 6;
  while (i < s.size()) {
    i = NexusWord::SkipWhite(s, i, true);
    if (i < s.size() && s[i] == ';') {
      ++i;
      continue;
    }
    const std::size_t stmt = i;
    std::size_t w = stmt;
    while (w < s.size() && std::isalpha(static_cast<unsigned char>(s[w])))
      ++w;
    std::string word(s.substr(stmt, w - stmt));
    for (char &c : word)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t end = std::string::npos;
    if (word == "TREE" || word == "UTREE") {
      const std::size_t eq = NexusWord::FindOutside(s, w, '=');
      if (eq != std::string::npos) {
        end = NewickLabel::SemicolonAfter(s, eq + 1);
        out.push_back({eq + 1, end == std::string::npos ? s.size() : end + 1,
                       NexusWord::TreeName(s.substr(w, eq - w))});
      } else {
        end = NexusWord::FindOutside(s, w, ';');
      }
    } else {
      end = NexusWord::FindOutside(s, w, ';');
    }
    if (end == std::string::npos)
      break;
    i = end + 1;
  }
  return out;
}

} // namespace

std::string TreeTextProblem(std::string_view sTree, std::size_t &iAt) {
  if (const NewickLabel::BracketFault f = NewickLabel::FirstBracketFault(sTree); f.at != std::string_view::npos) {
    iAt = f.at;
    return f.bUnclosed ? "The comment \"[\" {at} is never closed by \"]\": a comment is written [like this]."
                       : "The \"]\" {at} closes no comment: a comment is written [like this], and a name "
                         "holds no \"]\" unless it is in quotes.";
  }
  const std::string m = NewickLabel::Mask(sTree);
  std::int64_t depth = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '(' && ++depth > kMaxTreeDepth) {
      iAt = i;
      return "The groups of the tree are nested more than " + std::to_string(kMaxTreeDepth) +
             " levels deep ({at}): a tree so deep cannot be read.";
    }
    // A ")" that closes no group (one before the tree's first "(") opens
    // no room for deeper nesting after it.
    if (m[i] == ')' && depth > 0)
      --depth;
  }
  return {};
}

std::string TreeTextProblemPlaced(std::string_view sTree) {
  std::size_t at = 0;
  const std::string why = TreeTextProblem(sTree, at);
  return why.empty() ? why : Placed(why, "at character " + std::to_string(at + 1) + " of the tree");
}

bool CheckBranchLengths(std::string_view sTree, std::string &sWhy, std::string_view sWhere) {
  return CheckOneTree(sTree, std::string(sWhere), sWhy);
}

namespace {

// How a refusal names tree k of a text of several ("tree 3 (con_50)").
std::string TreeWhere(const std::vector<TreeSpan> &trees, std::size_t k) {
  std::string sWhere = trees.size() == 1 ? std::string("the tree") : "tree " + std::to_string(k + 1);
  if (!trees[k].sName.empty())
    sWhere += (trees.size() == 1 ? " " : " (") + trees[k].sName + (trees.size() == 1 ? "" : ")");
  return sWhere;
}

} // namespace

bool CheckTreesComments(std::string_view sText, std::string &sWhy, std::int32_t *pTree) {
  const NewickLabel::BracketFault f = NewickLabel::FirstBracketFault(sText);
  if (f.at == std::string_view::npos)
    return true;
  const std::vector<TreeSpan> trees = TreeSpans(sText);
  std::size_t k = 0;
  while (k < trees.size() && trees[k].end <= f.at)
    ++k;
  std::size_t at = 0;
  const std::string why = TreeTextProblem(sText.substr(f.at), at);
  if (k < trees.size() && f.at >= trees[k].begin) {
    // Counted from the tree's first character that is no blank.
    std::size_t first = trees[k].begin;
    while (first < f.at && IsBlankChar(sText[first]))
      ++first;
    sWhy = Placed(why, "at character " + std::to_string(f.at - first + 1) + " of " + TreeWhere(trees, k));
  } else {
    sWhy = Placed(why, k == 0 ? std::string("before the first tree") : "after tree " + std::to_string(k));
  }
  if (pTree)
    *pTree = static_cast<std::int32_t>(std::min(k + 1, std::max<std::size_t>(trees.size(), 1)));
  return false;
}

bool CheckTreesBranchLengths(std::string_view sText, std::string &sWhy, std::int32_t *pTree) {
  // A bracket that pairs with none, in a tree or outside every tree (a
  // comment opened after the last tree), spoils the file.
  if (!CheckTreesComments(sText, sWhy, pTree))
    return false;
  const std::vector<TreeSpan> trees = TreeSpans(sText);
  for (std::size_t k = 0; k < trees.size(); ++k) {
    const TreeSpan &t = trees[k];
    if (!CheckOneTree(sText.substr(t.begin, t.end - t.begin), TreeWhere(trees, k), sWhy)) {
      if (pTree)
        *pTree = static_cast<std::int32_t>(k + 1);
      return false;
    }
  }
  return true;
}

bool IsSupportValue(std::string_view sTree, std::size_t iOpen) {
  if (iOpen >= sTree.size() || sTree[iOpen] != '[')
    return false;
  std::size_t p = iOpen;
  while (p > 0 && IsBlankChar(sTree[p - 1]))
    --p;
  if (p == 0 || sTree[p - 1] != ':')
    return false;
  const std::size_t q = sTree.find(']', iOpen + 1);
  if (q == std::string_view::npos)
    return false;
  const std::string_view v = sTree.substr(iOpen + 1, q - iOpen - 1);
  return v.find_first_not_of(" \t\r\n") != std::string_view::npos && BranchLengthProblem(v).empty();
}

bool HasSupportValues(std::string_view sTree) {
  for (const auto &[b, e] : NewickLabel::CommentSpans(sTree))
    if (IsSupportValue(sTree, b))
      return true;
  return false;
}

std::string StripComments(std::string_view sTree, bool bKeepSupport) {
  std::string out;
  out.reserve(sTree.size());
  std::size_t from = 0;
  for (const auto &[b, e] : NewickLabel::CommentSpans(sTree)) {
    if (bKeepSupport && IsSupportValue(sTree, b))
      continue;
    out.append(sTree, from, b - from);
    from = e;
  }
  out.append(sTree, from, std::string_view::npos);
  return out;
}

std::string RemoveTreeComments(std::string &sTree, std::size_t lStart) {
  std::size_t s = lStart == 0 ? 0 : lStart - 1;
  const std::string m = NewickLabel::Mask(sTree); // a "[" in a quoted name opens no comment
  while (s < m.size() && (s = m.find('[', s)) != std::string::npos) {
    std::size_t e = m.find(']', s);
    if (e == std::string::npos)
      break; // a comment that never closes stays, for the reader to refuse in words
    std::fill(sTree.begin() + static_cast<std::ptrdiff_t>(s), sTree.begin() + static_cast<std::ptrdiff_t>(e) + 1, ' ');
    s = e + 1;
  }
  return WithoutBlanks(sTree);
}

std::unique_ptr<MyNode> ParseNHTree(const std::string &sTree, std::string &sErr, double dMissingLen) {
  const Counts k = CountParens(sTree);
  if (k.open != k.close) {
    sErr = std::string("Error in input tree: ") + kMismatch + "\r\n" + sTree;
    return nullptr;
  }
  if (std::string why; !CheckBranchLengths(sTree, why)) {
    sErr = "Error in input tree: " + why + "\r\n" + sTree;
    return nullptr;
  }
  std::string t;
  const std::string m0 = NewickLabel::Mask(sTree);
  if (const std::size_t b = m0.find('['); b != std::string::npos) {
    std::string work = sTree; // every comment closes (CheckBranchLengths)
    t = RemoveTreeComments(work, b + 1);
  } else {
    t = WithoutBlanks(sTree);
  }
  const std::string m = NewickLabel::Mask(t);
  const std::size_t R = m.rfind(')');
  const std::size_t first = m.find('(');
  if (R == std::string::npos || first == std::string::npos || first > R) {
    sErr = "Error in input tree: the text holds no tree in parentheses.\r\n" + sTree;
    return nullptr;
  }
  auto root = NewRoot(k.comma);
  const std::size_t S = m.rfind(';');
  if (S != std::string::npos && S > R + 1)
    root->Caption = NewickLabel::Unquote(t.substr(R + 1, S - R - 1));
  const bool bHasLen = m.find(':', first) < R;
  GroupParser p(t, first + 1, R, bHasLen, false, root->Index, dMissingLen);
  std::string why;
  if (!p.Run(root.get(), why)) {
    sErr = "Error in input tree: " + why + "\r\n" + sTree;
    return nullptr;
  }
  return root;
}

std::unique_ptr<MyNode> ParseNHTreeSupport(std::string &sTree, std::string &sErr) {
  const Counts k = CountParens(sTree);
  if (k.open != k.close) {
    sErr = kMismatch;
    return nullptr;
  }
  // Also a comment that never closes, a "]" that closes none, too deep.
  if (!CheckBranchLengths(sTree, sErr))
    return nullptr;
  // Comments go wherever they stand; the support values stay.
  std::string t = WithoutBlanks(StripComments(sTree, true));
  const std::size_t S = NewickLabel::Mask(t).rfind(';');
  if (S == std::string::npos || S < 2 || t[0] != '(') {
    sErr = "A valid tree should begin with \"(\" and end with \";\".";
    return nullptr;
  }
  sTree = t.substr(1, S - 2);
  auto root = NewRoot(k.comma);
  GroupParser p(sTree, 0, sTree.size(), true, true, root->Index);
  if (!p.Run(root.get(), sErr))
    return nullptr;
  return root;
}

bool ReadNHTree(const std::string &sTree, std::unique_ptr<MyNode> &Root, bool bReRoot, std::string &sErr,
                const std::string &sCaption) {
  auto root = ParseNHTree(sTree, sErr);
  if (!root)
    return false;
  if (bReRoot)
    RootAtTip(root, sCaption, true);
  Root = std::move(root);
  return true;
}

bool ReadNHTreeSupport(std::string &sTree, std::unique_ptr<MyNode> &Root, bool bReRoot, std::string &sErr,
                       const std::string &sCaption) {
  auto root = ParseNHTreeSupport(sTree, sErr);
  if (!root)
    return false;
  if (bReRoot)
    RootAtTip(root, sCaption, false);
  Root = std::move(root);
  return true;
}

bool ReadNHTreeDated(std::string &sTree, std::unique_ptr<MyNode> &Root, std::string &sErr) {
  auto root = ParseNHTreeSupport(sTree, sErr);
  if (!root)
    return false;
  Root = std::move(root);
  return true;
}

bool ReadNHTreeRootAtClade(const std::string &sTree, std::unique_ptr<MyNode> &Root, bool bReRoot,
                           std::string &sErr, const std::vector<std::string> &sOTUs) {
  auto root = ParseNHTree(sTree, sErr);
  if (!root)
    return false;
  if (bReRoot && !sOTUs.empty()) {
    MyNode *q = root->FindNodeParent(sOTUs[0]);
    if (!q) {
      sErr = "The outgroup " + sOTUs[0] + " is not a tip of the tree.";
      return false;
    }
    if (sOTUs.size() == 1) {
      ReRootAtNode(root, q);
    } else {
      root->GetOTUNameBelowNode();
      MyNode *k = q;
      while (k && k->OTUName.size() < sOTUs.size())
        k = k->Parent;
      root->RemoveOTUNameAtNode();
      if (!k || !k->Parent) {
        sErr = "The outgroup does not form a clade below the root of the tree.";
        return false;
      }
      ReRootAtNode(root, k->Parent);
    }
  }
  Root = std::move(root);
  return true;
}

bool IsRootedTree(std::string_view sTree) {
  // The root's group, and the group of a root with a single child (a
  // branch above the root, "(((A,B),(C,D)));"), in turn, until one has
  // other than one element: rooted when that one has two. For a tree whose
  // groups have two elements each this is the old rule of an even count of
  // "," and ")"; a polytomy ("((A,B,C),(D,E));") no longer turns a rooted
  // tree into an unrooted one, nor a one-child node the other way.
  const std::string m = NewickLabel::Mask(sTree);
  std::size_t p = m.find('(');
  if (p == std::string::npos) {
    std::int64_t k = 0;
    for (char c : m)
      if (c == ',' || c == ')')
        ++k;
    return k % 2 == 0;
  }
  // A group whose only element is a group begins with that group's "(":
  // the groups to look at are the run of "(" that opens the tree (blanks
  // and comments between them). One pass counts the commas of each.
  auto skip = [&](std::size_t i) {
    while (i < m.size()) {
      if (m[i] == '[') {
        const std::size_t e = m.find(']', i);
        if (e == std::string::npos)
          return m.size();
        i = e + 1;
      } else if (m[i] == ' ' || m[i] == '\t' || m[i] == '\r' || m[i] == '\n') {
        ++i;
      } else {
        break;
      }
    }
    return i;
  };
  std::size_t nRun = 0, i = p;
  for (; i < m.size() && m[i] == '('; i = skip(i + 1))
    ++nRun;
  std::vector<std::int64_t> commas(nRun, 0); // the mask hides those of names and comments
  std::size_t depth = 0;
  for (std::size_t j = p; j < m.size(); ++j) {
    const char c = m[j];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth == 0 || --depth == 0)
        break;
    } else if (c == ',' && depth >= 1 && depth <= nRun) {
      ++commas[depth - 1];
    }
  }
  std::size_t d = 0;
  while (commas[d] == 0 && d + 1 < nRun)
    ++d;
  return commas[d] == 1;
}

} // namespace NHTreeRead
