#include "sitevar/DiscreteDistr.h"

#include "numeric/StatDistr_Fits.h"
#include "platform/Ui.h"
#include "seqdata/AASeqUtil.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace DiscreteDistr {

namespace {

const std::string CRLF = "\r\n";

std::string Header(bool bIsAA, std::int16_t iDistr, const std::string &sCurFile, const std::string &sDate) {
  static const char *kName[] = {"Poisson ", "binomial ", "negative binomial "};
  return std::string("Fitting ") + kName[iDistr < 0 || iDistr > 2 ? 0 : iDistr] +
         "distribution to observed substitutions " + CRLF + "along the " +
         (bIsAA ? "amino acid sequences." : "nucleotide sequences.") + CRLF + "Input file: " + sCurFile + CRLF +
         "Date: " + sDate + CRLF + CRLF;
}

std::string Fit(std::int16_t iDistr, std::vector<std::int32_t> vPos, std::int32_t lNumSite, std::int16_t iWin) {
  std::string s;
  // The fits count sites from 1.
  for (auto &v : vPos) ++v;
  const auto n = static_cast<std::int32_t>(vPos.size());
  if (iDistr == kBinomial) StatDistr::FitBinomial(vPos, n, lNumSite, iWin, s);
  else if (iDistr == kNegBinomial) StatDistr::FitNegBinomial(vPos, n, lNumSite, iWin, s);
  else StatDistr::FitPoisson(vPos, n, lNumSite, iWin, s);
  return s;
}

bool Bad(char c) { return c == '-' || c == '?' || c == 'N'; }

} // namespace

bool BranchEnds(const std::string &sPair, std::int32_t lNumSeq, std::int32_t &i, std::int32_t &j) {
  const std::size_t d1 = sPair.find('.'), d2 = sPair.rfind('.');
  if (d1 == std::string::npos || d1 == 0 || d2 + 1 >= sPair.size()) return false;
  try {
    i = std::stoi(sPair.substr(0, d1)) - 1;
    j = std::stoi(sPair.substr(d2 + 1)) - 1;
  } catch (...) {
    return false;
  }
  return i >= 0 && j >= 0 && i < lNumSeq && j < lNumSeq;
}

void GetNucSiteDiff(const std::string &a, const std::string &b, std::int32_t L, std::vector<std::int32_t> &vPos) {
  for (std::int32_t k = 0; k < L; ++k)
    if (a[static_cast<std::size_t>(k)] != b[static_cast<std::size_t>(k)]) vPos.push_back(k);
}

void GetAASiteDiff(const std::string &a, const std::string &b, std::int32_t L, std::vector<std::int32_t> &vPos) {
  static const AASeqUtil::AAIndexTable t = AASeqUtil::GetAAIndexTable();
  const auto idx = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < t.size() ? t[u] : AASeqUtil::kNoAA;
  };
  for (std::int32_t k = 0; k < L; ++k) {
    const auto x = idx(a[static_cast<std::size_t>(k)]), y = idx(b[static_cast<std::size_t>(k)]);
    if (x < 20 && y < 20 && x != y) vPos.push_back(k);
  }
}

void GetCodSiteDiff(const std::string &a, const std::string &b, std::int32_t L,
                    std::vector<std::vector<std::int32_t>> &vLists) {
  vLists.resize(6);
  for (std::int32_t c = 0; c < L / 3; ++c) {
    const std::string ca = a.substr(static_cast<std::size_t>(3 * c), 3), cb = b.substr(static_cast<std::size_t>(3 * c), 3);
    if (ca == cb || std::any_of(ca.begin(), ca.end(), Bad) || std::any_of(cb.begin(), cb.end(), Bad)) continue;
    const char x = CodSeqUtil::CodonToAA(ca), y = CodSeqUtil::CodonToAA(cb);
    if (x == '*' || y == '*') continue;
    const std::size_t family = x == y ? 0 : 3;
    for (std::size_t p = 0; p < 3; ++p)
      if (ca[p] != cb[p]) vLists[family + p].push_back(c);
  }
}

std::string RunDistr(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                     const std::vector<std::string> &sPairs, bool bIsAA, const Options &opt,
                     const std::string &sCurFile, const std::string &sDate) {
  std::vector<std::int32_t> vPos;
  std::vector<std::vector<std::int32_t>> vCod(6);
  const bool bCodon = !bIsAA && opt.bCodon;
  for (const std::string &p : sPairs) {
    std::int32_t i = 0, j = 0;
    if (!BranchEnds(p, lNumSeq, i, j))
      ErrHandler::Raise(ErrHandler::errSubscript, "DiscreteDistr", "The branch \"" + p + "\" names no sequence pair.");
    const std::string &a = sSeq[static_cast<std::size_t>(i)], &b = sSeq[static_cast<std::size_t>(j)];
    if (static_cast<std::int32_t>(std::min(a.size(), b.size())) < lSeqLen)
      ErrHandler::Raise(ErrHandler::errSubscript, "DiscreteDistr", "The sequences are not aligned.");
    if (bIsAA) GetAASiteDiff(a, b, lSeqLen, vPos);
    else if (bCodon) GetCodSiteDiff(a, b, lSeqLen, vCod);
    else GetNucSiteDiff(a, b, lSeqLen, vPos);
  }
  std::string s = Header(bIsAA, opt.iDistr, sCurFile, sDate);
  const auto noChange = [] {
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DiscreteDistr",
                      "No substitution was found along the branches of the tree: there is nothing to fit.");
  };
  if (!bCodon) {
    if (vPos.empty()) noChange();
    return s + Fit(opt.iDistr, vPos, lSeqLen, opt.iWinSize) + CRLF;
  }
  bool bAny = false;
  for (int k = 0; k < 6; ++k) bAny = bAny || !vCod[static_cast<std::size_t>(k)].empty();
  if (!bAny) noChange();
  if (opt.bNonsynOnly) s += CRLF;
  for (int p = 0; p < 3; ++p) {
    std::vector<std::int32_t> list = vCod[static_cast<std::size_t>(3 + p)];
    if (!opt.bNonsynOnly)
      list.insert(list.end(), vCod[static_cast<std::size_t>(p)].begin(), vCod[static_cast<std::size_t>(p)].end());
    s += "For codon position " + std::to_string(p + 1) + ":" + (opt.bNonsynOnly ? CRLF : std::string());
    if (list.empty()) s += CRLF + "No substitution at this position." + CRLF;
    else s += Fit(opt.iDistr, list, lSeqLen / 3, opt.iWinSize);
    s += CRLF;
  }
  return s;
}

bool IsReconstructionFile(const std::string &sCurFile) {
  const std::size_t dot = sCurFile.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = sCurFile.substr(dot + 1);
  for (auto &c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == "RST" || ext == "MP";
}

} // namespace DiscreteDistr
