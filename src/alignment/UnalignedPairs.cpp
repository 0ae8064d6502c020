// Pairwise alignment of every pair of unaligned sequences.
#include "alignment/UnalignedPairs.h"

#include "alignment/mBlastAnchoredPairwiseAlign.h"
#include "alignment/mRefineAlign.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/TaskPool.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace UnalignedPairs {
namespace {

constexpr uint8_t kGap = 45, kCodonGap = 95;
// Pairs aligned between two progress updates, and pairs per task.
constexpr int64_t kBlock = 256, kChunk = 8;

struct Prepared {
  const std::vector<std::string> *pSeqs = nullptr; // the sequences as read
  std::vector<ByteArr> code;
  std::vector<int32_t> len;
};

Prepared Prepare(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lSeqLen, Mode mode,
                 const Scoring &sc) {
  if (static_cast<int32_t>(seqs.size()) < n || static_cast<int32_t>(lSeqLen.size()) < n)
    ErrHandler::Raise(ErrHandler::errSubscript, "UnalignedPairs");
  std::array<uint8_t, 256> map{};
  if (mode == Mode::Nucleotide) {
    map.fill(14);
    for (std::size_t k = 0; k < 15 && k < sc.sCode.size(); ++k)
      map[static_cast<unsigned char>(sc.sCode[k])] = static_cast<uint8_t>(k);
  } else if (mode == Mode::AminoAcid) {
    map.fill(0);
    for (std::size_t k = 0; k < sc.sCode.size() && k < 255; ++k)
      map[static_cast<unsigned char>(sc.sCode[k])] = static_cast<uint8_t>(k);
  } else {
    map.fill(0);
    map['A'] = 0, map['C'] = 1, map['G'] = 2, map['U'] = 3;
  }
  Prepared p;
  p.pSeqs = &seqs;
  p.code.resize(static_cast<std::size_t>(n));
  p.len.resize(static_cast<std::size_t>(n));
  for (int32_t s = 0; s < n; ++s) {
    const std::string &q = seqs[s];
    const int32_t L = lSeqLen[s];
    if (L < 0 || static_cast<std::size_t>(L) > q.size())
      ErrHandler::Raise(ErrHandler::errSubscript, "UnalignedPairs", "A sequence is shorter than its length.");
    ByteArr &c = p.code[s];
    if (mode == Mode::Codon) {
      for (int32_t t = 0; t + 3 <= L; t += 3)
        c.push_back(static_cast<uint8_t>(16 * map[static_cast<unsigned char>(q[t])] +
                                         4 * map[static_cast<unsigned char>(q[t + 1])] +
                                         map[static_cast<unsigned char>(q[t + 2])]));
    } else {
      c.resize(static_cast<std::size_t>(L));
      for (int32_t t = 0; t < L; ++t)
        c[t] = map[static_cast<unsigned char>(q[t])];
    }
    p.len[s] = static_cast<int32_t>(c.size());
  }
  return p;
}

void AlignOne(const Prepared &pr, int32_t i, int32_t j, Mode mode, const Scoring &sc, const GenCodeData &gc,
              const SubMatrix &shift, std::string &rowI, std::string &rowJ,
              const mBlastAnchoredPairwiseAlign::BlastAnchorData *anchors) {
  ByteArr a = pr.code[i], b = pr.code[j];
  int32_t La = 0, score = 0;
  const uint8_t gap = mode == Mode::Codon ? kCodonGap : kGap;
  if (anchors) // the anchors' first sequence is the one with the smaller index, j
    mBlastAnchoredPairwiseAlign::AlignPairAnchored(b, a, pr.len[j], pr.len[i], sc.GapOpen, sc.GapExtend, sc.SubMat,
                                                   *anchors, La, score, gap);
  else
    AffineFunc::AlignPairAffine(a, b, pr.len[i], pr.len[j], sc.GapOpen, sc.GapExtend, sc.SubMat, true, true, La,
                                score, gap);
  rowI.clear();
  rowJ.clear();
  if (mode == Mode::AminoAcid) {
    // The residues as read, in their aligned places: '?', X and the other
    // letters that the scoring aligns as its first letter keep what they
    // are, so the distances can leave them out.
    auto letters = [&](const ByteArr &row, const std::string &q, std::string &out) {
      out.resize(static_cast<std::size_t>(La));
      std::size_t k = 0;
      for (int32_t t = 0; t < La; ++t)
        out[static_cast<std::size_t>(t)] = row[static_cast<std::size_t>(t)] == kGap || k >= q.size() ? '-' : q[k++];
    };
    letters(a, (*pr.pSeqs)[static_cast<std::size_t>(i)], rowI);
    letters(b, (*pr.pSeqs)[static_cast<std::size_t>(j)], rowJ);
    return;
  }
  if (mode == Mode::Nucleotide) {
    auto letter = [&](uint8_t c) {
      return c < 15 && c < sc.sCode.size() ? sc.sCode[c] : '-';
    };
    rowI.resize(static_cast<std::size_t>(La));
    rowJ.resize(static_cast<std::size_t>(La));
    for (int32_t t = 0; t < La; ++t)
      rowI[t] = letter(a[t]), rowJ[t] = letter(b[t]);
    return;
  }
  rowI.reserve(static_cast<std::size_t>(3 * La));
  rowJ.reserve(static_cast<std::size_t>(3 * La));
  for (int32_t t = 0; t < La; ++t) {
    rowI += a[t] == kCodonGap || a[t] > 63 ? std::string("---") : gc.sCodon[a[t]];
    rowJ += b[t] == kCodonGap || b[t] > 63 ? std::string("---") : gc.sCodon[b[t]];
  }
  const auto L3 = static_cast<int32_t>(rowI.size());
  mRefineAlign::ShiftCodonGaps(rowI, rowJ, L3, shift);
  mRefineAlign::ShiftCodonGaps(rowJ, rowI, L3, shift);
}

} // namespace

