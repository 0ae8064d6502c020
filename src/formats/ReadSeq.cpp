#include "formats/ReadSeq.h"

#include "formats/ReadText.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ReadSeq {

namespace {

constexpr auto npos = std::string_view::npos;

std::string NameOfHeader(std::string_view header) {
  const std::size_t b = header.find(' ');
  return std::string(b == npos ? header : header.substr(0, b));
}

inline char UpperAscii(char c) {
  return static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26u) ? 32 : 0));
}

// One record's sequence text without line breaks, upper-cased (unless
// bKeepCase), with the optional blank removal and T to U.
std::string CleanSeq(std::string_view s, bool bRemoveSpace, bool bT2U, bool bKeepCase) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\n' || c == '\r') continue;
    if (c == ' ' && bRemoveSpace) continue;
    if (!bKeepCase) c = UpperAscii(c);
    if (bT2U && c == 'T') c = 'U';
    out.push_back(c);
  }
  return out;
}

// The refusal of a NUL byte: its line and what it stands in.
std::string NulByteText(std::size_t lLine, const std::string &sWhere) {
  return "Line " + std::to_string(lLine) + " holds a NUL byte (character code 0) " + sWhere +
         ". No sequence holds such a byte: the file seems damaged.";
}

std::string InRecord(bool bHeader, std::string_view name) {
  return std::string(bHeader ? "in the header of the record " : "in the sequence of the record ") +
         ReadText::Quote(name);
}

constexpr const char *kBeforeFirstRecord = "before the first record";

} // namespace

namespace {

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// The first '>' at or after from that begins a line (at the start of the
// text or right after a line break brk); npos when there is none. brk is
// the text's one line-break character ('\0' for a text of one line).
std::size_t LineStartGt(std::string_view text, char brk, std::size_t from) {
  if (from == 0 && !text.empty() && text[0] == '>') return 0;
  if (brk == '\0') return npos;
  const char pat[2] = {brk, '>'};
  const std::size_t p = text.find(std::string_view(pat, 2), from == 0 ? 0 : from - 1);
  return p == npos ? npos : p + 1;
}

// The break character of a text whose line breaks were unified.
char BreakChar(const std::string &sBreak) { return sBreak.empty() ? '\0' : sBreak[0]; }

} // namespace

std::string FASTANulByteReason(std::string_view sText) {
  const std::size_t p = sText.find('\0');
  if (p == npos) return {};
  std::string where = kBeforeFirstRecord;
  // The record is the one whose header line (a '>' that begins a line)
  // comes last before the byte, as in the parser.
  std::size_t rec = sText.rfind('>', p);
  while (rec != npos && rec > 0 && !IsBreak(sText[rec - 1])) rec = sText.rfind('>', rec - 1);
  if (rec != npos) {
    const std::size_t headEnd = std::min(sText.find_first_of("\r\n", rec), sText.size());
    where = InRecord(p < headEnd, NameOfHeader(sText.substr(rec + 1, headEnd - rec - 1)));
  }
  return NulByteText(ReadText::LineNumberAt(sText, p), where);
}

void ReadFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen, bool bRemoveSpace, bool bT2U, bool bKeepCase) {
  const char brk = BreakChar(StrUtil::GetLineBreak(sText));
  const std::string_view text(sText);
  const std::size_t n = text.size();
  std::vector<std::string> seqs, names;

  // A record begins only at a '>' that begins a line: one inside a line
  // (a partial location such as 1246..>4358 in an annotation) is text.
  for (std::size_t gt = LineStartGt(text, brk, 0); gt != npos;) {
    std::size_t pos = gt + 1;
    // The header is the rest of the ">" line; a last line without a break
    // counts as a line here, so a header at the very end still makes a
    // record. A blank header gives a record without a name, not a record
    // named after its first sequence line (which would lose the
    // sequence): the registration names it by its position.
    if (pos >= n) break;
    const std::size_t e = brk == '\0' ? npos : text.find(brk, pos);
    const std::string_view header = text.substr(pos, e == npos ? npos : e - pos);
    pos = e == npos ? n : e + 1;
    const std::size_t next = e == npos ? npos : LineStartGt(text, brk, pos);
    const std::string_view body = text.substr(pos, next == npos ? npos : next - pos);
    names.push_back(NameOfHeader(header));
    seqs.push_back(CleanSeq(body, bRemoveSpace, bT2U, bKeepCase));
    gt = next;
  }
  lNumSeq = static_cast<std::int32_t>(seqs.size());
  lSeqLen = seqs.empty() ? 0 : static_cast<std::int32_t>(seqs[0].size());
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
}

void SplitFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, bool bT2U) {
  const char brk = BreakChar(StrUtil::GetLineBreak(sText));
  const std::size_t first = LineStartGt(sText, brk, 0);
  if (first != std::string::npos) sText.erase(0, first + 1);
  std::vector<std::string> seqs, names;
  const std::string_view text(sText);
  const char pat[2] = {brk, '>'};
  std::size_t start = 0;
  while (!text.empty()) {
    // The part runs to the line break before the next '>' that begins a
    // line.
    const std::size_t gt = brk == '\0' ? npos : text.find(std::string_view(pat, 2), start);
    const std::string_view part = text.substr(start, gt == npos ? npos : gt + 1 - start);
    const std::size_t e = brk == '\0' ? npos : part.find(brk);
    std::string_view header = part.substr(0, e);
    const std::size_t hb = header.find_first_not_of(' ');
    header = hb == npos ? std::string_view() : header.substr(hb, header.find_last_not_of(' ') - hb + 1);
    names.push_back(NameOfHeader(header));
    seqs.push_back(e == npos ? std::string() : CleanSeq(part.substr(e + 1), true, bT2U, false));
    if (gt == npos) break;
    start = gt + 2;
  }
  lNumSeq = static_cast<std::int32_t>(seqs.size());
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
}

namespace {

// ---- Sequence text kernel ----
//
// The chunked reader spends nearly all its time copying sequence lines into
// the record being built. The input is taken in blocks at a fixed stride,
// so the next load never waits on the last one's result. With AVX-512 VBMI2
// a 64-byte block is upper-cased and compressed (breaks and blanks squeezed
// out) in one step. Without it, 32- or 16-byte blocks: one with no line
// break or blank is upper-cased and stored whole; one with exactly one (the
// usual case with lines of 60 or so) is stored twice, the whole block at the
// output, then the bytes after the break loaded afresh and stored over the
// output from the break on; anything else goes byte by byte. Since blocks
// are stored beyond the bytes they keep, the caller leaves room for
// (end - p) + kSeqSlack output bytes.
//
// A kernel copies from p towards end: line breaks (LF, CR) and blanks
// dropped, a..z made A..Z, every other byte kept. It stops at a ">" that
// follows a line break and returns true, with p at the ">"; otherwise p
// reaches end. prevBreak says whether the byte before p was a line break,
// on the way in and on the way out.
constexpr std::size_t kSeqSlack = 64;
using SeqKernel = bool (*)(const char *&p, const char *end, char *&d, bool &prevBreak);

// The scalar kernel, and with bUpper false the same copy keeping every
// letter in the case the file has it.
template <bool bUpper> bool CopySeqLoop(const char *&p, const char *limit, char *&d, bool &prevBreak) {
  const char *s = p;
  char *o = d;
  bool brk = prevBreak, stopped = false;
  while (s < limit) {
    const char c = *s;
    if (c == '>' && brk) {
      stopped = true;
      break;
    }
    ++s;
    brk = c == '\n' || c == '\r';
    if (brk || c == ' ') continue;
    *o++ = bUpper ? UpperAscii(c) : c;
  }
  p = s;
  d = o;
  prevBreak = brk;
  return stopped;
}

bool CopySeqBytes(const char *&p, const char *limit, char *&d, bool &prevBreak) {
  return CopySeqLoop<true>(p, limit, d, prevBreak);
}

bool CopySeqPlain(const char *&p, const char *end, char *&d, bool &prevBreak) {
  return CopySeqBytes(p, end, d, prevBreak);
}

bool CopySeqAsIs(const char *&p, const char *limit, char *&d, bool &prevBreak) {
  return CopySeqLoop<false>(p, limit, d, prevBreak);
}

#if defined(__x86_64__)
// a..z moved to the bottom of the signed range, where one compare finds them.
inline __m128i Upper16(__m128i v) {
  const __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - 'a'))),
                                       _mm_set1_epi8(static_cast<char>(-128 + 26)));
  return _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}

