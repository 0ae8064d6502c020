// Reading frames: stop-codon counts per frame, the entropy fallback, cutting
// to whole codons, keeping codon positions.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Progress.h"
#include "seqdata/CodSeqUtil.h"
#include "util/ErrHandler.h"

namespace CodSeqUtil {
namespace {

struct FrameCounts {
  std::int64_t c[3] = {0, 0, 0};
};

// The stop scan over the first L bytes of b. Each step i (0, 3, 6, ...)
// looks at the three frames' codons starting at i, i + 1 and i + 2 and
// counts at most one stop. Per stop row only the first frame whose codon
// begins with the row's first letter is tried; this is the established
// count that the frame choices of stored results depend on, so a stop that
// hides behind such a letter is not counted.
template <class Seq> FrameCounts ScanStops(const Seq &b, std::int64_t L, const StopMatrix &stops,
                                           std::int32_t lNumStop) {
  FrameCounts fc;
  const std::size_t rows = std::min<std::size_t>(stops.size(), static_cast<std::size_t>(std::max(lNumStop, 0)));
  auto at = [&](std::int64_t k) { return static_cast<char>(b[static_cast<std::size_t>(k)]); };
  for (std::int64_t i = 0; i <= L - 5; i += 3) {
    for (std::size_t m = 0; m < rows; ++m) {
      const auto &s = stops[m];
      int frame = -1;
      if (at(i) == s[0]) {
        if (at(i + 1) == s[1] && at(i + 2) == s[2])
          frame = 0;
      } else if (at(i + 1) == s[0]) {
        if (at(i + 2) == s[1] && at(i + 3) == s[2])
          frame = 1;
      } else if (at(i + 2) == s[0]) {
        if (at(i + 3) == s[1] && at(i + 4) == s[2])
          frame = 2;
      }
      if (frame >= 0) {
        ++fc.c[frame];
        break;
      }
    }
  }
  return fc;
}

template <class Seq> std::int16_t FewestStops(const Seq &seq, std::int32_t L, std::int32_t lNumStop,
                                              const StopMatrix &stops) {
  if (L < 5)
    return 1;
  if (static_cast<std::size_t>(L) > seq.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "GetFrameFewestStops");
  const FrameCounts fc = ScanStops(seq, L, stops, lNumStop);
  const auto c1 = fc.c[0], c2 = fc.c[1], c3 = fc.c[2];
  if (c1 == 0)
    return 1;
  if (c1 < c2)
    return c1 < c3 ? 1 : 3;
  return c2 >= c3 ? 3 : 2;
}

// Sum of entropies, the running total rounded to a whole number after each
// addition (a half to even, the default rounding mode).
void AddRounded(std::int32_t &total, double h) { total = static_cast<std::int32_t>(std::nearbyint(total + h)); }

template <class Seq> std::int16_t EntropyFrame(const std::vector<Seq> &seqs, std::int32_t n, std::int32_t L,
                                               double S1, double S2, double S3) {
  if (n < 0 || static_cast<std::size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "InferFrameBySiteEntropy");
  for (std::int32_t s = 0; s < n; ++s)
    if (static_cast<std::size_t>(std::max(L, 0)) > seqs[s].size())
      ErrHandler::Raise(ErrHandler::errSubscript, "InferFrameBySiteEntropy");

  auto code = [](unsigned char ch) {
    switch (ch) {
    case 'C': return 1;
    case 'G': return 2;
    case 'U': return 3;
    default: return 0; // A and everything unresolved
    }
  };
  std::vector<double> H(static_cast<std::size_t>(std::max(L, 0)), 0.0);
  const double dn = n;
  for (std::int32_t j = 0; j < L; ++j) {
    std::int64_t cnt[4] = {0, 0, 0, 0};
    for (std::int32_t s = 0; s < n; ++s)
      ++cnt[code(static_cast<unsigned char>(seqs[s][j]))];
    double sum = 0;
    for (auto c : cnt)
      if (c > 0)
        sum += static_cast<double>(c) * std::log(static_cast<double>(c));
    H[j] = n > 0 ? (dn * std::log(dn) - sum) / dn : 0.0;
  }
  std::int32_t E1 = 0, E2 = 0, E3 = 0;
  for (std::int64_t j = 0; j <= static_cast<std::int64_t>(L) - 3; j += 3) {
    AddRounded(E1, H[j]);
    AddRounded(E2, H[j + 1]);
    AddRounded(E3, H[j + 2]);
  }

  // The most variable position of frame 1's codons is the third position
  // of the true frame.
  if (E1 > E2 && E1 > E3)
    return S2 == 0 ? 2 : 0;
  if (E2 > E1 && E2 > E3)
    return S3 == 0 ? 3 : 0;
  if (E3 > E1 && E3 > E2 && E1 != E2)
    return S1 == 0 ? 1 : 0;
  if (E1 == E3 && E1 > E2) {
    if (S2 == 0 && S1 > 0)
      return 2;
    if (S1 == 0 && S2 > 0)
      return 1;
    return 0;
  }
  if (E2 == E3 && E2 > E1) {
    if (S3 == 0 && S1 > 0)
      return 3;
    if (S1 == 0 && S3 > 0)
      return 1;
    return 0;
  }
  // E1 == E2, whatever E3.
  if (S3 == 0 && S2 > 0)
    return 3;
  if (S2 == 0 && S3 > 0)
    return 2;
  return 0;
}

template <class Seq> std::int16_t InferFrame(const std::vector<Seq> &seqs, std::int32_t n, std::int32_t L,
                                             std::vector<std::int32_t> &stopList, std::int32_t &lNumStopList) {
  if (n < 0 || static_cast<std::size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "InferReadingFrame");
  for (std::int32_t s = 0; s < n; ++s)
    if (static_cast<std::size_t>(std::max(L, 0)) > seqs[s].size())
      ErrHandler::Raise(ErrHandler::errSubscript, "InferReadingFrame");

  std::int32_t lNumStop = 0;
  StopMatrix stops;
  GetStopCodons(lNumStop, stops);
  stopList.clear();
  double S[3] = {0, 0, 0};
  for (std::int32_t s = 0; s < n; ++s) {
    const FrameCounts fc = ScanStops(seqs[s], L, stops, lNumStop);
    if (fc.c[0] > 0 && fc.c[1] > 0 && fc.c[2] > 0)
      stopList.push_back(s);
    for (int f = 0; f < 3; ++f)
      S[f] += static_cast<double>(fc.c[f]);
  }
  lNumStopList = static_cast<std::int32_t>(stopList.size());

  const double S1 = S[0], S2 = S[1], S3 = S[2];
  if ((S1 == 0) + (S2 == 0) + (S3 == 0) >= 2)
    return EntropyFrame(seqs, n, L, S1, S2, S3);
  if (S1 == 0)
    return 1;
  if (S2 == 0)
    return 2;
  if (S3 == 0)
    return 3;
  if (S1 > S2)
    return S2 > S3 ? 3 : 2;
  return S1 > S3 ? 3 : 1;
}

bool IsBase(char ch) { return ch == 'A' || ch == 'C' || ch == 'G' || ch == 'U'; }

// Sites s, s + 3, s + 6, ... of seq below its length and below limit.
std::string EveryThird(const std::string &seq, std::int64_t s, std::int64_t limit) {
  std::string r;
  const std::int64_t end = std::min<std::int64_t>(limit, static_cast<std::int64_t>(seq.size()));
  if (s < 0)
    return r;
  r.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, (end - s + 2) / 3)));
  for (std::int64_t k = s; k < end; k += 3)
    r += seq[static_cast<std::size_t>(k)];
  return r;
}

} // namespace