int64_t NumPairs(int32_t n) { return n < 2 ? 0 : static_cast<int64_t>(n) * (n - 1) / 2; }

void ForEachPair(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lSeqLen, Mode mode,
                 const Scoring &sc, const GenCodeData &gc, Progress *pProgress, const PairFn &fn, bool bAnchored) {
  const Prepared pr = Prepare(seqs, n, lSeqLen, mode, sc);
  const std::vector<mBlastAnchoredPairwiseAlign::BlastAnchorData> *store =
      bAnchored && mode != Mode::Codon ? mBlastAnchoredPairwiseAlign::AnchorsFor(n) : nullptr;
  const SubMatrix &shift = mRefineAlign::CodonGapShiftMatrix();
  const int64_t nPair = NumPairs(n);
  std::vector<std::pair<int32_t, int32_t>> ij;
  ij.reserve(static_cast<std::size_t>(nPair));
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      ij.emplace_back(i, j);
  if (pProgress)
    pProgress->SetRange(0, nPair);
  for (int64_t b0 = 0; b0 < nPair; b0 += kBlock) {
    const int64_t b1 = std::min(nPair, b0 + kBlock);
    const int64_t nTask = (b1 - b0 + kChunk - 1) / kChunk;
    TaskPool::ParallelFor(nTask, [&](int64_t t) {
      std::string rowI, rowJ;
      for (int64_t p = b0 + t * kChunk; p < std::min(b1, b0 + (t + 1) * kChunk); ++p) {
        const auto [i, j] = ij[static_cast<std::size_t>(p)];
        AlignOne(pr, i, j, mode, sc, gc, shift, rowI, rowJ, store ? &(*store)[static_cast<std::size_t>(p)] : nullptr);
        fn(p, i, j, rowI, rowJ);
      }
    });
    if (pProgress) {
      pProgress->SetValue(b1);
      if (pProgress->Cancelled())
        ErrHandler::Raise(ErrHandler::errCancel, "UnalignedPairs", "Cancelled.");
    }
  }
  if (pProgress)
    pProgress->SetValue(0);
  if (store)
    mBlastAnchoredPairwiseAlign::ReleaseAnchors();
}

std::array<double, 10> CumulativeCells(const NucDiff::Table4 &T, const NucDiff::Table4 &R) {
  const std::array<double, 10> c = {T[0][0], R[1][0], T[1][1], R[2][0], R[2][1],
                                    T[2][2], R[3][0], R[3][1], R[3][2], T[3][3]};
  std::array<double, 10> cum{};
  double s = 0;
  for (int k = 0; k < 10; ++k) {
    s += c[k];
    cum[k] = NucDiff::RoundHalfEven(s);
  }
  return cum;
}

int32_t ReplicateSites(int32_t m, int16_t iResampleKind) { return iResampleKind == kJackknife ? m / 2 : m; }

int32_t DrawCells(const std::array<double, 10> &cum, int32_t m, NucDiff::Table4 &T, NucDiff::Table4 &R,
                  int16_t iResampleKind) {
  static constexpr int kRow[10] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3}, kCol[10] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
  T = {};
  R = {};
  auto add = [&](double x) {
    int k = 0;
    while (k < 9 && !(x < cum[k]))
      ++k;
    (kRow[k] == kCol[k] ? T : R)[kRow[k]][kCol[k]] += 1;
  };
  const int32_t keep = ReplicateSites(m, iResampleKind);
  if (iResampleKind == kJackknife) {
    int32_t left = keep;
    for (int32_t x = 0; x < m && left > 0; ++x)
      if (Random::Rnd() * (m - x) < left) {
        add(x);
        --left;
      }
    return keep;
  }
  for (int32_t d = 0; d < m; ++d) {
    const double u = static_cast<float>(Random::Rnd());
    add(std::floor(u * m));
  }
  return keep;
}

} // namespace UnalignedPairs
