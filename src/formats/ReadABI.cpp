// ABI trace reader. Offsets in the directory count from the start of the
// ABI part (byte 0, or 128 when the file carries a 128-byte prefix);
// entries of one tag are told apart by their order in the directory.
#include "formats/ReadABI.h"

#include "outside/TraceLib.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A damaged file: the reason becomes the reader's error text.
[[noreturn]] void Damaged(const std::string &sWhy) {
  ErrHandler::Raise(ErrHandler::errInputPastEnd, "clsABI", sWhy);
}

constexpr std::int64_t kEntrySize = 28;

} // namespace

// ---- clsBinFile --------------------------------------------------------------

namespace {
void CheckSpan(const clsBinFile::Bytes &file, std::int64_t offset, std::int64_t width, const char *source) {
  if (offset < 0 || offset > static_cast<std::int64_t>(file.size()) - width)
    ErrHandler::Raise(ErrHandler::errInputPastEnd, source,
                      "a value at byte " + std::to_string(offset) + " lies outside the file");
}
} // namespace

std::int16_t clsBinFile::ReadInt16BE(const Bytes &file, std::int64_t offset) const {
  CheckSpan(file, offset, 2, "ReadInt16BE");
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((file[offset] << 8) | file[offset + 1]));
}

std::int32_t clsBinFile::ReadInt32BE(const Bytes &file, std::int64_t offset) const {
  CheckSpan(file, offset, 4, "ReadInt32BE");
  const std::uint32_t v = (std::uint32_t(file[offset]) << 24) | (std::uint32_t(file[offset + 1]) << 16) |
                          (std::uint32_t(file[offset + 2]) << 8) | std::uint32_t(file[offset + 3]);
  return static_cast<std::int32_t>(v);
}

std::uint8_t clsBinFile::ReadByte(const Bytes &file, std::int64_t offset) const {
  CheckSpan(file, offset, 1, "ReadByte");
  return file[offset];
}

std::int32_t clsBinFile::ReadInt32LE(const Bytes &file, std::int64_t offset) const {
  CheckSpan(file, offset, 4, "ReadInt32LE");
  const std::uint32_t v = (std::uint32_t(file[offset + 3]) << 24) | (std::uint32_t(file[offset + 2]) << 16) |
                          (std::uint32_t(file[offset + 1]) << 8) | std::uint32_t(file[offset]);
  return static_cast<std::int32_t>(v);
}

// ---- clsABI ------------------------------------------------------------------

void clsABI::Reset() {
  sSeq_.clear();
  iTraceA_.clear();
  iTraceG_.clear();
  iTraceC_.clear();
  iTraceT_.clear();
  iBaseLoc_.clear();
  lNumPoint_ = lNumBase_ = 0;
  iStart_ = 0;
  lDirPos_ = lBaseLocPos_ = lBaseCallPos_ = lBaseOrderPos_ = 0;
  std::fill(std::begin(lChannelPos_), std::end(lChannelPos_), 0);
  std::fill(std::begin(bHaveChannel_), std::end(bHaveChannel_), false);
  bHaveBaseOrder_ = bHaveBaseLoc_ = bHaveBaseCall_ = bBaseCallsInEntry_ = false;
  sErr_.clear();
}

bool clsABI::Load(const std::string &sPath, Bytes &file, std::string &sErr) {
  std::error_code ec;
  const auto len = std::filesystem::file_size(sPath, ec);
  std::ifstream in(sPath, std::ios::binary);
  if (ec || !std::filesystem::is_regular_file(sPath, ec) || !in) {
    sErr = "Cannot open the file.";
    return false;
  }
  file.resize(static_cast<std::size_t>(len));
  if (len > 0 && !in.read(reinterpret_cast<char *>(file.data()), static_cast<std::streamsize>(len))) {
    sErr = "Cannot read the file.";
    return false;
  }
  return true;
}

bool clsABI::IsABIFile(const Bytes &file) {
  auto signedAt = [&](std::size_t pos) {
    return file.size() >= pos + 4 && file[pos] == 'A' && file[pos + 1] == 'B' && file[pos + 2] == 'I';
  };
  if (signedAt(0)) {
    iStart_ = 0;
    return true;
  }
  if (signedAt(128)) {
    iStart_ = 128;
    return true;
  }
  return false;
}