__attribute__((target("avx2"))) inline __m256i Upper32(__m256i v) {
  const __m256i lower = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 26)),
                                          _mm256_add_epi8(v, _mm256_set1_epi8(static_cast<char>(0x80 - 'a'))));
  return _mm256_sub_epi8(v, _mm256_and_si256(lower, _mm256_set1_epi8(0x20)));
}

bool CopySeqSse2(const char *&p, const char *end, char *&d, bool &prevBreak) {
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), sp = _mm_set1_epi8(' ');
  const __m128i gt = _mm_set1_epi8('>');
  const char *const start = p;
  const char *s = p;
  char *o = d;
  auto breakBefore = [&] { return s == start ? prevBreak : (s[-1] == '\n' || s[-1] == '\r'); };
  // The second load of a block reads up to 17 bytes past it.
  while (end - s >= 33) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr)),
                                         _mm_cmpeq_epi8(x, sp));
    const auto m = static_cast<std::uint32_t>(_mm_movemask_epi8(stop));
    const auto g = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, gt)));
    if (((m & (m - 1)) | g) != 0) {
      bool b = breakBefore();
      if (CopySeqBytes(s, s + 16, o, b)) break;
      continue;
    }
    const auto k = static_cast<unsigned>(__builtin_ctzll(m | (std::uint64_t{1} << 16))); // 16: none
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), Upper16(x));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + k + 1));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o + k), Upper16(y));
    o += 16 - (m != 0);
    s += 16;
  }
  const bool brk = breakBefore();
  p = s;
  d = o;
  prevBreak = brk;
  if (s < end && !(*s == '>' && brk)) return CopySeqBytes(p, end, d, prevBreak);
  return s < end;
}

__attribute__((target("avx2"))) bool CopySeqAvx2(const char *&p, const char *end, char *&d, bool &prevBreak) {
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r'), sp = _mm256_set1_epi8(' ');
  const __m256i gt = _mm256_set1_epi8('>');
  const char *const start = p;
  const char *s = p;
  char *o = d;
  auto breakBefore = [&] { return s == start ? prevBreak : (s[-1] == '\n' || s[-1] == '\r'); };
  // The second load of a block reads up to 33 bytes past it.
  while (end - s >= 65) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s));
    const __m256i stop = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x, lf), _mm256_cmpeq_epi8(x, cr)),
                                         _mm256_cmpeq_epi8(x, sp));
    const auto m = static_cast<std::uint32_t>(_mm256_movemask_epi8(stop));
    const auto g = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, gt)));
    if (((m & (m - 1)) | g) != 0) {
      bool b = breakBefore();
      if (CopySeqBytes(s, s + 32, o, b)) break;
      continue;
    }
    const auto k = static_cast<unsigned>(__builtin_ctzll(m | (std::uint64_t{1} << 32))); // 32: none
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(o), Upper32(x));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + k + 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + k), Upper32(y));
    o += 32 - (m != 0);
    s += 32;
  }
  const bool brk = breakBefore();
  p = s;
  d = o;
  prevBreak = brk;
  if (s < end && !(*s == '>' && brk)) return CopySeqSse2(p, end, d, prevBreak);
  return s < end;
}

