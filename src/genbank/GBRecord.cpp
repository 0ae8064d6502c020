#include "genbank/GBRecord.h"

#include "platform/Progress.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace mGB {

namespace {

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// True when the ten bytes at q are all codes from ':' to 127 (letters).
bool AllLetters(const unsigned char *q) {
  std::uint64_t a = 0;
  std::uint16_t b = 0;
  std::memcpy(&a, q, 8);
  std::memcpy(&b, q + 8, 2);
  constexpr std::uint64_t kHigh = 0x8080808080808080ull, kAdd = 0x4646464646464646ull;
  const std::uint64_t c = b;
  // No byte at 128 or above, and every byte + 0x46 reaches 0x80 (byte > '9').
  return ((a | c) & kHigh) == 0 && ((a + kAdd) & kHigh) == kHigh && ((c + 0x4646u) & 0x8080u) == 0x8080u;
}

// The sequence block: the lines after the ORIGIN line up to the "//" line,
// keeping only the bytes above '9' (letters).
bool ReadSequence(const std::string &sRec, std::size_t lOrigin, GBLocus &rec, GBReport *report) {
  std::size_t s = sRec.find('\n', lOrigin);
  if (s == std::string::npos) s = sRec.size();
  std::size_t e = std::string::npos;
  for (std::size_t p = s; p < sRec.size();) {
    const std::size_t q = sRec.find("//", p);
    if (q == std::string::npos) break;
    if (q == 0 || IsBreak(sRec[q - 1])) {
      e = q;
      break;
    }
    p = q + 2;
  }
  if (e == std::string::npos) {
    if (report) report->Add("LOCUS " + rec.sName + ": This LOCUS is incomplete, i.e., not ended with '//'");
    return false;
  }
  rec.sSeq.resize(e - s);
  const unsigned char *src = reinterpret_cast<const unsigned char *>(sRec.data()) + s;
  const unsigned char *end = reinterpret_cast<const unsigned char *>(sRec.data()) + e;
  char *dst = rec.sSeq.data();
  char *d = dst;
  while (src < end) {
    // A full line as GenBank writes it (a 9-column number, then six blank-
    // led groups of ten letters) is copied group by group; anything else
    // goes through the byte loop below.
    if (end - src >= 76 && src[75] == '\n' && src[9] == ' ') {
      bool bGroups = true;
      for (int g = 0; g < 6 && bGroups; ++g) {
        const unsigned char *q = src + 10 + 11 * g;
        bGroups = q[-1] == ' ' && AllLetters(q);
      }
      if (bGroups) {
        for (int g = 0; g < 6; ++g) {
          std::memcpy(d, src + 10 + 11 * g, 10);
          d += 10;
        }
        src += 76;
        continue;
      }
    }
    // Letters only (codes above '9') up to the end of this line: every byte
    // is stored, and the write position moves on only for a letter.
    const void *nl = std::memchr(src, '\n', static_cast<std::size_t>(end - src));
    const unsigned char *stop = nl ? static_cast<const unsigned char *>(nl) + 1 : end;
    for (; src < stop; ++src) {
      *d = static_cast<char>(*src);
      d += *src > '9';
    }
  }
  rec.sSeq.resize(static_cast<std::size_t>(d - dst));
  if (static_cast<std::int64_t>(rec.sSeq.size()) != rec.lStatedLen && report)
    report->Add("LOCUS: " + rec.sName + ": Observed and recorded sequences not of equal length. (" +
                std::to_string(rec.sSeq.size()) + " vs. " + std::to_string(rec.lStatedLen) + ")");
  return true;
}

// The ORIGIN line: "ORIGIN" at the start of a line, searched from the end
// of the record, so that the feature table is not scanned again.
std::size_t FindOrigin(const std::string &sRec) {
  // Backwards line by line: the sequence block is short next to a search
  // for the whole word at every byte.
  const char *b = sRec.data();
  std::size_t n = sRec.size();
  while (n > 0) {
    const void *nl = ::memrchr(b, '\n', n);
    if (!nl) return std::string::npos;
    const std::size_t q = static_cast<std::size_t>(static_cast<const char *>(nl) - b);
    if (sRec.compare(q + 1, 6, "ORIGIN") == 0) return q + 1;
    n = q;
  }
  return std::string::npos;
}

} // namespace

std::string ReadRecordBytes(std::istream &file, std::int64_t lStart, std::int64_t lEnd) {
  if (lStart < 0 || lEnd < lStart) ErrHandler::Raise(63, "ReadRecordBytes", "Bad record range.");
  std::string s(static_cast<std::size_t>(lEnd - lStart + 1), '\0');
  file.clear();
  file.seekg(lStart);
  file.read(s.data(), static_cast<std::streamsize>(s.size()));
  if (file.gcount() != static_cast<std::streamsize>(s.size()))
    ErrHandler::Raise(62, "ReadRecordBytes", "Input past end of file.");
  return s;
}

