#include "likelihood/DnamlPlusFit.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "likelihood/ModelTreeText.h"
#include "likelihood/PamlRun.h"
#include "likelihood/PrintedLengths.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace DnamlPlus {

namespace {

const char *const kCrLf = "\r\n";

std::vector<std::string> Words(const std::string &s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  std::string x;
  while (in >> x) w.push_back(x);
  return w;
}

[[noreturn]] void Fail(const std::string &s) {
  throw OrvakError(1, "DnamlPlus.RunBaseml", "The baseml output could not be read: " + s);
}

double Number(const std::string &s, const char *what) {
  const auto v = PamlRun::Baseml::ToNumber(s);
  if (!v) Fail(std::string(what) + " \"" + s + "\" is not a number.");
  return *v;
}

} // namespace

PamlRun::Baseml::Control FitControl(const FitRequest &req) {
  PamlRun::Baseml::Control c;
  c.model = req.iModelCode;
  c.clock = req.bClock ? 1 : 0;
  c.kappa = req.dKappa;
  c.fix_alpha = req.bFixAlpha ? 1 : 0;
  c.alpha = req.dAlpha;
  c.getSE = req.bGetSE ? 1 : 0;
  c.RateAncestor = req.bGetAnc ? 1 : 0;
  c.method = req.bClock ? 0 : 1;
  // Keep the lengths when asked; otherwise start from them when every tree
  // has them, else let baseml choose its own starting values.
  bool bAllLengths = !req.sTrees.empty();
  for (const auto &t : req.sTrees) bAllLengths = bAllLengths && ModelTreeText::AllBranchLengths(t);
  c.fix_blength = req.bUseBranch ? 2 : (bAllLengths ? 1 : 0);
  return c;
}

std::vector<std::vector<LnfSite>> ReadLnfBlocks(const std::string &sLnf) {
  std::vector<std::vector<LnfSite>> blocks;
  const auto lines = PamlRun::Lines(sLnf);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto w = Words(lines[i]);
    if (w.empty()) continue;
    if (w.size() == 1) {
      blocks.emplace_back();
      continue;
    }
    if (blocks.empty() || w.size() < 6) Fail("an unexpected line in the lnf file: " + lines[i]);
    LnfSite s;
    s.dCount = Number(w[1], "A pattern count");
    s.dLnL = Number(w[2], "A pattern log-likelihood");
    s.sPattern = w[5];
    blocks.back().push_back(std::move(s));
  }
  return blocks;
}

