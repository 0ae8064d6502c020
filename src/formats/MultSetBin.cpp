// Binary multi-set files.
#include "formats/MultSetBin.h"

#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <cstdint>
#include <cstring>

namespace MultSetBin {

namespace {

void PutU32(std::string &s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutI32(std::string &s, std::int32_t v) { PutU32(s, static_cast<std::uint32_t>(v)); }
void PutBool(std::string &s, bool b) {
  const std::uint16_t v = b ? 0xFFFF : 0;
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void PutStr(std::string &s, const std::string &v) {
  PutU32(s, static_cast<std::uint32_t>(v.size()));
  s += v;
}
void PutStrArray(std::string &s, const std::vector<std::string> &v) {
  PutU32(s, static_cast<std::uint32_t>(v.size()));
  PutI32(s, 0);
  for (const auto &x : v) PutStr(s, x);
}

class Reader {
public:
  explicit Reader(const std::string &s) : s_(s) {}
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  bool Bool() {
    Need(2);
    const bool b = s_[pos_] != 0 || s_[pos_ + 1] != 0;
    pos_ += 2;
    return b;
  }
  std::string Str() {
    const std::uint32_t n = U32();
    Need(n);
    std::string v = s_.substr(pos_, n);
    pos_ += n;
    return v;
  }
  // An array head: its count, which must fit in the bytes left at the
  // smallest element size, and a lower bound of 0.
  std::uint32_t ArrayHead(std::size_t minElemBytes) {
    const std::uint32_t n = U32();
    const std::int32_t lb = I32();
    if (lb != 0) Bad("array bound");
    if (minElemBytes > 0 && n > (s_.size() - pos_) / minElemBytes) Past();
    return n;
  }
  std::vector<std::string> StrArray() {
    const std::uint32_t n = ArrayHead(4);
    std::vector<std::string> v;
    v.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) v.push_back(Str());
    return v;
  }

private:
  void Need(std::size_t n) {
    if (n > s_.size() - pos_) Past();
  }
  [[noreturn]] static void Past() {
    ErrHandler::Raise(ErrHandler::errInputPastEnd, "ReadMultSetBin", "Input past end of file");
  }
  const std::string &s_;
  std::size_t pos_ = 0;

public:
  [[noreturn]] static void Bad(const std::string &what) {
    ErrHandler::Raise(ErrHandler::errTypeMismatch, "ReadMultSetBin", "Not a multi-set file (" + what + ")");
  }
};

} // namespace

std::string ToBytes(const SeqMultData &t) {
  std::string s;
  PutStr(s, t.sFile);
  PutU32(s, static_cast<std::uint32_t>(t.vSeqSet.size()));
  PutI32(s, 0);
  for (const auto &set : t.vSeqSet) PutStrArray(s, set);
  PutStrArray(s, t.sSeqName);
  PutI32(s, t.lNumSeq);
  PutU32(s, static_cast<std::uint32_t>(t.lSeqLen.size()));
  PutI32(s, 0);
  for (auto v : t.lSeqLen) PutI32(s, v);
  PutI32(s, t.NumSet);
  PutBool(s, t.bAligned);
  PutBool(s, t.bIsDNA);
  PutI32(s, t.Nuc0AA1Cod2);
  return s;
}

SeqMultData FromBytes(const std::string &sBytes) {
  Reader r(sBytes);
  SeqMultData t;
  t.sFile = r.Str();
  const std::uint32_t nSets = r.ArrayHead(8);
  t.vSeqSet.reserve(nSets);
  for (std::uint32_t k = 0; k < nSets; ++k) t.vSeqSet.push_back(r.StrArray());
  t.sSeqName = r.StrArray();
  t.lNumSeq = r.I32();
  const std::uint32_t nLen = r.ArrayHead(4);
  t.lSeqLen.reserve(nLen);
  for (std::uint32_t k = 0; k < nLen; ++k) t.lSeqLen.push_back(r.I32());
  t.NumSet = r.I32();
  t.bAligned = r.Bool();
  t.bIsDNA = r.Bool();
  t.Nuc0AA1Cod2 = r.I32();
  // The counts must agree with the arrays, or the analyses would read past
  // the end of a set.
  if (t.NumSet < 0 || t.lNumSeq < 0 || static_cast<std::uint32_t>(t.NumSet) > nSets ||
      static_cast<std::uint32_t>(t.NumSet) > nLen || t.Nuc0AA1Cod2 < 0 || t.Nuc0AA1Cod2 > 3)
    Reader::Bad("counts");
  for (std::int32_t k = 0; k < t.NumSet; ++k)
    if (t.vSeqSet[static_cast<std::size_t>(k)].size() < static_cast<std::size_t>(t.lNumSeq)) Reader::Bad("set size");
  if (t.NumSet > 0 && t.sSeqName.size() < static_cast<std::size_t>(t.lNumSeq)) Reader::Bad("names");
  return t;
}

void WriteMultSetFile(const std::string &sPath, const SeqMultData &t) {
  // Written beside the old file and put in place whole.
  FileUtil::WriteTextFile(sPath, ToBytes(t));
}

SeqMultData ReadMultSetFile(const std::string &sPath) {
  std::optional<OrvakError> err;
  const std::string s = FileUtil::GetFileText(sPath, &err);
  if (err)
    ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadMultSetFile", "File not found: " + sPath);
  return FromBytes(s);
}

} // namespace MultSetBin
