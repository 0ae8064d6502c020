// Motif expansion and the exact-match report.
#include "search/mNucAAExactMatch.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace mNucAAExactMatch {

void ExpandMotif(const std::string &sMotif, std::int32_t lLen, std::vector<std::string> &sPattern,
                 std::int32_t &lNumPattern, std::int32_t &m) {
  sPattern.assign(1, std::string());
  m = 0;
  const std::size_t L = std::min<std::size_t>(static_cast<std::size_t>(std::max(lLen, 0)), sMotif.size());
  for (std::size_t i = 0; i < L; ++i) {
    const char c = sMotif[i];
    const std::size_t close = c == '{' ? sMotif.find('}', i + 1) : std::string::npos;
    if (c == '{' && close != std::string::npos && close < L) {
      const std::string alt = sMotif.substr(i + 1, close - i - 1);
      const std::size_t before = sPattern.size();
      if (alt.empty()) {
        sPattern.clear();
      } else {
        for (std::size_t a = 1; a < alt.size(); ++a)
          for (std::size_t p = 0; p < before; ++p) sPattern.push_back(sPattern[p] + alt[a]);
        for (std::size_t p = 0; p < before; ++p) sPattern[p] += alt[0];
      }
      ++m;
      i = close;
    } else {
      for (auto &p : sPattern) p += c;
      ++m;
    }
  }
  lNumPattern = static_cast<std::int32_t>(sPattern.size());
}

std::string PrepareMotif(const std::string &sMotif, bool bIsAA) {
  std::string s = sMotif;
  for (char &c : s) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!bIsAA && c == 'T') c = 'U';
  }
  return s;
}

std::string CheckMotifChars(const std::string &sMotif) {
  for (std::size_t i = 0; i < sMotif.size(); ++i) {
    const char c = sMotif[i];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '{' || c == '}') continue;
    return std::string("Valid characters are a-z, A-Z, { and }, but you have entered ") + c + " at position " +
           std::to_string(i + 1);
  }
  return "";
}

void ExactMatchReport(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                      const std::string &sMotif, std::int32_t lNumFlank, std::int32_t lMinSeqLen,
                      std::vector<std::int32_t> &lCount, std::string &sReport) {
  const char *src = "mNucAAExactMatch.ExactMatchReport";
  if (n <= 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, src, "There is no sequence to search.");
  if (lNumFlank < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src, "The number of flanking sites cannot be negative.");
  std::vector<std::string> pat;
  std::int32_t nPat = 0, m = 0;
  ExpandMotif(sMotif, static_cast<std::int32_t>(sMotif.size()), pat, nPat, m);
  if (m == 0 || nPat == 0 || pat[0].empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src,
                      "The motif must hold at least one site, and every pair of braces at least one letter.");
  std::int32_t Wn = 0, Lmax = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    Wn = std::max(Wn, static_cast<std::int32_t>(sName[static_cast<std::size_t>(i)].size()));
    Lmax = std::max(Lmax, static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(i)].size()));
  }
  lCount.assign(static_cast<std::size_t>(std::max(Lmax, 1)), 0);
  const std::int32_t w = m + 2 * lNumFlank;
  sReport.clear();
  std::vector<std::int32_t> pos;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    const auto L = static_cast<std::int32_t>(s.size());
    sReport += StrUtil::PadStr(sName[static_cast<std::size_t>(i)], Wn, true) + StrUtil::FormatNumWidth(L, 8, 0);
    if (L >= lMinSeqLen) {
      for (const std::string &p : pat) {
        std::int32_t cnt = 0;
        StrUtil::KMPSearchAll(s, p, m, L, cnt, pos);
        for (std::int32_t h = 0; h < cnt; ++h) {
          const std::int32_t at = pos[static_cast<std::size_t>(h)];
          std::string win;
          if (at - lNumFlank >= 0 && at + m + lNumFlank <= L)
            win = s.substr(static_cast<std::size_t>(at - lNumFlank), static_cast<std::size_t>(w));
          else
            win = s.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(m)) +
                  std::string(static_cast<std::size_t>(2 * lNumFlank), ' ');
          sReport += StrUtil::FormatNumWidth(at, 10, 0) + StrUtil::PadStr(win, w + 1, false);
          ++lCount[static_cast<std::size_t>(at)];
        }
      }
    }
    sReport += "\r\n";
  }
}

} // namespace mNucAAExactMatch
