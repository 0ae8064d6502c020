// The system's own global pairwise aligner with affine gap costs (Gotoh's
// three-state dynamic programme) and the sum-of-pairs evaluation of
// existing multiple alignments under the same scoring.
//
// Score-matrix convention shared with the scoring dialog: residues are byte
// codes 0 .. CodeLen-1 (the position of the letter in the matrix alphabet
// sCode, or the codon index 16*b1 + 4*b2 + b3 with A=0, C=1, G=2, U=3), the
// matrix is a symmetric similarity of 32-bit integers over those codes, and
// a run of k gap positions costs GapOpen + (k-1) * GapExtend. The aligner
// never sees letters: callers code the residues (CodeSeq below) and choose
// the gap byte (45 '-' for letter codes, 95 '_' for codon indices).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Progress;

// A square score matrix indexed from 0 in both directions.
struct SubMatrix {
  std::int32_t n = 0;
  std::vector<std::int32_t> v; // row after row

  SubMatrix() = default;
  explicit SubMatrix(std::int32_t size) : n(size), v(static_cast<std::size_t>(size) * size, 0) {}
  void Resize(std::int32_t size) {
    n = size;
    v.assign(static_cast<std::size_t>(size) * size, 0);
  }
  std::int32_t &operator()(std::int32_t r, std::int32_t c) { return v[static_cast<std::size_t>(r) * n + c]; }
  std::int32_t operator()(std::int32_t r, std::int32_t c) const { return v[static_cast<std::size_t>(r) * n + c]; }
  const std::int32_t *Row(std::int32_t r) const { return v.data() + static_cast<std::size_t>(r) * n; }
};

using ByteArr = std::vector<std::uint8_t>;

