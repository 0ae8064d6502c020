// N-mer counts and their table in the nucleotide-frequency report.
#include "composition/NucCompCommon.h"
#include "composition/mNucFreq.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>

namespace mNucFreq {

using NucComp::kCrLf;

namespace {

// Base code of each byte: A 0, C 1, G 2, U 3, 4 for every other byte.
constexpr std::array<uint8_t, 256> MakeCodes() {
  std::array<uint8_t, 256> t{};
  for (auto &v : t) v = 4;
  t['A'] = 0;
  t['C'] = 1;
  t['G'] = 2;
  t['U'] = 3;
  return t;
}
constexpr std::array<uint8_t, 256> kCode = MakeCodes();

// The same for file text: either case, T as U; carriage returns and blanks
// are passed over (kSkip); a line feed ends the line (kLineEnd).
constexpr uint8_t kSkip = 5;
constexpr uint8_t kLineEnd = 6;
constexpr std::array<uint8_t, 256> MakeFileCodes() {
  std::array<uint8_t, 256> t = MakeCodes();
  t['a'] = 0;
  t['c'] = 1;
  t['g'] = 2;
  t['u'] = t['t'] = t['T'] = 3;
  t['\r'] = t[' '] = t['\t'] = kSkip;
  t['\n'] = kLineEnd;
  return t;
}
constexpr std::array<uint8_t, 256> kFileCode = MakeFileCodes();

} // namespace

void CountNmers(std::string_view sSeq, int N, std::vector<uint64_t> &counts, NmerScan &scan) {
  if (N < 1 || N > 12) ErrHandler::Raise(ErrHandler::errInvalidArgument, "CountNmers");
  const size_t size = size_t{1} << (2 * N);
  if (counts.size() < size) counts.resize(size, 0);
  const uint32_t mask = static_cast<uint32_t>(size - 1);
  uint32_t idx = scan.idx;
  int run = scan.run;
  uint64_t *out = counts.data();
  for (unsigned char ch : sSeq) {
    const uint32_t c = kCode[ch];
    if (c > 3) {
      run = 0;
      continue;
    }
    idx = ((idx << 2) | c) & mask;
    if (run < N - 1) {
      ++run;
      continue;
    }
    ++out[idx];
  }
  scan.idx = idx;
  scan.run = run;
}

void CountNmers(std::string_view sSeq, int N, std::vector<uint64_t> &counts) {
  NmerScan scan;
  CountNmers(sSeq, N, counts, scan);
}

int64_t CountNmersFasta(std::istream &in, int N, std::vector<uint64_t> &counts) {
  if (N < 1 || N > 12) ErrHandler::Raise(ErrHandler::errInvalidArgument, "CountNmersFasta");
  const size_t size = size_t{1} << (2 * N);
  if (counts.size() < size) counts.resize(size, 0);
  const uint32_t mask = static_cast<uint32_t>(size - 1);
  // 32-bit counters keep the table of 8-mers in the second-level cache;
  // they are added to the 64-bit counts before any of them can overflow.
  std::vector<uint32_t> part(size, 0);
  int64_t sinceFlush = 0;
  auto flush = [&] {
    for (size_t k = 0; k < size; ++k) counts[k] += part[k];
    std::fill(part.begin(), part.end(), 0u);
    sinceFlush = 0;
  };
  uint32_t *out = part.data();
  uint32_t idx = 0;
  uint32_t run = 0; // coded symbols in a row
  const auto need = static_cast<uint32_t>(N);
  bool bHeader = false, bLineStart = true;
  int64_t total = 0;
  std::vector<char> buf(size_t{1} << 20);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const auto got = static_cast<size_t>(in.gcount());
    total += static_cast<int64_t>(got);
    if (sinceFlush + static_cast<int64_t>(got) > int64_t{4000000000}) flush();
    sinceFlush += static_cast<int64_t>(got);
    const auto *p = reinterpret_cast<const unsigned char *>(buf.data());
    const auto *end = p + got;
    while (p < end) {
      if (bHeader) {
        const auto *nl = static_cast<const unsigned char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!nl) break; // the header goes on in the next chunk
        bHeader = false;
        bLineStart = true;
        p = nl + 1;
        continue;
      }
      if (bLineStart && *p == '>') {
        bHeader = true;
        run = 0;
        continue;
      }
      bLineStart = false;
      // The hot loop: one pass to the end of the line, with no separate
      // search for the line feed (that search cost a quarter of the time).
      while (p < end) {
        const uint32_t c = kFileCode[*p++];
        if (c < 4) {
          idx = ((idx << 2) | c) & mask;
          run += run < need; // saturates: a record may be longer than 4 G bases
          out[idx] += run >= need;
        } else if (c == kLineEnd) {
          bLineStart = true;
          break;
        } else if (c != kSkip) {
          run = 0;
        }
      }
    }
  }
  flush();
  return total;
}

std::string ReportNmerFreq(const std::vector<std::string> &sSeq, int32_t n, int N,
                           const std::array<double, 4> &PooledProp, bool pooledDefined) {
  if (N < 1 || N > 12 || n < 0 || static_cast<size_t>(n) > sSeq.size())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReportNmerFreq");
  std::vector<uint64_t> counts(size_t{1} << (2 * N), 0);
  for (int32_t i = 0; i < n; ++i) CountNmers(sSeq[static_cast<size_t>(i)], N, counts);
  double total = 0;
  for (uint64_t v : counts) total += static_cast<double>(v);

  static const char kLetter[4] = {'A', 'C', 'G', 'U'};
  std::string s = "Output of " + std::to_string(N) + "-mer" + kCrLf + kCrLf;
  s += NucComp::Rule('=', N + 27);
  s += StrUtil::PadStr(std::to_string(N) + "mer", N + 1, true) + StrUtil::PadStr("ObsN", 12, false) +
       StrUtil::PadStr("ExpN", 14, false) + kCrLf;
  s.reserve(s.size() + static_cast<size_t>(N + 29) * (counts.size() + 1));
  std::string word(static_cast<size_t>(N), 'A');
  for (size_t k = 0; k < counts.size(); ++k) {
    double e = total;
    for (int p = 0; p < N; ++p) {
      const int b = static_cast<int>((k >> (2 * (N - 1 - p))) & 3);
      word[static_cast<size_t>(p)] = kLetter[b];
      e *= PooledProp[static_cast<size_t>(b)];
    }
    s += word;
    s += StrUtil::FormatNumWidth(static_cast<double>(counts[k]), 13, 0);
    s += NucComp::NumOrNA(e, 14, 2, pooledDefined);
    s += kCrLf;
  }
  s += NucComp::Rule('=', N + 27);
  return s;
}

} // namespace mNucFreq
