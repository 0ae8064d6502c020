// "Choose best outgroup": the checks of the command and the report that
// judges every candidate outgroup by the chosen criteria, on all sites and,
// when asked, again on the sites every sequence resolves (CR LF line ends).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
struct SeqData;

namespace BestOutgroup {

struct Options {
  bool bDist = true;     // distances to the ingroup
  bool bPars = true;     // parsimony-informative sites
  bool bPWM = true;      // position weight matrix score
  bool bResolved = true; // repeat each on the fully resolved sites
};

// Shows the reason and returns false when the buffer cannot be split into
// an ingroup of 4 and 2 candidates (fewer than 6 sequences, or unaligned).
bool CheckBuffer(const SeqData &buf);

// Sites where every sequence holds one of A C G U (nucleotides) or one of
// the twenty amino acids; returns how many.
std::int32_t ResolvedSites(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                           bool bIsAA, std::vector<std::string> &sResolved);

// The whole report. bOut flags the candidates (at least 2, and at least 4
// sequences left). fnStatus receives each step's status line.
std::string Report(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                   std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, const std::vector<bool> &bOut,
                   const Options &opt, Progress *pb, const std::function<void(const std::string &)> &fnStatus = {});

} // namespace BestOutgroup
