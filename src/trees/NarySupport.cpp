#include "trees/NarySupport.h"

#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace NarySupport {

const char *const kNoSemicolon = "A valid tree should end with a \";\".";
const char *const kClipboardAdvice = "Make sure that you have a valid tree in the clipboard (e.g., paste it in a "
                                     "word-processing document).";

namespace {

const char *const kNoParen = "A valid tree should begin with \"(\". The text holds a \";\" but no \"(\".";

bool IsNoTree(const std::string &sWhy) { return sWhy == kNoSemicolon || sWhy == kNoParen; }

// Blanks, tabs and line breaks go, except inside quoted names.
std::string Squeeze(const std::string &s) { return NewickLabel::RemoveBlanks(s); }

std::string Upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}


// Some ")" of a tree with lengths is not followed by ":" (a ")" closer
// than six characters after the one just examined is passed over).
bool HasInternalLabel(const std::string &tree) {
  const std::string t = NewickLabel::Mask(tree);
  if (t.find(':') == std::string::npos)
    return false;
  std::size_t p = t.find(')');
  while (p != std::string::npos) {
    if (p + 1 >= t.size() || t[p + 1] != ':')
      return true;
    p = t.find(')', p + 6);
  }
  return false;
}

} // namespace

bool IsNexus(const std::string &s) { return Upper(s.substr(0, 6)) == "#NEXUS"; }

bool GetNHTreeFromText(std::uint8_t &TreeType, const std::string &sText, std::string &sTree, bool &bNoBranchLen,
                       std::string &sErr, bool bRemoveLabels, bool &bInternalLabel) {
  if (IsNexus(sText)) {
    std::string t = sText;
    if (!NexusTreeToNewick(t, sErr))
      return false;
    sTree = t;
    return true;
  }
  const std::string mText = NewickLabel::Mask(sText);
  std::size_t semi = mText.find(';');
  if (semi == std::string::npos) {
    sErr = kNoSemicolon;
    return false;
  }
  std::size_t open = mText.find('(');
  if (open == std::string::npos || open > semi) {
    sErr = kNoParen;
    return false;
  }
  // A length no tree can have (NaN, inf, 1e400) is refused here, where the
  // caller can still say so, before any window takes the tree.
  if (!NHTreeRead::CheckBranchLengths(std::string_view(sText).substr(0, semi + 1), sErr))
    return false;
  // Comments go wherever they stand (A:0.1[&rate=1], (C,D)[note]:0.5), as
  // ape and Biopython read them; support values (":[95]0.5") stay and make
  // the tree a consensus tree. Any other bracket is no support value: read
  // as one it drew an ordinary tree without its lengths.
  std::string t = Squeeze(NHTreeRead::StripComments(std::string_view(sText).substr(open, semi - open + 1), true));
  if (HasInternalLabel(t)) {
    bInternalLabel = true;
    if (bRemoveLabels)
      Phylogeny::RemoveNodeLabels(t);
  }
  const std::string m = NewickLabel::Mask(t);
  bNoBranchLen = m.find(':') == std::string::npos;
  if (NHTreeRead::HasSupportValues(t)) {
    TreeType = kTreeConsensus;
    bNoBranchLen = true;
  } else {
    TreeType = kTreeNH;
  }
  sTree = t;
  return true;
}

