// The k-tuple search: word table, diagonal counts, E values and reports.
#include "search/FASTA2Seq.h"

#include "platform/TaskPool.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace FASTA2Seq {

namespace {

constexpr const char *kCRLF = "\r\n";
constexpr std::int64_t kMaxWords = std::int64_t{1} << 24;

std::string Field(std::int64_t v) { return StrUtil::PadStr(std::to_string(v), 10, true); }

std::string CodeDescription(bool bIsNuc, std::int32_t k) {
  if (k == 1) return bIsNuc ? "0, 1, 2, 3 for A, C, G, U" : "0, 1, ..., 19 for ARNDCQEGHILKMFPSTWYV";
  if (k == 2) return bIsNuc ? "0, 1, 2, ..., 15 for AA, AC, AG, ..., UU" : "0, 1, ..., 399 for doublets of ARNDCQEGHILKMFPSTWYV";
  return "0, 1, 2, ..., for " + std::to_string(k) + "mers.";
}

std::int64_t Power(std::int32_t A, std::int32_t k) {
  std::int64_t w = 1;
  for (std::int32_t i = 0; i < k && w <= kMaxWords; ++i) w *= A;
  return w;
}

} // namespace

WordTable::WordTable(const Codes &query, std::int32_t lQueryLen, std::int32_t A, std::int32_t k) : A_(A), k_(k) {
  const std::int64_t nWords = Power(A, k);
  start_.assign(static_cast<std::size_t>(nWords) + 1, 0);
  std::vector<std::int64_t> code(static_cast<std::size_t>(std::max(0, lQueryLen - k + 1)), -1);
  for (std::int32_t p = 0; p + k <= lQueryLen; ++p) {
    code[static_cast<std::size_t>(p)] = WordAt(query, p);
    if (code[static_cast<std::size_t>(p)] >= 0) ++start_[static_cast<std::size_t>(code[static_cast<std::size_t>(p)]) + 1];
  }
  for (std::size_t w = 1; w < start_.size(); ++w) start_[w] += start_[w - 1];
  pos_.resize(static_cast<std::size_t>(start_.back()));
  std::vector<std::int64_t> fill(start_.begin(), start_.end() - 1);
  for (std::int32_t p = 0; p + k <= lQueryLen; ++p) {
    const std::int64_t w = code[static_cast<std::size_t>(p)];
    if (w >= 0) pos_[static_cast<std::size_t>(fill[static_cast<std::size_t>(w)]++)] = p;
  }
}

std::int64_t WordTable::WordAt(const Codes &s, std::int32_t p) const {
  std::int64_t w = 0;
  for (std::int32_t i = 0; i < k_; ++i) {
    const std::uint8_t c = s[static_cast<std::size_t>(p + i)];
    if (c >= A_) return -1;
    w = w * A_ + c;
  }
  return w;
}

void CheckWordLen(std::int32_t m, std::int32_t n, bool bIsNuc, std::int32_t k) {
  const char *src = "FASTA2Seq.CheckWordLen";
  if (k < 1) ErrHandler::Raise(ErrHandler::errInvalidArgument, src, "The word length must be at least 1.");
  if (k > m)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src,
                      "The word length (" + std::to_string(k) + ") is longer than the query (" + std::to_string(m) +
                          ").");
  if (n >= 0 && 2 * static_cast<std::int64_t>(k) > static_cast<std::int64_t>(m) + n)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src,
                      "The word length (" + std::to_string(k) + ") is too long for the two sequences.");
  if (Power(bIsNuc ? 4 : 20, k) > kMaxWords)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src,
                      "The word length (" + std::to_string(k) + ") needs a word table too large for memory; use at most " +
                          (bIsNuc ? "12" : "5") + ".");
}

double DiagE(std::int32_t m, std::int32_t n, std::int32_t K) {
  return std::ldexp(static_cast<double>(m - K) * static_cast<double>(n - K), -2 * K);
}

