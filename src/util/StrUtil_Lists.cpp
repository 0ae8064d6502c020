// Lists of identical sequences and of duplicate names, shown under a newly
// loaded data set. Both group equal entries by hashing first, so a data set
// of many thousand sequences is not compared pair by pair; the lines still
// come out in the order of the pairwise scan (later entry j, then earlier
// entry k).
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <string_view>
#include <unordered_map>

namespace StrUtil {

namespace {

void CheckCount(int32_t lNum, std::size_t size, const char *source) {
  if (lNum > 0 && static_cast<std::size_t>(lNum) > size) ErrHandler::Raise(ErrHandler::errSubscript, source);
}

} // namespace

bool ListIdenticalSeqs(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       int32_t lNum, std::string &sOut) {
  CheckCount(lNum, sSeq.size(), "ListIdenticalSeqs");
  CheckCount(lNum, sName.size(), "ListIdenticalSeqs");
  sOut.clear();
  // Earlier indices of every sequence text seen so far.
  std::unordered_map<std::string_view, std::vector<int32_t>> seen;
  bool bFound = false;
  for (int32_t j = 0; j < lNum; ++j) {
    auto &earlier = seen[std::string_view(sSeq[static_cast<std::size_t>(j)])];
    for (int32_t k : earlier) {
      sOut += sName[static_cast<std::size_t>(k)];
      sOut += "..";
      sOut += sName[static_cast<std::size_t>(j)];
      sOut += "\r\n";
      bFound = true;
    }
    earlier.push_back(j);
  }
  return bFound;
}

bool ListDuplicateNames(const std::vector<std::string> &sName, int32_t lNum, std::string &sOut) {
  CheckCount(lNum, sName.size(), "ListDuplicateNames");
  constexpr int kMaxLines = 21; // a long list would only bury the buffer display
  std::unordered_map<std::string_view, std::vector<int32_t>> seen;
  int iLines = 0;
  for (int32_t j = 0; j < lNum; ++j) {
    auto &earlier = seen[std::string_view(sName[static_cast<std::size_t>(j)])];
    for (int32_t k : earlier) {
      sOut += "Item " + std::to_string(j + 1) + " : Item " + std::to_string(k + 1) + "\r\n";
      if (++iLines >= kMaxLines) return true;
    }
    earlier.push_back(j);
  }
  return iLines > 0;
}

} // namespace StrUtil
