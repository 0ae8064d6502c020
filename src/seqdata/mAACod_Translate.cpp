#include "seqdata/mAACod_Translate.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "util/ErrHandler.h"

namespace mAACod {
namespace {

// Each byte falls in one class: 1..15 the set of bases it stands for (A 1,
// C 2, G 4, U 8, OR-ed for the IUPAC codes), 16 the gap, 0 anything else.
constexpr int kGap = 16;
constexpr int kNumClass = 17;

constexpr std::array<std::uint8_t, 256> MakeClassOfByte() {
  std::array<std::uint8_t, 256> c{};
  c['A'] = 1;
  c['C'] = 2;
  c['G'] = 4;
  c['U'] = 8;
  c['R'] = 1 | 4;
  c['Y'] = 2 | 8;
  c['M'] = 1 | 2;
  c['K'] = 4 | 8;
  c['S'] = 2 | 4;
  c['W'] = 1 | 8;
  c['B'] = 2 | 4 | 8;
  c['D'] = 1 | 4 | 8;
  c['H'] = 1 | 2 | 8;
  c['V'] = 1 | 2 | 4;
  c['N'] = 15;
  c['?'] = 15;
  c['-'] = kGap;
  return c;
}
constexpr std::array<std::uint8_t, 256> kClassOfByte = MakeClassOfByte();

// The letter of every triple of classes under one codon table, so that a
// codon costs three class look-ups and one table look-up whatever it holds.
struct CodonLookup {
  std::array<char, 64> AA{};
  std::array<char, kNumClass * kNumClass * kNumClass> letter{};
};

char ResolveClasses(int k1, int k2, int k3, const std::array<char, 64> &AA) {
  if (k1 == kGap || k2 == kGap || k3 == kGap) return (k1 == kGap && k2 == kGap && k3 == kGap) ? '-' : 'X';
  if (k1 == 0 || k2 == 0 || k3 == 0) return 'X';
  char common = 0;
  for (int b1 = 0; b1 < 4; ++b1) {
    if (!(k1 & (1 << b1))) continue;
    for (int b2 = 0; b2 < 4; ++b2) {
      if (!(k2 & (1 << b2))) continue;
      for (int b3 = 0; b3 < 4; ++b3) {
        if (!(k3 & (1 << b3))) continue;
        const char aa = AA[16 * b1 + 4 * b2 + b3];
        if (common == 0)
          common = aa;
        else if (common != aa)
          return 'X';
      }
    }
  }
  return common;
}

void CheckTable(std::string_view AA, const char *sProc) {
  if (AA.size() != 64) ErrHandler::Raise(ErrHandler::errInvalidArgument, sProc, "The codon table has no 64 letters.");
}

// The lookup of the table last used; rebuilt only when the table changes.
const CodonLookup &LookupFor(std::string_view AA) {
  thread_local CodonLookup cache;
  thread_local bool bBuilt = false;
  if (bBuilt && std::memcmp(cache.AA.data(), AA.data(), 64) == 0) return cache;
  std::memcpy(cache.AA.data(), AA.data(), 64);
  for (int k1 = 0; k1 < kNumClass; ++k1)
    for (int k2 = 0; k2 < kNumClass; ++k2)
      for (int k3 = 0; k3 < kNumClass; ++k3)
        cache.letter[(k1 * kNumClass + k2) * kNumClass + k3] = ResolveClasses(k1, k2, k3, cache.AA);
  bBuilt = true;
  return cache;
}

// Translates the codons of s[0 .. L-1] from frame f into out (sized by the
// caller to at least the codon count); returns the letter count after the
// final stop is dropped.
std::int32_t TranslateInto(const std::uint8_t *s, std::int32_t L, std::int32_t f, std::string_view AA, char *out,
                           const char *sProc) {
  CheckTable(AA, sProc);
  if (f < 1 || L < f + 2) ErrHandler::Raise(ErrHandler::errSubscript, sProc, "No complete codon in the frame.");
  const CodonLookup &lk = LookupFor(AA);
  const char *tab = lk.letter.data();
  const std::int32_t nCodon = (L - f + 1) / 3;
  const std::uint8_t *p = s + (f - 1);
  for (std::int32_t k = 0; k < nCodon; ++k, p += 3)
    out[k] = tab[(kClassOfByte[p[0]] * kNumClass + kClassOfByte[p[1]]) * kNumClass + kClassOfByte[p[2]]];
  std::int32_t len = nCodon;
  if (len > 0 && out[len - 1] == '*') --len;
  return len;
}

const std::uint8_t *Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t *>(s.data()); }

template <class Seq> std::int32_t Length(const Seq &s) { return static_cast<std::int32_t>(s.size()); }

std::string TranslateAny(std::string_view seq, std::int32_t L, std::int32_t f, std::string_view AA,
                         std::int32_t &lLen) {
  if (L > Length(seq) || L < 0) ErrHandler::Raise(ErrHandler::errSubscript, "TranslateSeq", "Sequence shorter than L.");
  std::string out(L >= f + 2 && f >= 1 ? static_cast<std::size_t>((L - f + 1) / 3) : 0, '\0');
  lLen = TranslateInto(Bytes(seq), L, f, AA, out.data(), "TranslateSeq");
  out.resize(static_cast<std::size_t>(lLen));
  return out;
}

std::string_view View(const ByteSeq &s) { return {reinterpret_cast<const char *>(s.data()), s.size()}; }
std::string_view View(const std::string &s) { return s; }

template <class Seq> Seq FromText(const std::string &s) {
  if constexpr (std::is_same_v<Seq, std::string>)
    return s;
  else
    return Seq(s.begin(), s.end());
}

template <class Seq>
bool TranslateAlignedImpl(std::vector<Seq> &seqs, const std::vector<std::string> &names, std::int32_t n,
                          std::int32_t &L, std::string_view AA, std::string &sMsg, std::int16_t frame) {
  CheckTable(AA, "TranslateAlignedSeqs");
  std::vector<std::int32_t> stopList;
  std::int32_t lNumStop = 0;
  if (frame == 0) frame = CodSeqUtil::InferReadingFrame(seqs, n, L, stopList, lNumStop);
  if (frame == 0) {
    const auto answer =
        Ui::InputBox("Can't infer reading frame. Which site does a complete codon start (1, 2 or 3)?", "Input", "1");
    // Cancel and an empty answer end the translation without a word.
    if (!answer || answer->find_first_not_of(' ') == std::string::npos) return false;
    const std::int32_t f = LeadingNumber(*answer);
    if (f < 1 || f > 3) {
      Ui::MsgBox("You have chosen an invalid value. Operation aborted.", Ui::vbOKOnly);
      return false;
    }
    frame = static_cast<std::int16_t>(f);
  }
  if (frame < 1 || frame > 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "TranslateAlignedSeqs", "The reading frame is not 1, 2 or 3.");
  // Every sequence is translated before any is replaced, so that a failure
  // part-way leaves the caller's set as it was.
  std::vector<Seq> out(static_cast<std::size_t>(n));
  std::int32_t lLen = 0;
  for (std::int32_t i = 0; i < n; ++i)
    out[i] = FromText<Seq>(TranslateAny(View(seqs.at(i)), L, frame, AA, lLen));
  if (lNumStop > 0) {
    sMsg = "The following sequences have embedded stop codons:\r\n";
    for (std::int32_t k = 0; k < lNumStop; ++k) {
      const std::int32_t i = stopList[k];
      sMsg += std::to_string(i) + " " + (i < static_cast<std::int32_t>(names.size()) ? names[i] : "") + "\r\n";
    }
  }
  for (std::int32_t i = 0; i < n; ++i) seqs[i] = std::move(out[i]);
  L = lLen;
  return true;
}

std::string BestFrameImpl(std::string_view seq, std::int32_t &L, std::string_view AA, std::int16_t &frame) {
  std::string best;
  std::int32_t bestLen = 0, bestStops = -1;
  for (std::int16_t f = 1; f <= 3; ++f) {
    std::int32_t len = 0;
    std::string t = TranslateAny(seq, L, f, AA, len);
    std::int32_t stops = 0;
    for (std::int32_t k = 0; k + 1 < len; ++k) stops += t[k] == '*';
    if (bestStops < 0 || stops < bestStops) {
      bestStops = stops;
      best = std::move(t);
      bestLen = len;
      frame = f;
    }
  }
  L = bestLen;
  return best;
}

} // namespace

