#include "genome/SkewCount.h"

#include "util/ErrHandler.h"

#include <algorithm>

namespace SkewCount {

namespace {

struct Table {
  unsigned char col[256];
  Table() {
    for (int c = 0; c < 256; ++c) col[c] = c > 90 ? 5 : 4;
    col[static_cast<unsigned char>('A')] = kA;
    col[static_cast<unsigned char>('C')] = kC;
    col[static_cast<unsigned char>('G')] = kG;
    col[static_cast<unsigned char>('U')] = kU;
  }
};
const Table kTable;

[[noreturn]] void BadLetter(const char *sProc, unsigned char c) {
  ErrHandler::Raise(ErrHandler::errSubscript, sProc,
                    std::string("Subscript out of range: the letter code ") + std::to_string(c) +
                        " is not an upper-case letter.");
}

} // namespace

int LetterColumn(unsigned char c) { return kTable.col[c]; }

namespace {

// Four 16-bit counters packed in one 64-bit word: one add per letter, the
// word emptied at least every 65535 letters.
struct Packed {
  std::uint64_t inc[256];
  unsigned char bad[256];
  Packed() {
    for (int c = 0; c < 256; ++c) {
      const int col = kTable.col[c];
      inc[c] = col < 4 ? std::uint64_t{1} << (16 * col) : 0;
      bad[c] = col == 5;
    }
  }
};
const Packed kPacked;

void Unpack(std::uint64_t w, Counts &cnt) {
  for (int k = 0; k < 4; ++k) cnt[k] += static_cast<std::int64_t>((w >> (16 * k)) & 0xFFFF);
}

// The packed counts of at most 65535 letters, codes not checked.
inline std::uint64_t CountPacked(const unsigned char *p, std::int64_t n) {
  std::uint64_t w = 0;
  for (std::int64_t i = 0; i < n; ++i) w += kPacked.inc[p[i]];
  return w;
}

} // namespace

void Tally(std::string_view s, std::int64_t from, std::int64_t to, Counts &cnt, const char *sProc) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(s.data());
  unsigned char anyBad = 0;
  for (std::int64_t i = from; i < to;) {
    const std::int64_t end = std::min(to, i + 65535);
    std::uint64_t w = 0;
    for (; i < end; ++i) {
      w += kPacked.inc[p[i]];
      anyBad |= kPacked.bad[p[i]];
    }
    Unpack(w, cnt);
  }
  if (anyBad) {
    for (std::int64_t i = from; i < to; ++i)
      if (kTable.col[p[i]] == 5) BadLetter(sProc, p[i]);
  }
}

PrefixCounts::PrefixCounts(std::string_view seq, const char *sProc, Progress *pb) : seq_(seq), proc_(sProc) {
  const std::int64_t L = Length();
  const std::int64_t nBlock = (L >> kShift) + 1;
  rows_.resize(static_cast<std::size_t>(nBlock));
  const std::int64_t kChunk = std::int64_t{1} << 20;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(seq.data());
  if (pb) pb->SetRange(0, L);
  Counts run{};
  std::array<std::uint32_t, 4> row{};
  for (std::int64_t b = 0; b < nBlock; ++b) {
    for (int k = 0; k < 4; ++k) row[k] = static_cast<std::uint32_t>(run[k]);
    rows_[static_cast<std::size_t>(b)] = row;
    const std::int64_t from = b << kShift;
    const std::int64_t to = std::min(L, from + (std::int64_t{1} << kShift));
    Unpack(CountPacked(p + from, to - from), run);
    if (pb && (from & (kChunk - 1)) == 0) pb->SetValue(from);
  }
  // Every code is checked once here, so At and Window need not check
  // again; the largest code comes from a loop the compiler vectorises.
  unsigned char top = 0;
  for (std::int64_t i = 0; i < L; ++i) top = std::max(top, p[i]);
  if (top > 90)
    for (std::int64_t i = 0; i < L; ++i)
      if (kPacked.bad[p[i]]) BadLetter(proc_, p[i]);
  total_ = run;
  if (pb) pb->SetValue(0);
}

Counts PrefixCounts::At(std::int64_t pos) const {
  const std::int64_t L = Length();
  Counts c{};
  if (L == 0) return c;
  const std::int64_t laps = pos / L;
  const std::int64_t r = pos % L;
  const std::int64_t b = r >> kShift;
  const auto &row = rows_[static_cast<std::size_t>(b)];
  // The stored rows keep 32 bits per letter; the full count is recovered
  // from the running total, which is exact below 2^32 letters per column.
  for (int k = 0; k < 4; ++k) c[k] = static_cast<std::int64_t>(row[k]);
  const std::int64_t from = b << kShift;
  Unpack(CountPacked(reinterpret_cast<const unsigned char *>(seq_.data()) + from, r - from), c);
  for (int k = 0; k < 4; ++k) c[k] += laps * total_[k];
  return c;
}

void PrefixCounts::Prefetch(std::int64_t pos) const {
  const std::int64_t L = Length();
  if (L == 0 || pos < 0) return;
  const std::int64_t r = pos % L;
  __builtin_prefetch(&rows_[static_cast<std::size_t>(r >> kShift)]);
  __builtin_prefetch(seq_.data() + r);
}

Counts PrefixCounts::Window(std::int64_t st, std::int64_t w) const {
  const Counts a = At(st), b = At(st + w);
  Counts c{};
  for (int k = 0; k < 4; ++k) c[k] = b[k] - a[k];
  return c;
}

} // namespace SkewCount
