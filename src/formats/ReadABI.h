// The system's own reader of ABI sequencer trace files (ABIF): a binary
// header, a directory of 28-byte tagged entries, and data blocks with the
// four traces, the called bases and the trace position of each base.
//
// The whole file is read into memory and every offset and count taken from
// it is checked against the file's size: a truncated or damaged file is
// refused with a clear error text, never read half and never read outside
// its bytes.
#pragma once

#include "util/ErrHandler.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

// Integers at a byte offset of a file's bytes. An offset outside the bytes
// raises error 62 (input past end of file).
class clsBinFile {
public:
  using Bytes = std::vector<std::uint8_t>;
  std::int16_t ReadInt16BE(const Bytes &file, std::int64_t offset) const;
  std::int32_t ReadInt32BE(const Bytes &file, std::int64_t offset) const;
  std::uint8_t ReadByte(const Bytes &file, std::int64_t offset) const;
  std::int32_t ReadInt32LE(const Bytes &file, std::int64_t offset) const;
};

class clsABI {
public:
  static constexpr const char *kNotABI = "Not an ABI file.";
  // The start of the error text of a file signed as an ABI file that is
  // damaged (truncated, a directory pointing outside the file, called bases
  // that are no base letters); the reason follows.
  static constexpr const char *kDamagedABI = "Not a readable ABI file: ";

  // Full read: bases, base positions and the four traces. With bWithMax
  // the largest trace value read raises iMax (it never lowers it) and the
  // progress bar (may be null) runs 0..3 over the bases A, C, G, T. False
  // with an error text when the file is not an ABI file or is damaged;
  // nothing of the failed file is kept.
  bool ReadABI(const std::string &sPath, std::string &sErr, Progress *progress, bool bWithMax, std::int16_t &iMax);
  // Bases-only read. On both reads a base left uncalled ('-' in the base
  // block) is N.
  bool ReadABISeq(const std::string &sPath, std::string &sSeq, std::string &sErr);

  std::int32_t GetNumBase() const { return lNumBase_; }
  std::int32_t GetNumPoint() const { return lNumPoint_; }
  std::vector<std::int16_t> GetBaseLoc() const { return iBaseLoc_; }
  std::string GetSeq() const { return sSeq_; }
  // The trace of base A, C, G or T (either case); any other letter shows
  // "Unrecognized base character: " + letter and gives trace A.
  std::vector<std::int16_t> GetTrace(char cBase) const;

private:
  using Bytes = clsBinFile::Bytes;
  void Reset();
  bool Load(const std::string &sPath, Bytes &file, std::string &sErr);
  bool IsABIFile(const Bytes &file);
  void ReadDirectory(const Bytes &file, bool bBasesOnly);
  void ReadBaseCalls(const Bytes &file);
  void ReadBaseLocs(const Bytes &file);
  void ReadTraces(const Bytes &file, bool bWithMax, std::int16_t &iMax, Progress *progress);

  std::string sSeq_;
  std::vector<std::int16_t> iTraceA_, iTraceG_, iTraceC_, iTraceT_;
  std::vector<std::int16_t> iBaseLoc_;
  std::int32_t lNumPoint_ = 0;
  std::int32_t lNumBase_ = 0;
  std::int16_t iStart_ = 0;
  std::int32_t lDirPos_ = 0;
  std::int32_t lBaseLocPos_ = 0;
  std::int32_t lChannelPos_[4] = {0, 0, 0, 0};
  std::int32_t lBaseCallPos_ = 0;
  std::int32_t lBaseOrderPos_ = 0;
  bool bHaveBaseOrder_ = false, bHaveBaseLoc_ = false, bHaveBaseCall_ = false;
  bool bHaveChannel_[4] = {false, false, false, false};
  bool bBaseCallsInEntry_ = false;
  clsBinFile bin_;
  std::string sErr_;
};

namespace ABI {

// Reads each file of sFiles (bases only). A file that fails is reported in
// an information box (its path as given, directly followed by the error
// text) and left out, so sSeqs and sNames hold the files read, in list
// order and paired; lCount is their number. Names are the bare file names
// without folder and last extension; sequences are upper-cased; lLen is the
// length of the first sequence (0 when none was read).
void ReadABIFiles(const std::vector<std::string> &sFiles, std::vector<std::string> &sSeqs,
                  std::vector<std::string> &sNames, std::int32_t &lCount, std::int32_t &lLen);

} // namespace ABI
