// The work behind the pairwise scoring dialog (frmPairwiseAlnParam): the
// matrix lists with their default penalties, the expansion of a stored
// lower triangle into the square score matrix, the high-divergence scaling,
// the custom matrix file, and the 64 x 64 codon matrix.
#pragma once

#include "alignment/AffineFunc.h"

#include <cstdint>
#include <string>
#include <vector>

struct GenCodeData;

namespace PairwiseAlnParam {

// The dialog's lists: 26 amino-acid entries (the 25 matrices and "Custom")
// and 3 nucleotide entries; the list position is the file record - 1.
const std::vector<std::string> &AAList();
const std::vector<std::string> &NucList();
inline constexpr std::int32_t kAADefaultPos = 7;  // Blosum62
inline constexpr std::int32_t kNucDefaultPos = 1; // Transition bias
// The default penalties by list position, from the comma-separated texts.
std::vector<std::int32_t> DefaultGapOpen(bool bAA);
std::vector<std::int32_t> DefaultGapExtend(bool bAA);

// What the dialog hands back after Go.
struct AlnParam {
  std::int32_t GapOpen = 0;
  std::int32_t GapExtend = 0;
  std::string sCode;
  std::int32_t CodeLen = 0;
  SubMatrix SubMat;
  std::string sScoreMatName;
  bool bHiDiverge = false;
  bool bUnknownAsGap = false;
};

// Each value becomes the largest whole number not above 0.9 times it.
void ScaleHiDiverge(std::vector<std::int32_t> &values);
std::int32_t HiDiverge(std::int32_t v);

// The square matrix of the first CodeLen rows of a lower triangle (values
// (0,0), (1,0), (1,1), (2,0) ...). Too few values raise error 9.
SubMatrix ExpandTriangle(const std::vector<std::int32_t> &values, std::int32_t CodeLen);

// A box's text as a whole number: the whole trimmed text must read as a
// number (StrUtil::ReadNumber) that is whole ("1e1" is 10; 2.5 is refused,
// never rounded) and fits in 32 bits. False otherwise.
bool ReadWholeNumber(const std::string &sText, std::int32_t &lValue);

// A custom matrix file: the first line is free text, the rest whole
// numbers separated by blanks, tabs and line breaks. lCount is the number
// of items; sLetters the alphabet their count selects (20 to 24 letters of
// "ARNDCQEGHILKMFPSTWYVBZX*"), "" for any other count. An item that is no
// number gives false with the item in sBadItem.
bool ParseCustomMatrix(std::string sText, std::vector<std::int32_t> &values, std::int32_t &lCount,
                       std::string &sLetters, std::string &sBadItem);
// The question that confirms a custom matrix of lCount values.
std::string CustomConfirmText(std::int32_t lCount, const std::string &sLetters);
// The refusal of a file with another count.
std::string CustomCountText(const std::string &sPath, std::int32_t lCount);

// The codon index matrix: entry (i, j) = B(aa(i), aa(j)) - ND(i, j), where
// aa is the codon's amino acid under the genetic code, B the amino-acid
// matrix over sCode and ND the number of differing bases. A letter the
// alphabet lacks (the stop '*' with the built-in matrices) is scored as the
// alphabet's X; without X the matrix can't score it: false, with the
// letter in sMissing and CodonMat untouched.
bool GetCodonSubMat(SubMatrix &CodonMat, const GenCodeData &gc, const SubMatrix &AASubMat, const std::string &sCode,
                    std::string *sMissing = nullptr);
// ND(i, j) of two codon indices.
std::int32_t CodonDiff(std::int32_t i, std::int32_t j);

// The steps after Go (step 5 of the public operations onwards): copy,
// scale, expand and, for codon data in the alignment call, the codon
// matrix. False with a message in sErr when the codon matrix can't be
// built.
bool FinishParam(const std::vector<std::int32_t> &values, bool bCodonMatrix, const GenCodeData &gc, AlnParam &p,
                 std::string &sErr);

} // namespace PairwiseAlnParam
