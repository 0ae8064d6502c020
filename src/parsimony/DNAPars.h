// The parsimony entry every parsimony run calls: a heuristic search for the
// shortest trees of aligned nucleotide sequences, or the evaluation of
// given trees, with the steps of each site and the statistics for
// comparing trees. It is the system's own engine (ParsData, FitchTree,
// ParsSearch, ParsEval), reached through the argument list the runs are
// written against.
//
// Arguments, in order:
//   OutGroupOpt, OutGroupNum  1 and the 1-based outgroup when it is not the
//                             first sequence, else 0 (and 1)
//   bJumble, NumJumble        random addition orders and their number
//   sSeqBlock                 in: n sequences of L characters one after the
//                             other; out (search): the trees, from its first
//                             character, as many as the block holds
//   sNameBlock                n names of 20 characters (blank-filled)
//   n, L
//   bUserTree                 0 search, 1 evaluate the trees of sTreeFile
//   sTreeFile                 evaluation: the number of trees on its first
//                             line, then the trees (Newick, the names of the
//                             name block, each ending with ";"); left as it is
//   TreeStdErr, TreeZ, TreeStepMinusMin, TreeStep
//                             per evaluated tree (resized to the count)
//   bSiteStep, SiteStep       1: the steps of each site (L entries) on the
//                             first tree found or evaluated
//   NumStep                   steps of the best tree
//   NumTree                   trees found (search) or evaluated
//   lTextLen                  characters of tree text written (search)
//   bProgress                 1: report progress through the settings' sink
//
// A search writes its trees rooted on the outgroup, "(outgroup,(...));",
// without branch lengths and without separators; every tree of one call
// has the same number of characters. Sites with no base every sequence
// allows count; "N", "-", "?" are missing data, IUPAC codes the sets they
// stand for.
//
// The return value is the status: 0 when the outputs are valid, otherwise
// one of the codes below with the reason in Settings::sError.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace DNAPars {

inline constexpr std::int32_t kOK = 0;
inline constexpr std::int32_t kBadInput = 1; // counts, blocks or outgroup that do not fit
inline constexpr std::int32_t kBadTrees = 2; // tree file missing, count wrong, a tree unreadable
inline constexpr std::int32_t kCancelled = 3;

inline constexpr std::int32_t kNameWidth = 20;

// What the argument list leaves to the caller's run.
struct Settings {
  std::uint64_t seed = 1;         // the search's own generator
  std::int32_t lMaxTrees = 1000;  // equally short trees kept by a search
  std::function<bool()> cancelled;
  Progress *progress = nullptr;
  std::string sError; // out: the reason of a status other than 0
};

std::int32_t DNAParsDLLWithProgress(std::int32_t OutGroupOpt, std::int32_t OutGroupNum, std::int32_t bJumble,
                                    std::int32_t NumJumble, std::string &sSeqBlock, const std::string &sNameBlock,
                                    std::int32_t n, std::int32_t L, std::int32_t bUserTree,
                                    const std::string &sTreeFile, std::vector<double> &TreeStdErr,
                                    std::vector<double> &TreeZ, std::vector<double> &TreeStepMinusMin,
                                    std::vector<double> &TreeStep, std::int32_t bSiteStep,
                                    std::vector<std::int32_t> &SiteStep, double &NumStep, std::int32_t &NumTree,
                                    std::int32_t &lTextLen, std::int32_t bProgress, Settings *settings = nullptr);

} // namespace DNAPars
