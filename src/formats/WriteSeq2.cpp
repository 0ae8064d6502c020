#include "formats/WriteSeq2.h"

#include "seqdata/SeqUtil.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <ctime>

namespace ReadSeq {

namespace {
constexpr const char *kCrLf = "\r\n";

void CheckArgs(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, std::int32_t n,
               std::int32_t L, const char *src) {
  if (n < 0 || L < 0 || static_cast<std::size_t>(n) > sSeq.size() || static_cast<std::size_t>(n) > sSeqName.size())
    ErrHandler::Raise(ErrHandler::errSubscript, src);
}

std::string CheckField(const std::string &s) { return StrUtil::FormatIntWidth(StrUtil::GetCRC16(s), 9); }

// Every sequence exactly L long, so that the interleaved rows line up: a
// shorter one is padded with '-', a longer one cut.
std::vector<std::string> Fitted(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L) {
  std::vector<std::string> out(sSeq.begin(), sSeq.begin() + n);
  for (auto &s : out) s.resize(static_cast<std::size_t>(L), '-');
  return out;
}
} // namespace

void WriteNEXUS(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                std::int16_t iMaxNameLen, bool bProtein, bool bReturnText) {
  CheckArgs(sSeq, sSeqName, lNumSeq, lSeqLen, "WriteNEXUS");
  const std::int32_t w = std::max<std::int32_t>(iMaxNameLen, 0) + 1;
  const std::string L = std::to_string(lSeqLen);
  std::string t;
  t.reserve(static_cast<std::size_t>(lNumSeq) * (static_cast<std::size_t>(lSeqLen) * 106 / 100 + w + 80) + 400);
  t += "#NEXUS";
  t += kCrLf;
  t += "[Sequences in ORVAK -- data title]";
  t += kCrLf;
  t += kCrLf;
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    t += "[Name: " + StrUtil::PadStr(sSeqName[i], w, true) + "Len: " + L + "  Check:" + CheckField(sSeq[i]) + "]" +
         kCrLf;
  t += kCrLf;
  t += kCrLf;
  t += "begin data;";
  t += kCrLf;
  t += " dimensions ntax=" + std::to_string(lNumSeq) + " nchar=" + L + ";" + kCrLf;
  t += std::string(" format datatype=") + (bProtein ? "Protein" : "DNA") + " interleave missing=-;" + kCrLf;
  t += "  matrix";
  t += kCrLf;
  std::vector<std::string> rows = Fitted(sSeq, lNumSeq, lSeqLen);
  if (!bProtein)
    for (auto &s : rows)
      for (char &c : s)
        if (c == 'U') c = 'T';
  t += SeqUtil::FormatInterleaved(rows, sSeqName, false, lSeqLen, lNumSeq, w, 20, 5);
  t += kCrLf;
  t += ";";
  t += kCrLf;
  // "end;": NEXUS readers (PAUP, Biopython, EMBOSS) need the semicolon.
  t += "end;";
  t += kCrLf;
  if (bReturnText) sPathOrText = std::move(t);
  else FileUtil::WriteTextFile(sPathOrText, t);
}

std::string MSFText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sSeqType,
                    std::int32_t lMaxNameLen, const std::string &sDate, const std::string &sTime) {
  CheckArgs(sSeq, sSeqName, lNumSeq, lSeqLen, "WriteMSF");
  // GCG readers (EMBOSS, Biopython) want a "PileUp" line before the
  // header and ".." closing the MSF line; the "//" line is followed by an
  // empty line as in GCG's own files.
  std::string t = "PileUp";
  t += kCrLf;
  t += kCrLf;
  t += "Sequences in ORVAK  MSF: " + std::to_string(lSeqLen) + "  Type: " + (sSeqType == "AA" ? "P" : "N") + " " +
       sDate + " " + sTime + "  Check:" + (lNumSeq > 0 ? CheckField(sSeq[0]) : CheckField("")) + " .." + kCrLf +
       kCrLf;
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    t += "Name: " + StrUtil::PadStr(sSeqName[i], 17, true) + "Len:  " + std::to_string(sSeq[i].size()) +
         "  Check:" + CheckField(sSeq[i]) + "  Weight:  1.00" + kCrLf;
  t += kCrLf;
  t += "//";
  t += kCrLf;
  t += kCrLf;
  t += SeqUtil::FormatInterleaved(Fitted(sSeq, lNumSeq, lSeqLen), sSeqName, false, lSeqLen, lNumSeq,
                                  std::max<std::int32_t>(lMaxNameLen, 0), 10, 5);
  return t;
}

void WriteMSF(const std::string &sPath, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
              std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sSeqType, std::int32_t lMaxNameLen) {
  static const char *kMon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const std::string date = std::string(kMon[tm.tm_mon]) + " " + std::to_string(tm.tm_mday) + " " +
                           std::to_string(tm.tm_year + 1900);
  const std::string time = std::to_string(tm.tm_hour) + ":" + std::to_string(tm.tm_min);
  FileUtil::WriteTextFile(sPath, MSFText(sSeq, sSeqName, lNumSeq, lSeqLen, sSeqType, lMaxNameLen, date, time));
}

std::string EMBLText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t lNumSeq, std::int32_t lSeqLen) {
  CheckArgs(sSeq, sSeqName, lNumSeq, lSeqLen, "WriteEMBL");
  std::string t;
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = sSeq[i];
    const std::string L = std::to_string(s.size());
    t += "ID   " + sSeqName[i] + kCrLf;
    t += "DE   " + sSeqName[i] + "  " + L + "  bases," + std::to_string(StrUtil::GetCRC16(s)) + " checksum." + kCrLf;
    t += "SQ            " + L + " BP" + kCrLf;
    t += SeqUtil::FormatSeqBlocks(s, 5, static_cast<std::int32_t>(s.size()), 10, 6);
    t += kCrLf;
    t += "//";
    t += kCrLf;
  }
  return t;
}

void WriteEMBL(const std::string &sPath, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen) {
  FileUtil::WriteTextFile(sPath, EMBLText(sSeq, sSeqName, lNumSeq, lSeqLen));
}

} // namespace ReadSeq