// With AVX-512 VBMI2 a whole 64-byte block is compressed in one step, and
// masked loads take the last bytes of a piece without reading past it.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,popcnt"))) bool
CopySeqAvx512(const char *&p, const char *end, char *&d, bool &prevBreak) {
  const __m512i lf = _mm512_set1_epi8('\n'), cr = _mm512_set1_epi8('\r'), sp = _mm512_set1_epi8(' ');
  const __m512i gt = _mm512_set1_epi8('>'), a = _mm512_set1_epi8('a');
  const __m512i z = _mm512_set1_epi8(25), caseBit = _mm512_set1_epi8(0x20);
  const char *s = p;
  char *o = d;
  std::uint64_t brk = prevBreak ? 1u : 0u;
  bool stopped = false;
  while (s < end) {
    const auto n = static_cast<std::size_t>(end - s);
    const std::uint64_t valid = n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    const __m512i x = n >= 64 ? _mm512_loadu_si512(s) : _mm512_maskz_loadu_epi8(valid, s);
    const std::uint64_t lb = _mm512_cmpeq_epi8_mask(x, lf) | _mm512_cmpeq_epi8_mask(x, cr);
    std::uint64_t keep = ~(lb | _mm512_cmpeq_epi8_mask(x, sp)) & valid;
    const std::uint64_t rec = _mm512_cmpeq_epi8_mask(x, gt) & ((lb << 1) | brk) & valid;
    std::size_t step = n >= 64 ? 64 : n;
    if (rec != 0) {
      step = static_cast<std::size_t>(_tzcnt_u64(rec));
      keep &= (std::uint64_t{1} << step) - 1;
      stopped = true;
    }
    const __m512i up = _mm512_mask_sub_epi8(x, _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, a), z), x, caseBit);
    _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(keep, up));
    o += _mm_popcnt_u64(keep);
    s += step;
    if (stopped) break;
    brk = (lb >> (step - 1)) & 1u;
  }
  p = s;
  d = o;
  prevBreak = stopped || brk != 0;
  return stopped;
}

SeqKernel PickSeqKernel() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2")) return CopySeqAvx512;
  return __builtin_cpu_supports("avx2") ? CopySeqAvx2 : CopySeqSse2;
}
#else
SeqKernel PickSeqKernel() { return CopySeqPlain; }
#endif

// The streaming half of the chunked reader: takes the file's bytes piece by
// piece and keeps only the record being read, so a boundary between two
// pieces may fall anywhere (inside a header, a sequence line, a CR LF pair
// or between a line break and the next ">").
//
// A record is built in one reused buffer and copied out at its exact
// length. A record that outgrows kBigRecord (a chromosome, a whole genome
// in one record) moves on to a string of its own, which becomes the record
// itself: it is sized from what is left of the file once that is within
// reach, so that a 300 Mb sequence is copied once or twice on the way, not
// at every doubling. Nothing is zero-filled: the buffers are written only
// where the sequence goes, and room not used is never touched.
class FastaStream {
public:
  FastaStream(std::vector<std::string> &seqs, std::vector<std::string> &names, bool bKeepCase = false)
      : seqs_(seqs), names_(names) {
    static const SeqKernel kernel = PickSeqKernel();
    copySeq_ = bKeepCase ? CopySeqAsIs : kernel;
  }

  // bytesLeft: how much of the file follows this piece; no record can gain
  // more than that.
  void Feed(const char *p, std::size_t len, std::uint64_t bytesLeft) {
    const char *const end = p + len;
    while (p < end) {
      if (atLineStart_ && *p == '>') {
        StartRecord();
        ++p;
        continue;
      }
      if (state_ == State::Sequence) {
        const auto n = static_cast<std::size_t>(end - p);
        Room(n, bytesLeft);
        char *d = buf_.get() + used_;
        bool brk = atLineStart_;
        copySeq_(p, end, d, brk);
        used_ = static_cast<std::size_t>(d - buf_.get());
        // Stopped at a ">" that begins a line, or ran to the end of the
        // piece, where the next piece may begin with one.
        atLineStart_ = brk;
        continue;
      }
      // A header or a line before the first record: up to its line break.
      const char *e = p;
      while (e < end && *e != '\n' && *e != '\r') ++e;
      if (state_ == State::Header && !nameDone_) {
        const void *blank = std::memchr(p, ' ', static_cast<std::size_t>(e - p));
        const char *nameEnd = blank ? static_cast<const char *>(blank) : e;
        name_.append(p, static_cast<std::size_t>(nameEnd - p));
        nameDone_ = blank != nullptr;
      }
      if (e == end) {
        atLineStart_ = false;
        p = end;
      } else {
        if (state_ == State::Header) state_ = State::Sequence;
        atLineStart_ = true;
        p = e + 1;
      }
    }
  }

