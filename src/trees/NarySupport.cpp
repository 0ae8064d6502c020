#include "trees/NarySupport.h"

#include "formats/NexusWord.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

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

bool FirstTreeOfFile(const std::string &sText, const std::string &sPath, std::string &sTree, std::string &sMsg) {
  const auto open = sText.find('(');
  if (open == std::string::npos || sText.find(';', open) == std::string::npos) {
    sMsg = "The file " + sPath + " seems empty. Please try another file.";
    return false;
  }
  std::uint8_t type = kTreeNH;
  bool bNoLen = false, bLabels = false;
  std::string s, why;
  if (!GetNHTreeFromText(type, sText, s, bNoLen, why, false, bLabels)) {
    sMsg = "The tree in " + sPath + " cannot be read: " + why;
    return false;
  }
  if (s.find('[') != std::string::npos)
    s = NHTreeRead::StripComments(s, false);
  sTree = s;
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

// The TRANSLATE table from position p (just after the keyword) up to its
// ";": entries "code name" separated by commas, each part a NEXUS word
// (NexusWord): a quoted name ('Homo sapiens', 'O''Brien') may hold commas,
// blanks and semicolons. lEnd is the position of the closing ";". A
// table that is not one (a missing comma, a code without its name, a code
// or a name given twice) is refused in words: read as it stands it would
// name the tips wrongly.
bool ReadTranslateTable(const std::string &text, std::size_t p, std::vector<std::string> &codes,
                        std::vector<std::string> &names, std::size_t &lEnd, std::string &sErr) {
  std::unordered_map<std::string, std::size_t> codeAt, nameAt;
  std::size_t i = p;
  for (;;) {
    i = NexusWord::SkipWhite(text, i, true);
    if (i >= text.size())
      break;
    if (text[i] == ';') {
      if (codes.empty()) {
        sErr = "The TRANSLATE table of the NEXUS file lists no taxon.";
        return false;
      }
      lEnd = i;
      return true;
    }
    NexusWord::Word code, name;
    NexusWord::Read r = NexusWord::ReadAt(text, i, ",;", code);
    if (r == NexusWord::Read::kNone) {
      sErr = "The TRANSLATE table of the NEXUS file has an entry without code and name (two commas in a row).";
      return false;
    }
    if (r == NexusWord::Read::kUnclosed) {
      sErr = "A quote in the TRANSLATE table of the NEXUS file is never closed.";
      return false;
    }
    i = NexusWord::SkipWhite(text, code.end, true);
    r = NexusWord::ReadAt(text, i, ",;", name);
    if (r == NexusWord::Read::kUnclosed) {
      sErr = "The name of code " + code.sName +
             " in the TRANSLATE table of the NEXUS file opens a quote that is never closed.";
      return false;
    }
    if (r == NexusWord::Read::kNone) {
      sErr = "The TRANSLATE line \"" + code.sName + "\" has no name after its code.";
      return false;
    }
    i = NexusWord::SkipWhite(text, name.end, true);
    if (i < text.size() && text[i] != ',' && text[i] != ';') {
      NexusWord::Word next;
      NexusWord::ReadAt(text, i, ",;", next);
      sErr = "In the TRANSLATE table of the NEXUS file, the entry " + code.sName + " " + name.sName +
             " is followed by \"" + next.sName.substr(0, 40) +
             "\" where a \",\" or the closing \";\" must stand: the entries are separated by commas, and a name "
             "that holds blanks is written in quotes ('Homo sapiens').";
      return false;
    }
    if (const auto it = codeAt.find(code.sName); it != codeAt.end()) {
      sErr = "The TRANSLATE table of the NEXUS file gives the code " + code.sName + " twice (to " +
             names[it->second] + " and to " + name.sName + ").";
      return false;
    }
    if (const auto it = nameAt.find(name.sName); it != nameAt.end()) {
      sErr = "The TRANSLATE table of the NEXUS file gives the name " + name.sName + " to two codes (" +
             codes[it->second] + " and " + code.sName + "): each tip needs a name of its own.";
      return false;
    }
    codeAt.emplace(code.sName, codes.size());
    nameAt.emplace(name.sName, codes.size());
    codes.push_back(code.sName);
    names.push_back(name.sName);
    if (i < text.size() && text[i] == ',')
      ++i;
  }
  sErr = "The TRANSLATE table of the NEXUS file does not end with \";\".";
  return false;
}

// The TAXLABELS of a taxa block from position p (just after the keyword)
// up to the ";" at lEnd, each a NEXUS word.
bool ReadTaxLabels(const std::string &text, std::size_t p, std::vector<std::string> &labels, std::size_t &lEnd,
                   std::string &sErr) {
  labels.clear();
  std::size_t i = p;
  for (;;) {
    i = NexusWord::SkipWhite(text, i, true);
    if (i >= text.size()) {
      sErr = "The TAXLABELS command of the NEXUS file does not end with \";\".";
      return false;
    }
    if (text[i] == ';') {
      lEnd = i;
      return true;
    }
    NexusWord::Word w;
    if (NexusWord::ReadAt(text, i, ";", w) == NexusWord::Read::kUnclosed) {
      sErr = "A quoted name in the TAXLABELS command of the NEXUS file is never closed.";
      return false;
    }
    labels.push_back(w.sName);
    i = w.end;
  }
}

bool IsCommandWord(std::string w) {
  w = Upper(std::move(w));
  for (const char *k : {"END", "ENDBLOCK", "BEGIN", "TREE", "UTREE", "TRANSLATE", "TAXLABELS"})
    if (w == k)
      return true;
  return false;
}

// Why the text of a TREE statement (from its "=" up to the ";" that ends
// it) holds more than one tree: after the ")" that closes the tree's
// first "(" only a label and a length may stand. A statement whose ";" is
// missing runs on into the next command (END; or the next TREE), which
// would be read as the root's name or as a part of the tree. "" when the
// tree ends where it should.
std::string TreeRunsOn(const std::string &tree, const std::string &sWhere) {
  const std::string m = NewickLabel::Mask(tree);
  const std::size_t open = m.find('(');
  if (open == std::string::npos)
    return {};
  std::int64_t depth = 0;
  std::size_t close = std::string::npos;
  for (std::size_t i = open; i < m.size(); ++i) {
    if (m[i] == '[') {
      const std::size_t q = m.find(']', i + 1);
      if (q == std::string::npos)
        break;
      i = q;
    } else if (m[i] == '(') {
      ++depth;
    } else if (m[i] == ')' && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos)
    return {}; // the reader says what is wrong with the parentheses
  // The words after it, comments passed over; a length after a blank
  // (") 95 : 0.1") belongs to the label before it.
  std::vector<std::string> words;
  bool bWhiteFirst = false, bGap = false;
  std::string w;
  const std::size_t end = m.rfind(';');
  for (std::size_t i = close + 1; i < end; ++i) {
    if (m[i] == '[') {
      const std::size_t q = m.find(']', i + 1);
      i = q == std::string::npos ? end : q;
      continue;
    }
    if (NexusWord::IsWhite(m[i])) {
      if (!w.empty())
        words.push_back(std::move(w));
      else if (words.empty())
        bWhiteFirst = true;
      w.clear();
      bGap = true;
      continue;
    }
    if (m[i] == '(' || m[i] == '=') {
      if (!w.empty())
        words.push_back(std::move(w));
      w.clear();
      words.push_back(std::string(1, m[i]));
      continue;
    }
    if (bGap && w.empty() && !words.empty() && (m[i] == ':' || words.back().back() == ':')) {
      w = std::move(words.back());
      words.pop_back();
    }
    bGap = false;
    w += tree[i];
  }
  if (!w.empty())
    words.push_back(std::move(w));
  if (words.empty() || (words.size() == 1 && !(bWhiteFirst && IsCommandWord(words[0]))))
    return {};
  std::string follows = words[0];
  for (std::size_t k = 1; k < words.size() && k < 4; ++k)
    follows += " " + words[k];
  return "The TREE statement of " + sWhere + " does not end with \";\" after its tree: \"" + follows.substr(0, 40) +
         "\" follows the tree's last \")\". Each TREE statement ends with \";\".";
}

// Every taxon of a translated tree stands for one tip: a code written
// twice (or a code and the name it stands for) would leave the second
// tip named by its code, a taxon the data do not have. from/to: the codes
// and the names they stand for; sWhat names a code in the message
// ("TRANSLATE code"). False with sErr naming the code and the tree.
bool TipsOnce(const std::vector<std::string> &tips, const std::vector<std::string> &from,
              const std::vector<std::string> &to, const std::string &sWhere, const char *sWhat, std::string &sErr) {
  std::unordered_map<std::string, std::size_t> code;
  for (std::size_t k = 0; k < from.size(); ++k)
    code.emplace(from[k], k);
  std::unordered_map<std::string, std::string> seen; // taxon -> the tip label that named it first
  for (const std::string &t : tips) {
    const auto c = code.find(t);
    const std::string taxon = c == code.end() ? t : to[c->second];
    const auto [it, bNew] = seen.emplace(taxon, t);
    if (bNew)
      continue;
    const std::string &first = it->second;
    if (first == t)
      sErr = c == code.end() ? "The taxon " + t + " stands for two tips of " + sWhere
                             : "The " + std::string(sWhat) + " " + t + " (" + taxon + ") stands for two tips of " +
                                   sWhere;
    else
      sErr = "The taxon " + taxon + " stands for two tips of " + sWhere + ", written " + first + " and " + t;
    sErr += ": a tree names each taxon once.";
    return false;
  }
  return true;
}

// The first word of the statement at p, upper-cased (letters only); q is
// left after it.
std::string WordAt(const std::string &text, std::size_t p, std::size_t &q) {
  q = p;
  while (q < text.size() && std::isalpha(static_cast<unsigned char>(text[q])))
    ++q;
  return Upper(text.substr(p, q - p));
}

} // namespace

namespace {

// The trees of a NEXUS text: every TREE (or UTREE) statement, names
// translated through the TRANSLATE table of its trees block or, without
// one, tips written as numbers through the TAXLABELS of the taxa block.
// Every name is a NEXUS word (NexusWord). A table that is not one, a tip
// the table does not list and a TREE statement without its ";" are
// refused in words.
bool NexusTrees(const std::string &sText, std::vector<std::string> &sTrees, std::string &sErr, bool bCheck) {
  // Tabs stay: every reader of NEXUS words takes a tab for white space,
  // and a tab inside a quoted name is part of the name.
  std::string text = sText;
  StrUtil::GetLineBreak(text);
  std::vector<std::string> codes, names, labels;
  std::vector<std::string> trees;
  for (std::size_t b = 6; b < text.size();) {
    const std::size_t p = NexusWord::SkipWhite(text, b, true);
    if (p >= text.size())
      break;
    if (text[p] == ';') {
      b = p + 1;
      continue;
    }
    std::size_t q = 0;
    const std::string word = WordAt(text, p, q);
    std::size_t e = std::string::npos;
    if (word == "END" || word == "ENDBLOCK" || word == "BEGIN") {
      codes.clear(); // a table belongs to its block
      names.clear();
      e = NexusWord::FindOutside(text, q, ';');
    } else if (word == "TRANSLATE") {
      codes.clear();
      names.clear();
      if (!ReadTranslateTable(text, q, codes, names, e, sErr))
        return false;
    } else if (word == "TAXLABELS") {
      if (!ReadTaxLabels(text, q, labels, e, sErr))
        return false;
    } else if ((word == "TREE" || word == "UTREE") && q < text.size() &&
               (NexusWord::IsWhite(text[q]) || text[q] == '*' || text[q] == '[')) {
      // The "=" after the name (a quoted name may hold one), then the tree
      // up to its ";".
      const std::size_t eq = NexusWord::FindOutside(text, q, '=');
      e = eq == std::string::npos ? std::string::npos : NewickLabel::SemicolonAfter(text, eq + 1);
      const std::string sName =
          eq == std::string::npos ? std::string() : NexusWord::TreeName(std::string_view(text).substr(q, eq - q));
      if (e == std::string::npos) {
        // A comment that never closes hides the ";": that is said.
        if (eq == std::string::npos ||
            NHTreeRead::CheckBranchLengths(std::string_view(text).substr(eq + 1), sErr,
                                           "the tree" + (sName.empty() ? "" : " " + sName)))
          sErr = "The NEXUS file has a TREE statement that is not of the form \"TREE name = (...);\".";
        return false;
      }
      std::string tree = text.substr(eq + 1, e - eq);
      // A length no tree can have is told with its place in the tree as
      // the file writes it, and the tree by its name.
      const std::string sWhere = "the tree" + (sName.empty() ? "" : " " + sName);
      if (bCheck && !NHTreeRead::CheckBranchLengths(tree, sErr, sWhere))
        return false;
      if (std::string why = TreeRunsOn(tree, sWhere); !why.empty()) {
        sErr = why;
        return false;
      }
      tree = NewickLabel::RemoveBlanks(NHTreeRead::StripComments(tree, false));
      std::vector<std::string> tips;
      std::int32_t nTips = 0;
      NHTreeRead::ExtractOTUNames(tree, tips, nTips);
      if (!codes.empty()) {
        // Every tip is a code of the table, or a name it or the taxa block
        // gives: any other tip tells a table that does not fit the tree.
        std::unordered_set<std::string> known(codes.begin(), codes.end());
        known.insert(names.begin(), names.end());
        known.insert(labels.begin(), labels.end());
        for (const std::string &t : tips)
          if (!known.count(t)) {
            sErr = "The tip " + t + " of " + sWhere +
                   " is neither a code nor a name of the TRANSLATE table of its trees block.";
            return false;
          }
        if (!TipsOnce(tips, codes, names, sWhere, "TRANSLATE code", sErr))
          return false;
        // One pass by tip label: a name that looks like a code is not
        // replaced again.
        tree = Phylogeny::RenameTipLabels(tree, codes, names);
      } else if (!labels.empty()) {
        // Without a table, a tip written as a number n stands for taxon n
        // of TAXLABELS (unless a taxon is named so).
        const std::unordered_set<std::string> named(labels.begin(), labels.end());
        std::vector<std::string> from, to;
        for (std::size_t k = 0; k < labels.size(); ++k) {
          const std::string n = std::to_string(k + 1);
          if (!named.count(n)) {
            from.push_back(n);
            to.push_back(labels[k]);
          }
        }
        if (!TipsOnce(tips, from, to, sWhere, "taxon number", sErr))
          return false;
        tree = Phylogeny::RenameTipLabels(tree, from, to);
      }
      trees.push_back(tree);
    } else {
      e = NexusWord::FindOutside(text, q, ';');
    }
    if (e == std::string::npos)
      break;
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
