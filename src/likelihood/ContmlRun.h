// The CONTML analysis of continuous characters and allele frequencies as
// the options window runs it: the search (with jumbled addition orders) or the user trees, the
// bootstrap or jackknife data sets with their consensus, and the report
// with the per-character likelihoods and the Student-Newman-Keuls
// comparison of user trees.
#pragma once

#include "formats/ContCharInput.h"
#include "platform/Progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ContmlRun {

struct Options {
  bool bResample = false;
  bool bBootstrap = true;      // else jackknife
  std::int32_t lNumDataSets = 100;
  std::int32_t lOutGroup = 1;  // species number from 1
  bool bUserTree = false;
  bool bUseTreeLen = false;
  bool bGlobal = false;
  bool bRandomize = false;
  std::int32_t lJumble = 1;
};

struct Result {
  bool bOK = false;
  std::string sError;
  std::string sReport;     // the text for the display
  std::string sTree;       // the tree for the tree window ("" for user trees)
  std::uint8_t iTreeType = 0; // 0 ordinary, 2 consensus
  bool bNoBranch = false;
};

// d has been read (ContCharInput::ReadInputData). Allele frequencies
// (iContChar 0) are analysed in the coordinates of
// ContmlEngine::GeneFreqCoordinates, resampled by whole loci, and a user
// tree's value of a locus is the sum over that locus's coordinates.
Result Run(const ContCharInput::ContCharData &d, const Options &o, Progress *progress);

// The report pieces, public for tests.
std::string Header(const ContCharInput::ContCharData &d, const Options &o);
// dData holds T x m values, tree t at t * m + l; b the best tree.
std::string TabulateSiteLikelihoods(const std::vector<double> &dData, std::int32_t m, std::int32_t T, std::int32_t b,
                                    std::vector<double> &ML, std::vector<double> &SE, std::vector<double> &Diff);
std::string WriteSNKTest(const std::vector<double> &ML, const std::vector<double> &Diff, const std::vector<double> &SE,
                         std::int32_t T);

} // namespace ContmlRun
