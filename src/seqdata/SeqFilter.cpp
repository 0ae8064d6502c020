#include "seqdata/SeqFilter.h"

#include "platform/Progress.h"
#include "util/ErrHandler.h"

#include <cctype>

namespace SeqUtilDepend {

namespace {

void CheckCount(std::int32_t lNum, std::size_t size, const char *source) {
  if (lNum < 0 || static_cast<std::size_t>(lNum) > size) ErrHandler::Raise(ErrHandler::errSubscript, source);
}

// Spread of one aligned sequence: its first and last non-gap columns and
// the long internal gap used to judge whether another sequence lies inside.
struct Cover {
  std::int32_t first = 0, last = 0;
  std::int32_t gapStart = 0, gapEnd = 0, gapLen = 0;
};

Cover CoverOf(const std::string &s, std::int32_t L) {
  Cover c;
  const std::int32_t len = std::min<std::int32_t>(L, static_cast<std::int32_t>(s.size()));
  std::int32_t f = -1, l = -1;
  for (std::int32_t i = 0; i < len; ++i) {
    if (s[static_cast<std::size_t>(i)] == '-') continue;
    if (f < 0) f = i;
    l = i;
  }
  if (f < 0) return c; // gaps only
  c.first = f;
  c.last = l;
  if (c.first < 50 && c.last < L - 50) {
    static const std::string kRun(50, '-');
    const std::size_t p0 = s.find(kRun); // 0-based start of the run
    if (p0 != std::string::npos && static_cast<std::int32_t>(p0) < L) {
      c.gapStart = static_cast<std::int32_t>(p0) - 1;
      for (std::int32_t col = static_cast<std::int32_t>(p0) + 49; col < len; ++col) {
        if (s[static_cast<std::size_t>(col)] != '-') {
          c.gapEnd = col;
          c.gapLen = c.gapEnd - c.gapStart;
          break;
        }
      }
    }
  }
  return c;
}

} // namespace

void RemoveNonOverlapSeqs(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &lNum,
                          std::int32_t L, std::string &sReport) {
  CheckCount(lNum, sSeq.size(), "RemoveNonOverlapSeqs");
  CheckCount(lNum, sName.size(), "RemoveNonOverlapSeqs");
  const auto n = static_cast<std::size_t>(lNum);
  std::vector<Cover> cov(n);
  std::vector<bool> prot(n), marked(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    cov[k] = CoverOf(sSeq[k], L);
    prot[k] = cov[k].first < 50 && cov[k].last > L - 50;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (prot[i]) continue;
    const Cover &a = cov[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      if (prot[j] || marked[j]) continue;
      const Cover &b = cov[j];
      if (b.last < a.first) {
        // j ends before i starts: the one that covers less goes.
        (b.last < L - a.first + 1 ? marked[j] : marked[i]) = true;
      } else if (a.last < b.first) {
        (a.last < L - b.first + 1 ? marked[i] : marked[j]) = true;
      } else if (b.gapStart < a.first && a.last < b.gapEnd) {
        // i lies inside the long gap of j.
        (L - b.gapLen < a.last - a.first ? marked[j] : marked[i]) = true;
      }
    }
  }
  sReport.clear();
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (marked[k]) {
      if (sReport.empty()) sReport = "The following sequences were removed:\r\n\r\n";
      sReport += std::to_string(k + 1) + ". " + sName[k] + "\r\n";
      continue;
    }
    if (kept != k) {
      sSeq[kept] = std::move(sSeq[k]);
      sName[kept] = std::move(sName[k]);
    }
    ++kept;
  }
  sSeq.resize(kept);
  sName.resize(kept);
  lNum = static_cast<std::int32_t>(kept);
}

void KeepLongestIsoform(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &lNum,
                        Progress &progress) {
  CheckCount(lNum, sSeq.size(), "KeepLongestIsoform");
  CheckCount(lNum, sName.size(), "KeepLongestIsoform");
  progress.SetMin(0);
  progress.SetMax(lNum);
  if (lNum < 1) return;
  const auto n = static_cast<std::size_t>(lNum);
  std::size_t out = 0;  // next free place for a survivor
  std::size_t best = 0; // longest of the current group
  for (std::size_t k = 1; k <= n; ++k) {
    if (k < n && sName[k] == sName[best]) {
      if (sSeq[k].size() > sSeq[best].size()) best = k;
    } else {
      // The group ends before k: its longest survives.
      if (out != best) {
        sSeq[out] = std::move(sSeq[best]);
        sName[out] = std::move(sName[best]);
      }
      ++out;
      best = k;
    }
    if (k < n) progress.SetValue(static_cast<std::int64_t>(k));
  }
  sSeq.resize(out);
  sName.resize(out);
  lNum = static_cast<std::int32_t>(out);
}

void DeleteLeadingSites(std::int32_t N, std::vector<std::string> &sSeq, bool bAligned, const std::string &sSeqType,
                        std::int16_t &iReadingFrame, std::int32_t n, std::int32_t &L) {
  if (N < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "DeleteLeadingSites");
  CheckCount(n, sSeq.size(), "DeleteLeadingSites");
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &s = sSeq[static_cast<std::size_t>(i)];
    s.erase(0, std::min(s.size(), static_cast<std::size_t>(N)));
  }
  if (bAligned && sSeqType != "AA" && sSeqType != "NonProtein" && iReadingFrame >= 1 && iReadingFrame <= 3) {
    // Site f (from 1) of the first codon moves N sites to the left.
    const int shifted = ((iReadingFrame - 1 - N % 3) % 3 + 3) % 3 + 1;
    iReadingFrame = static_cast<std::int16_t>(shifted);
  }
  L = L > N ? L - N : 0;
}

void DropNonResidueSeqs(std::vector<std::string> &sSeq, std::vector<std::int32_t> &lIndex, bool bIsNuc,
                        std::int32_t &lNum, std::vector<bool> &bDropped) {
  CheckCount(lNum, sSeq.size(), "DropNonResidueSeqs");
  CheckCount(lNum, lIndex.size(), "DropNonResidueSeqs");
  CheckCount(lNum, bDropped.size(), "DropNonResidueSeqs");
  const std::string kMarks = bIsNuc ? "AG" : "AGSD";
  const auto n = static_cast<std::size_t>(lNum);
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    bool bHas = false;
    for (char c : sSeq[k]) {
      if (kMarks.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) != std::string::npos) {
        bHas = true;
        break;
      }
    }
    if (!bHas) {
      bDropped[k] = true;
      continue;
    }
    if (kept != k) {
      sSeq[kept] = std::move(sSeq[k]);
      lIndex[kept] = lIndex[k];
    }
    ++kept;
  }
  if (kept < n) {
    sSeq.resize(kept);
    lIndex.resize(kept);
    lNum = static_cast<std::int32_t>(kept);
  }
}

} // namespace SeqUtilDepend
