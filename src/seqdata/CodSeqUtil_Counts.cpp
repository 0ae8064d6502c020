#include "seqdata/CodSeqUtil_Counts.h"

#include "seqdata/CodSeqUtil.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace CodSeqUtil {

void CountCodons(const std::vector<std::vector<std::uint8_t>> &seqs, std::int32_t n,
                 std::array<std::int32_t, 64> &lCount) {
  if (n < 0 || static_cast<std::size_t>(n) > seqs.size()) ErrHandler::Raise(ErrHandler::errSubscript, "CountCodons");
  std::array<std::int32_t, 64> total{};
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) AddCodonCounts(ByteView(seqs[k]), total, 1);
  lCount = total;
}

void CountCodonPairs(ByteView seq1, ByteView seq2, std::vector<std::vector<double>> &dPair) {
  dPair.assign(64, std::vector<double>(64, 0.0));
  const std::size_t len = std::min(seq1.size(), seq2.size());
  for (std::size_t c = 0; c + 2 < len; c += 3) {
    const int i = CodonIndexAt(seq1, c), j = CodonIndexAt(seq2, c);
    if (i >= 0 && j >= 0) dPair[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] += 1.0;
  }
}

void CountTsTvByCodonPos(ByteView seq1, ByteView seq2, std::int32_t L, std::array<double, 4> &dTs,
                         std::array<double, 4> &dTv) {
  if (L < 1) ErrHandler::Raise(ErrHandler::errInvalidArgument, "CountTsTvByCodonPos", "No sites");
  const std::size_t nCod = static_cast<std::size_t>(L / 3);
  if (seq1.size() < 3 * nCod || seq2.size() < 3 * nCod)
    ErrHandler::Raise(ErrHandler::errSubscript, "CountTsTvByCodonPos");
  dTs.fill(0.0);
  dTv.fill(0.0);
  for (std::size_t c = 0; c < nCod; ++c) {
    for (std::size_t k = 0; k < 3; ++k) {
      const int x = BaseCode(seq1[3 * c + k]), y = BaseCode(seq2[3 * c + k]);
      if (x < 0 || y < 0 || x == y) continue;
      // A/G (0, 2) and C/U (1, 3) differ by 2 in code.
      std::array<double, 4> &t = (x + y == 2 || x + y == 4) && (x % 2 == y % 2) ? dTs : dTv;
      t[k] += 1.0;
      t[3] += 1.0;
    }
  }
  for (int k = 0; k < 4; ++k) {
    dTs[static_cast<std::size_t>(k)] /= L;
    dTv[static_cast<std::size_t>(k)] /= L;
  }
}

std::array<std::int32_t, 13> CountNucByCodonPos(ByteView seq, std::int32_t Ls, std::int16_t f) {
  std::array<std::int32_t, 13> cnt{};
  Ls = std::min<std::int32_t>(Ls, static_cast<std::int32_t>(seq.size()));
  if (f < 1 || f > 3) f = 1;
  auto add = [&](std::int32_t site, int pos) { // pos 0..2
    if (site < 0 || site >= Ls) return;
    const int b = BaseCode(seq[static_cast<std::size_t>(site)]);
    ++cnt[b < 0 ? 12 : static_cast<std::size_t>(4 * pos + b)];
  };
  // Sites before the first complete codon.
  if (f == 2) add(0, 2);
  if (f == 3) {
    add(0, 1);
    add(1, 2);
  }
  std::int32_t s = f - 1;
  for (; s <= Ls - 3; s += 3) {
    add(s, 0);
    add(s + 1, 1);
    add(s + 2, 2);
  }
  // The incomplete codon after the last complete one.
  const std::int32_t r = Ls - f + 1 > 0 ? (Ls - f + 1) % 3 : 0;
  if (r == 1) add(Ls - 1, 0);
  if (r == 2) {
    add(Ls - 2, 0);
    add(Ls - 1, 1);
  }
  return cnt;
}

void TabulateNucByCodonPos(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                           std::int32_t n, bool bOneFrame, std::string &sOut) {
  if (n < 1 || static_cast<std::size_t>(n) > sSeq.size() || static_cast<std::size_t>(n) > sName.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "TabulateNucByCodonPos");
  const auto un = static_cast<std::size_t>(n);
  std::size_t w = 0;
  for (std::size_t i = 0; i < un; ++i) w = std::max(w, sName[i].size());
  w += 1;

  std::vector<std::int16_t> frame(un, 1);
  std::vector<std::int32_t> len(un);
  std::vector<std::int32_t> stopList;
  std::int32_t lNumStopList = 0;
  if (bOneFrame) {
    const auto L = static_cast<std::int32_t>(sSeq[0].size());
    std::int16_t f = InferReadingFrame(sSeq, n, L, stopList, lNumStopList);
    if (f < 1 || f > 3) f = 1; // undecided: read from the first site
    std::fill(frame.begin(), frame.end(), f);
    std::fill(len.begin(), len.end(), L);
  } else {
    std::int32_t lNumStop = 0;
    StopMatrix stops;
    GetStopCodons(lNumStop, stops);
    for (std::size_t i = 0; i < un; ++i) {
      len[i] = static_cast<std::int32_t>(sSeq[i].size());
      frame[i] = GetFrameFewestStops(sSeq[i], len[i], false, lNumStop, stops);
    }
  }

  std::string out;
  if (lNumStopList > 0) {
    out += "Warning!!! Sequences with embedded stop codons:\r\n";
    for (std::int32_t k = 0; k < lNumStopList; ++k) {
      const std::int32_t idx = stopList[static_cast<std::size_t>(k)];
      out += std::to_string(idx) + " " + sName[static_cast<std::size_t>(idx)] + "\r\n";
    }
    out += "\r\n";
  }
  const std::string pad(w, ' ');
  out += pad + "           CodPos1                  CodPos2                  CodPos3\r\n";
  out += pad + " ------------------------ ------------------------ ------------------------\r\n";
  out += pad + "      A     C     G     U      A     C     G     U      A     C     G     U\r\n";
  for (std::size_t i = 0; i < un; ++i) {
    const auto cnt = CountNucByCodonPos(AsBytes(sSeq[i]), len[i], frame[i]);
    out += StrUtil::PadStr(sName[i], static_cast<int>(w), true);
    for (std::size_t k = 0; k < 12; ++k) out += StrUtil::FormatNumWidth(cnt[k], k % 4 == 0 ? 7 : 6, 0);
    out += "\r\n";
  }
  sOut = std::move(out);
}

} // namespace CodSeqUtil