char TranslateCodon(char c1, char c2, char c3, std::string_view AA) {
  CheckTable(AA, "TranslateCodon");
  const CodonLookup &lk = LookupFor(AA);
  const auto k = [](char c) { return kClassOfByte[static_cast<std::uint8_t>(c)]; };
  return lk.letter[(k(c1) * kNumClass + k(c2)) * kNumClass + k(c3)];
}

std::string TranslateSeq(std::string_view seq, std::int32_t L, std::int32_t f, std::string_view AA,
                         std::int32_t &lLen) {
  return TranslateAny(seq, L, f, AA, lLen);
}

ByteSeq TranslateSeq(const ByteSeq &seq, std::int32_t L, std::int32_t f, std::string_view AA, std::int32_t &lLen) {
  const std::string t = TranslateAny(View(seq), L, f, AA, lLen);
  return ByteSeq(t.begin(), t.end());
}

bool TranslateAlignedSeqs(std::vector<ByteSeq> &seqs, const std::vector<std::string> &names, std::int32_t n,
                          std::int32_t &L, std::string_view AA, std::string &sMsg, std::int16_t frame) {
  return TranslateAlignedImpl(seqs, names, n, L, AA, sMsg, frame);
}

bool TranslateAlignedSeqs(std::vector<std::string> &seqs, const std::vector<std::string> &names, std::int32_t n,
                          std::int32_t &L, std::string_view AA, std::string &sMsg, std::int16_t frame) {
  return TranslateAlignedImpl(seqs, names, n, L, AA, sMsg, frame);
}

std::string TranslateBestFrame(std::string_view seq, std::int32_t &L, std::string_view AA, std::int16_t &frame) {
  return BestFrameImpl(seq, L, AA, frame);
}

ByteSeq TranslateBestFrame(const ByteSeq &seq, std::int32_t &L, std::string_view AA, std::int16_t &frame) {
  const std::string t = BestFrameImpl(View(seq), L, AA, frame);
  return ByteSeq(t.begin(), t.end());
}

std::int32_t LeadingNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool bNeg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) bNeg = s[i++] == '-';
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > 1000000000) break;
  }
  return static_cast<std::int32_t>(bNeg ? -v : v);
}

} // namespace mAACod
