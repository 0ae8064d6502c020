// Tree files read into clean one-line trees for the outside tree builders.
#include "trees/Phylogeny.h"

#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace Phylogeny {

namespace {

// Lengths present and the first ")" followed by something else than ":".
bool NeedsLabelRemoval(const std::string &t) {
  if (t.find(':') == std::string::npos)
    return false;
  std::size_t p = t.find(')');
  return p != std::string::npos && p + 1 < t.size() && t[p + 1] != ':';
}

} // namespace

std::string ReadTreeFile(const std::string &sPath) {
  std::string t = FileUtil::GetFileText(sPath);
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n' || c == ' '; }), t.end());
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
  if (upper == "#NEXUS") {
    std::uint8_t kind = 0;
    bool bNoLen = false, bLabel = false;
    std::string sTree, why;
    if (!NarySupport::GetNHTreeFromText(kind, t, sTree, bNoLen, why, false, bLabel)) {
      sErr = "The file " + sPath + ": " + why;
      return false;
    }
    t = sTree;
  }
  if (t.find(';') == std::string::npos) {
    sErr = sNoTree;
    return false;
  }
  if (bSetLen && t.find(':') == std::string::npos) {
    std::string s;
    for (char c : t) {
      if (c == ',' || c == ')')
        s += ":1";
      s += c;
    }
    t = s;
  }
  std::size_t bracket = t.find('[');
  if (bracket != std::string::npos) {
    if (t.find(']', bracket) == std::string::npos) {
      sErr = "The file " + sPath + " holds a comment \"[\" without its closing \"]\".";
      return false;
    }
    t = NHTreeRead::RemoveTreeComments(t, bracket + 1);
  } else {
    t = StrUtil::RemoveSubstr(t, " ");
  }
  if (NeedsLabelRemoval(t))
    RemoveNodeLabels(t);
  if (bStripLen)
    StripBranchLen(t);
  std::string br = StrUtil::GetLineBreak(t);
  if (br.empty())
    br = "\n";
  std::string one;
  one.reserve(t.size());
  for (char c : t)
    if (c != '\r' && c != '\n')
      one += c;
  sTrees.clear();
  std::size_t start = 0;
  for (std::size_t semi; (semi = one.find(';', start)) != std::string::npos; start = semi + 1)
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