  void Finish() {
    if (state_ != State::Preamble) EndRecord();
    state_ = State::Preamble;
  }

  std::int32_t MaxLen() const { return maxLen_; }

  // Where the bytes fed so far end: before the first record, or in the
  // header or the sequence of the record being read.
  std::string Where() const {
    if (state_ == State::Preamble) return kBeforeFirstRecord;
    return InRecord(state_ == State::Header, name_);
  }

private:
  enum class State { Preamble, Header, Sequence };

  // The reused buffer grows up to this size; a longer record goes on in a
  // string of its own.
  static constexpr std::size_t kBigRecord = std::size_t{4} << 20;
  // A big record's string is sized to hold the rest of the file at once
  // when the rest is at most this many times what it holds already.
  static constexpr std::size_t kJumpFactor = 16;

  void StartRecord() {
    if (state_ != State::Preamble) EndRecord();
    state_ = State::Header;
    name_.clear();
    nameDone_ = false;
    atLineStart_ = false;
  }

  // Room for n more input bytes and the kernel's slack after used_.
  void Room(std::size_t n, std::uint64_t bytesLeft) {
    const std::size_t need = used_ + n + kSeqSlack;
    if (need <= cap_) return;
    if (need <= kBigRecord || used_ == 0) {
      Grow(need);
      return;
    }
    Spill(n + bytesLeft);
    if (n + kSeqSlack > cap_) Grow(n + kSeqSlack);
  }

  // A larger reused buffer, the bytes so far copied over; never zero-filled.
  void Grow(std::size_t need) {
    const std::size_t want = std::max({need, std::min(2 * cap_, kBigRecord), std::size_t{64} << 10});
    auto grown = std::make_unique_for_overwrite<char[]>(want);
    if (used_ > 0) std::memcpy(grown.get(), buf_.get(), used_);
    buf_ = std::move(grown);
    cap_ = want;
  }

  // Moves the buffer's bytes to the end of the big record's string.
  // restMost: the most the record can still gain from the file.
  void Spill(std::uint64_t restMost) {
    const std::size_t have = big_.size() + used_;
    if (big_.capacity() < have) {
      std::size_t want = std::max(2 * big_.capacity(), have);
      const std::uint64_t most = static_cast<std::uint64_t>(have) + restMost;
      if (most <= want || most <= static_cast<std::uint64_t>(kJumpFactor) * have)
        want = static_cast<std::size_t>(most);
      big_.reserve(want);
    }
    big_.append(buf_.get(), used_);
    used_ = 0;
  }

  void EndRecord() {
    std::size_t len = used_;
    if (!big_.empty()) {
      Spill(0);
      len = big_.size();
      seqs_.push_back(std::move(big_));
      big_ = std::string();
    } else {
      seqs_.emplace_back(buf_.get(), used_);
    }
    if (static_cast<std::int64_t>(len) > maxLen_) maxLen_ = static_cast<std::int32_t>(len);
    used_ = 0;
    names_.push_back(name_);
  }

  std::vector<std::string> &seqs_;
  std::vector<std::string> &names_;
  SeqKernel copySeq_ = CopySeqPlain;
  State state_ = State::Preamble;
  bool atLineStart_ = true;
  bool nameDone_ = false;
  std::string name_;
  std::unique_ptr<char[]> buf_; // the record being read (its tail, for a big one)
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
  std::string big_; // a big record's sequence so far
  std::int32_t maxLen_ = 0;
};