std::int16_t GetFrameFewestStops(const std::string &seq, std::int32_t L, bool, std::int32_t lNumStop,
                                 const StopMatrix &stops) {
  return FewestStops(seq, L, lNumStop, stops);
}
std::int16_t GetFrameFewestStops(const ByteSeq &seq, std::int32_t L, bool, std::int32_t lNumStop,
                                 const StopMatrix &stops) {
  return FewestStops(seq, L, lNumStop, stops);
}

std::int16_t InferReadingFrame(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                               std::vector<std::int32_t> &stopList, std::int32_t &lNumStopList) {
  return InferFrame(seqs, n, L, stopList, lNumStopList);
}
std::int16_t InferReadingFrame(const std::vector<ByteSeq> &seqs, std::int32_t n, std::int32_t L,
                               std::vector<std::int32_t> &stopList, std::int32_t &lNumStopList) {
  return InferFrame(seqs, n, L, stopList, lNumStopList);
}

std::int16_t InferFrameBySiteEntropy(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                                     double S1, double S2, double S3) {
  return EntropyFrame(seqs, n, L, S1, S2, S3);
}
std::int16_t InferFrameBySiteEntropy(const std::vector<ByteSeq> &seqs, std::int32_t n, std::int32_t L,
                                     double S1, double S2, double S3) {
  return EntropyFrame(seqs, n, L, S1, S2, S3);
}

