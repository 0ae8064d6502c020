#include "formats/ReadSeq.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace ReadSeq {

namespace {

constexpr auto npos = std::string_view::npos;

bool IsBlankLine(std::string_view s) { return s.find_first_not_of(' ') == npos; }

std::string NameOfHeader(std::string_view header) {
  const std::size_t b = header.find(' ');
  return std::string(b == npos ? header : header.substr(0, b));
}

inline char UpperAscii(char c) {
  return static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26u) ? 32 : 0));
}

// One record's sequence text without line breaks, upper-cased, with the
// optional blank removal and T to U.
std::string CleanSeq(std::string_view s, bool bRemoveSpace, bool bT2U) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\n' || c == '\r') continue;
    if (c == ' ' && bRemoveSpace) continue;
    c = UpperAscii(c);
    if (bT2U && c == 'T') c = 'U';
    out.push_back(c);
  }
  return out;
}

} // namespace

void ReadFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen, bool bRemoveSpace, bool bT2U) {
  const std::string sBreak = StrUtil::GetLineBreak(sText);
  const std::string_view text(sText);
  const std::size_t n = text.size();
  std::vector<std::string> seqs, names;

  std::size_t first = text.find('>');
  if (first != npos) {
    std::size_t pos = first + 1;
    for (;;) {
      // The header is the next line that is not blank; a last line without
      // a break counts as a line here, so a header at the very end still
      // makes a record.
      std::string_view header;
      bool found = false;
      while (pos < n) {
        const std::size_t e = sBreak.empty() ? npos : text.find(sBreak[0], pos);
        const std::string_view line = text.substr(pos, e == npos ? npos : e - pos);
        pos = e == npos ? n : e + 1;
        if (!IsBlankLine(line)) {
          header = line;
          found = true;
          break;
        }
      }
      if (!found) break;
      const std::size_t next = text.find('>', pos);
      const std::string_view body = text.substr(pos, next == npos ? npos : next - pos);
      names.push_back(NameOfHeader(header));
      seqs.push_back(CleanSeq(body, bRemoveSpace, bT2U));
      if (next == npos) break;
      pos = next + 1;
    }
  }
  lNumSeq = static_cast<std::int32_t>(seqs.size());
  lSeqLen = seqs.empty() ? 0 : static_cast<std::int32_t>(seqs[0].size());
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
}

void SplitFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, bool bT2U) {
  const std::string sBreak = StrUtil::GetLineBreak(sText);
  const std::size_t first = sText.find('>');
  if (first != std::string::npos) sText.erase(0, first + 1);
  std::vector<std::string> seqs, names;
  const std::string_view text(sText);
  std::size_t start = 0;
  while (!text.empty()) {
    const std::size_t gt = text.find('>', start);
    const std::string_view part = text.substr(start, gt == npos ? npos : gt - start);
    const std::size_t e = sBreak.empty() ? npos : part.find(sBreak[0]);
    std::string_view header = part.substr(0, e);
    const std::size_t hb = header.find_first_not_of(' ');
    header = hb == npos ? std::string_view() : header.substr(hb, header.find_last_not_of(' ') - hb + 1);
    names.push_back(NameOfHeader(header));
    seqs.push_back(e == npos ? std::string() : CleanSeq(part.substr(e + 1), true, bT2U));
    if (gt == npos) break;
    start = gt + 1;
  }
  lNumSeq = static_cast<std::int32_t>(seqs.size());
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
}

namespace {

// The streaming half of the chunked reader: takes the file's bytes piece by
// piece and keeps only the record being read, so a boundary between two
// chunks may fall anywhere (inside a header, a sequence line, a CR LF pair
// or between a line break and the next ">"). Sequence text is handled a
// whole record body at a time rather than line by line, which keeps the
// reader near memory speed.
class FastaStream {
public:
  FastaStream(std::vector<std::string> &seqs, std::vector<std::string> &names) : seqs_(seqs), names_(names) {}

  void Feed(const char *p, std::size_t len) {
    const char *const end = p + len;
    while (p < end) {
      if (atLineStart_ && *p == '>') {
        StartRecord();
        ++p;
        continue;
      }
      if (state_ == State::Sequence) {
        // The body runs to the next ">" that begins a line.
        const char *stop = end;
        for (const char *q = p; q < end; ++q) {
          q = static_cast<const char *>(std::memchr(q, '>', static_cast<std::size_t>(end - q)));
          if (!q) break;
          if (q == p ? atLineStart_ : (q[-1] == '\n' || q[-1] == '\r')) {
            stop = q;
            break;
          }
        }
        if (stop > p) {
          AppendSeq(p, static_cast<std::size_t>(stop - p));
          atLineStart_ = stop[-1] == '\n' || stop[-1] == '\r';
        }
        p = stop;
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
        if (state_ == State::Header) EndHeader();
        atLineStart_ = true;
        p = e + 1;
      }
    }
  }

