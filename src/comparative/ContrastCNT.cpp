#include "comparative/ContrastCNT.h"
#include "comparative/DataFault.h"

#include "comparative/TreeNames.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "platform/Ui.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace ContrastCNT {

namespace {

constexpr const char *CRLF = "\r\n";

const char *const kTitleRef = "Felsenstein (1985)";
const char *const kReference =
    "Reference: Felsenstein, J. 1985. Phylogenies and the comparative method. American Naturalist 125:1-15.";
const char *const kTextbook = "Zar 1999, Biostatistical Analysis, 4th ed., p. 355, section 17.9";

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The rooted trees of one tree text: itself, or its three rootings when
// its root has three subtrees.
std::vector<std::string> Rootings(const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  if (NHTreeRead::ReadNHTree(sTree, root, false, sErr) && root->Children.size() == 3) {
    std::string sOut;
    NHTreeRead::GetRootRearrangements(sTree, {}, 0, sOut);
    std::vector<std::string> v;
    for (std::size_t a = 0; a < sOut.size();) {
      const std::size_t b = sOut.find("\r\n", a);
      v.push_back(sOut.substr(a, b - a));
      a = b == std::string::npos ? sOut.size() : b + 2;
    }
    return v;
  }
  return {sTree};
}

using Matrix = std::vector<std::vector<double>>;

// A figure of the regression block: four decimals, in exponent form where
// they would show a value that is not 0 as 0 (a P of 5E-09, the slope of a
// character measured in small units).
std::string Fig(double x) { return PrintUtil::DecimalsOrExponent(x, 4); }

// A P value so, or "< 2.2E-308" below the double range (the P of a
// near-exact fit of many contrasts), rather than 0.0000. The regressions
// give 0 only for an exact fit, whose P is 0 indeed.
std::string PFig(double x) { return x == 0 ? Fig(0) : PrintUtil::PField(x, 0, 4); }

using FigFn = std::string (*)(double);

// The longest figure of the cells (i, j) that bLower selects (all, or
// those below the diagonal), or 0 when every one of them shows in decimals.
std::size_t ExponentWidth(const Matrix &m, std::size_t n, bool bLower, FigFn fig = Fig) {
  std::size_t w = 0;
  bool bExp = false;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < (bLower ? i : n); ++j) {
      const std::string s = fig(m[i][j]);
      bExp = bExp || s.find('E') != std::string::npos;
      w = std::max(w, s.size());
    }
  return bExp ? w : 0;
}

// The square table of slopes (FormatMatrix::FormatRectCountTable), its
// columns widened to the longest figure where one needs exponent form.
std::string SlopeTable(const Matrix &m, const std::vector<std::string> &sName) {
  const std::size_t n = sName.size(), w = ExponentWidth(m, n, false);
  if (w == 0)
    return FormatMatrix::FormatRectCountTable(sName, sName, static_cast<int32_t>(n), static_cast<int32_t>(n), m, 4);
  std::size_t longest = 0;
  for (const auto &s : sName)
    longest = std::max(longest, s.size());
  const int R = static_cast<int>(longest) + 1, K = static_cast<int>(std::max(longest, w)) + 3;
  std::string s(static_cast<std::size_t>(R), ' ');
  for (const auto &name : sName)
    s += StrUtil::PadStr(name, K, false);
  s += CRLF;
  for (std::size_t i = 0; i < n; ++i) {
    s += StrUtil::PadStr(sName[i], R, true);
    for (std::size_t j = 0; j < n; ++j)
      s += StrUtil::PadStr(Fig(m[i][j]), K, false);
    s += CRLF;
  }
  return s;
}

// The lower triangle of correlations or P values in the distance-matrix
// layout (FormatMatrix::FormatDistMatrix), likewise widened.
std::string TriangleTable(const Matrix &m, const std::vector<std::string> &sName, FigFn fig = Fig) {
  const std::size_t n = sName.size(), w = ExponentWidth(m, n, true, fig);
  if (w == 0)
    return FormatMatrix::FormatDistMatrix(m, static_cast<int32_t>(n), sName, 4);
  std::size_t W = 10;
  for (const auto &s : sName)
    W = std::max(W, s.size());
  std::string s = std::string(CRLF) + std::to_string(n) + CRLF + sName[0] + CRLF;
  for (std::size_t i = 1; i < n; ++i) {
    s += StrUtil::PadStr(sName[i], static_cast<int>(W), true);
    for (std::size_t j = 0; j < i; ++j)
      s += StrUtil::PadStr(fig(m[i][j]), static_cast<int>(w) + 2, false);
    s += CRLF;
  }
  return s;
}

