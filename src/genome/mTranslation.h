// Translation initiation in 5' UTRs (each ending just before its start
// codon): exact matches with the reverse complement of the small-subunit
// rRNA's 3' tail (putative Shine-Dalgarno sequences), the tail sites they
// use, and triplets in three frames. Matches of one tail stretch in one
// UTR never overlap (found left to right, resuming past each match).
#pragma once

#include "platform/Progress.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mTranslation {

struct SDRecord {
  std::int32_t rRNAMatchAt = 0; // start in the reverse-complemented tail, from 0
  std::int32_t mRNAMatchAt = 0; // start in the UTR, from 0
  std::int32_t DtoStart = 0;    // rRNAMatchAt + UTR length - mRNAMatchAt
  std::string MatchStr;
};

// Everything the matching of UTRs of one common length S finds.
struct SDResult {
  std::vector<std::vector<SDRecord>> kept; // per UTR, after the choice by distance
  std::vector<std::pair<std::string, std::int32_t>> sdTable; // distinct SDs in order of first appearance
  std::vector<std::int32_t> C;       // kept matches of length m + i
  std::vector<std::int32_t> NUsed;   // per tail site
  std::vector<double> NExpected;     // per tail site
  std::vector<std::int32_t> F;       // kept matches starting at UTR position p, p = 0 .. S - m
  std::vector<double> ExpectedFreq;  // same positions
  std::vector<std::int32_t> D;       // kept matches by DtoStart, 0 .. S + T - m
  std::vector<std::int32_t> R;       // reference distances of every occurrence
  double dMean = 0, dSD = 0;
  std::int32_t lo = 0, hi = 0;
};

// Checks m, M, T and S; "" when they fit, else the message.
std::string MatchLengthProblem(std::int32_t m, std::int32_t M, std::int32_t T, std::int32_t S);

// The matching itself (no report). UTRs must all have length S.
SDResult FindSDaSD(const std::vector<std::string> &vSeq, std::int32_t S, const std::string &sRevCompRRNA,
                   std::int32_t lMinMatchL, std::int32_t lMaxMatchL, Progress *pb = nullptr);

// The report of the Shine-Dalgarno matching; with bGraphicOut a message
// and three bar charts.
void MatchSDaSD(const std::vector<std::string> &vSeq, const std::vector<std::string> &sSeqName,
                std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sRevCompRRNA,
                std::int32_t lMinMatchL, std::int32_t lMaxMatchL, bool bGraphicOut, std::string &sOut,
                Progress *pb = nullptr);

// UTRs of different lengths: all longest matches kept, each UTR weighing
// the same.
void GetRRNASiteConstraint(const std::vector<std::string> &vSeq, const std::vector<std::string> &sSeqName,
                           std::int32_t lNumSeq, const std::string &sRevCompRRNA, std::int32_t lMinMatchL,
                           std::int32_t lMaxMatchL, std::string &sOut, Progress *pb = nullptr);

// Observed and expected triplets in the three frames and the AUG positions.
void GetTripletOE(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                  std::string &sOut);

// The non-overlapping occurrences of pat in text, left to right.
std::vector<std::int32_t> Occurrences(const std::string &text, const std::string &pat);

} // namespace mTranslation
