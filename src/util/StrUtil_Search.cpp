// Exact pattern search by Knuth-Morris-Pratt and the CRC-16 check value of
// the sequence-file writers. The search compares byte codes only and never
// steps back in the text, so the indexer of very large annotated files can
// scan a whole file once per pattern with one prefix table.
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace StrUtil {

namespace {

void CheckLen(int32_t lLen, std::size_t size, const char *source) {
  if (lLen > 0 && static_cast<std::size_t>(lLen) > size) ErrHandler::Raise(ErrHandler::errSubscript, source);
}

// The shared scan: from lStart, the first match of the m-code pattern among
// the first n codes of the text, or -1. lTable must hold entries 0 .. m-1.
int32_t Scan(std::string_view bText, std::string_view bPat, int32_t m, int32_t n, const int32_t *lTable,
             int32_t lStart) {
  if (m < 1) return -1;
  int64_t i = lStart < 0 ? 0 : lStart;
  int32_t k = 0;
  for (;;) {
    // A match is checked before the end of the text, so one that ends on
    // the last code is still found.
    if (k == m) return static_cast<int32_t>(i - m);
    if (i >= n) return -1;
    if (k == -1) {
      k = 0;
      ++i;
    } else if (bText[static_cast<std::size_t>(i)] == bPat[static_cast<std::size_t>(k)]) {
      ++k;
      ++i;
    } else {
      k = lTable[k];
    }
  }
}

} // namespace

void KMPPrefixTable(std::string_view bPat, std::vector<int32_t> &lTable, int32_t lPatLen) {
  CheckLen(lPatLen, bPat.size(), "KMPPrefixTable");
  const int32_t m = lPatLen < 0 ? 0 : lPatLen;
  lTable.assign(static_cast<std::size_t>(m) + 1, 0);
  lTable[0] = -1;
  int32_t k = -1;
  int32_t i = 0;
  while (i < m - 1) {
    if (k == -1) {
      lTable[static_cast<std::size_t>(i) + 1] = 0;
      k = 0;
      ++i;
    } else if (bPat[static_cast<std::size_t>(i)] == bPat[static_cast<std::size_t>(k)]) {
      ++k;
      lTable[static_cast<std::size_t>(i) + 1] = k;
      ++i;
    } else {
      k = lTable[static_cast<std::size_t>(k)];
    }
  }
}

int32_t KMPSearch(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen) {
  return KMPSearchFrom(bText, bPat, lPatLen, lTextLen, 0);
}

int32_t KMPSearchFrom(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen,
                      int32_t lStart) {
  CheckLen(lTextLen, bText.size(), "KMPSearchFrom");
  std::vector<int32_t> lTable;
  KMPPrefixTable(bPat, lTable, lPatLen);
  return Scan(bText, bPat, lPatLen, lTextLen, lTable.data(), lStart);
}

int32_t KMPSearchTable(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen,
                       const std::vector<int32_t> &lTable, int32_t lStart) {
  CheckLen(lTextLen, bText.size(), "KMPSearchTable");
  CheckLen(lPatLen, bPat.size(), "KMPSearchTable");
  if (lPatLen > 0 && lTable.size() < static_cast<std::size_t>(lPatLen))
    ErrHandler::Raise(ErrHandler::errSubscript, "KMPSearchTable");
  return Scan(bText, bPat, lPatLen, lTextLen, lTable.data(), lStart);
}

bool KMPSearchAll(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen,
                  int32_t &lCount, std::vector<int32_t> &lMatchPos) {
  CheckLen(lTextLen, bText.size(), "KMPSearchAll");
  std::vector<int32_t> lTable;
  KMPPrefixTable(bPat, lTable, lPatLen);
  lCount = 0;
  lMatchPos.assign(101, 0);
  int32_t lStart = 0;
  for (;;) {
    const int32_t p = Scan(bText, bPat, lPatLen, lTextLen, lTable.data(), lStart);
    if (p < 0) break;
    if (static_cast<std::size_t>(lCount) >= lMatchPos.size()) lMatchPos.resize(lMatchPos.size() + 100, 0);
    lMatchPos[static_cast<std::size_t>(lCount++)] = p;
    lStart = p + lPatLen; // matches do not overlap
  }
  if (lCount > 0) lMatchPos.resize(static_cast<std::size_t>(lCount));
  return true;
}

int32_t GetCRC16(std::string_view sText) {
  uint32_t reg = 0;
  for (unsigned char c : sText) {
    for (int bit = 7; bit >= 0; --bit) {
      const bool bIn = ((c >> bit) & 1u) != 0;
      const bool bTop = (reg & 0x8000u) != 0;
      reg = ((reg & 0x7FFFu) << 1) ^ (bIn != bTop ? 0x1021u : 0u);
    }
  }
  return static_cast<int32_t>(reg);
}

} // namespace StrUtil