// The contrasts of a tree text, or nullopt-like false with the reason.
bool TreeContrasts(const std::string &sTree, const CharTable &t, std::vector<std::vector<double>> &c,
                   std::string &sWhy) {
  std::unique_ptr<MyNode> root;
  if (!NHTreeRead::ReadNHTree(sTree, root, false, sWhy))
    return false;
  sWhy = Unusable(*root, t);
  if (!sWhy.empty())
    return false;
  c = Contrasts(*root, t);
  return true;
}

} // namespace

std::string Unusable(const MyNode &Root, const CharTable &t) {
  std::string sWhy = TreeNames::Mismatch(Root, t.sSpecies, true);
  if (!sWhy.empty())
    return sWhy;
  TreeWalk::Preorder(const_cast<MyNode &>(Root), [&](MyNode &n) {
    if (sWhy.empty() && n.Children.size() > 2)
      sWhy = "The tree has a node with more than two branches below it; contrasts need a fully resolved tree.";
    else if (sWhy.empty() && n.Children.size() == 1)
      sWhy = "The tree has a node with a single branch below it.";
  });
  return sWhy;
}

std::vector<std::vector<double>> Contrasts(MyNode &Root, const CharTable &t) {
  std::unordered_map<std::string, std::size_t> dic;
  for (std::size_t i = 0; i < t.sSpecies.size(); ++i)
    dic.emplace(Upper(t.sSpecies[i]), i);
  const auto f = static_cast<std::size_t>(t.f);
  std::vector<std::vector<double>> c;
  std::unordered_map<const MyNode *, std::vector<double>> value;
  auto valueOf = [&](const MyNode &n) -> const std::vector<double> & {
    if (!n.Children.empty())
      return value.at(&n);
    auto it = dic.find(Upper(n.Caption));
    if (it == dic.end())
      RaiseDataFault(ErrHandler::errInvalidArgument, "ContrastCNT",
                        "The tree's tip " + n.Caption + " is not a species of the data.");
    return t.dVal[it->second];
  };
  TreeWalk::Postorder(Root, [&](MyNode &n) {
    if (n.Children.size() < 2)
      return;
    const MyNode &c1 = *n.Children[0], &c2 = *n.Children[1];
    const std::vector<double> &x1 = valueOf(c1), &x2 = valueOf(c2);
    const double b1 = c1.BranchLen, b2 = c2.BranchLen, s = b1 + b2;
    if (s == 0)
      RaiseDataFault(ErrHandler::errDivisionByZero, "ContrastCNT",
                        "Two sister branches of the tree have a total length of 0.");
    std::vector<double> row(f), xn(f);
    for (std::size_t k = 0; k < f; ++k) {
      row[k] = (x1[k] - x2[k]) / std::sqrt(s);
      xn[k] = (b1 * x2[k] + b2 * x1[k]) / s;
    }
    n.BranchLen += b1 * b2 / s;
    n.bNodeDone = true;
    value[&n] = std::move(xn);
    c.push_back(std::move(row));
  });
  return c;
}

std::string ContrastTable(const std::vector<std::vector<double>> &c, const CharTable &t, bool bPhylip) {
  std::string s;
  if (bPhylip) {
    for (const auto &n : t.sChar)
      s += StrUtil::PadStr(n, 12, false);
    s += CRLF;
    for (const auto &row : c) {
      for (double x : row)
        s += PrintUtil::ScaledCell(x, 12, 4);
      s += CRLF;
    }
    return s;
  }
  int w = 10;
  for (const auto &n : t.sChar)
    w = std::max(w, static_cast<int>(n.size()));
  for (std::size_t k = 0; k < t.sChar.size(); ++k) {
    s += StrUtil::PadStr(t.sChar[k], w, true);
    for (const auto &row : c)
      s += PrintUtil::ScaledCell(row[k], 12, 4);
    s += CRLF;
  }
  return s;
}