namespace AffineFunc {

inline constexpr std::uint8_t kGapLetters = 45; // '-'
inline constexpr std::uint8_t kGapCodons = 95;  // '_'

// Aligns SeqA[0 .. lLenA-1] with SeqB[0 .. lLenB-1] globally. lScore is
// always set. With bOutAln the arrays are replaced by the two aligned rows
// (lAlnLen bytes each, gaps as GapChar). bEndGap false lets leading end
// gaps cost nothing; trailing end gaps are always charged. Sequences of one
// or two residues take AlignPairShort, which always rewrites the arrays.
//
// The returned score is the score of the returned alignment under the
// scoring above: every gap run pays GapOpen for its first position, also
// one that directly follows a leading end gap of the other sequence, and
// the final tidy-up of the last two columns is made only when it leaves the
// score unchanged. A GapExtend above GapOpen counts as GapOpen (a further
// position never costs more than a new run).
//
// A code outside the matrix raises error 9 (before any work); a score
// outside the 32-bit range raises error 6. Lengths of 0 give the cost of
// the other sequence as one gap run (0 when both are empty).
void AlignPairAffine(ByteArr &SeqA, ByteArr &SeqB, std::int32_t lLenA, std::int32_t lLenB, std::int32_t GapOpen,
                     std::int32_t GapExtend, const SubMatrix &SubMat, bool bEndGap, bool bOutAln,
                     std::int32_t &lAlnLen, std::int32_t &lScore, std::uint8_t GapChar);

// The short path for a sequence SeqS of 1 or 2 residues against SeqL.
void AlignPairShort(ByteArr &SeqS, ByteArr &SeqL, std::int32_t lLenS, std::int32_t lLenL, std::int32_t GapOpen,
                    std::int32_t GapExtend, const SubMatrix &SubMat, std::uint8_t GapChar, std::int32_t &lAlnLen,
                    std::int32_t &lScore);

// The score of a given pairwise alignment (two rows of equal length, gaps
// as GapChar, columns of two gaps skipped) under the aligner's scoring. A
// further gap position never costs more than an opening (with GapExtend
// above GapOpen the programme may as well open a new run), so it costs
// min(GapExtend, GapOpen).
// With bEndGap false the gap runs before the first residue of a row cost
// nothing.
std::int64_t ScoreAlignedPair(const ByteArr &a, const ByteArr &b, std::int32_t GapOpen, std::int32_t GapExtend,
                              const SubMatrix &SubMat, bool bEndGap, std::uint8_t GapChar);

// ---- Coding letters for a matrix alphabet -----------------------------------

// The byte code of every character code 0..255 for the alphabet sCode:
// each letter of sCode its position (lower case as upper case); T as U when
// the alphabet has U but no T (and U as T in the opposite case), so that
// DNA and RNA score alike; every other letter, '?' and '*' (when the
// alphabet lacks it) the alphabet's unknown letter (X for amino acids, N
// for nucleotides) when it has one. kNoCode marks a character that the
// alphabet can't score; kSkip one that is no residue ('-', '.', blanks).
inline constexpr std::uint8_t kNoCode = 255;
inline constexpr std::uint8_t kSkip = 254;
std::vector<std::uint8_t> LetterCodes(std::string_view sCode);

// The residues of sSeq coded for sCode, gaps and blanks left out. A
// character the alphabet can't score raises error 1 naming it and the
// sequence (sName).
ByteArr CodeSeq(std::string_view sSeq, std::string_view sCode, const std::string &sName = "");

// Back from codes to letters (gap bytes become '-').
std::string DecodeSeq(const ByteArr &bSeq, std::string_view sCode, std::uint8_t GapChar);

// ---- Sum-of-pairs evaluation ------------------------------------------------

// Stop score of the evaluation when the alphabet has no '*'.
inline constexpr std::int32_t kStopScore = 20;

// Scores the alignment sSeq[0..n-1] (the first lSeqLen columns) by the sum
// over all pairs of the pair's score in the alignment. Letters outside
// sCode count as gaps, except T scored as U (and the reverse) when the
// alphabet has only one of them, and '*' (+20 when both are '*', -20 when
// one is) when the alphabet lacks it. With bOutReport, sOut is replaced by
// the report: the pair table, the total and the scoring scheme, with
// bOutPairwise preceded by the matrix of pair scores. bIgnoreTrailingGap
// compares each pair only where both have begun and neither has ended.
// sScoreMatName is accepted and not used. The progress, when given, counts
// the pairs scored.
std::int32_t EvalMSA1Set(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                         std::int32_t lNumSeq, std::int32_t lSeqLen, bool bOutReport, std::int32_t GapOpen,
                         std::int32_t GapExtend, const std::string &sCode, std::int32_t CodeLen,
                         const SubMatrix &SubMat, const std::string &sScoreMatName, bool bOutPairwise,
                         std::string &sOut, bool bIgnoreTrailingGap, Progress *progress = nullptr);

// Scores the alignments of several files (input format InSeqFmt), one
// table row each; files that can't be read get a row of zeros and are
// listed after the table. With bUnknownAsGap every '?' counts as '-'.
// Always true.
bool EvalMSAMult(std::int16_t InSeqFmt, const std::vector<std::string> &sFiles, std::int32_t GapOpen,
                 std::int32_t GapExtend, const std::string &sCode, std::int32_t CodeLen, const SubMatrix &SubMat,
                 const std::string &sScoreMatName, std::string &sOut, Progress &progress, bool bUnknownAsGap);

// The worker: bSeq are the coded rows (gap byte 45, stop byte 42).
std::int32_t SumPairScores(const std::vector<ByteArr> &bSeq, const std::vector<std::string> &sSeqName,
                           std::int32_t n, std::int32_t L, std::int32_t GapOpen, std::int32_t GapExtend,
                           const SubMatrix &SubMat, bool bOutReport, bool bOutPairwise, std::string &sOut,
                           std::int32_t lStopScore, bool bIgnoreTrailingGap, Progress *progress = nullptr);

} // namespace AffineFunc
