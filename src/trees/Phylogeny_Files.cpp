// Tree files read into clean one-line trees for the outside tree builders.
#include "trees/Phylogeny.h"

#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "util/FileUtil.h"

#include <cctype>

namespace Phylogeny {

namespace {

// Lengths present and the first ")" followed by something else than ":".
bool NeedsLabelRemoval(const std::string &t) {
  const std::string m = NewickLabel::Mask(t);
  if (m.find(':') == std::string::npos)
    return false;
  std::size_t p = m.find(')');
  return p != std::string::npos && p + 1 < m.size() && m[p + 1] != ':';
}

} // namespace

std::string ReadTreeFile(const std::string &sPath) {
  // Comments go wherever they stand; support values stay.
  std::string t = NewickLabel::RemoveBlanks(NHTreeRead::StripComments(FileUtil::GetFileText(sPath), true));
  if (NeedsLabelRemoval(t))
    RemoveNodeLabels(t);
  return t;
}

bool TreeNoFrill(const std::string &sPath, bool bStripLen, std::vector<std::string> &sTrees, int32_t &lNumTree,
                 bool &bRooted, std::string &sErr, bool &bSetLen) {
  const std::string sNoTree = "The file " + sPath + " does not contain a valid tree which should end with ';'.";
  std::string t = FileUtil::GetFileText(sPath);
  std::string upper = t.substr(0, 6);
  for (char &c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Every tree of a NEXUS file, names translated, one a line.
  if (upper == "#NEXUS") {
    std::vector<std::string> trees;
    std::string why;
    if (!NarySupport::TreesOfText(t, trees, why)) {
      sErr = "The file " + sPath + ": " + why;
      return false;
    }
    t.clear();
    for (const std::string &tree : trees)
      t += tree + "\n";
  }
  // A comment that never closes (the trees after its "[" are inside it) or
  // a "]" that closes none spoils the file; it is told here, with the tree
  // it stands in. Each tree is read by the caller, which refuses what else
  // is wrong with it on its own.
  if (std::string why; !NHTreeRead::CheckTreesComments(t, why)) {
    sErr = "The file " + sPath + " does not contain a valid tree: " + why;
    return false;
  }
  std::string m = NewickLabel::Mask(t);
  if (m.find(';') == std::string::npos) {
    sErr = sNoTree;
    return false;
  }
  if (bSetLen && m.find(':') == std::string::npos) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (m[i] == ',' || m[i] == ')')
        s += ":1";
      s += t[i];
    }
    t = s;
    m = NewickLabel::Mask(t);
  }
  std::size_t bracket = m.find('[');
  if (bracket != std::string::npos) {
    if (m.find(']', bracket) == std::string::npos) {
      sErr = "The file " + sPath + " holds a comment \"[\" without its closing \"]\".";
      return false;
    }
    t = NHTreeRead::RemoveTreeComments(t, bracket + 1);
  } else {
    t = NewickLabel::RemoveBlanks(t);
  }
  if (NeedsLabelRemoval(t))
    RemoveNodeLabels(t);
  if (bStripLen)
    StripBranchLen(t);
  // Blanks and line breaks are gone (outside quoted names): one tree per ";".
  const std::string &one = t;
  const std::string oneMask = NewickLabel::Mask(one);
  sTrees.clear();
  std::size_t start = 0;
  for (std::size_t semi; (semi = oneMask.find(';', start)) != std::string::npos; start = semi + 1)
    sTrees.push_back(one.substr(start, semi - start + 1));
  if (start < one.size())
    sTrees.push_back(one.substr(start));
  while (!sTrees.empty() && sTrees.back().empty())
    sTrees.pop_back();
  lNumTree = static_cast<int32_t>(sTrees.size());
  bRooted = !sTrees.empty() && NHTreeRead::IsRootedTree(sTrees[0]);
  return true;
}

} // namespace Phylogeny
