#include "genbank/GBIndex.h"

#include "formats/ReadText.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace mGB {

namespace {

constexpr std::size_t kDefaultBlock = 256u << 10; // bytes read at a time: the block stays in cache
constexpr std::size_t kTail = 16;        // bytes kept from the block before
constexpr const char *kLocusKey = "LOCUS  ";
constexpr std::size_t kLocusLen = 7;

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// First LOCUS line: the length after the name and whether it says circular.
void ParseFirstLine(const std::string &sHead, std::int64_t &lLen, bool &bCircular) {
  lLen = 0;
  bCircular = false;
  const std::string line = sHead.substr(0, sHead.find_first_of("\r\n"));
  std::size_t p = line.find(' ', std::min<std::size_t>(13, line.size()));
  if (p == std::string::npos) return;
  std::size_t q = line.find_first_not_of(' ', p);
  while (q != std::string::npos && q < line.size() && line[q] >= '0' && line[q] <= '9') {
    lLen = lLen * 10 + (line[q] - '0');
    if (lLen > (std::int64_t{1} << 50)) break;
    ++q;
  }
  bCircular = line.find("circular", p) != std::string::npos;
}

bool *FlagOf(GBIndexData &idx, int k) {
  switch (k) {
  case 0: return &idx.bHasCDS;
  case 1: return &idx.bHasExonInFeature;
  case 2: return &idx.bHasIntronInFeature;
  case 3: return &idx.bHasmRNA;
  case 4: return &idx.bHasrRNA;
  case 5: return &idx.bHastRNA;
  default: return &idx.bHasDloop;
  }
}

constexpr std::array<const char *, 7> kFlagKeys = {kKeyCDS, kKeyExon, kKeyIntron, kKeymRNA,
                                                    kKeyrRNA, kKeytRNA, kKeyDloop};

std::uint64_t Fnv1a(const std::string &s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void PutI64(std::string &out, std::int64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xff));
}

bool GetI64(const std::string &in, std::size_t &pos, std::int64_t &v) {
  if (pos + 8 > in.size()) return false;
  std::uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(in[pos + static_cast<std::size_t>(i)]);
  v = static_cast<std::int64_t>(u);
  pos += 8;
  return true;
}

constexpr const char *kCacheMagic = "ORVAK GenBank index 1\n";

} // namespace