void TrimToCompleteCodons(std::vector<std::string> &seqs, std::int16_t &iFrame, std::int32_t n, std::int32_t &L) {
  if (iFrame < 1 || iFrame > 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "TrimToCompleteCodons",
                      "The reading frame must be 1, 2 or 3.");
  if (n < 0 || static_cast<std::size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "TrimToCompleteCodons");
  for (std::int32_t s = 0; s < n; ++s)
    if (static_cast<std::size_t>(std::max(L, 0)) > seqs[s].size())
      ErrHandler::Raise(ErrHandler::errSubscript, "TrimToCompleteCodons");

  // Complete codons from the frame.
  const std::int64_t start = iFrame - 1;
  std::int64_t keep = std::max<std::int64_t>(0, static_cast<std::int64_t>(L) - start);
  keep -= keep % 3;

  // Codon columns resolved in every sequence, moved to the front in order.
  std::vector<std::int64_t> kept;
  for (std::int64_t c = 0; c + 3 <= keep; c += 3) {
    bool ok = true;
    for (std::int32_t s = 0; s < n && ok; ++s) {
      const std::string &q = seqs[s];
      const auto p = static_cast<std::size_t>(start + c);
      ok = IsBase(q[p]) && IsBase(q[p + 1]) && IsBase(q[p + 2]);
    }
    if (ok)
      kept.push_back(start + c);
  }
  for (std::int32_t s = 0; s < n; ++s) {
    std::string r;
    r.reserve(kept.size() * 3);
    for (auto p : kept)
      r.append(seqs[s], static_cast<std::size_t>(p), 3);
    seqs[s] = std::move(r);
  }
  iFrame = 1;
  L = static_cast<std::int32_t>(kept.size() * 3);
}

void TrimEachToCodons(std::vector<std::string> &seqs, std::int32_t n, Progress &progress, std::string &sReport) {
  if (n < 0 || static_cast<std::size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "TrimEachToCodons");
  std::int32_t lNumStop = 0;
  StopMatrix stops;
  GetStopCodons(lNumStop, stops);
  progress.SetMin(0);
  progress.SetMax(n);
  for (std::int32_t i = 0; i < n; ++i) {
    progress.SetValue(i);
    const std::string &q = seqs[i];
    const auto Li = static_cast<std::int64_t>(q.size());
    const std::int16_t f = GetFrameFewestStops(q, static_cast<std::int32_t>(Li), false, lNumStop, stops);
    std::string r;
    r.reserve(static_cast<std::size_t>(Li));
    for (std::int64_t k = f - 1; k + 2 <= Li - 1; k += 3) {
      const auto p = static_cast<std::size_t>(k);
      if (IsBase(q[p]) && IsBase(q[p + 1]) && IsBase(q[p + 2]))
        r.append(q, p, 3);
    }
    seqs[i] = std::move(r);
  }
  progress.SetValue(0);
  if (!sReport.empty())
    sReport = "Sequences with embedded stop codons: " + sReport;
}