bool GetNHTreeMultFromText(const std::string &sText, std::string &sTrees, bool &bNoBranchLen, std::string &sErr,
                           bool bRemoveLabels, bool &bInternalLabel) {
  // Each tree checked on its own: a refusal names the tree of the file
  // and counts from its start. A tree ends at its ";", however the lines
  // of the file break; a NEXUS file gives the trees of its TREE
  // statements, names translated.
  std::vector<std::string> trees;
  if (!TreesOfText(sText, trees, sErr))
    return false;
  std::string t;
  for (const std::string &tree : trees)
    t += Squeeze(NHTreeRead::StripComments(tree, true));
  if (HasInternalLabel(t)) {
    bInternalLabel = true;
    if (bRemoveLabels)
      Phylogeny::RemoveNodeLabels(t);
  }
  const std::string m = NewickLabel::Mask(t);
  bNoBranchLen = m.find(':') == std::string::npos;
  std::string out;
  out.reserve(t.size() + t.size() / 8);
  for (std::size_t i = 0; i < t.size(); ++i) {
    out += t[i];
    if (m[i] == ';')
      out += '\n';
  }
  sTrees = out;
  return true;
}

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string TrimWhite(const std::string &s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsWhite(s[b]))
    ++b;
  while (e > b && IsWhite(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

// The TRANSLATE table from position p (just after the keyword) up to its
// ";": entries split at the commas, each a code, blanks and a name; a
// name may be quoted ('Homo sapiens') and may then hold commas, blanks
// and semicolons. lEnd is the position of the closing ";".
bool ReadTranslateTable(const std::string &text, std::size_t p, std::vector<std::string> &codes,
                        std::vector<std::string> &names, std::size_t &lEnd, std::string &sErr) {
  std::string entry;
  bool bTokenStart = true;
  auto finish = [&]() {
    const std::string e = TrimWhite(entry);
    entry.clear();
    if (e.empty())
      return true;
    std::size_t blank = 0;
    while (blank < e.size() && !IsWhite(e[blank]))
      ++blank;
    if (blank == e.size()) {
      sErr = "The TRANSLATE line \"" + e + "\" has no name after its code.";
      return false;
    }
    codes.push_back(e.substr(0, blank));
    names.push_back(NewickLabel::Unquote(TrimWhite(e.substr(blank + 1))));
    return true;
  };
  for (std::size_t i = p; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' && bTokenStart) {
      const std::size_t e = NewickLabel::QuotedEnd(text, i);
      if (e != std::string::npos) {
        entry.append(text, i, e - i);
        i = e - 1;
        bTokenStart = false;
        continue;
      }
    }
    if (c == ',' || c == ';') {
      if (!finish())
        return false;
      if (c == ';') {
        lEnd = i;
        return true;
      }
      bTokenStart = true;
      continue;
    }
    entry += c;
    bTokenStart = IsWhite(c);
  }
  sErr = "The TRANSLATE table of the NEXUS file does not end with \";\".";
  return false;
}

} // namespace

namespace {

// The first word of a statement [b, e) of the masked text m, upper-cased,
// blanks and comments before it passed over; p is left after it.
std::string FirstWord(const std::string &m, std::size_t b, std::size_t e, std::size_t &p) {
  p = b;
  while (p < e) {
    if (IsWhite(m[p])) {
      ++p;
    } else if (m[p] == '[') {
      const std::size_t q = m.find(']', p);
      p = q == std::string::npos || q >= e ? e : q + 1;
    } else {
      break;
    }
  }
  const std::size_t w = p;
  while (p < e && std::isalpha(static_cast<unsigned char>(m[p])))
    ++p;
  return Upper(m.substr(w, p - w));
}

// The trees of a NEXUS text: every TREE (or UTREE) statement, names
// translated through the TRANSLATE table of its trees block.
bool NexusTrees(const std::string &sText, std::vector<std::string> &sTrees, std::string &sErr, bool bCheck) {
  std::string text = sText;
  StrUtil::GetLineBreak(text);
  std::replace(text.begin(), text.end(), '\t', ' ');
  const std::string m = NewickLabel::Mask(text);
  std::vector<std::string> codes, names;
  std::vector<std::string> trees;
  for (std::size_t b = 6; b < m.size();) {
    std::size_t e = m.find(';', b);
    if (e == std::string::npos)
      e = m.size();
    std::size_t p = 0;
    const std::string word = FirstWord(m, b, e, p);
    if (word == "END" || word == "ENDBLOCK") {
      codes.clear(); // a table belongs to its block
      names.clear();
    } else if (word == "TRANSLATE") {
      codes.clear();
      names.clear();
      std::size_t lEnd = 0;
      if (!ReadTranslateTable(text, p, codes, names, lEnd, sErr))
        return false;
      e = lEnd;
    } else if ((word == "TREE" || word == "UTREE") && p < e && (IsWhite(m[p]) || m[p] == '*' || m[p] == '[')) {
      const std::size_t eq = m.find('=', p);
      if (eq == std::string::npos || eq > e || e == m.size()) {
        sErr = "The NEXUS file has a TREE statement that is not of the form \"TREE name = (...);\".";
        return false;
      }
      std::string sName = NewickLabel::RemoveBlanks(NHTreeRead::StripComments(text.substr(p, eq - p), false));
      if (!sName.empty() && sName[0] == '*')
        sName.erase(0, 1);
      sName = NewickLabel::Unquote(sName);
      std::string tree = text.substr(eq + 1, e - eq);
      // A length no tree can have is told with its place in the tree as
      // the file writes it, and the tree by its name.
      const std::string sWhere = "the tree" + (sName.empty() ? "" : " " + sName);
      if (bCheck && !NHTreeRead::CheckBranchLengths(tree, sErr, sWhere))
        return false;
      tree = NewickLabel::RemoveBlanks(NHTreeRead::StripComments(tree, false));
      // One pass by tip label: a name that looks like a code is not
      // replaced again.
      if (!codes.empty())
        tree = Phylogeny::RenameTipLabels(tree, codes, names, 1);
      trees.push_back(tree);
    }
    b = e + 1;
  }
  if (trees.empty()) {
    sErr = "The NEXUS file has no TREE statement of the form \"TREE name = (...);\".";
    return false;
  }
  sTrees = std::move(trees);
  return true;
}

} // namespace