void ReadFit(const std::string &sOut, const std::string &sLnf, int nTree, bool bAlphaEstimated,
             const std::string &sTextPassedIn, FitResult &res) {
  // Pattern log-likelihoods, every tree.
  const auto blocks = ReadLnfBlocks(sLnf);
  if (static_cast<int>(blocks.size()) < nTree) Fail("the lnf file holds fewer trees than were fitted.");
  res.P = blocks.empty() ? 0 : static_cast<int32_t>(blocks[0].size());
  res.dPatCount.clear();
  res.sPattern.clear();
  res.dSiteLnL.assign(static_cast<size_t>(nTree) * res.P, 0.0);
  res.dTreeLnL.assign(nTree, 0.0);
  for (const auto &s : blocks[0]) {
    res.dPatCount.push_back(s.dCount);
    res.sPattern.push_back(s.sPattern);
  }
  res.lBestTree = 0;
  for (int t = 0; t < nTree; ++t) {
    if (static_cast<int32_t>(blocks[t].size()) != res.P) Fail("the trees of the lnf file differ in patterns.");
    double sum = 0;
    for (int32_t p = 0; p < res.P; ++p) {
      res.dSiteLnL[static_cast<size_t>(t) * res.P + p] = blocks[t][p].dLnL;
      sum += res.dPatCount[p] * blocks[t][p].dLnL;
    }
    res.dTreeLnL[t] = sum;
    if (sum > res.dTreeLnL[res.lBestTree]) res.lBestTree = t;
  }

  // Per tree: the parameters and the fitted tree.
  std::vector<std::string> pieces;
  {
    size_t p = sOut.find("TREE #");
    while (p != std::string::npos) {
      const size_t q = sOut.find("TREE #", p + 6);
      pieces.push_back(sOut.substr(p, q == std::string::npos ? std::string::npos : q - p));
      p = q;
    }
  }
  if (static_cast<int>(pieces.size()) < nTree) Fail("fewer \"TREE #\" blocks than trees fitted.");
  res.sFittedTrees.clear();
  std::string rows;
  int nParam = 0;
  for (int m = 0; m < nTree; ++m) {
    PamlRun::Baseml::OutputReader r(pieces[m]);
    const auto lnl = r.NextLnL();
    const auto lines = PamlRun::Lines(pieces[m]);
    size_t iLnL = 0;
    while (iLnL < lines.size() && lines[iLnL].find("lnL(") == std::string::npos) ++iLnL;
    nParam = lnl.iNP - lnl.iNTime;
    if (nParam > 0) {
      // The estimates: the first line after the log-likelihood made only of
      // numbers, at least np of them (the branch labels "6..7" come first
      // when branch lengths are estimated).
      std::vector<std::string> w;
      for (size_t i = iLnL + 1; i < lines.size() && w.empty(); ++i) {
        auto cand = Words(lines[i]);
        bool bNumbers = static_cast<int>(cand.size()) >= lnl.iNP;
        for (const auto &x : cand) bNumbers = bNumbers && PamlRun::Baseml::ToNumber(x).has_value();
        if (bNumbers) w = std::move(cand);
      }
      if (w.empty()) Fail("no estimates after the log-likelihood of tree " + std::to_string(m + 1));
      rows += StrUtil::PadStr(std::to_string(m + 1), 4, false);
      for (int k = lnl.iNTime; k < lnl.iNP; ++k) rows += StrUtil::PadStr(w[k], 10, false);
      rows += kCrLf;
      if (bAlphaEstimated && m == nTree - 1) res.dAlpha = Number(w[lnl.iNP - 1], "The gamma shape");
    }
    // The tree with branch lengths: the first line after the log-likelihood
    // that starts with "(" and holds ":".
    std::string tree;
    for (size_t i = iLnL + 1; i < lines.size() && tree.empty(); ++i) {
      const std::string &l = lines[i];
      if (!l.empty() && l[0] == '(' && l.find(':') != std::string::npos) {
        std::string t;
        for (size_t j = i; j < lines.size(); ++j) {
          t += lines[j];
          if (lines[j].find(';') != std::string::npos) break;
        }
        for (char c : t)
          if (c != ' ') tree += c;
      }
    }
    if (tree.empty()) Fail("no tree with branch lengths for tree " + std::to_string(m + 1));
    // The fitted tree must be the one baseml measured: its lengths add up
    // to the "tree length" it printed, within the rounding of the figures.
    if (const size_t tl = pieces[m].find("tree length ="); tl != std::string::npos) {
      const auto w = Words(pieces[m].substr(tl + 13, 40));
      const auto len = w.empty() ? std::nullopt : PamlRun::Baseml::ToNumber(w[0]);
      if (len) {
        double dSum = 0, dRounding = PrintedLengths::HalfUnit(w[0]);
        for (size_t c = tree.find(':'); c != std::string::npos; c = tree.find(':', c + 1)) {
          const size_t e = tree.find_first_of(",);", c + 1);
          const std::string x = tree.substr(c + 1, e == std::string::npos ? std::string::npos : e - c - 1);
          if (const auto v = PamlRun::Baseml::ToNumber(x)) {
            dSum += *v;
            dRounding += PrintedLengths::HalfUnit(x);
          }
        }
        if (std::fabs(dSum - *len) > dRounding + 1e-9)
          throw OrvakError(1, "DnamlPlus.RunBaseml",
                           "baseml's fitted tree " + std::to_string(m + 1) +
                               " is not the tree it measured: its branch lengths add up to " +
                               StrUtil::FormatDecimals(dSum, 5) + ", but baseml gives a tree length of " + w[0] +
                               ".");
      }
    }
    res.sFittedTrees.push_back(tree);
  }
  res.bAlphaEstimated = bAlphaEstimated;
  std::string table;
  if (nParam > 0) {
    const std::string eq(10 * nParam + 4, '='), dash(10 * nParam + 4, '-');
    table += std::string("List of parameters") + kCrLf + eq + kCrLf + "Tree";
    for (int k = 1; k <= nParam; ++k)
      table += StrUtil::PadStr(bAlphaEstimated && k == nParam ? "Alpha" : "r" + std::to_string(k), 10, false);
    table += kCrLf + dash + kCrLf + rows + eq + kCrLf + kCrLf;
  }
  if (nTree > 1) {
    const size_t c = sOut.find("Tree comparisons");
    if (c == std::string::npos) Fail("no \"Tree comparisons\" for several trees.");
    std::string comp;
    for (const auto &l : PamlRun::Lines(sOut.substr(c))) comp += l + kCrLf;
    res.sReport = table + comp;
  } else {
    res.sReport = table + sTextPassedIn;
  }
}