// Fills buf from fd as far as the file allows: fewer than len bytes only at
// the end of the file. -1 on a read error.
std::int64_t ReadFull(int fd, char *buf, std::size_t len) {
  std::size_t got = 0;
  while (got < len) {
    const ssize_t r = ::read(fd, buf + got, len - got);
    if (r == 0) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    got += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(got);
}

// Closes the descriptor on every way out, errors included.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// The file is read in pieces this size at most: small enough to stay in
// the core's cache between the read and the parse.
constexpr std::int64_t kReadPiece = 256 * 1024;

// The line (from 1) of the byte at lOffset of the file: the line breaks
// (LF, CR LF or CR) before it are counted. Only a refusal needs this, so
// the file is read afresh rather than counted all along.
std::size_t LineOfOffset(int fd, std::uint64_t lOffset) {
  std::vector<char> buf(static_cast<std::size_t>(kReadPiece));
  std::size_t line = 1;
  bool prevCR = false;
  for (std::uint64_t pos = 0; pos < lOffset;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), lOffset - pos));
    const ssize_t r = ::pread(fd, buf.data(), want, static_cast<off_t>(pos));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    for (ssize_t i = 0; i < r; ++i) {
      const char c = buf[static_cast<std::size_t>(i)];
      if (c == '\n' || prevCR) ++line; // LF, CR LF, or a CR alone
      prevCR = c == '\r';
    }
    pos += static_cast<std::uint64_t>(r);
  }
  return prevCR ? line + 1 : line;
}

} // namespace

