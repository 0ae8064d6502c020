#include "trees/NarySupport.h"

#include "trees/Phylogeny.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace NarySupport {

const char *const kNoSemicolon = "A valid tree should end with a \";\". Make sure that you have a valid tree in the "
                                 "clipboard (e.g., paste it in a word-processing document).";

namespace {

const char *const kNoParen = "A valid tree should begin with \"(\". The text holds a \";\" but no \"(\".";

std::string Squeeze(const std::string &s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      out += c;
  return out;
}

std::string Upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool IsNexus(const std::string &s) { return Upper(s.substr(0, 6)) == "#NEXUS"; }

// Some ")" of a tree with lengths is not followed by ":" (a ")" closer
// than six characters after the one just examined is passed over).
bool HasInternalLabel(const std::string &t) {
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

std::string Trim(const std::string &s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Replaces the first occurrence of sFind (as a whole tip label: after "(" or
// ",") by sRepl.
void ReplaceFirstLabel(std::string &t, const std::string &sFind, const std::string &sRepl, bool bWithColon) {
  for (std::size_t p = t.find(sFind); p != std::string::npos; p = t.find(sFind, p + 1)) {
    if (p == 0 || (t[p - 1] != '(' && t[p - 1] != ','))
      continue;
    std::size_t e = p + sFind.size();
    if (!bWithColon && e < t.size() && t[e] != ',' && t[e] != ')' && t[e] != ':' && t[e] != ';')
      continue;
    t.replace(p, sFind.size(), sRepl);
    return;
  }
}

} // namespace

bool GetNHTreeFromText(std::uint8_t &TreeType, const std::string &sText, std::string &sTree, bool &bNoBranchLen,
                       std::string &sErr, bool bRemoveLabels, bool &bInternalLabel) {
  if (IsNexus(sText)) {
    std::string t = sText;
    if (!NexusTreeToNewick(t, sErr))
      return false;
    sTree = t;
    return true;
  }
  std::size_t semi = sText.find(';');
  if (semi == std::string::npos) {
    sErr = kNoSemicolon;
    return false;
  }
  std::size_t open = sText.find('(');
  if (open == std::string::npos || open > semi) {
    sErr = kNoParen;
    return false;
  }
  std::string t = Squeeze(sText.substr(open, semi - open + 1));
  if (HasInternalLabel(t)) {
    bInternalLabel = true;
    if (bRemoveLabels)
      Phylogeny::RemoveNodeLabels(t);
  }
  bNoBranchLen = t.find(':') == std::string::npos;
  // A "[" inside the tree after its first ":" marks support annotations.
  std::size_t bracket = t.find('[', 1);
  std::size_t colon = t.find(':');
  if (bracket != std::string::npos && (colon == std::string::npos || bracket > colon)) {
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
  if (sText.find(';') == std::string::npos) {
    sErr = kNoSemicolon;
    return false;
  }
  std::size_t open = sText.find('(');
  if (open == std::string::npos) {
    sErr = kNoParen;
    return false;
  }
  std::string t = Squeeze(sText.substr(open));
  if (HasInternalLabel(t)) {
    bInternalLabel = true;
    if (bRemoveLabels)
      Phylogeny::RemoveNodeLabels(t);
  }
  bNoBranchLen = t.find(':') == std::string::npos;
  std::string out;
  out.reserve(t.size() + t.size() / 8);
  for (char c : t) {
    out += c;
    if (c == ';')
      out += '\n';
  }
  sTrees = out;
  return true;
}

bool NexusTreeToNewick(std::string &sText, std::string &sErr) {
  std::string text = sText;
  const std::string br = StrUtil::GetLineBreak(text);
  std::replace(text.begin(), text.end(), '\t', ' ');
  const std::string up = Upper(text);
  std::string table;
  std::size_t tr = up.find("TRANSLATE");
  std::size_t treeFrom = 0;
  if (tr != std::string::npos) {
    std::size_t b = br.empty() ? std::string::npos : up.find(br, tr);
    std::size_t e = b == std::string::npos ? std::string::npos : up.find(';', b);
    if (e == std::string::npos) {
      sErr = "The TRANSLATE table of the NEXUS file does not end with \";\".";
      return false;
    }
    table = text.substr(b + br.size(), e - b - br.size());
    treeFrom = e;
  }
  std::size_t ts = up.find("TREE ", treeFrom);
  std::size_t eq = ts == std::string::npos ? std::string::npos : up.find('=', ts);
  std::size_t end = eq == std::string::npos ? std::string::npos : up.find(';', eq);
  if (end == std::string::npos) {
    sErr = "The NEXUS file has no TREE statement of the form \"TREE name = (...);\".";
    return false;
  }
  std::string tree = text.substr(eq + 1, end - eq);
  for (std::size_t p = tree.find('['); p != std::string::npos; p = tree.find('[', p)) {
    std::size_t q = tree.find(']', p);
    if (q == std::string::npos) {
      sErr = "A comment \"[\" in the NEXUS tree has no closing \"]\".";
      return false;
    }
    std::fill(tree.begin() + static_cast<std::ptrdiff_t>(p), tree.begin() + static_cast<std::ptrdiff_t>(q) + 1, ' ');
  }
  tree = StrUtil::RemoveSubstr(tree, " ");
  if (!table.empty()) {
    table = StrUtil::RemoveSubstr(table, ",");
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos <= table.size()) {
      std::size_t e = br.empty() ? std::string::npos : table.find(br, pos);
      lines.push_back(table.substr(pos, e == std::string::npos ? std::string::npos : e - pos));
      if (e == std::string::npos)
        break;
      pos = e + br.size();
    }
    // Each non-empty line: a code, blanks, a name.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto &line : lines) {
      std::string l = Trim(line);
      if (l.empty())
        continue;
      std::size_t blank = l.find(' ');
      if (blank == std::string::npos) {
        sErr = "The TRANSLATE line \"" + l + "\" has no name after its code.";
        return false;
      }
      entries.emplace_back(l.substr(0, blank), Trim(l.substr(blank + 1)));
    }
    const bool bColon = tree.find(':') != std::string::npos;
    // Highest codes first, so that code 1 is never found inside code 12.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      ReplaceFirstLabel(tree, it->first + (bColon ? ":" : ""), it->second + (bColon ? ":" : ""), bColon);
  }
  sText = tree;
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

} // namespace NarySupport
