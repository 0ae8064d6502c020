// Sequence files: the content sniffer, then one reader through the
// read-by-format dispatch (the first byte picks the format; "Unknown"
// follows the sniffer's guess, as File | Open does).
#include "FuzzTargets.h"

#include "formats/ReadABI.h"
#include "formats/ReadPDB.h"
#include "formats/MultSetBin.h"
#include "formats/ReadSnapGene.h"
#include "formats/SeqUtilDepend.h"
#include "formats/TraceFiles.h"
#include "formats/cSeqFmt.h"
#include "outside/TraceLib.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"

#include <string>
#include <vector>

namespace FuzzTargets {

int FuzzSeqFormats(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  static const cSeqFmt fmt;
  const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  std::int16_t guess = SeqFmt::inUnknown;
  try {
    fmt.GetFileTypeStr(text, guess);
  } catch (const OrvakError &) {
    guess = SeqFmt::inUnknown;
  }
  std::int16_t code = static_cast<std::int16_t>(data[0] % (SeqFmt::inUnknown + 1));
  if (code == SeqFmt::inUnknown) code = guess;
  const std::string &path = WriteScratch("seq", data + 1, size - 1);
  std::vector<std::string> seq, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  try {
    SeqUtilDepend::ReadSeqFile(path, code, seq, names, n, len, progress);
  } catch (const OrvakError &) {
  }
  return 0;
}

// Trace files: our own ABI reader and the io_lib road.
int FuzzTraceFiles(const std::uint8_t *data, std::size_t size) {
  const std::string &path = WriteScratch("trace", data, size);
  try {
    clsABI abi;
    std::string sErr;
    std::int16_t iMax = 0;
    abi.ReadABI(path, sErr, nullptr, true, iMax);
  } catch (const OrvakError &) {
  }
  try {
    TraceLib::TraceData rec;
    std::string sMessage;
    TraceLib::ReadAnyFormat(rec, path, TraceLib::kFmtUnknown, sMessage);
  } catch (const OrvakError &) {
  }
  // The road of File | Open: refuses with a reason, never raises.
  std::string summary, seq, name, why;
  std::int32_t len = 0;
  TraceLib::ReadOneTraceFile(path, summary, seq, name, len, why);
  return 0;
}

int FuzzSnapGene(const std::uint8_t *data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::string sInfo, sSeq;
  std::int32_t lLen = 0;
  bool bIsDNA = false;
  try {
    mSnapGene::ReadSnapGeneBytes(bytes, sInfo, sSeq, lLen, bIsDNA);
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzMultSetBinary(const std::uint8_t *data, std::size_t size) {
  try {
    const SeqMultData t = MultSetBin::FromBytes(std::string(reinterpret_cast<const char *>(data), size));
    // A record that reads back must write the same record again.
    if (MultSetBin::FromBytes(MultSetBin::ToBytes(t)).vSeqSet != t.vSeqSet) __builtin_trap();
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzPDB(const std::uint8_t *data, std::size_t size) {
  mPDB::AASSFreq ss{};
  mPDB::AAFreq aa{};
  try {
    mPDB::CountAAInPDBText(std::string(reinterpret_cast<const char *>(data), size), ss, aa);
  } catch (const OrvakError &) {
  }
  return 0;
}

} // namespace FuzzTargets
