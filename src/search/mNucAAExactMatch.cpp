// Motif expansion and the exact-match report.
#include "search/mNucAAExactMatch.h"

#include "seqdata/NucMotif.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace mNucAAExactMatch {

namespace {

// The sites of a motif, read as the patterns are made: a braced site
// holds its alternatives in their order ("" for "{}"), any other
// character (a "{" without a later "}" and a lone "}" included) is a site
// of that one letter.
std::vector<std::string> MotifSites(const std::string &sMotif, std::size_t L) {
  std::vector<std::string> sites;
  for (std::size_t i = 0; i < L; ++i) {
    const char c = sMotif[i];
    const std::size_t close = c == '{' ? sMotif.find('}', i + 1) : std::string::npos;
    if (c == '{' && close != std::string::npos && close < L) {
      sites.push_back(sMotif.substr(i + 1, close - i - 1));
      i = close;
    } else {
      sites.emplace_back(1, c);
    }
  }
  return sites;
}

} // namespace

void ExpandMotif(const std::string &sMotif, std::int32_t lLen, std::vector<std::string> &sPattern,
                 std::int32_t &lNumPattern, std::int32_t &m) {
  const std::size_t L = std::min<std::size_t>(static_cast<std::size_t>(std::max(lLen, 0)), sMotif.size());
  const std::vector<std::string> sites = MotifSites(sMotif, L);
  double dNum = 1;
  for (const std::string &alt : sites) dNum *= static_cast<double>(alt.size());
  if (dNum > 1e7)
    ErrHandler::Raise(ErrHandler::errOverflow, "mNucAAExactMatch.ExpandMotif",
                      "The motif stands for more than 10,000,000 patterns.");
  sPattern.assign(1, std::string());
  for (const std::string &alt : sites) {
    if (alt.empty()) {
      sPattern.clear();
      continue;
    }
    const std::size_t before = sPattern.size();
    for (std::size_t a = 1; a < alt.size(); ++a)
      for (std::size_t p = 0; p < before; ++p) sPattern.push_back(sPattern[p] + alt[a]);
    for (std::size_t p = 0; p < before; ++p) sPattern[p] += alt[0];
  }
  m = static_cast<std::int32_t>(sites.size());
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

std::string ReadAmbiguityCodes(const std::string &sMotif, std::string &sNote) {
  using NucMotif::IsCode;
  std::string sOut, sCodes;
  auto NoteCode = [&](char c) {
    if (sCodes.find(c) == std::string::npos) sCodes += c;
  };
  for (std::size_t i = 0; i < sMotif.size(); ++i) {
    const char c = sMotif[i];
    const std::size_t close = c == '{' ? sMotif.find('}', i + 1) : std::string::npos;
    if (close == std::string::npos) {
      if (IsCode(c)) {
        NoteCode(c);
        sOut += "{" + NucMotif::SiteOf(c) + "}";
      } else {
        sOut += c;
      }
      continue;
    }
    const std::string site = sMotif.substr(i + 1, close - i - 1);
    i = close;
    if (std::none_of(site.begin(), site.end(), IsCode)) {
      // Kept as typed, a repeated letter included.
      sOut += "{" + site + "}";
      continue;
    }
    std::string bases;
    for (const char a : site) {
      if (IsCode(a)) NoteCode(a);
      const std::string b = IsCode(a) ? NucMotif::SiteOf(a) : std::string(1, a);
      for (const char x : b)
        if (bases.find(x) == std::string::npos) bases += x;
    }
    sOut += "{" + bases + "}";
  }
  sNote = NucMotif::CodesNote(sCodes, sMotif, sOut);
  return sOut;
}

std::string CheckMotif(const std::string &sMotif, bool bIsAA) {
  if (sMotif.find_first_not_of(" \t") == std::string::npos) return "Please specify a motif";
  const std::string sBad = CheckMotifChars(sMotif);
  if (!sBad.empty()) return sBad;
  auto At = [](std::size_t i) { return " at position " + std::to_string(i + 1); };
  const char *const kBraceUse = "Braces enclose the letters one site may hold, e.g., {AG}.";
  bool bInBraces = false;
  std::size_t lOpen = 0;
  for (std::size_t i = 0; i < sMotif.size(); ++i) {
    const char c = sMotif[i];
    if (c == '{') {
      if (bInBraces)
        return "The { at position " + std::to_string(i + 1) + " stands inside the braces opened at position " +
               std::to_string(lOpen + 1) + ". " + kBraceUse;
      bInBraces = true;
      lOpen = i;
      continue;
    }
    if (c == '}') {
      if (!bInBraces) return "The }" + At(i) + " closes no {. " + kBraceUse;
      if (i == lOpen + 1)
        return "The braces at position " + std::to_string(lOpen + 1) +
               " hold no letter: put the letters a site may hold between them, e.g., {AG}.";
      bInBraces = false;
      continue;
    }
    if (!bIsAA && NucMotif::BasesOf(c).empty())
      return "The motif holds \"" + std::string(1, c) + "\"" + At(i) +
             ", which is neither a base (A, C, G, T or U) nor an ambiguity code of bases (R, Y, S, W, K, M, B, D, H, V "
             "or N), so no site of nucleotide sequences can match it. Put the bases a site may hold in braces, "
             "e.g., {AG}, or use their code, e.g., R.";
  }
  if (bInBraces) return "The {" + At(lOpen) + " has no closing }. " + kBraceUse;
  return "";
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

namespace {

// Every site as a set of letters, one bit per site in the mask of each
// byte (site k is bit k % 64 of word k / 64), for a shift-and scan that
// finds every start where each site holds one of its letters.
class SiteScan {
public:
  explicit SiteScan(const std::vector<std::string> &sites)
      : m_(sites.size()), nw_((sites.size() + 63) / 64), mask_(256 * nw_, 0), d_(nw_, 0) {
    for (std::size_t k = 0; k < m_; ++k)
      for (const char c : sites[k])
        mask_[static_cast<unsigned char>(c) * nw_ + k / 64] |= std::uint64_t{1} << (k % 64);
  }

  // Calls hit(start) for every start, left to right, whose m letters fit.
  template <class Hit> void Scan(const std::string &s, Hit &&hit) {
    std::fill(d_.begin(), d_.end(), 0);
    const std::size_t last = (m_ - 1) / 64;
    const std::uint64_t top = std::uint64_t{1} << ((m_ - 1) % 64);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const std::uint64_t *mk = &mask_[static_cast<unsigned char>(s[i]) * nw_];
      std::uint64_t carry = 1;
      for (std::size_t w = 0; w < nw_; ++w) {
        const std::uint64_t next = d_[w] >> 63;
        d_[w] = ((d_[w] << 1) | carry) & mk[w];
        carry = next;
      }
      if (d_[last] & top) hit(static_cast<std::int32_t>(i + 1 - m_));
    }
  }

private:
  std::size_t m_, nw_;
  std::vector<std::uint64_t> mask_;
  std::vector<std::uint64_t> d_;
};

// The place of a spelled pattern in the expansion order: for each site
// the index of its letter among the site's alternatives. A brace that
// repeats a letter puts the pattern at several places, one per copy. The
// expansion makes the first site vary fastest, so places compare from
// their last site backwards.
using Place = std::vector<std::int32_t>;

void Places(const std::vector<std::string> &sites, std::string_view spelled, std::vector<Place> &out) {
  out.assign(1, Place());
  for (std::size_t k = 0; k < sites.size(); ++k) {
    std::vector<Place> next;
    for (const Place &p : out)
      for (std::size_t a = 0; a < sites[k].size(); ++a)
        if (sites[k][a] == spelled[k]) {
          next.push_back(p);
          next.back().push_back(static_cast<std::int32_t>(a));
        }
    out.swap(next);
  }
}

// Copies of one spelled pattern among the patterns (1 unless a brace
// repeats a letter).
double Copies(const std::vector<std::string> &sites, std::string_view spelled) {
  double n = 1;
  for (std::size_t k = 0; k < sites.size(); ++k)
    n *= static_cast<double>(std::count(sites[k].begin(), sites[k].end(), spelled[k]));
  return n;
}

// A report beyond this many characters is refused before it is built.
constexpr double kMaxReportChars = 200e6;

} // namespace

const char *const kStartNote = "(Each occurrence: its start, counted from 0 at the first site of the sequence, "
                               "then the motif with its flanking sites.)";

void ExactMatchReport(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                      const std::string &sMotif, std::int32_t lNumFlank, std::int32_t lMinSeqLen,
                      std::vector<std::int32_t> &lCount, std::string &sReport) {
  const char *src = "mNucAAExactMatch.ExactMatchReport";
  if (n <= 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, src, "There is no sequence to search.");
  if (lNumFlank < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src, "The number of flanking sites cannot be negative.");
  const std::vector<std::string> sites = MotifSites(sMotif, sMotif.size());
  if (sites.empty() || std::any_of(sites.begin(), sites.end(), [](const std::string &a) { return a.empty(); }))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, src,
                      "The motif must hold at least one site, and every pair of braces at least one letter.");
  const auto m = static_cast<std::int32_t>(sites.size());
  std::int32_t Wn = 0, Lmax = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    Wn = std::max(Wn, static_cast<std::int32_t>(sName[static_cast<std::size_t>(i)].size()));
    Lmax = std::max(Lmax, static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(i)].size()));
  }
  const std::int32_t w = m + 2 * lNumFlank;

  // One pass per sequence finds every start of every pattern; each
  // pattern's occurrences are then thinned as a left-to-right search
  // without overlaps leaves them, and listed pattern by pattern in the
  // order of the expansion, as a search pattern by pattern would.
  struct Found {
    std::vector<std::int32_t> key;                  // per kept occurrence: its pattern
    std::vector<std::int32_t> at;                   // its start
    std::vector<std::string_view> spelled;          // per pattern
    std::vector<std::pair<std::int32_t, std::int32_t>> order; // (pattern, its copy in copies or -1)
    std::vector<Place> copies; // places of patterns a brace repeats
  };
  // The first alternative of each letter at each site (-1: none), the place
  // of a pattern whose letters no brace repeats.
  std::vector<std::array<std::int32_t, 256>> first(sites.size());
  for (std::size_t k = 0; k < sites.size(); ++k) {
    first[k].fill(-1);
    for (std::size_t a = sites[k].size(); a-- > 0;)
      first[k][static_cast<unsigned char>(sites[k][a])] = static_cast<std::int32_t>(a);
  }
  std::vector<Found> found(static_cast<std::size_t>(n));
  SiteScan scan(sites);
  double dChars = 0;
  std::vector<Place> places;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    dChars += static_cast<double>(Wn) + 10;
    if (static_cast<std::int32_t>(s.size()) < lMinSeqLen) continue;
    Found &f = found[static_cast<std::size_t>(i)];
    std::unordered_map<std::string_view, std::int32_t> index;
    std::vector<std::int32_t> nextFree;
    std::vector<double> kept;
    scan.Scan(s, [&](std::int32_t at) {
      const std::string_view sp = std::string_view(s).substr(static_cast<std::size_t>(at), static_cast<std::size_t>(m));
      const auto [it, isNew] = index.try_emplace(sp, static_cast<std::int32_t>(f.spelled.size()));
      if (isNew) {
        f.spelled.push_back(sp);
        nextFree.push_back(0);
        kept.push_back(0);
      }
      const std::int32_t k = it->second;
      if (at < nextFree[static_cast<std::size_t>(k)]) return;
      nextFree[static_cast<std::size_t>(k)] = at + m;
      ++kept[static_cast<std::size_t>(k)];
      f.key.push_back(k);
      f.at.push_back(at);
    });
    for (std::size_t k = 0; k < f.spelled.size(); ++k)
      dChars += Copies(sites, f.spelled[k]) * kept[k] * (11.0 + w);
    if (dChars > kMaxReportChars)
      ErrHandler::Raise(ErrHandler::errOutOfMemory, src,
                        "The report would take more than 200,000,000 characters. Use a more specific motif or a "
                        "higher minimum sequence length.");
    for (std::size_t k = 0; k < f.spelled.size(); ++k) {
      if (Copies(sites, f.spelled[k]) == 1) {
        f.order.emplace_back(static_cast<std::int32_t>(k), -1);
        continue;
      }
      Places(sites, f.spelled[k], places);
      for (Place &p : places) {
        f.order.emplace_back(static_cast<std::int32_t>(k), static_cast<std::int32_t>(f.copies.size()));
        f.copies.push_back(std::move(p));
      }
    }
    const auto at = [&](const std::pair<std::int32_t, std::int32_t> &e, std::size_t k) {
      return e.second >= 0 ? f.copies[static_cast<std::size_t>(e.second)][k]
                           : first[k][static_cast<unsigned char>(f.spelled[static_cast<std::size_t>(e.first)][k])];
    };
    std::sort(f.order.begin(), f.order.end(), [&](const auto &a, const auto &b) {
      for (std::size_t k = sites.size(); k-- > 0;)
        if (at(a, k) != at(b, k)) return at(a, k) < at(b, k);
      return false;
    });
  }

  lCount.assign(static_cast<std::size_t>(std::max(Lmax, 1)), 0);
  sReport.clear();
  sReport.reserve(static_cast<std::size_t>(dChars) + 128);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    const auto L = static_cast<std::int32_t>(s.size());
    sReport += StrUtil::PadStr(sName[static_cast<std::size_t>(i)], Wn, true) + StrUtil::FormatNumWidth(L, 8, 0);
    const Found &f = found[static_cast<std::size_t>(i)];
    // The kept occurrences of each pattern, in position order.
    std::vector<std::vector<std::int32_t>> byKey(f.spelled.size());
    for (std::size_t h = 0; h < f.key.size(); ++h) byKey[static_cast<std::size_t>(f.key[h])].push_back(f.at[h]);
    for (const auto &e : f.order) {
      for (const std::int32_t at : byKey[static_cast<std::size_t>(e.first)]) {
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
    sReport += "\r\n";
  }
  sReport += std::string(kStartNote) + "\r\n";
  // A sequence below the minimum length gets a row like one without a hit;
  // the note tells them apart.
  std::int32_t lSkipped = 0;
  std::string sSkipped;
  for (std::int32_t i = 0; i < n; ++i)
    if (static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(i)].size()) < lMinSeqLen) {
      ++lSkipped;
      sSkipped += sName[static_cast<std::size_t>(i)] + "\r\n";
    }
  if (lSkipped > 0)
    sReport += SkippedNote(lSkipped, n, lMinSeqLen) + sSkipped;
}

std::string SkippedNote(std::int32_t lSkipped, std::int32_t n, std::int32_t lMinSeqLen) {
  const bool bOne = lSkipped == 1;
  return "\r\n" + std::to_string(lSkipped) + " of " + std::to_string(n) + " sequence" + (n == 1 ? "" : "s") +
         (bOne ? " is" : " are") + " shorter than the minimum sequence length of " + std::to_string(lMinSeqLen) +
         (bOne ? " and was not searched (its row gives the length only):" :
                 " and were not searched (their rows give the length only):") +
         "\r\n";
}

} // namespace mNucAAExactMatch