FitResult RunBaseml(const FitRequest &req, const std::string &sTextPassedIn) {
  FitResult res;
  if (req.sTrees.empty()) {
    res.sError = "There is no tree to fit.";
    return res;
  }
  for (size_t t = 0; t < req.sTrees.size(); ++t) {
    const std::string sCheck = ModelTreeText::CheckTips(req.sTrees[t], req.sCodedName,
                                                        "Tree " + std::to_string(t + 1));
    if (!sCheck.empty()) {
      res.sError = sCheck;
      return res;
    }
  }
  // baseml leaves out every site with a gap or an ambiguous base in some
  // sequence (cleandata): with none left it fits nothing and reports a
  // likelihood of 0 for any tree.
  {
    const size_t L = req.sSeq.empty() ? 0 : req.sSeq[0].size();
    bool bAnySite = false;
    for (size_t j = 0; j < L && !bAnySite; ++j) {
      bool bAll = true;
      for (const auto &sq : req.sSeq)
        bAll = bAll && j < sq.size() && std::string_view("ACGTUacgtu").find(sq[j]) != std::string_view::npos;
      bAnySite = bAll;
    }
    if (!bAnySite) {
      res.sError = "No site is left at which every sequence has A, C, G or T: the fit leaves out every site with a "
                   "gap or an ambiguous base in some sequence, so there is nothing to fit.";
      return res;
    }
  }
  FitRequest cur = req;
  for (;;) {
    const PamlRun::Baseml::Control ctl = FitControl(cur);
    PamlRun::Request pr;
    pr.sProgram = "baseml";
    pr.sControlName = "baseml.ctl";
    pr.sControlText = PamlRun::Baseml::ControlText(ctl);
    pr.inputs = {{ctl.seqfile, PamlRun::Baseml::SequentialText(cur.sSeq, cur.sCodedName)},
                 {ctl.treefile, PamlRun::Baseml::TreeFileText(static_cast<int>(cur.sSeq.size()), cur.sTrees)}};
    pr.required = cur.bGetAnc ? std::vector<std::string>{ctl.outfile, "rst"}
                              : std::vector<std::string>{ctl.outfile, "lnf"};
    pr.runner = cur.runner;
    const PamlRun::Result run = PamlRun::Run(pr);
    if (!run.bOk) {
      if (cur.bGetSE) {
        // Standard errors fail on branch lengths near zero; the fit itself
        // is still wanted.
        cur.bGetSE = false;
        res.bSEDropped = true;
        continue;
      }
      res.sError = "The model fit failed: " + run.sError;
      return res;
    }
    try {
      if (cur.bGetAnc) {
        res.ancestral = PamlRun::Baseml::ReadRstSequences(run.File("rst"), false);
        if (res.ancestral.empty()) Fail("no reconstructed sequences in rst.");
      } else {
        ReadFit(run.File(ctl.outfile), run.File("lnf"), static_cast<int>(cur.sTrees.size()),
                !cur.bFixAlpha && cur.dAlpha != 0, sTextPassedIn, res);
      }
    } catch (const OrvakError &e) {
      res.sError = e.what();
      return res;
    }
    if (res.bSEDropped)
      res.sReport = std::string("Standard errors could not be computed (baseml stopped, as it does on branch "
                                "lengths near zero); the fit was run without them.") +
                    kCrLf + kCrLf + res.sReport;
    res.bOk = true;
    return res;
  }
}

} // namespace DnamlPlus
