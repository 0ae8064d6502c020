// The indicator coding of aligned sequences that the motif PCA and MCA
// feed to the analyses: one 0/1 column per state of every variable site.
#include "numeric/MultiVar.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "numeric/MatB.h"
#include "util/ErrHandler.h"

namespace MultiVar {

int64_t CountBinaryColumns(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen) {
  if (lNumSeq < 0 || lSeqLen < 0 || sSeq.size() < static_cast<size_t>(lNumSeq))
    ErrHandler::Raise(ErrHandler::errSubscript, "CountBinaryColumns");
  for (int32_t i = 0; i < lNumSeq; ++i)
    if (sSeq[i].size() < static_cast<size_t>(lSeqLen))
      ErrHandler::Raise(ErrHandler::errSubscript, "CountBinaryColumns");
  int64_t nCol = 0;
  for (int32_t s = 0; s < lSeqLen; ++s) {
    bool seen[256] = {};
    int nState = 0;
    for (int32_t i = 0; i < lNumSeq; ++i) {
      const unsigned char b = static_cast<unsigned char>(sSeq[i][s]);
      if (!seen[b]) {
        seen[b] = true;
        ++nState;
      }
    }
    if (nState > 1)
      nCol += nState;
  }
  return nCol;
}

bool CharToBinary(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen, Matrix &BinMat,
                  int32_t &lNumBinCol, std::vector<std::string> &sBinColName, Progress *ProgressBar) {
  if (lNumSeq < 0 || lSeqLen < 0 || sSeq.size() < static_cast<size_t>(lNumSeq))
    ErrHandler::Raise(ErrHandler::errSubscript, "CharToBinary");
  for (int32_t i = 0; i < lNumSeq; ++i)
    if (sSeq[i].size() < static_cast<size_t>(lSeqLen))
      ErrHandler::Raise(ErrHandler::errSubscript, "CharToBinary");
  // Per site: its states in order of first appearance, and for each byte
  // code its position among them (-1: not met at this site).
  std::vector<std::string> states(static_cast<size_t>(lSeqLen));
  int64_t nCol = 0;
  for (int32_t s = 0; s < lSeqLen; ++s) {
    bool seen[256] = {};
    for (int32_t i = 0; i < lNumSeq; ++i) {
      const unsigned char b = static_cast<unsigned char>(sSeq[i][s]);
      if (!seen[b]) {
        seen[b] = true;
        states[s] += static_cast<char>(b);
      }
    }
    if (states[s].size() > 1)
      nCol += static_cast<int64_t>(states[s].size());
  }
  if (nCol > INT32_MAX)
    ErrHandler::Raise(ErrHandler::errOverflow, "CharToBinary");
  lNumBinCol = static_cast<int32_t>(nCol);
  sBinColName.assign(static_cast<size_t>(lNumBinCol), std::string());
  BinMat = MatB::NewMatrix(lNumSeq, lNumBinCol);
  int32_t base = 0;
  for (int32_t s = 0; s < lSeqLen; ++s) {
    const std::string &st = states[s];
    if (st.size() < 2)
      continue;
    int pos[256];
    std::fill(std::begin(pos), std::end(pos), -1);
    for (size_t k = 0; k < st.size(); ++k) {
      pos[static_cast<unsigned char>(st[k])] = static_cast<int>(k);
      sBinColName[base + k] = std::string(1, st[k]) + std::to_string(s + 1);
    }
    for (int32_t i = 0; i < lNumSeq; ++i)
      BinMat[i][base + pos[static_cast<unsigned char>(sSeq[i][s])]] = 1.0;
    base += static_cast<int32_t>(st.size());
  }
  return true;
}

} // namespace MultiVar
