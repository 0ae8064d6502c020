#include "parsimony/DNAPars.h"

#include "parsimony/ParsData.h"
#include "parsimony/ParsEval.h"
#include "parsimony/ParsSearch.h"
#include "platform/Progress.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace DNAPars {

namespace {

std::int32_t Fail(Settings *st, std::int32_t status, const std::string &sWhy) {
  if (st)
    st->sError = sWhy;
  return status;
}

bool Stop(const Settings *st) { return st && st->cancelled && st->cancelled(); }

std::vector<std::string> Names(const std::string &sBlock, std::int32_t n) {
  std::vector<std::string> names(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    std::string s = sBlock.substr(static_cast<std::size_t>(i) * kNameWidth, kNameWidth);
    s.erase(s.find_last_not_of(' ') + 1);
    names[static_cast<std::size_t>(i)] = s;
  }
  return names;
}

// The trees of a tree file: the count on the first line, then the texts up
// to and including each ";".
bool ReadTreeFile(const std::string &sPath, std::int32_t &lCount, std::vector<std::string> &trees,
                  std::string &sErr) {
  std::ifstream f(sPath, std::ios::binary);
  if (!f) {
    sErr = "The tree file " + sPath + " cannot be read.";
    return false;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  const std::string s = ss.str();
  const std::size_t eol = s.find_first_of("\r\n");
  const std::string first = s.substr(0, eol);
  try {
    std::size_t used = 0;
    lCount = std::stoi(first, &used);
    if (first.find_first_not_of(" \t", used) != std::string::npos)
      throw std::invalid_argument("count");
  } catch (const std::exception &) {
    sErr = "The first line of the tree file does not hold the number of trees.";
    return false;
  }
  std::size_t from = eol == std::string::npos ? s.size() : eol;
  for (std::size_t semi = s.find(';', from); semi != std::string::npos; semi = s.find(';', from)) {
    std::size_t b = s.find_first_not_of(" \t\r\n", from);
    trees.push_back(s.substr(b, semi + 1 - b));
    from = semi + 1;
  }
  if (s.find_first_not_of(" \t\r\n", from) != std::string::npos) {
    sErr = "The text after the last tree does not end with \";\".";
    return false;
  }
  return true;
}

std::int32_t Evaluate(const ParsData::Packed &d, const std::vector<std::string> &names, const std::string &sTreeFile,
                      std::vector<double> &TreeStdErr, std::vector<double> &TreeZ,
                      std::vector<double> &TreeStepMinusMin, std::vector<double> &TreeStep, std::int32_t bSiteStep,
                      std::vector<std::int32_t> &SiteStep, double &NumStep, std::int32_t &NumTree,
                      Progress *pb, Settings *st) {
  std::int32_t lCount = 0;
  std::vector<std::string> trees;
  std::string sErr;
  if (!ReadTreeFile(sTreeFile, lCount, trees, sErr))
    return Fail(st, kBadTrees, sErr);
  const auto N = static_cast<std::int32_t>(trees.size());
  if (N == 0)
    return Fail(st, kBadTrees, "The tree file holds no tree.");
  if (lCount != N)
    return Fail(st, kBadTrees,
                "The tree file announces " + std::to_string(lCount) + " trees but holds " + std::to_string(N) + ".");
  const ParsEval::NameIndex index = ParsEval::IndexNames(names, d.n);
  FitchTree scratch(d);
  ParsEval::Shape shape;
  std::vector<std::int32_t> cols, best;
  TreeStep.assign(static_cast<std::size_t>(N), 0);
  std::int32_t iBest = 0;
  if (pb) {
    pb->SetRange(0, 2 * static_cast<std::int64_t>(N));
    pb->SetValue(0);
  }
  // Two passes: the lengths and the shortest tree, then each tree against it.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::int32_t t = 0; t < N; ++t) {
      if (!ParsEval::ReadShape(trees[static_cast<std::size_t>(t)], index, d.n, shape, sErr))
        return Fail(st, kBadTrees, "Tree " + std::to_string(t + 1) + ": " + sErr);
      ParsEval::ColumnSteps(d, shape, scratch, cols);
      if (pass == 0) {
        TreeStep[static_cast<std::size_t>(t)] = static_cast<double>(ParsEval::Length(d, cols));
        if (TreeStep[static_cast<std::size_t>(t)] < TreeStep[static_cast<std::size_t>(iBest)]) {
          iBest = t;
          best = cols;
        } else if (t == 0) {
          best = cols;
        }
        if (t == 0 && bSiteStep)
          ParsEval::SiteSteps(d, cols, SiteStep);
      } else {
        const ParsEval::Diff df = ParsEval::CompareToBest(d, best, cols);
        TreeStepMinusMin[static_cast<std::size_t>(t)] = df.dSteps;
        TreeStdErr[static_cast<std::size_t>(t)] = df.dStdErr;
        TreeZ[static_cast<std::size_t>(t)] = df.dZ;
      }
      if ((t & 1023) == 0) {
        if (Stop(st))
          return Fail(st, kCancelled, "Cancelled by the user.");
        if (pb)
          pb->SetValue(static_cast<std::int64_t>(pass) * N + t);
      }
    }
    if (pass == 0) {
      TreeStdErr.assign(static_cast<std::size_t>(N), 0);
      TreeZ.assign(static_cast<std::size_t>(N), 0);
      TreeStepMinusMin.assign(static_cast<std::size_t>(N), 0);
    }
  }
  NumStep = TreeStep[static_cast<std::size_t>(iBest)];
  NumTree = N;
  if (pb)
    pb->SetValue(0);
  return kOK;
}

} // namespace