void clsABI::ReadDirectory(const Bytes &file, bool bBasesOnly) {
  const std::int64_t start = iStart_;
  const std::int32_t lCount = bin_.ReadInt32BE(file, start + 18);
  if (lCount < 0 || lCount > 32767) Damaged("the directory count is out of range");
  lDirPos_ = bin_.ReadInt32BE(file, start + 26);
  const std::int64_t dir = start + lDirPos_;
  if (lDirPos_ < 0 || dir + kEntrySize * lCount > static_cast<std::int64_t>(file.size()))
    Damaged("the directory lies beyond the end of the file");

  int nData = 0, nPBAS = 0, nPLOC = 0;
  std::int64_t pbasEntry = -1, data12Entry = -1, plocEntry = -1;
  for (std::int32_t k = 0; k < lCount; ++k) {
    const std::int64_t e = dir + kEntrySize * k;
    const std::string tag(reinterpret_cast<const char *>(&file[e]), 4);
    if (tag == "PBAS") {
      if (++nPBAS == 2) pbasEntry = e;
    }
    if (bBasesOnly) continue;
    if (tag == "FWO_") {
      lBaseOrderPos_ = static_cast<std::int32_t>(e + 20);
      bHaveBaseOrder_ = true;
    } else if (tag == "DATA") {
      ++nData;
      if (nData >= 9 && nData <= 12) {
        lChannelPos_[nData - 9] = static_cast<std::int32_t>(e + 20);
        bHaveChannel_[nData - 9] = true;
        if (nData == 12) data12Entry = e;
      }
    } else if (tag == "PLOC") {
      if (++nPLOC == 2) plocEntry = e;
    }
  }

  if (pbasEntry < 0) Damaged("the file holds no called bases (second PBAS entry)");
  lNumBase_ = bin_.ReadInt32BE(file, pbasEntry + 16);
  if (lNumBase_ < 0) Damaged("the number of bases is negative");
  // A block of at most 4 bytes stands in the entry's offset field itself.
  bBaseCallsInEntry_ = lNumBase_ <= 4;
  const std::int64_t size = static_cast<std::int64_t>(file.size());
  const std::int64_t basePos =
      bBaseCallsInEntry_ ? pbasEntry + 20 : std::int64_t{bin_.ReadInt32BE(file, pbasEntry + 20)} + start;
  if (basePos < 0 || basePos + lNumBase_ > size) Damaged("the called bases lie beyond the end of the file");
  lBaseCallPos_ = static_cast<std::int32_t>(basePos);
  bHaveBaseCall_ = true;
  if (bBasesOnly) return;

  if (data12Entry < 0) Damaged("the file holds no traces (twelfth DATA entry)");
  if (plocEntry < 0) Damaged("the file holds no base positions (second PLOC entry)");
  if (!bHaveBaseOrder_) Damaged("the file does not name the bases of its traces (FWO_ entry)");
  lNumPoint_ = bin_.ReadInt32BE(file, data12Entry + 12);
  if (lNumPoint_ < 0) Damaged("the number of trace points is negative");
  for (int k = 0; k < 4; ++k) {
    const std::int64_t pos = std::int64_t{bin_.ReadInt32BE(file, lChannelPos_[k])} + start;
    if (pos < 0 || pos + 2LL * lNumPoint_ > size) Damaged("a trace lies beyond the end of the file");
    lChannelPos_[k] = static_cast<std::int32_t>(pos);
  }
  const std::int64_t locPos = std::int64_t{bin_.ReadInt32BE(file, plocEntry + 20)} + start;
  if (locPos < 0 || locPos + 2LL * lNumBase_ > size) Damaged("the base positions lie beyond the end of the file");
  lBaseLocPos_ = static_cast<std::int32_t>(locPos);
  bHaveBaseLoc_ = true;
}

void clsABI::ReadBaseCalls(const Bytes &file) {
  std::string bases(reinterpret_cast<const char *>(file.data()) + lBaseCallPos_, static_cast<std::size_t>(lNumBase_));
  // A damaged directory can point the base block at binary data, which
  // must not become a sequence.
  if (std::string why = TraceLib::BaseCallProblem(bases); !why.empty()) Damaged(why);
  // A base the caller left uncalled ('-') is an unresolved base, not a gap.
  std::replace(bases.begin(), bases.end(), '-', 'N');
  sSeq_ = std::move(bases);
}

void clsABI::ReadBaseLocs(const Bytes &file) {
  iBaseLoc_.resize(static_cast<std::size_t>(lNumBase_));
  for (std::int32_t i = 0; i < lNumBase_; ++i) iBaseLoc_[i] = bin_.ReadInt16BE(file, lBaseLocPos_ + 2LL * i);
}