bool FileStamp(const std::string &sPath, std::int64_t &lLen, std::int64_t &lTime) {
  struct stat st {};
  if (::stat(sPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  lLen = static_cast<std::int64_t>(st.st_size);
  lTime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

bool IndexGBFile(const std::string &sPath, GBIndexData &idx, Progress *progress, std::int64_t &lFirstLen,
                 bool &bFirstCircular, std::size_t lBlock) {
  const std::size_t kBlock = lBlock > 0 ? lBlock : kDefaultBlock;
  idx = GBIndexData{};
  idx.sFileGB = sPath;
  std::int64_t lLen = 0, lTime = 0;
  if (!FileStamp(sPath, lLen, lTime))
    ErrHandler::Raise(ErrHandler::errFileNotFound, "IndexGBFile", "File not found: " + sPath);
  idx.lFileLen = lLen;
  idx.lFileTime = lTime;
  FilePtr f(std::fopen(sPath.c_str(), "rb"));
  if (!f) ErrHandler::Raise(ErrHandler::errPathFileAccess, "IndexGBFile", "Cannot open " + sPath);

  std::string head(80, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), f.get()));
  // A byte-order mark (as Windows editors save text) stands before the
  // first line: that line, and so the first LOCUS, begins behind it.
  const std::size_t lBom = ReadText::DropUtf8Bom(head) ? ReadText::kUtf8Bom.size() : 0;
  ParseFirstLine(head, lFirstLen, bFirstCircular);
  std::string tail(200, '\0');
  const std::int64_t lTailStart = std::max<std::int64_t>(0, lLen - 200);
  if (::fseeko(f.get(), lTailStart, SEEK_SET) != 0)
    ErrHandler::Raise(ErrHandler::errPathFileAccess, "IndexGBFile", "Cannot read " + sPath);
  tail.resize(std::fread(tail.data(), 1, tail.size(), f.get()));
  if (tail.find("//") == std::string::npos) {
    Ui::MsgBox("The file " + sPath + " is incomplete: missing '//' at the end", Ui::vbInformation);
    return false;
  }
  ::fseeko(f.get(), static_cast<off_t>(lBom), SEEK_SET);

  const std::int64_t lNumBlocks = (lLen + static_cast<std::int64_t>(kBlock) - 1) / static_cast<std::int64_t>(kBlock);
  if (progress) progress->SetRange(0, std::max<std::int64_t>(1, lNumBlocks));
  // One pass over the lines: a record starts with "LOCUS  " at the start
  // of a line, a feature key stands at the start of a feature line. Only
  // the start of each line is looked at; a line cut by the end of a block
  // is carried over to the next one.
  const char cBreak = head.find('\n') == std::string::npos && head.find('\r') != std::string::npos ? '\r' : '\n';
  std::array<std::size_t, 7> keyLen{};
  for (std::size_t kf = 0; kf < 7; ++kf) keyLen[kf] = std::strlen(kFlagKeys[kf]);
  auto LineStart = [&](const char *p, std::size_t len, std::int64_t lOffset) {
    // Lines split at CR keep the LF of a CR LF pair at their start.
    if (len > 0 && (p[0] == '\n' || p[0] == '\r')) {
      ++p;
      --len;
      ++lOffset;
    }
    if (len >= kLocusLen && p[0] == 'L' && std::memcmp(p, kLocusKey, kLocusLen) == 0) {
      idx.lLocusPos.push_back(lOffset);
      return;
    }
    if (len < 10 || p[0] != ' ' || p[5] == ' ' || std::memcmp(p, "     ", 5) != 0) return;
    for (std::size_t kf = 0; kf < 7; ++kf) {
      bool *flag = FlagOf(idx, static_cast<int>(kf));
      if (!*flag && len >= keyLen[kf] && std::memcmp(p, kFlagKeys[kf], keyLen[kf]) == 0) *flag = true;
    }
  };
  std::string buf(kBlock + kTail, '\0');
  std::size_t have = 0;       // bytes carried at the front of buf
  std::int64_t lBufStart = static_cast<std::int64_t>(lBom); // file offset of buf[0]
  bool bSkipping = false;     // inside a line longer than a block, its start seen
  std::int64_t k = 0;
  for (;;) {
    if (buf.size() < have + kBlock) buf.resize(have + kBlock);
    const std::size_t got = std::fread(buf.data() + have, 1, kBlock, f.get());
    if (got == 0 && std::ferror(f.get()))
      ErrHandler::Raise(ErrHandler::errPathFileAccess, "IndexGBFile", "Cannot read " + sPath);
    const bool bEof = got == 0;
    const std::size_t n = have + got;
    const char *b = buf.data();
    std::size_t p = 0; // a line start within buf, or the place skipping resumes
    if (bSkipping) {
      const void *nl = std::memchr(b, cBreak, n);
      if (!nl) {
        p = n;
      } else {
        p = static_cast<std::size_t>(static_cast<const char *>(nl) - b) + 1;
        bSkipping = false;
      }
    }
    while (!bSkipping && p < n) {
      const void *nl = std::memchr(b + p, cBreak, n - p);
      if (!nl && !bEof) {
        // The rest is the start of a line that goes on in the next block.
        if (n - p >= std::max<std::size_t>(kBlock, 64)) {
          LineStart(b + p, n - p, lBufStart + static_cast<std::int64_t>(p));
          bSkipping = true;
          p = n;
        }
        break;
      }
      const std::size_t e = nl ? static_cast<std::size_t>(static_cast<const char *>(nl) - b) : n;
      LineStart(b + p, e - p, lBufStart + static_cast<std::int64_t>(p));
      p = e + 1;
    }
    if (bEof) break;
    have = n > p ? n - p : 0;
    std::memmove(buf.data(), b + std::min(p, n), have);
    lBufStart += static_cast<std::int64_t>(std::min(p, n));
    if (progress) progress->SetValue(++k);
  }
  idx.lNumLocus = static_cast<std::int64_t>(idx.lLocusPos.size());
  if (progress) progress->SetValue(0);
  if (idx.lNumLocus == 0) {
    Ui::MsgBox("The file " + sPath + " holds no LOCUS record.", Ui::vbInformation);
    return false;
  }
  return true;
}

std::string IndexCacheFolder() {
  std::string base;
  const char *xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char *home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.cache";
  }
  const std::string dir = base + "/orvak/gbindex";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string IndexCachePath(const std::string &sPath) {
  std::error_code ec;
  std::string abs = std::filesystem::absolute(sPath, ec).lexically_normal().string();
  if (ec) abs = sPath;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(abs)));
  return IndexCacheFolder() + "/" + hex + ".idx";
}

