// Strand and site utilities: reverse complements, the conservation line,
// column filters, segment deletion, simple tests and dot expansion.
#include "seqdata/SeqUtil.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace SeqUtil {

namespace {

// Complement tables for the two modes; 0 means "copy unchanged". The
// ambiguity codes are complemented too (R and Y, K and M, B and V, D and H
// swap; S, W and N are their own complements): the other strand of an R is
// a Y, whatever the base turns out to be.
constexpr std::array<std::uint8_t, 256> MakeComplement(bool bLower) {
  std::array<std::uint8_t, 256> t{};
  const char *from = "ACGTURYKMBVDHSWN", *to = "UGCAAYRMKVBHDSWN";
  for (int i = 0; from[i]; ++i) {
    const char c = bLower ? static_cast<char>(from[i] - 'A' + 'a') : from[i];
    t[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(to[i]);
  }
  return t;
}
// The same with every other byte mapped to itself: one look-up per base.
constexpr std::array<std::uint8_t, 256> MakeFullComplement(bool bLower) {
  std::array<std::uint8_t, 256> t = MakeComplement(bLower);
  for (int c = 0; c < 256; ++c)
    if (t[static_cast<std::size_t>(c)] == 0) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
  return t;
}
constexpr auto kFullUpper = MakeFullComplement(false);
constexpr auto kFullLower = MakeFullComplement(true);

template <typename In, typename Out> void RevCompInto(const In &in, Out &out) {
  const std::size_t m = in.size();
  const auto &table = static_cast<std::uint8_t>(in[0]) >= 'a' ? kFullLower : kFullUpper;
  // Raw pointers: the loop runs over every base of long sequences.
  const auto *src = reinterpret_cast<const std::uint8_t *>(in.data()) + m;
  auto *dst = reinterpret_cast<std::uint8_t *>(out.data());
  for (std::size_t i = 0; i < m; ++i) dst[i] = table[*--src];
}

// Checks that sequences 0 .. n-1 exist and hold at least L sites, so that a
// column operation either runs whole or leaves everything as it was.
template <typename Seqs> void CheckColumns(const Seqs &seqs, std::int32_t n, std::int32_t L, const char *sProc) {
  if (n < 0 || L < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, sProc);
  if (static_cast<std::size_t>(n) > seqs.size()) ErrHandler::Raise(ErrHandler::errSubscript, sProc);
  for (std::int32_t i = 0; i < n; ++i) {
    if (seqs[i].size() < static_cast<std::size_t>(L)) ErrHandler::Raise(ErrHandler::errSubscript, sProc);
  }
}

// The one column filter: keeps the columns `keep` accepts, in order, and
// cuts every array to their number. The columns are judged a block at a time: the block's sites are copied
// out of each row in turn, so that thousands of long rows are read in order
// rather than walked column by column through the cache; the rows are then
// compacted one by one.
template <typename Keep> void FilterColumns(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t &L, Keep keep) {
  constexpr std::int32_t kBlock = 64;
  const std::size_t un = static_cast<std::size_t>(std::max(n, 0));
  std::vector<bool> bKeep(static_cast<std::size_t>(std::max(L, 0)), false);
  std::vector<std::uint8_t> blk(un * kBlock), col(un);
  for (std::int32_t i0 = 0; i0 < L; i0 += kBlock) {
    const std::int32_t w = std::min(kBlock, L - i0);
    for (std::size_t s = 0; s < un; ++s)
      std::memcpy(&blk[s * kBlock], bSeq[s].data() + i0, static_cast<std::size_t>(w));
    for (std::int32_t c = 0; c < w; ++c) {
      for (std::size_t s = 0; s < un; ++s) col[s] = blk[s * kBlock + static_cast<std::size_t>(c)];
      bKeep[static_cast<std::size_t>(i0 + c)] = keep(col);
    }
  }
  std::int32_t k = 0;
  for (std::int32_t i = 0; i < L; ++i) k += bKeep[static_cast<std::size_t>(i)] ? 1 : 0;
  if (k != L) {
    for (std::size_t s = 0; s < un; ++s) {
      std::uint8_t *row = bSeq[s].data();
      std::size_t out = 0;
      for (std::int32_t i = 0; i < L; ++i)
        if (bKeep[static_cast<std::size_t>(i)]) row[out++] = row[i];
    }
  }
  for (std::size_t s = 0; s < un; ++s) bSeq[s].resize(static_cast<std::size_t>(k));
  L = k;
}

bool IsACGU(std::uint8_t c) { return c == 'A' || c == 'C' || c == 'G' || c == 'U'; }
bool IsGapQN(std::uint8_t c) { return c == '-' || c == '?' || c == 'N'; }

template <typename Out>
Out ConservedMark(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n, const char *sProc) {
  if (n < 2) return Out{};
  CheckColumns(sSeq, n, L, sProc);
  Out out(static_cast<std::size_t>(L), ' ');
  const std::string &ref = sSeq[0];
  for (std::int32_t i = 0; i < L; ++i) {
    bool bSame = true;
    for (std::int32_t s = 1; s < n && bSame; ++s) bSame = sSeq[s][i] == ref[i];
    if (bSame) out[i] = '*';
  }
  return out;
}

template <typename Seqs> void ExpandDotsIn(Seqs &seqs, std::int32_t n, std::int32_t L) {
  if (n < 2 || seqs.empty()) return;
  n = std::min<std::int32_t>(n, static_cast<std::int32_t>(seqs.size()));
  const auto &ref = seqs[0];
  for (std::int32_t i = 1; i < n; ++i) {
    auto &s = seqs[i];
    const std::size_t m = std::min({s.size(), ref.size(), static_cast<std::size_t>(std::max(L, 0))});
    for (std::size_t j = 0; j < m; ++j) {
      if (s[j] == '.') s[j] = ref[j];
    }
  }
}

} // namespace

std::string GetRevComp(std::string_view sSeq) {
  if (sSeq.empty()) return {};
  std::string out(sSeq.size(), '\0');
  RevCompInto(sSeq, out);
  return out;
}

void RevCompInPlace(std::string &sSeq) {
  if (sSeq.empty()) return;
  const auto &table = static_cast<std::uint8_t>(sSeq[0]) >= 'a' ? kFullLower : kFullUpper;
  auto *lo = reinterpret_cast<std::uint8_t *>(sSeq.data());
  auto *hi = lo + sSeq.size() - 1;
  for (; lo < hi; ++lo, --hi) {
    const std::uint8_t a = table[*lo];
    *lo = table[*hi];
    *hi = a;
  }
  if (lo == hi) *lo = table[*lo];
}

ByteSeq GetRevCompBytes(const ByteSeq &bSeq) {
  if (bSeq.empty()) return {};
  ByteSeq out(bSeq.size());
  RevCompInto(bSeq, out);
  return out;
}

std::string GetConservedMark(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n) {
  return ConservedMark<std::string>(sSeq, L, n, "GetConservedMark");
}

ByteSeq GetConservedMarkBytes(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n) {
  return ConservedMark<ByteSeq>(sSeq, L, n, "GetConservedMarkBytes");
}

void KeepPolymorphicSites(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t &L) {
  if (n == 1) {
    Ui::MsgBox("At least two sequences are needed to show any polymorphic sites.", Ui::vbInformation);
    return;
  }
  CheckColumns(bSeq, n, L, "KeepPolymorphicSites");
  FilterColumns(bSeq, n, L, [](const std::vector<std::uint8_t> &col) {
    return std::any_of(col.begin(), col.end(), [&](std::uint8_t c) { return c != col[0]; });
  });
}

void KeepMonomorphicSites(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t &L) {
  if (n == 1) {
    Ui::MsgBox("At least two sequences are needed to show any monomorphic sites.", Ui::vbInformation);
    return;
  }
  CheckColumns(bSeq, n, L, "KeepMonomorphicSites");
  FilterColumns(bSeq, n, L, [](const std::vector<std::uint8_t> &col) {
    return std::all_of(col.begin(), col.end(), [&](std::uint8_t c) { return c == col[0]; });
  });
}

void DeleteGappedSites(std::vector<ByteSeq> &bSeq, std::int32_t &L, std::int32_t n) {
  CheckColumns(bSeq, n, L, "DeleteGappedSites");
  FilterColumns(bSeq, n, L, [](const std::vector<std::uint8_t> &col) {
    return std::none_of(col.begin(), col.end(), [](std::uint8_t c) { return c == '-'; });
  });
}

void DeleteAmbigSites(std::vector<ByteSeq> &bSeq, std::int32_t &L, std::int32_t n, bool bAligned, bool bStrict) {
  auto pass = [bStrict](std::uint8_t c) { return bStrict ? IsACGU(c) : !IsGapQN(c); };
  if (bAligned) {
    CheckColumns(bSeq, n, L, "DeleteAmbigSites");
    FilterColumns(bSeq, n, L, [&](const std::vector<std::uint8_t> &col) {
      return std::all_of(col.begin(), col.end(), pass);
    });
    return;
  }
  if (n < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "DeleteAmbigSites");
  if (static_cast<std::size_t>(n) > bSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "DeleteAmbigSites");
  std::int32_t lMax = 0;
  for (std::int32_t s = 0; s < n; ++s) {
    ByteSeq &b = bSeq[s];
    b.erase(std::remove_if(b.begin(), b.end(), [&](std::uint8_t c) { return !pass(c); }), b.end());
    lMax = std::max(lMax, static_cast<std::int32_t>(b.size()));
  }
  L = lMax;
}

bool DeleteSharedGapSites(std::vector<ByteSeq> &bSeq, std::int32_t &L, std::int32_t n) {
  CheckColumns(bSeq, n, L, "DeleteSharedGapSites");
  FilterColumns(bSeq, n, L, [](const std::vector<std::uint8_t> &col) {
    return std::any_of(col.begin(), col.end(), [](std::uint8_t c) { return c != '-'; });
  });
  return true;
}

void DeleteSitesFrom(std::int32_t s, std::vector<std::string> &sSeq, std::int32_t &L, std::int32_t n) {
  if (s < 1 || n < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "DeleteSitesFrom");
  if (static_cast<std::size_t>(n) > sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "DeleteSitesFrom");
  const std::size_t keep = static_cast<std::size_t>(s - 1);
  for (std::int32_t i = 0; i < n; ++i) {
    if (sSeq[i].size() > keep) sSeq[i].resize(keep);
  }
  L = s - 1;
}

void DeleteSegment(std::int32_t a, std::int32_t b, std::vector<std::string> &sSeq, std::int32_t n,
                   std::int32_t &L) {
  if (a < 1 || b < a || b > L || n < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "DeleteSegment");
  if (static_cast<std::size_t>(n) > sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "DeleteSegment");
  // Cut by site number, so that a sequence shorter than L loses exactly the
  // sites a..b it has; for sequences of length L this is the same as keeping
  // the first a-1 and the last L-b characters.
  const std::size_t from = static_cast<std::size_t>(a - 1);
  const std::size_t count = static_cast<std::size_t>(b - a) + 1;
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &s = sSeq[i];
    if (s.size() > from) s.erase(from, count);
  }
  L -= b - a + 1;
}

bool IsEqualLength(const std::vector<std::string> &sSeq, std::int32_t n) {
  if (n <= 1) return true;
  if (static_cast<std::size_t>(n) > sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "IsEqualLength");
  const std::size_t m = sSeq[0].size();
  for (std::int32_t i = 1; i < n; ++i) {
    if (sSeq[i].size() != m) return false;
  }
  return true;
}

bool IsTransition(std::uint8_t b1, std::uint8_t b2) {
  auto cls = [](std::uint8_t c) { return (c == 'U' || c == 'C') ? 1 : 2; };
  return cls(b1) == cls(b2);
}

void ExpandDots(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L) { ExpandDotsIn(sSeq, n, L); }

void ExpandDotsBytes(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t L) { ExpandDotsIn(bSeq, n, L); }

} // namespace SeqUtil
