// The workbench's own FASTA-style word (k-tuple) search.
//
// Sequences arrive as letter codes (one byte per letter, its position in
// the alphabet: ACGU for nucleotides, ARNDCQEGHILKMFPSTWYV for amino
// acids). A word of k letters starting at p has the code
// c[p] A^(k-1) + ... + c[p+k-1]; a word holding a code of A or more (the
// amino-acid letters B, Z and X) has no place in the word table and is
// skipped on both sides. The shift of a word match is the target position
// minus the query position.
//
// Both searches refuse word lengths they cannot serve (k < 1, k > the
// query's length, no shift left, or a word table of more than 2^24 lists)
// with an error (number 5) naming the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FASTA2Seq {

using Codes = std::vector<std::uint8_t>;

// The query's word table: for every word code the query positions where
// that word starts, in increasing order.
class WordTable {
public:
  WordTable(const Codes &query, std::int32_t lQueryLen, std::int32_t A, std::int32_t k);
  std::int64_t NumWords() const { return static_cast<std::int64_t>(start_.size()) - 1; }
  // Positions of word w: [Begin(w), End(w)).
  const std::int32_t *Begin(std::int64_t w) const { return pos_.data() + start_[static_cast<std::size_t>(w)]; }
  const std::int32_t *End(std::int64_t w) const { return pos_.data() + start_[static_cast<std::size_t>(w) + 1]; }
  // The code of the word at p, or -1 when it holds a letter outside the
  // alphabet.
  std::int64_t WordAt(const Codes &s, std::int32_t p) const;

private:
  std::int32_t A_, k_;
  std::vector<std::int64_t> start_;
  std::vector<std::int32_t> pos_;
};

// Raises error 5 when the search cannot serve k for a query of m letters
// against a target of n (n < 0: no target check).
void CheckWordLen(std::int32_t m, std::int32_t n, bool bIsNuc, std::int32_t k);

// E = (m - K)(n - K) / 4^K.
double DiagE(std::int32_t m, std::int32_t n, std::int32_t K);

// One query against one target: the diagonals whose E lies below
// CriticalE, in increasing order of shift, and the three-part report.
// False (after the information box naming the best E) when none passes.
bool FASta1to1(const Codes &QuerySeq, const Codes &TargetSeq, std::int32_t lQueryLen, std::int32_t lTargetLen,
               bool bIsNuc, std::int16_t iWordLen, double CriticalE, std::string &sReport, std::int32_t &lNumDiag,
               std::vector<std::int32_t> &lShift, std::vector<std::int32_t> &lNumMatch);

// One query against many targets: for every target its best diagonal
// (largest count, ties to the larger shift; 0 and 0 when nothing matches
// or the target is not searched). Table mode appends one row per target
// whose E does not exceed CriticalE to sOut; array mode fills vMaxMatch
// and vShift instead. Targets are searched on all cores.
bool FASta1toN(const Codes &QuerySeq, const std::vector<Codes> &TargetSeq, const std::string &sQueryName,
               const std::vector<std::string> &sTargetName, std::int32_t lQueryLen,
               const std::vector<std::int32_t> &lTargetLen, std::int32_t lNumTarget, bool bIsNuc,
               std::int16_t iWordLen, double CriticalE, std::string &sOut, std::int32_t lQueryNameWidth,
               std::int32_t lTargetNameWidth, bool bReturnArrays, std::vector<std::int32_t> *vMaxMatch = nullptr,
               std::vector<std::int32_t> *vShift = nullptr);

} // namespace FASTA2Seq