void ExtractCodonPos(std::int16_t p, SeqData &buf, std::string &sMsg, bool bCompleteStart) {
  if (p < 1 || p > 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExtractCodonPos", "The codon position must be 1, 2 or 3.");
  const std::int32_t n = std::min<std::int32_t>(buf.lNumSeq, static_cast<std::int32_t>(buf.sSeq.size()));
  if (buf.bAligned) {
    const std::int16_t f = buf.iReadingFrame;
    if (f < 1 || f > 3)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExtractCodonPos", "The reading frame must be 1, 2 or 3.");
    const std::int64_t s = (p + f - 2) % 3;
    for (std::int32_t i = 0; i < n; ++i)
      buf.sSeq[i] = EveryThird(buf.sSeq[i], s, buf.lSeqLen);
    buf.lSeqLen = n > 0 ? static_cast<std::int32_t>(buf.sSeq[0].size()) : 0;
  } else {
    std::int32_t lNumStop = 0;
    StopMatrix stops;
    if (!bCompleteStart)
      GetStopCodons(lNumStop, stops);
    std::int32_t longest = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      std::string &q = buf.sSeq[i];
      std::int64_t s = p - 1;
      if (!bCompleteStart) {
        const std::int16_t f =
            GetFrameFewestStops(q, static_cast<std::int32_t>(q.size()), false, lNumStop, stops);
        s = (p + f - 2) % 3;
      }
      q = EveryThird(q, s, static_cast<std::int64_t>(q.size()));
      longest = std::max(longest, static_cast<std::int32_t>(q.size()));
    }
    buf.lSeqLen = longest;
  }
  buf.sSeqType.clear();
  sMsg.clear();
}

void ExtractCodonPos12(SeqData &buf, std::string &sMsg) {
  (void)sMsg; // nothing to report
  const std::int16_t f = buf.iReadingFrame;
  if (f < 1 || f > 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExtractCodonPos12", "The reading frame must be 1, 2 or 3.");
  const std::int64_t s = f - 1;
  const std::int64_t L = buf.lSeqLen;
  const std::int64_t span = std::max<std::int64_t>(0, L - s);
  const std::int64_t q = span / 3, r = span % 3;

  // The sites kept, the same for every sequence.
  std::vector<std::int64_t> sites;
  sites.reserve(static_cast<std::size_t>(2 * q + 3));
  if (f == 3 && L > 0)
    sites.push_back(0); // second position of the incomplete first codon; site 1 is a third position
  for (std::int64_t k = 0; k < q; ++k) {
    sites.push_back(s + 3 * k);
    sites.push_back(s + 3 * k + 1);
  }
  for (std::int64_t k = 0; k < std::min<std::int64_t>(r, 2); ++k)
    sites.push_back(s + 3 * q + k);

  const std::int32_t n = std::min<std::int32_t>(buf.lNumSeq, static_cast<std::int32_t>(buf.sSeq.size()));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &src = buf.sSeq[i];
    std::string out;
    out.reserve(sites.size());
    for (auto k : sites)
      if (static_cast<std::size_t>(k) < src.size())
        out += src[static_cast<std::size_t>(k)];
    buf.sSeq[i] = std::move(out);
  }
  buf.lSeqLen = n > 0 ? static_cast<std::int32_t>(buf.sSeq[0].size()) : 0;
  buf.sSeqType.clear();
}

} // namespace CodSeqUtil
