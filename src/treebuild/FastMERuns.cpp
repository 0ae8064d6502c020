// FastME runs: the name list, one tree from one matrix, the tree fit.
#include "treebuild/FastMERuns.h"
#include "treebuild/FastMERunsInternal.h"
#include "treebuild/MinEvo.h"
#include "trees/Phylogeny.h"

#include "platform/Progress.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace FastMERuns {

std::string Heading() { return "Phylogenetic analysis using the FastME method (" + kCitation + ")." + kCRLF + kCRLF; }

void GetFastMEParam(int32_t lNumOTU, const std::vector<std::string> &SpNameSi, int32_t /*SpPrefixLen*/,
                    int32_t &lSpNameStrLen, std::string &SpaceDelimitedSpName, int32_t &OutTreeLen) {
  if (lNumOTU > 99999 || lNumOTU < 1 || SpNameSi.size() < static_cast<size_t>(lNumOTU))
    return;
  std::string s;
  for (int32_t i = 0; i < lNumOTU; ++i) {
    if (i)
      s += ' ';
    s += SpNameSi[i];
  }
  SpaceDelimitedSpName = s;
  lSpNameStrLen = static_cast<int32_t>(s.size());
  OutTreeLen = lSpNameStrLen + 63 * lNumOTU - 95;
}

namespace detail {

Placeholders MakePlaceholders(int32_t n) {
  Placeholders p;
  for (int32_t i = 0; i < n; ++i)
    p.names.push_back(kOTUPrefix + std::to_string(i));
  int32_t lTreeLen = 0;
  GetFastMEParam(n, p.names, static_cast<int32_t>(kOTUPrefix.size()), p.lListLen, p.sList, lTreeLen);
  return p;
}

std::string CodeTree(const std::string &sTree, const std::vector<std::string> &names, int32_t n) {
  std::string s = sTree;
  Phylogeny::CodeOTUNames(s, names, n, true, kOTUPrefix);
  return s;
}

void DecodeTrees(std::string &sText, const std::vector<std::string> &names, int32_t n, int32_t lMaxRepl) {
  std::vector<std::string> copy(names.begin(), names.begin() + n);
  Phylogeny::DecodeOTUNames(n, sText, copy, true, lMaxRepl, kOTUPrefix);
}

void NameTaxa(std::string &sMsg, const std::vector<std::string> &names, int32_t n) {
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  out.reserve(sMsg.size());
  std::size_t i = 0;
  while (i < sMsg.size()) {
    if (sMsg.compare(i, kOTUPrefix.size(), kOTUPrefix) == 0 && (i == 0 || !word(sMsg[i - 1]))) {
      std::size_t j = i + kOTUPrefix.size();
      while (j < sMsg.size() && std::isdigit(static_cast<unsigned char>(sMsg[j])))
        ++j;
      const std::size_t nDigits = j - i - kOTUPrefix.size();
      if (nDigits > 0 && nDigits < 10 && (j == sMsg.size() || !word(sMsg[j]))) {
        const long k = std::stol(sMsg.substr(i + kOTUPrefix.size(), nDigits));
        if (k < n && static_cast<std::size_t>(k) < names.size()) {
          out += names[static_cast<std::size_t>(k)];
          i = j;
          continue;
        }
      }
    }
    out += sMsg[i++];
  }
  sMsg = std::move(out);
}

void AddVarianceFloor(std::vector<double> &vVar, const std::vector<std::vector<double>> &Mats) {
  double dMax = 0;
  for (const auto &D : Mats)
    for (const double d : D)
      if (std::isfinite(d))
        dMax = std::max(dMax, std::fabs(d));
  // The variance of residuals of a millionth of the largest distance:
  // below the digits a report shows of any fit that is not exact. Matrices
  // of zeros keep the floor of unit distances.
  const double dFloor = 1e-12 * (dMax > 0 ? dMax * dMax : 1.0);
  for (double &v : vVar)
    v += dFloor;
}

void SetProgress(Progress *pb, int64_t lMax) {
  if (pb)
    pb->SetRange(0, lMax);
}

void Step(Progress *pb, int64_t lValue) {
  if (pb)
    pb->SetValue(lValue);
}

} // namespace detail

bool FastME1DistMatUpto1Tree(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names,
                             int32_t &lInitialTree, int32_t lBranchSwap, int32_t lTreeEval, double &dTreeLen,
                             std::string &sTree, const std::string &sUserTree, std::string *sMsg) {
  const detail::Placeholders ph = detail::MakePlaceholders(n);
  const std::string sCoded = lInitialTree == 0 ? detail::CodeTree(sUserTree, names, n) : std::string();
  std::string sText, sWhy;
  double dLen = 0;
  if (!MinEvo::fastmeMainDll(ph.sList, D, n, lInitialTree, sCoded, static_cast<int32_t>(sCoded.size()), lBranchSwap,
                             lTreeEval, sWhy, sText, dLen)) {
    detail::NameTaxa(sWhy, names, n);
    if (sMsg)
      *sMsg = sWhy;
    return false;
  }
  const size_t semi = sText.find(';');
  sText = semi == std::string::npos ? std::string() : sText.substr(0, semi + 1);
  std::erase(sText, ' ');
  detail::DecodeTrees(sText, names, n, 1);
  sTree = sText;
  dTreeLen = dLen;
  return true;
}

namespace {

// The branch lengths of the node matrix N (m x m; kNoEdge between nodes
// that share no branch) replaced by the length of the one path between
// every two nodes. A least-squares tree has negative branches, and a
// shortest path would cross such a branch back and forth. False when the
// branches do not join every node.
bool TreePaths(std::vector<double> &N, size_t m) {
  std::vector<double> P(m * m, MinEvo::kNoEdge);
  std::vector<size_t> stack;
  for (size_t a = 0; a < m; ++a) {
    P[a * m + a] = 0;
    stack.assign(1, a);
    while (!stack.empty()) {
      const size_t v = stack.back();
      stack.pop_back();
      for (size_t w = 0; w < m; ++w)
        if (w != v && N[v * m + w] != MinEvo::kNoEdge && P[a * m + w] == MinEvo::kNoEdge) {
          P[a * m + w] = P[a * m + v] + N[v * m + w];
          stack.push_back(w);
        }
    }
    if (std::find(P.begin() + static_cast<std::ptrdiff_t>(a * m), P.begin() + static_cast<std::ptrdiff_t>(a * m + m),
                  MinEvo::kNoEdge) != P.begin() + static_cast<std::ptrdiff_t>(a * m + m))
      return false;
  }
  N = std::move(P);
  return true;
}

} // namespace

bool FitNodeMatrix(const std::vector<double> &D, int32_t n, std::vector<double> &N, TreeFit &fit) {
  const auto m = static_cast<size_t>(2 * n - 2);
  fit.lCount = static_cast<int32_t>(N[0]);
  fit.dTreeLen = N[1];
  N[0] = 0;
  N[1] = N[2];
  if (!TreePaths(N, m)) {
    Ui::MsgBox("The distances between the nodes of the tree could not be computed.", Ui::vbOKOnly | Ui::vbExclamation);
    return false;
  }
  double dSS = 0;
  size_t k = 0;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j) {
      const double r = D[k++] - N[static_cast<size_t>(i) * m + j];
      dSS += r * r;
    }
  fit.dSS = dSS;
  fit.lDF = n * (n - 1) / 2 - fit.lCount - 1;
  fit.dVar = fit.lDF > 0 ? dSS / fit.lDF : 0;
  return true;
}

} // namespace FastMERuns
