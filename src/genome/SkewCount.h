// Letter counts along one genome sequence without a table per site: the
// four letters A, C, G and U are tallied once, and the counts before every
// 64th site are kept (16 bytes per 64 sites), so that the counts of any
// stretch come from two such rows and at most 63 letters read again. A
// 100 Mb chromosome needs 25 MB beside its own text. Positions past the
// end of the sequence count it again from its start (circular genomes).
#pragma once

#include "platform/Progress.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace SkewCount {

// Columns of the four letters.
enum Col { kA = 0, kC = 1, kG = 2, kU = 3 };

using Counts = std::array<std::int64_t, 4>;

// The column of a letter code: 0-3 for A, C, G, U, 4 for any other code up
// to 90 ("Z"), 5 for codes above 90 (lower case, which the buffer never
// holds).
int LetterColumn(unsigned char c);

// Tallies the letters of s[from, to) into cnt; a code above 90 raises
// error 9 naming sProc.
void Tally(std::string_view s, std::int64_t from, std::int64_t to, Counts &cnt, const char *sProc);

class PrefixCounts {
public:
  // One pass over the sequence; the progress runs 0 .. length and ends at 0.
  PrefixCounts(std::string_view seq, const char *sProc, Progress *pb = nullptr);
  // Counts of the first pos sites of the sequence repeated endlessly
  // (pos >= 0).
  Counts At(std::int64_t pos) const;
  // A hint that At(pos) will be asked for soon: its row and letters are
  // fetched into the cache meanwhile. Windows moved along a long sequence
  // otherwise wait on memory for nearly every count.
  void Prefetch(std::int64_t pos) const;
  // Counts of the sites [st, st + w), wrapping as At does.
  Counts Window(std::int64_t st, std::int64_t w) const;
  const Counts &Total() const { return total_; }
  std::int64_t Length() const { return static_cast<std::int64_t>(seq_.size()); }

private:
  static constexpr int kShift = 6;
  std::string_view seq_;
  const char *proc_;
  std::vector<std::array<std::uint32_t, 4>> rows_;
  Counts total_{};
};

} // namespace SkewCount