void ReadFASTAFileChunked(const std::string &sPath, std::vector<std::string> &sSeq,
                          std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                          Progress &progress, std::int64_t lChunkLen, bool bKeepCase) {
  if (lChunkLen < 2) ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadFASTAFileChunked");
  std::error_code ec;
  const auto fileLen = std::filesystem::file_size(sPath, ec);
  if (ec) ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadFASTAFileChunked", "File not found: " + sPath);
  const FdCloser file{::open(sPath.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadFASTAFileChunked", "File not found: " + sPath);
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif

  const std::int64_t lWhole = static_cast<std::int64_t>(fileLen) / lChunkLen;
  progress.SetMax(lWhole);
  progress.SetMin(0);

  std::vector<std::string> seqs, names;
  FastaStream stream(seqs, names, bKeepCase);
  const std::int64_t piece = std::min(lChunkLen, kReadPiece);
  const auto buf = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(piece));
  std::uint64_t done = 0;
  // A byte-order mark (as Windows editors save text) is passed over: the
  // first record begins at the start of the first line behind it.
  {
    char head[3];
    if (::pread(file.fd, head, sizeof head, 0) == 3 && std::string_view(head, 3) == ReadText::kUtf8Bom &&
        ::lseek(file.fd, 3, SEEK_SET) == 3)
      done = 3;
  }
  std::int64_t chunk = 0; // whole chunks read so far
  for (bool first = true;; first = false) {
    const std::int64_t got = ReadFull(file.fd, buf.get(), static_cast<std::size_t>(piece));
    if (got < 0)
      ErrHandler::Raise(ErrHandler::errPathFileAccess, "ReadFASTAFileChunked",
                        "Path/File access error: " + sPath + " (" + std::strerror(errno) + ")");
    if (got == 0) break;
    if (const void *z = std::memchr(buf.get(), '\0', static_cast<std::size_t>(got))) {
      // A NUL byte would go into a sequence or a name: the file is refused,
      // with its line and the record it stands in.
      const auto k = static_cast<std::size_t>(static_cast<const char *>(z) - buf.get());
      stream.Feed(buf.get(), k, 0);
      ErrHandler::Raise(ErrHandler::errOwnCheck, "ReadFASTAFileChunked",
                        NulByteText(LineOfOffset(file.fd, done + k), stream.Where()));
    }
    done += static_cast<std::uint64_t>(got);
    stream.Feed(buf.get(), static_cast<std::size_t>(got), fileLen > done ? fileLen - done : 0);
    if (first && !seqs.empty() && fileLen > done) {
      // Records of a file are mostly alike: the first piece's records
      // predict how many there are, up to a tenth of the file's bytes in
      // array slots.
      const double guess = static_cast<double>(seqs.size()) * static_cast<double>(fileLen) / static_cast<double>(done);
      const double most = static_cast<double>(fileLen) / 10.0 / sizeof(std::string);
      const auto n = static_cast<std::size_t>(std::min(guess * 1.05 + 16.0, most));
      seqs.reserve(n);
      names.reserve(n);
    }
    for (; static_cast<std::int64_t>(done) >= (chunk + 1) * lChunkLen; ++chunk) progress.SetValue(chunk);
    if (got < piece) break;
  }
  progress.SetValue(0);
  stream.Finish();

  lNumSeq = static_cast<std::int32_t>(seqs.size());
  lSeqLen = stream.MaxLen();
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
}

std::string FileFailureReason(const std::string &sPath) {
  std::error_code ec;
  if (!std::filesystem::exists(sPath, ec)) return "The file does not exist.";
  if (std::filesystem::is_directory(sPath, ec)) return "It is a folder, not a file.";
  std::optional<OrvakError> err;
  FileUtil::ReadFilePart(sPath, 1, 1, &err);
  return err ? "The file cannot be read: " + err->Description : "The file cannot be read.";
}

namespace {

// Why a FASTA text can't be read: it is no text at all (a picture, an
// archive), or a NUL byte damages it. "" when neither. The text is looked
// at as File | Open looks at a file: its first kFASTACheckLen bytes for the
// kind, all of it for a NUL byte.
std::string NotFASTATextReason(std::string_view sText) {
  const std::string_view head = sText.substr(0, kFASTACheckLen);
  if (sText.find('\0') == npos && !FileUtil::LooksBinary(head)) return {};
  // A text that begins as FASTA does is told where its NUL byte stands;
  // anything else is no text.
  const std::size_t b = head.find_first_not_of(" \t\r\n");
  if (b != npos && head[b] == '>' && sText.find('\0') != npos) return FASTANulByteReason(sText);
  return kNotText;
}

void DropStops(std::vector<std::string> &sSeq) {
  for (std::string &s : sSeq)
    if (!s.empty() && s.back() == '*') s.pop_back();
}

} // namespace

std::string FASTARefusal(const std::string &sPath, const std::string &sReason) {
  return kReadFailed + sPath + "\r\n\r\n" + sReason;
}

std::string ReadFASTAText(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                          std::int32_t &lNumSeq, std::int32_t &lSeqLen, const FASTAOptions &opt) {
  sSeq.clear();
  sSeqName.clear();
  lNumSeq = lSeqLen = 0;
  ReadText::DropUtf8Bom(sText);
  std::string why = NotFASTATextReason(sText);
  if (!why.empty()) return why;
  ReadFASTAStr(sText, sSeq, sSeqName, lNumSeq, lSeqLen, true, opt.bT2U, opt.bKeepCase);
  if (opt.bDropStop) {
    DropStops(sSeq);
    lSeqLen = sSeq.empty() ? 0 : static_cast<std::int32_t>(sSeq[0].size());
  }
  return {};
}

std::string CheckedFASTAFile(const std::string &sPath, std::vector<std::string> &sSeq,
                             std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                             const FASTAOptions &opt, Progress &progress) {
  std::error_code ec;
  const auto fileLen = std::filesystem::file_size(sPath, ec);
  if (ec) ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadFASTAFile", "File not found: " + sPath);
  if (static_cast<std::int64_t>(fileLen) < kFASTAChunkLen) {
    std::optional<OrvakError> err;
    std::string sText = FileUtil::GetFileText(sPath, &err);
    if (err) {
      sSeq.clear();
      sSeqName.clear();
      lNumSeq = lSeqLen = 0;
      return FileFailureReason(sPath);
    }
    return ReadFASTAText(sText, sSeq, sSeqName, lNumSeq, lSeqLen, opt);
  }
  sSeq.clear();
  sSeqName.clear();
  lNumSeq = lSeqLen = 0;
  // A large file: the kind is told from its first part, a NUL byte by the
  // chunked reader wherever it stands.
  {
    std::string head = FileUtil::ReadFilePart(sPath, 1, kFASTACheckLen);
    ReadText::DropUtf8Bom(head);
    if (std::string why = NotFASTATextReason(head); why == kNotText) return why;
  }
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  try {
    ReadFASTAFileChunked(sPath, seqs, names, n, len, progress, kFASTAChunkLen, opt.bKeepCase);
  } catch (const OrvakError &e) {
    // The reader's own refusal (a NUL byte) is a reason; a file that
    // can't be opened or read stays an error of the caller's.
    if (e.Number != ErrHandler::errOwnCheck) throw;
    return e.Description;
  }
  if (opt.bT2U)
    for (std::string &s : seqs) std::replace(s.begin(), s.end(), 'T', 'U');
  if (opt.bDropStop) {
    DropStops(seqs);
    len = 0;
    for (const std::string &s : seqs) len = std::max(len, static_cast<std::int32_t>(s.size()));
  }
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
  lNumSeq = n;
  lSeqLen = len;
  return {};
}

std::string ReadFASTAFile(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                          std::int32_t &lNumSeq, std::int32_t &lSeqLen, const FASTAOptions &opt, Progress *progress) {
  NullProgress quiet;
  std::string why;
  try {
    why = CheckedFASTAFile(sPath, sSeq, sSeqName, lNumSeq, lSeqLen, opt, progress ? *progress : quiet);
  } catch (const OrvakError &e) {
    // The user's Cancel is no fault of the file.
    if (e.Number == ErrHandler::errCancel) throw;
    why = FileFailureReason(sPath);
  }
  if (why.empty()) return {};
  sSeq.clear();
  sSeqName.clear();
  lNumSeq = lSeqLen = 0;
  return FASTARefusal(sPath, why);
}

std::string ReadFASTAFileText(const std::string &sPath, std::string &sText) {
  std::optional<OrvakError> err;
  sText = FileUtil::GetFileText(sPath, &err);
  std::string why = err ? FileFailureReason(sPath) : std::string();
  if (why.empty()) {
    ReadText::DropUtf8Bom(sText);
    why = NotFASTATextReason(sText);
  }
  if (why.empty()) return {};
  sText.clear();
  return FASTARefusal(sPath, why);
}

std::string NoRecordReason(const std::string &sPath) {
  std::error_code ec;
  const auto len = std::filesystem::file_size(sPath, ec);
  bool bEmpty = !ec && len == 0;
  if (!ec && len > 0 && len <= kFASTACheckLen) {
    std::string head = FileUtil::ReadFilePart(sPath, 1, kFASTACheckLen);
    ReadText::DropUtf8Bom(head);
    bEmpty = head.find_first_not_of(" \t\r\n") == npos;
  }
  return "The file " + sPath + (bEmpty ? " is empty." : " holds no FASTA record (no line begins with \">\").");
}

void ClearMultSet(SeqMultData &tMult) {
  tMult.lNumSeq = 0;
  tMult.NumSet = 0;
  tMult.vSeqSet.clear();
  tMult.sSeqName.clear();
  tMult.lSeqLen.clear();
}

std::string RefuseSeqFormat(std::int16_t iInSeqFmt) {
  if (iInSeqFmt == SeqFmt::inZuker || iInSeqFmt == SeqFmt::inOlsen)
    return "This program does not read the " + mMain::objSeqFmt().InSeqFmt(iInSeqFmt) +
           " format: save the file in another format (such as Pearson/FASTA) and open that.";
  return kFitsNoFormat;
}

} // namespace ReadSeq