std::int32_t DNAParsDLLWithProgress(std::int32_t OutGroupOpt, std::int32_t OutGroupNum, std::int32_t bJumble,
                                    std::int32_t NumJumble, std::string &sSeqBlock, const std::string &sNameBlock,
                                    std::int32_t n, std::int32_t L, std::int32_t bUserTree,
                                    const std::string &sTreeFile, std::vector<double> &TreeStdErr,
                                    std::vector<double> &TreeZ, std::vector<double> &TreeStepMinusMin,
                                    std::vector<double> &TreeStep, std::int32_t bSiteStep,
                                    std::vector<std::int32_t> &SiteStep, double &NumStep, std::int32_t &NumTree,
                                    std::int32_t &lTextLen, std::int32_t bProgress, Settings *settings) {
  lTextLen = 0;
  NumTree = 0;
  if (settings)
    settings->sError.clear();
  if (n < 3)
    return Fail(settings, kBadInput, "A parsimony tree needs at least three sequences.");
  if (L < 1)
    return Fail(settings, kBadInput, "There is no site to analyse.");
  if (sSeqBlock.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(L) ||
      sNameBlock.size() < static_cast<std::size_t>(n) * kNameWidth)
    return Fail(settings, kBadInput, "The sequence or name block is shorter than the sequences.");
  const std::int32_t og = OutGroupOpt == 1 ? OutGroupNum - 1 : 0;
  if (og < 0 || og >= n)
    return Fail(settings, kBadInput, "The outgroup number " + std::to_string(OutGroupNum) + " is not a sequence.");
  Progress *pb = bProgress && settings ? settings->progress : nullptr;
  const std::vector<std::string> names = Names(sNameBlock, n);
  const ParsData::Packed d = ParsData::PackBlock(sSeqBlock, n, L);

  if (bUserTree)
    return Evaluate(d, names, sTreeFile, TreeStdErr, TreeZ, TreeStepMinusMin, TreeStep, bSiteStep, SiteStep,
                    NumStep, NumTree, pb, settings);

  ParsSearch::Options o;
  o.bJumble = bJumble != 0;
  o.lNumJumble = NumJumble;
  if (settings) {
    o.seed = settings->seed;
    o.lMaxTrees = settings->lMaxTrees;
    o.cancelled = settings->cancelled;
  }
  o.progress = pb;
  ParsSearch::Result r = ParsSearch::Search(d, o);
  if (r.bCancelled)
    return Fail(settings, kCancelled, "Cancelled by the user.");
  // As many whole trees as the block holds (every tree has the same length).
  FitchTree t(d);
  std::string sText;
  for (const auto &nbr : r.trees) {
    std::string s = FitchTree::NewickOf(nbr, n, og, names);
    if (sText.size() + s.size() > sSeqBlock.size())
      break;
    sText += s;
    ++NumTree;
  }
  std::copy(sText.begin(), sText.end(), sSeqBlock.begin());
  lTextLen = static_cast<std::int32_t>(sText.size());
  NumStep = static_cast<double>(r.lLength);
  if (bSiteStep && !r.trees.empty()) {
    std::vector<std::int32_t> cols;
    t.SetNeighbours(r.trees.front());
    t.ColumnSteps(cols);
    ParsEval::SiteSteps(d, cols, SiteStep);
  }
  if (pb)
    pb->SetValue(0);
  return kOK;
}

} // namespace DNAPars