void clsABI::ReadTraces(const Bytes &file, bool bWithMax, std::int16_t &iMax, Progress *progress) {
  // Channel offsets by base, in the order A, C, G, T; -1 when no FWO_
  // character names the base (its trace then stays all zero).
  std::int64_t off[4] = {-1, -1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    const char c = static_cast<char>(bin_.ReadByte(file, lBaseOrderPos_ + k));
    int b = -1;
    switch (c) {
    case 'A': case 'a': b = 0; break;
    case 'C': case 'c': b = 1; break;
    case 'G': case 'g': b = 2; break;
    case 'T': case 't': b = 3; break;
    default:
      Ui::MsgBox(bWithMax ? std::string("mFWO held inappropriate characters")
                          : std::string("mFWO held inappropriate characters, e.g., ") + c,
                 Ui::vbInformation + Ui::vbOKOnly);
    }
    if (b >= 0) off[b] = lChannelPos_[k];
  }
  std::vector<std::int16_t> *traces[4] = {&iTraceA_, &iTraceC_, &iTraceG_, &iTraceT_};
  if (bWithMax && progress) progress->SetRange(0, 3);
  for (int b = 0; b < 4; ++b) {
    std::vector<std::int16_t> &t = *traces[b];
    t.assign(static_cast<std::size_t>(lNumPoint_), 0);
    if (off[b] >= 0)
      for (std::int32_t j = 0; j < lNumPoint_; ++j) {
        t[j] = bin_.ReadInt16BE(file, off[b] + 2LL * j);
        if (bWithMax && t[j] > iMax) iMax = t[j];
      }
    if (bWithMax && progress) progress->SetValue(b);
  }
  if (bWithMax && progress) progress->SetValue(0);
}

bool clsABI::ReadABI(const std::string &sPath, std::string &sErr, Progress *progress, bool bWithMax,
                     std::int16_t &iMax) {
  Reset();
  Bytes file;
  if (!Load(sPath, file, sErr)) {
    sErr_ = sErr;
    return false;
  }
  if (!IsABIFile(file)) {
    sErr = sErr_ = kNotABI;
    return false;
  }
  std::int16_t iMaxRead = iMax;
  try {
    ReadDirectory(file, false);
    ReadBaseLocs(file);
    ReadBaseCalls(file);
    ReadTraces(file, bWithMax, iMaxRead, progress);
  } catch (const OrvakError &e) {
    Reset();
    sErr = sErr_ = kDamagedABI + e.Description + ".";
    return false;
  }
  iMax = iMaxRead;
  return true;
}

bool clsABI::ReadABISeq(const std::string &sPath, std::string &sSeq, std::string &sErr) {
  Reset();
  Bytes file;
  if (!Load(sPath, file, sErr)) return false;
  if (!IsABIFile(file)) {
    sErr = kNotABI;
    return false;
  }
  try {
    ReadDirectory(file, true);
    ReadBaseCalls(file);
  } catch (const OrvakError &e) {
    Reset();
    sErr = kDamagedABI + e.Description + ".";
    return false;
  }
  sSeq = sSeq_;
  return true;
}

std::vector<std::int16_t> clsABI::GetTrace(char cBase) const {
  switch (cBase) {
  case 'A': case 'a': return iTraceA_;
  case 'C': case 'c': return iTraceC_;
  case 'G': case 'g': return iTraceG_;
  case 'T': case 't': return iTraceT_;
  default:
    Ui::MsgBox(std::string("Unrecognized base character: ") + cBase, Ui::vbInformation);
    return iTraceA_;
  }
}

// ---- ABI -----------------------------------------------------------------------

namespace ABI {

void ReadABIFiles(const std::vector<std::string> &sFiles, std::vector<std::string> &sSeqs,
                  std::vector<std::string> &sNames, std::int32_t &lCount, std::int32_t &lLen) {
  std::vector<std::string> seqs, names;
  clsABI abi;
  for (const std::string &sPath : sFiles) {
    std::string sSeq, sErr;
    if (!abi.ReadABISeq(sPath, sSeq, sErr)) {
      // One bad file is reported and left out; the others still load.
      Ui::MsgBox(sPath + sErr, Ui::vbInformation + Ui::vbOKOnly);
      continue;
    }
    for (char &c : sSeq)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    seqs.push_back(std::move(sSeq));
    names.push_back(FileUtil::StripFileExt(sPath, false));
  }
  lCount = static_cast<std::int32_t>(seqs.size());
  lLen = seqs.empty() ? 0 : static_cast<std::int32_t>(seqs[0].size());
  sSeqs = std::move(seqs);
  sNames = std::move(names);
}

} // namespace ABI
