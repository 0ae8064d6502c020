// The named scoring matrices of the data files and the driver of the
// multiple aligner behind the algolib interface (KPZAligner.h).
//
// AASubMat.Bin holds 25 amino-acid records of 1260 bytes (a 30-byte text
// field, 300 little-endian 32-bit values, 30 unused bytes), NucSubMat.Bin 3
// nucleotide records of 540 bytes (30 + 120 values + 30). The values are the
// lower triangle with its diagonal, row by row: letters i and j (j <= i) at
// value i(i+1)/2 + j. Record r (from 1) holds the matrix at list position
// r - 1. The files are written by tools/make_score_matrices.py.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mKPZ {

inline constexpr const char *kAACodeFull = "ARNDCQEGHILKMFPSTWYVBZX*";
inline constexpr const char *kAACode = "ARNDCQEGHILKMFPSTWYVBZX";
inline constexpr const char *kNucCode = "ACGURYMWSKDHVBN";
inline constexpr std::int32_t kAARecordLen = 1260;
inline constexpr std::int32_t kNucRecordLen = 540;
inline constexpr std::int32_t kNumAAMatrices = 25;
inline constexpr std::int32_t kNumNucMatrices = 3;

// The folder that holds the two files: the program's own data/matrices
// (mORVAK::DataFolder), whatever the current folder, unless another is set;
// setting "" goes back to it.
void SetMatrixFolder(const std::string &sFolder);
std::string MatrixFolder();

// The list entries of the matrices, in record order.
const std::vector<std::string> &AAMatrixNames();
const std::vector<std::string> &NucMatrixNames();

// Reads record lSubMatInd + 1 of AASubMat.Bin: sCode is the 24-letter
// alphabet with bWithStop, the 23-letter one otherwise; lValues the 300
// values in either case. A missing file goes to ErrHandler::AddErrInfo with
// the source "GetAASubMatCol" (so it raises unless an error is being
// handled) and gives false. A record beyond the file, or one whose matrix
// this version does not supply, gives false with the reason in
// LastMatrixFailure().
bool GetAASubMatCol(std::int32_t lSubMatInd, bool bWithStop, std::string &sCode, std::vector<std::int32_t> &lValues);
// The same for NucSubMat.Bin: alphabet kNucCode, 120 values.
bool GetNucSubMatCol(std::int32_t lSubMatInd, std::string &sCode, std::vector<std::int32_t> &lValues);
const std::string &LastMatrixFailure();

// The parameters of the multiple aligner (frmKPZAlnParam.GetAlignParam).
struct KPZParam {
  std::int32_t lMinLenForConstPenalty = 15;
  std::int32_t lGapOpen = 11;
  std::int32_t lGapExtend = 1;
  std::int32_t lMatch = 5;
  std::int32_t lMismatch = -1;
  bool bUseSubMat = true;
  std::int32_t lSubMatInd = 7;
  bool bKeepOriginalOrder = false;
};
// The dialog's defaults for the data kind.
KPZParam DefaultKPZParam(bool bIsDNA);

// Aligns sSeq[0 .. lNumSeq-1] in place. With bKeepOrder the rows come back
// in input order; otherwise in the aligner's order, and pNames (when given)
// is rearranged to match. sMsg holds the reason of a false result; sReport
// the matrix triangle that was used (empty for match/mismatch scoring).
// Progress runs over the aligner's work; Cancel there ends it with false.
bool MultAlign(std::vector<std::string> &sSeq, std::int32_t &lNumSeq, bool bIsAA, const KPZParam &p,
               bool bKeepOrder, std::vector<std::string> *pNames, std::string &sMsg, std::string &sReport,
               Progress *progress = nullptr);

// The scoring lines of the run's report: "Substitution matrix used: " and
// the matrix name and the triangle, or the simple scheme.
std::string ScoringReport(bool bIsAA, const KPZParam &p, const std::string &sTriangle);

} // namespace mKPZ
