// Matrix lists, expansion, scaling, custom files and the codon matrix.
#include "alignment/PairwiseAlnParam.h"

#include "alignment/mKPZ.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace PairwiseAlnParam {

namespace {

std::vector<std::int32_t> SplitNumbers(const char *s) {
  std::vector<std::int32_t> out;
  std::int32_t lCount = 0;
  std::vector<std::string> items;
  StrUtil::SplitOnChar(s, lCount, items, ",");
  for (std::int32_t i = 0; i < lCount; ++i) out.push_back(std::stoi(items[i]));
  return out;
}

} // namespace

const std::vector<std::string> &AAList() {
  static const std::vector<std::string> v = [] {
    auto l = mKPZ::AAMatrixNames();
    l.push_back("Custom");
    return l;
  }();
  return v;
}

const std::vector<std::string> &NucList() { return mKPZ::NucMatrixNames(); }

std::vector<std::int32_t> DefaultGapOpen(bool bAA) {
  return SplitNumbers(bAA ? "25,22,25,21,22,24,20,20,20,20,20,28,19,19,31,21,24,20,20,34,48,66,20,27,280,20"
                          : "12,90,90");
}

std::vector<std::int32_t> DefaultGapExtend(bool bAA) {
  return SplitNumbers(bAA ? "2,2,2,2,3,3,2,2,3,3,3,5,3,3,6,5,9,3,3,5,12,3,2,5,47,3" : "5,30,30");
}

std::int32_t HiDiverge(std::int32_t v) { return static_cast<std::int32_t>(std::floor(0.9 * v)); }

void ScaleHiDiverge(std::vector<std::int32_t> &values) {
  for (auto &v : values) v = HiDiverge(v);
}

SubMatrix ExpandTriangle(const std::vector<std::int32_t> &values, std::int32_t CodeLen) {
  if (CodeLen < 0 || values.size() < static_cast<std::size_t>(CodeLen) * (CodeLen + 1) / 2)
    ErrHandler::Raise(ErrHandler::errSubscript, "ExpandTriangle", "Too few matrix values for the alphabet.");
  SubMatrix m(CodeLen);
  std::size_t i = 0;
  for (std::int32_t r = 0; r < CodeLen; ++r)
    for (std::int32_t c = 0; c <= r; ++c, ++i) m(r, c) = m(c, r) = values[i];
  return m;
}

bool ReadWholeNumber(const std::string &sText, std::int32_t &lValue) {
  double v = 0;
  if (!StrUtil::ReadNumber(sText, v) || v != std::floor(v)) return false; // 2.5 is no 2
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  lValue = static_cast<std::int32_t>(v);
  return true;
}

bool ParseCustomMatrix(std::string sText, std::vector<std::int32_t> &values, std::int32_t &lCount,
                       std::string &sLetters, std::string &sBadItem) {
  StrUtil::GetLineBreak(sText);
  std::size_t nl = sText.find_first_of("\r\n");
  std::string body = nl == std::string::npos ? std::string() : sText.substr(nl + 1);
  for (char &c : body)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  std::vector<std::string> items;
  lCount = 0;
  StrUtil::SplitOnChar(body, lCount, items, " ");
  values.assign(lCount, 0);
  for (std::int32_t i = 0; i < lCount; ++i)
    if (!ReadWholeNumber(items[i], values[i])) {
      sBadItem = items[i];
      return false;
    }
  const std::string full = mKPZ::kAACodeFull;
  sLetters.clear();
  for (std::int32_t k = 20; k <= 24; ++k)
    if (lCount == k * (k + 1) / 2) sLetters = full.substr(0, k);
  return true;
}

std::string CustomConfirmText(std::int32_t lCount, const std::string &sLetters) {
  const std::string k = std::to_string(sLetters.size());
  const std::string head = "Your file contains a " + k + "x" + k +
                           " matrix. ORVAK assumes that the values are in the order of " + sLetters;
  if (lCount == 210) return head + ", and will fail if there are ambiguous codes in your aa sequences. OK to proceed?";
  if (lCount == 300) return head + ". OK to proceed?";
  return head + ", and will fail if your aa sequences contain codes not in the aa string. OK to proceed?";
}

std::string CustomCountText(const std::string &sPath, std::int32_t lCount) {
  return "Your file: " + sPath + " contains " + std::to_string(lCount) +
         " values, and does not seem to have the format specified in CustomSubMatAA.txt.";
}

std::int32_t CodonDiff(std::int32_t i, std::int32_t j) {
  return ((i >> 4) != (j >> 4)) + (((i >> 2) & 3) != ((j >> 2) & 3)) + ((i & 3) != (j & 3));
}

bool GetCodonSubMat(SubMatrix &CodonMat, const GenCodeData &gc, const SubMatrix &B, const std::string &sCode,
                    std::string *sMissing) {
  // The letter map: each letter its position; a letter the alphabet lacks
  // takes X's, never the first letter's.
  std::array<std::int32_t, 256> map;
  map.fill(-1);
  for (std::size_t p = 0; p < sCode.size(); ++p) map[static_cast<unsigned char>(sCode[p])] = static_cast<std::int32_t>(p);
  const std::int32_t x = map['X'];
  std::array<std::int32_t, 64> pos{};
  for (std::int32_t c = 0; c < 64; ++c) {
    const unsigned char aa = c < static_cast<std::int32_t>(gc.AA.size()) ? static_cast<unsigned char>(gc.AA[c]) : '*';
    pos[c] = map[aa] >= 0 ? map[aa] : x;
    if (pos[c] < 0 || pos[c] >= B.n) {
      if (sMissing) *sMissing = std::string(1, static_cast<char>(aa));
      return false;
    }
  }
  SubMatrix out(64);
  for (std::int32_t i = 0; i < 64; ++i)
    for (std::int32_t j = 0; j < 64; ++j) out(i, j) = B(pos[i], pos[j]) - CodonDiff(i, j);
  CodonMat = std::move(out);
  return true;
}

bool FinishParam(const std::vector<std::int32_t> &values, bool bCodonMatrix, const GenCodeData &gc, AlnParam &p,
                 std::string &sErr) {
  std::vector<std::int32_t> v = values;
  if (p.bHiDiverge) ScaleHiDiverge(v);
  p.CodeLen = static_cast<std::int32_t>(p.sCode.size());
  SubMatrix m = ExpandTriangle(v, p.CodeLen);
  if (bCodonMatrix) {
    SubMatrix codon;
    std::string sMissing;
    if (!GetCodonSubMat(codon, gc, m, p.sCode, &sMissing)) {
      sErr = "The matrix has no score for the amino acid '" + sMissing +
             "' of the genetic code (it has neither that letter nor X). Please choose another matrix.";
      return false;
    }
    m = std::move(codon);
  }
  p.SubMat = std::move(m);
  return true;
}

} // namespace PairwiseAlnParam