bool FASta1to1(const Codes &QuerySeq, const Codes &TargetSeq, std::int32_t m, std::int32_t n, bool bIsNuc,
               std::int16_t iWordLen, double CriticalE, std::string &sReport, std::int32_t &lNumDiag,
               std::vector<std::int32_t> &lShift, std::vector<std::int32_t> &lNumMatch) {
  const std::int32_t k = iWordLen;
  CheckWordLen(m, n, bIsNuc, k);
  const std::int32_t A = bIsNuc ? 4 : 20;
  const WordTable table(QuerySeq, m, A, k);
  const std::int32_t dMin = k - m, dMax = n - k;
  std::vector<std::int32_t> count(static_cast<std::size_t>(dMax - dMin + 1), 0);
  // Target table: the first shift of each target position's list (the
  // shifts of one position are t - q over the word's query positions).
  std::vector<std::int64_t> word(static_cast<std::size_t>(n), -1);
  for (std::int32_t t = 0; t + k <= n; ++t) {
    const std::int64_t w = table.WordAt(TargetSeq, t);
    word[static_cast<std::size_t>(t)] = w;
    if (w < 0) continue;
    for (const std::int32_t *q = table.Begin(w); q != table.End(w); ++q) ++count[static_cast<std::size_t>(t - *q - dMin)];
  }
  lShift.clear();
  lNumMatch.clear();
  double bestE = 1e13;
  for (std::int32_t d = dMin; d <= dMax; ++d) {
    const std::int32_t K = count[static_cast<std::size_t>(d - dMin)];
    const double E = DiagE(m, n, K);
    if (E < bestE) bestE = E;
    if (E < CriticalE) {
      lShift.push_back(d);
      lNumMatch.push_back(K);
    }
  }
  lNumDiag = static_cast<std::int32_t>(lShift.size());
  if (lNumDiag == 0) {
    Ui::MsgBox("No match meets the critical E value ( = " + StrUtil::FormatDecimals(CriticalE, 4) +
                   "). The best E (for the best match) is " + StrUtil::FormatDecimals(bestE, 4),
               Ui::vbInformation);
    return false;
  }
  std::string r = "Part I. Hash table of query (the 1st column is " + CodeDescription(bIsNuc, k) + ")" + kCRLF;
  for (std::int64_t w = 0; w < table.NumWords(); ++w) {
    r += Field(w);
    for (const std::int32_t *q = table.Begin(w); q != table.End(w); ++q) r += Field(*q);
    r += kCRLF;
  }
  r += std::string(kCRLF) + kCRLF + "Part II. Target seq. table" + kCRLF;
  for (std::int32_t t = 0; t < n; ++t) {
    r += Field(t);
    const std::int64_t w = word[static_cast<std::size_t>(t)];
    if (w >= 0)
      for (const std::int32_t *q = table.Begin(w); q != table.End(w); ++q) r += Field(t - *q);
    r += kCRLF;
  }
  r += std::string(kCRLF) + kCRLF + "Part III. Frequency table" + kCRLF;
  for (std::int32_t d = dMin; d <= dMax; ++d) r += Field(d) + Field(count[static_cast<std::size_t>(d - dMin)]) + kCRLF;
  sReport = std::move(r);
  return true;
}

bool FASta1toN(const Codes &QuerySeq, const std::vector<Codes> &TargetSeq, const std::string &sQueryName,
               const std::vector<std::string> &sTargetName, std::int32_t m,
               const std::vector<std::int32_t> &lTargetLen, std::int32_t lNumTarget, bool bIsNuc,
               std::int16_t iWordLen, double CriticalE, std::string &sOut, std::int32_t lQueryNameWidth,
               std::int32_t lTargetNameWidth, bool bReturnArrays, std::vector<std::int32_t> *vMaxMatch,
               std::vector<std::int32_t> *vShift) {
  const std::int32_t k = iWordLen;
  CheckWordLen(m, -1, bIsNuc, k);
  const WordTable table(QuerySeq, m, bIsNuc ? 4 : 20, k);
  std::vector<std::int32_t> best(static_cast<std::size_t>(std::max(0, lNumTarget)), 0);
  std::vector<std::int32_t> shift(best.size(), 0);
  // Targets in chunks, each worker with its own diagonal counts.
  constexpr std::int64_t kChunk = 256;
  const std::int64_t nChunks = (lNumTarget + kChunk - 1) / kChunk;
  TaskPool::ParallelFor(nChunks, [&](std::int64_t c) {
    std::vector<std::int32_t> count;
    const std::int64_t jEnd = std::min<std::int64_t>(lNumTarget, (c + 1) * kChunk);
    for (std::int64_t j = c * kChunk; j < jEnd; ++j) {
      const std::int32_t n = lTargetLen[static_cast<std::size_t>(j)];
      if (n <= 0 || (k >= 2 && n <= k)) continue;
      const Codes &target = TargetSeq[static_cast<std::size_t>(j)];
      const std::int32_t dMin = k - m, dMax = n - k;
      count.assign(static_cast<std::size_t>(dMax - dMin + 1), 0);
      for (std::int32_t t = 0; t + k <= n; ++t) {
        const std::int64_t w = table.WordAt(target, t);
        if (w < 0) continue;
        for (const std::int32_t *q = table.Begin(w); q != table.End(w); ++q)
          ++count[static_cast<std::size_t>(t - *q - dMin)];
      }
      std::int32_t K = 0, s = 0;
      for (std::int32_t d = dMax; d >= dMin; --d)
        if (count[static_cast<std::size_t>(d - dMin)] > K) {
          K = count[static_cast<std::size_t>(d - dMin)];
          s = d;
        }
      best[static_cast<std::size_t>(j)] = K;
      shift[static_cast<std::size_t>(j)] = s;
    }
  });
  if (bReturnArrays) {
    if (vMaxMatch) *vMaxMatch = best;
    if (vShift) *vShift = shift;
    return true;
  }
  const std::int32_t Wq = std::max(lQueryNameWidth, 10), Wt = std::max(lTargetNameWidth, 11);
  for (std::int32_t j = 0; j < lNumTarget; ++j) {
    const std::int32_t K = best[static_cast<std::size_t>(j)];
    if (DiagE(m, lTargetLen[static_cast<std::size_t>(j)], K) > CriticalE) continue;
    sOut += StrUtil::PadStr(sQueryName, Wq, true) + StrUtil::PadStr(sTargetName[static_cast<std::size_t>(j)], Wt, true) +
            StrUtil::FormatNumWidth(K, 13, 0) + StrUtil::FormatNumWidth(shift[static_cast<std::size_t>(j)], 10, 0) +
            kCRLF;
  }
  return true;
}

} // namespace FASTA2Seq