  void Finish() {
    if (state_ == State::Header) EndHeader();
    if (state_ != State::Preamble) EndRecord();
    state_ = State::Preamble;
  }

  std::int32_t MaxLen() const { return maxLen_; }

private:
  enum class State { Preamble, Header, Sequence };

  void StartRecord() {
    if (state_ == State::Header) EndHeader();
    if (state_ != State::Preamble) EndRecord();
    state_ = State::Header;
    name_.clear();
    nameDone_ = false;
    atLineStart_ = false;
  }

  void EndHeader() {
    state_ = State::Sequence;
    // Records of a file are mostly alike in length: room for one more like
    // the last usually means no reallocation and no spare capacity.
    seq_ = std::string();
    seq_.reserve(lastLen_);
  }

  // Appends a stretch of sequence lines: line breaks and blanks dropped,
  // letters upper-cased.
  void AppendSeq(const char *p, std::size_t len) {
    const std::size_t old = seq_.size();
    const char *const end = p + len;
    while (p < end) {
      const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char *lineEnd = nl ? nl : end;
      seq_.append(p, static_cast<std::size_t>(lineEnd - p));
      p = nl ? nl + 1 : end;
    }
    char *q = seq_.data() + old;
    const std::size_t n = seq_.size() - old;
    for (std::size_t i = 0; i < n; ++i) q[i] = UpperAscii(q[i]);
    if (std::memchr(q, ' ', n) || std::memchr(q, '\r', n)) {
      std::size_t w = old;
      for (std::size_t r = old; r < seq_.size(); ++r)
        if (seq_[r] != ' ' && seq_[r] != '\r') seq_[w++] = seq_[r];
      seq_.resize(w);
    }
  }

  void EndRecord() {
    if (seq_.capacity() > seq_.size() + seq_.size() / 8 + 64) seq_.shrink_to_fit();
    lastLen_ = seq_.size();
    if (static_cast<std::int64_t>(seq_.size()) > maxLen_) maxLen_ = static_cast<std::int32_t>(seq_.size());
    seqs_.push_back(std::move(seq_));
    names_.push_back(name_);
    seq_ = std::string();
  }

  std::vector<std::string> &seqs_;
  std::vector<std::string> &names_;
  State state_ = State::Preamble;
  bool atLineStart_ = true;
  bool nameDone_ = false;
  std::string name_;
  std::string seq_;
  std::size_t lastLen_ = 0;
  std::int32_t maxLen_ = 0;
};

} // namespace

void ReadFASTAFileChunked(const std::string &sPath, std::vector<std::string> &sSeq,
                          std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                          Progress &progress, std::int64_t lChunkLen) {
  if (lChunkLen < 2) ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadFASTAFileChunked");
  std::error_code ec;
  const auto fileLen = std::filesystem::file_size(sPath, ec);
  if (ec) ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadFASTAFileChunked", "File not found: " + sPath);
  std::ifstream f(sPath, std::ios::binary);
  if (!f) ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadFASTAFileChunked", "File not found: " + sPath);

  const std::int64_t lWhole = static_cast<std::int64_t>(fileLen) / lChunkLen;
  progress.SetMax(lWhole);
  progress.SetMin(0);

  std::vector<std::string> seqs, names;
  seqs.reserve(10001);
  names.reserve(10001);
  FastaStream stream(seqs, names);
  const auto buf = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(lChunkLen));
  for (std::int64_t i = 0;; ++i) {
    f.read(buf.get(), lChunkLen);
    const std::streamsize got = f.gcount();
    if (got <= 0) break;
    stream.Feed(buf.get(), static_cast<std::size_t>(got));
    if (got < lChunkLen) break;
    progress.SetValue(i);
  }
  progress.SetValue(0);
  stream.Finish();

  lNumSeq = static_cast<std::int32_t>(seqs.size());
  lSeqLen = stream.MaxLen();
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
}

void ClearMultSet(SeqMultData &tMult) {
  tMult.lNumSeq = 0;
  tMult.NumSet = 0;
  tMult.vSeqSet.clear();
  tMult.sSeqName.clear();
  tMult.lSeqLen.clear();
}

void RefuseSeqFormat(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  Ui::MsgBox("Cannot recognize your sequence format. If it is a commonly used format, please send me a copy "
             "of your file, preferably with a description of its format. Thanks.",
             Ui::vbInformation);
}

} // namespace ReadSeq