void GetLocusNameSpNameSeqLen(const std::string &sRec, GBLocus &rec, GBReport *report) {
  const std::size_t eol = std::min(sRec.find_first_of("\r\n"), sRec.size());
  const std::string line = sRec.substr(0, eol);
  // Name, length and unit are the first three words after the keyword.
  std::size_t p = std::min<std::size_t>(line.size(), line.compare(0, 5, "LOCUS") == 0 ? 5 : 0);
  auto Word = [&]() {
    const std::size_t a = line.find_first_not_of(" \t", p);
    if (a == std::string::npos) {
      p = line.size();
      return std::string();
    }
    const std::size_t b = std::min(line.find_first_of(" \t", a), line.size());
    p = b;
    return line.substr(a, b - a);
  };
  rec.sName = Word();
  const std::string sLen = Word();
  rec.lStatedLen = 0;
  for (char c : sLen) {
    if (c < '0' || c > '9' || rec.lStatedLen > (std::int64_t{1} << 50)) break;
    rec.lStatedLen = rec.lStatedLen * 10 + (c - '0');
  }
  const std::string sUnit = Word();
  rec.iUnit = sUnit.compare(0, 2, "bp") == 0 ? 1 : sUnit.compare(0, 2, "aa") == 0 ? 2 : 3;
  rec.bCircular = line.find("circular", p) != std::string::npos;
  // ORGANISM, inside the SOURCE block ahead of the feature table.
  rec.sSpecies.clear();
  const std::size_t lHeadEnd = std::min(sRec.find("\nFEATURES"), sRec.size());
  const std::size_t o = sRec.find("  ORGANISM", 0);
  if (o != std::string::npos && o < lHeadEnd) {
    std::size_t a = o + 10;
    const std::size_t b = std::min(sRec.find_first_of("\r\n", a), sRec.size());
    std::string name = sRec.substr(a, b - a);
    const std::size_t f = name.find_first_not_of(' ');
    name = f == std::string::npos ? "" : name.substr(f, name.find_last_not_of(' ') - f + 1);
    std::replace(name.begin(), name.end(), ' ', '_');
    rec.sSpecies = name;
  }
  if (rec.sSpecies.empty() && report)
    report->Add("LOCUS " + rec.sName + ": no ORGANISM name; the record is not in standard GenBank format.");
}

std::int64_t FindKey(const std::string &sFeatures, const std::string &sKey, std::int64_t lFrom) {
  const std::size_t p = static_cast<std::size_t>(std::max<std::int64_t>(0, lFrom));
  if (p >= sFeatures.size() || sKey.empty()) return -1;
  if (p == 0 && sFeatures.compare(0, sKey.size(), sKey) == 0) return 0;
  // The key right after a line feed (a CR LF file has its LF there too).
  std::string pat = "\n" + sKey;
  const std::size_t from = p == 0 ? 0 : p - 1;
  const void *hit = ::memmem(sFeatures.data() + from, sFeatures.size() - from, pat.data(), pat.size());
  if (!hit) return -1;
  return static_cast<std::int64_t>(static_cast<const char *>(hit) - sFeatures.data()) + 1;
}

namespace {

// The LOCUS line, species and the ORIGIN line of a record; npos after a
// report line when there is no ORIGIN line.
std::size_t HeadAndOrigin(const std::string &sRec, GBLocus &rec, GBReport *report) {
  GetLocusNameSpNameSeqLen(sRec, rec, report);
  const std::size_t o = FindOrigin(sRec);
  if (o == std::string::npos && report)
    report->Add("LOCUS " + rec.sName + ": the record has no ORIGIN line and is not a valid GenBank LOCUS; skipped.");
  return o;
}

} // namespace

bool Get1Locus(const std::string &sRec, const std::string &sKey, GBLocus &rec, GBReport *report) {
  const std::size_t o = HeadAndOrigin(sRec, rec, report);
  if (o == std::string::npos) return false;
  std::size_t f = sRec.find("\nFEATURES");
  rec.sFeatures.clear();
  rec.lFirstKey = -1;
  if (f == std::string::npos || f > o) return false; // no feature table: nothing of the key
  ++f;
  rec.sFeatures.assign(sRec, f, o - f);
  rec.sFeatures.push_back('\n');
  rec.lFirstKey = FindKey(rec.sFeatures, sKey, 0);
  if (rec.lFirstKey < 0) return false;
  return ReadSequence(sRec, o, rec, report);
}

bool Get1LocusSeqOnly(const std::string &sRec, GBLocus &rec, GBReport *report) {
  const std::size_t o = HeadAndOrigin(sRec, rec, report);
  if (o == std::string::npos) return false;
  return ReadSequence(sRec, o, rec, report);
}

} // namespace mGB

void mGB::ForEachRecord(const GBIndexData &idx, Progress *progress,
                   const std::function<void(const std::string &sRec, std::int64_t i)> &fn) {
  std::ifstream file(idx.sFileGB, std::ios::binary);
  if (!file) ErrHandler::Raise(ErrHandler::errPathFileAccess, "ForEachRecord", "Cannot open " + idx.sFileGB);
  if (progress) progress->SetRange(0, idx.lNumLocus);
  std::string rec; // one buffer for every record: it grows to the largest
  for (std::int64_t i = 0; i < idx.lNumLocus; ++i) {
    const std::int64_t a = idx.RecordStart(i), z = idx.RecordEnd(i);
    if (z < a) ErrHandler::Raise(63, "ForEachRecord", "Bad record range.");
    rec.resize(static_cast<std::size_t>(z - a + 1));
    file.clear();
    file.seekg(a);
    file.read(rec.data(), static_cast<std::streamsize>(rec.size()));
    if (file.gcount() != static_cast<std::streamsize>(rec.size()))
      ErrHandler::Raise(62, "ForEachRecord", "Input past end of file.");
    fn(rec, i);
    if (progress) progress->SetValue(i);
  }
  if (progress) progress->SetValue(0);
}

std::vector<std::string> mGB::SplitText(const std::string &s, const std::string &sep) {
  std::vector<std::string> out;
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = s.find(sep, p);
    if (q == std::string::npos) {
      out.push_back(s.substr(p));
      return out;
    }
    out.push_back(s.substr(p, q - p));
    p = q + sep.size();
  }
}

std::string GBReport::Text() const {
  std::string s;
  for (const auto &l : sLines) s += l + "\r\n";
  return s;
}