bool SaveIndexCache(const GBIndexData &idx) {
  std::string out = kCacheMagic;
  PutI64(out, static_cast<std::int64_t>(idx.sFileGB.size()));
  out += idx.sFileGB;
  PutI64(out, idx.lFileLen);
  PutI64(out, idx.lFileTime);
  PutI64(out, idx.lNumLocus);
  for (std::int64_t v : idx.lLocusPos) PutI64(out, v);
  const bool flags[7] = {idx.bHasCDS,  idx.bHasrRNA, idx.bHasExonInFeature, idx.bHasIntronInFeature,
                         idx.bHasmRNA, idx.bHastRNA, idx.bHasDloop};
  for (bool b : flags) out.push_back(b ? '\1' : '\0');
  try {
    FileUtil::WriteTextFile(IndexCachePath(idx.sFileGB), out, 0600);
  } catch (...) {
    return false;
  }
  return true;
}

bool LoadIndexCache(const std::string &sPath, GBIndexData &idx) {
  const std::string sCache = IndexCachePath(sPath);
  std::ifstream in(sCache, std::ios::binary);
  if (!in) return false;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t m = std::strlen(kCacheMagic);
  if (data.compare(0, m, kCacheMagic) != 0) return false;
  std::size_t pos = m;
  std::int64_t n = 0;
  GBIndexData r;
  if (!GetI64(data, pos, n) || n < 0 || pos + static_cast<std::size_t>(n) > data.size()) return false;
  r.sFileGB = data.substr(pos, static_cast<std::size_t>(n));
  pos += static_cast<std::size_t>(n);
  if (!GetI64(data, pos, r.lFileLen) || !GetI64(data, pos, r.lFileTime) || !GetI64(data, pos, r.lNumLocus))
    return false;
  if (r.lNumLocus < 1 || static_cast<std::uint64_t>(r.lNumLocus) > (data.size() - pos) / 8) return false;
  r.lLocusPos.resize(static_cast<std::size_t>(r.lNumLocus));
  for (auto &v : r.lLocusPos)
    if (!GetI64(data, pos, v)) return false;
  if (pos + 7 != data.size()) return false;
  bool *flags[7] = {&r.bHasCDS,  &r.bHasrRNA, &r.bHasExonInFeature, &r.bHasIntronInFeature,
                    &r.bHasmRNA, &r.bHastRNA, &r.bHasDloop};
  for (bool *b : flags) *b = data[pos++] != 0;
  // The cache must describe this very file as it is now.
  std::int64_t lLen = 0, lTime = 0;
  if (r.sFileGB != sPath || !FileStamp(sPath, lLen, lTime) || lLen != r.lFileLen || lTime != r.lFileTime)
    return false;
  for (std::size_t i = 0; i < r.lLocusPos.size(); ++i)
    if (r.lLocusPos[i] < 0 || r.lLocusPos[i] >= lLen || (i > 0 && r.lLocusPos[i] <= r.lLocusPos[i - 1])) return false;
  idx = std::move(r);
  return true;
}

} // namespace mGB