bool TreesOfText(const std::string &sText, std::vector<std::string> &sTrees, std::string &sErr, bool bCheck) {
  // Brackets that pair with none and groups nested too deeply spoil the
  // text wherever they stand; they are told with their place in the text
  // as the file writes it.
  if (std::string why; bCheck ? !NHTreeRead::CheckTreesBranchLengths(sText, why)
                              : !NHTreeRead::CheckTreesComments(sText, why)) {
    sErr = why;
    return false;
  }
  if (IsNexus(sText))
    return NexusTrees(sText, sTrees, sErr, bCheck);
  const std::string m = NewickLabel::Mask(sText);
  std::vector<std::string> trees;
  std::size_t open = std::string::npos;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '(' && open == std::string::npos)
      open = i;
    else if (m[i] == ';') {
      if (open != std::string::npos)
        trees.push_back(sText.substr(open, i + 1 - open));
      open = std::string::npos;
    }
  }
  if (trees.empty()) {
    sErr = m.find(';') == std::string::npos ? kNoSemicolon : kNoParen;
    return false;
  }
  sTrees = std::move(trees);
  return true;
}

bool NewickText(const std::string &sText, std::string &sNewick, std::string &sErr) {
  if (!IsNexus(sText)) {
    sNewick = sText;
    return true;
  }
  std::vector<std::string> trees;
  if (!TreesOfText(sText, trees, sErr))
    return false;
  std::string out;
  for (const std::string &t : trees)
    out += t + "\n";
  sNewick = out;
  return true;
}

bool NexusTreeToNewick(std::string &sText, std::string &sErr) {
  std::vector<std::string> trees;
  if (!NexusTrees(sText, trees, sErr, true))
    return false;
  sText = trees.front();
  return true;
}

bool NexusFilesToNewick(const std::vector<std::string> &sFiles, std::int32_t lNumFile, std::string &sOut,
                        std::string &sErr) {
  std::string out;
  for (std::int32_t k = 0; k < lNumFile && static_cast<std::size_t>(k) < sFiles.size(); ++k) {
    std::string t = FileUtil::GetFileText(sFiles[static_cast<std::size_t>(k)]);
    std::string why;
    if (!NexusTreeToNewick(t, why)) {
      sErr = "The file " + sFiles[static_cast<std::size_t>(k)] + " could not be converted: " + why;
      return false;
    }
    out += t + "\n";
  }
  sOut = out;
  return true;
}

std::string ClipboardMessage(const std::string &sWhy) {
  return IsNoTree(sWhy) ? sWhy + " " + kClipboardAdvice : sWhy;
}

} // namespace NarySupport