std::string RegressionBlock(const std::vector<std::vector<double>> &c, const CharTable &t, bool bOneTree) {
  const int32_t f = t.f, n = static_cast<int32_t>(c.size());
  std::string s = std::string(CRLF) + CRLF;
  if (f < 2)
    return s + "The regressions need at least two characters." + CRLF;
  Matrix slope(static_cast<std::size_t>(f), std::vector<double>(static_cast<std::size_t>(f), 0.0)), P = slope,
      R = slope;
  MathStat::OriginRegressionMat(c, n, f, slope, P, R);
  s += std::string("Matrix of regression coefficients:") + CRLF + CRLF;
  s += SlopeTable(slope, t.sChar) + CRLF + CRLF;
  if (bOneTree)
    s += std::string("1. Regression is done between each two columns of independent contrasts with regression line "
                     "passing (0,0).") +
         CRLF +
         "2. Each value above indexed by (I,J) is a regression slopes of VarJ (Y) on VarI (X). You should ignore "
         "the diagonals." +
         CRLF + CRLF;
  s += std::string("Matrix of correlation coefficients from the regressions:") + CRLF;
  s += TriangleTable(R, t.sChar) + CRLF + CRLF;
  s += bOneTree ? std::string("Matrix of p values for pairwise relationships:")
                : std::string("Matrix of p values for pairwise relationships (") + kTextbook +
                      ": Regression through the origin):";
  s += CRLF;
  s += TriangleTable(P, t.sChar, PFig) + CRLF;
  return s;
}

void RunIndepContrast(const std::string &sDataFile, const std::string &sTreeFile, bool bOutStat, bool bPhylip,
                      std::string &sOut) {
  CharTable t;
  std::string sErr;
  if (!ReadCharFile(sDataFile, bPhylip, t, sErr)) {
    // Said in a message: the report on show stays.
    Ui::MsgBox(sErr, Ui::vbInformation);
    return;
  }
  std::vector<std::string> sTrees;
  int32_t T = 0;
  bool bRooted = false, bSetLen = false;
  if (!Phylogeny::TreeNoFrill(sTreeFile, false, sTrees, T, bRooted, sErr, bSetLen)) {
    Ui::MsgBox("Error in " + sTreeFile + ": " + sErr, Ui::vbInformation);
    return;
  }
  std::string s = std::string("Weighted independent contrasts as illustrated in ") + kTitleRef + CRLF + CRLF;
  std::vector<std::string> sProblems;
  auto problem = [&](const std::string &sWhy, std::size_t i, const std::string &sTree) {
    sProblems.push_back(sWhy + CRLF + "Tree " + std::to_string(i) + ": " + sTree + CRLF);
  };
  if (T == 1) {
    const std::vector<std::string> trees = Rootings(sTrees[0]);
    if (trees.size() == 3)
      s += std::string("The input tree is not rooted. The root node has three daughter nodes, and each of") + CRLF +
           "the three daughter nodes has been used to root the tree, generating three trees for " + CRLF +
           "computing independent contrasts." + CRLF +
           "The association among the variables should be the same, but the values of independent" + CRLF +
           "contrasts are expected to differ near root among the three trees rooted differently." + CRLF + CRLF;
    for (std::size_t i = 0; i < trees.size(); ++i) {
      std::vector<std::vector<double>> c;
      std::string sWhy;
      if (!TreeContrasts(trees[i], t, c, sWhy)) {
        problem(sWhy, i + 1, trees[i]);
        continue;
      }
      s += std::string(CRLF) + "User tree " + std::to_string(i + 1) + CRLF + trees[i] + CRLF + CRLF + "Contrasts:" +
           CRLF + CRLF + ContrastTable(c, t, bPhylip);
      // Every rooting gets its own statistics.
      if (bOutStat)
        s += RegressionBlock(c, t, true);
    }
    if (!bOutStat)
      s += std::string(CRLF) + "You have chosen not to output regression statistics.";
  } else {
    for (std::size_t i = 0; i < sTrees.size(); ++i) {
      s += std::string(CRLF) + "Input tree " + std::to_string(i + 1) + CRLF + sTrees[i] + CRLF + CRLF;
      const std::vector<std::string> trees = Rootings(sTrees[i]);
      for (std::size_t r = 0; r < trees.size(); ++r) {
        std::vector<std::vector<double>> c;
        std::string sWhy;
        if (!TreeContrasts(trees[r], t, c, sWhy)) {
          problem(sWhy, i + 1, trees[r]);
          continue;
        }
        if (trees.size() == 3)
          s += "The tree is not rooted; rooting " + std::to_string(r + 1) + " of 3:" + CRLF + trees[r] + CRLF;
        s += RegressionBlock(c, t, false);
      }
    }
  }
  s += std::string(CRLF) + CRLF + kReference;
  if (!sProblems.empty()) {
    s += std::string(CRLF) + "Problem with reading the following trees:" + CRLF;
    for (const auto &p : sProblems)
      s += p;
  }
  sOut = s;
}

} // namespace ContrastCNT
