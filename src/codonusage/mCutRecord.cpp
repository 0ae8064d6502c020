#include "codonusage/mCutRecord.h"

#include "codonusage/mCodonUsage.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace mCutRecord {

namespace {

std::string Field(const std::string &s, std::size_t w, char pad) {
  std::string f = s.substr(0, std::min(s.size(), w));
  f.resize(w, pad);
  return f;
}

std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool ToInt32(const std::string &s, std::int32_t &v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One row of a table: the three words at the 1-based columns.
bool ReadRow(const std::string &line, int iCodonCol, int iAACol, int iFreqCol, std::string &sCodon, std::uint8_t &aa,
             std::int32_t &count, std::string &sErr) {
  const auto w = mCodonUsage::Words(line);
  const int need = std::max({iCodonCol, iAACol, iFreqCol});
  if (iCodonCol < 1 || iAACol < 1 || iFreqCol < 1 || static_cast<int>(w.size()) < need) {
    sErr = "The row \"" + line + "\" has no column " + std::to_string(need) + ".";
    return false;
  }
  sCodon = Field(w[iCodonCol - 1], 3, ' ');
  aa = static_cast<std::uint8_t>(w[iAACol - 1][0]);
  if (!ToInt32(w[iFreqCol - 1], count) || count < 0) {
    sErr = "The count \"" + w[iFreqCol - 1] + "\" in row \"" + line + "\" is not a whole number.";
    return false;
  }
  return true;
}

bool ReadFileBytes(const std::string &sFile, std::string &bytes, std::string &sErr) {
  std::ifstream f(sFile, std::ios::binary);
  if (!f) {
    sErr = "The reference codon-usage file " + sFile + " cannot be found or read.";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

// A file length the layout allows: whole slots and the last record's data.
bool WholeLength(std::int64_t lLen) { return lLen == 0 || (lLen >= kDataLen && (lLen - kDataLen) % kSlot == 0); }

// The whole file written anew through a temporary file that takes the
// file's name only once it is complete on disk: a full disk or a crash
// leaves the old file as it was, never a part of the new one.
bool WriteWhole(const std::string &sFile, const std::string &bytes, std::string &sErr) {
  try {
    FileUtil::WriteTextFile(sFile, bytes);
    return true;
  } catch (const OrvakError &e) {
    sErr = "The reference codon-usage file " + sFile + " cannot be written: " + e.Description +
           " The file is left as it was.";
    return false;
  }
}

// Record k (from 1) put into the file's bytes: appended after the last one
// (whose slot is filled up first) or put in place of record k.
bool WriteRecordAt(const std::string &sFile, std::int32_t k, const CutRecord &rec, std::string &sErr) {
  std::string bytes;
  if (!ReadFileBytes(sFile, bytes, sErr)) return false;
  if (!WholeLength(static_cast<std::int64_t>(bytes.size()))) {
    sErr = "The reference codon-usage file " + sFile + " is damaged (it ends inside a record).";
    return false;
  }
  const auto pos = static_cast<std::size_t>((k - 1) * kSlot);
  if (bytes.size() < pos) bytes.resize(pos, '\0');
  bytes.replace(pos, std::min<std::size_t>(bytes.size() - pos, kDataLen), Serialize(rec));
  return WriteWhole(sFile, bytes, sErr);
}

} // namespace

std::string Serialize(const CutRecord &rec) {
  std::string s = Field(rec.sSpName, 20, ' ') + Field(rec.sSpLongName, 80, ' ');
  for (const auto &c : rec.sCodon) s += Field(c, 3, ' ');
  s.append(reinterpret_cast<const char *>(rec.bytAA.data()), 64);
  s += '\0';
  for (std::int32_t v : rec.lCodFreq) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) s += static_cast<char>((u >> (8 * b)) & 0xFF);
  }
  return s;
}

bool Parse(const std::string &bytes, CutRecord &rec) {
  if (static_cast<std::int64_t>(bytes.size()) < kDataLen) return false;
  rec.sSpName = bytes.substr(0, 20);
  rec.sSpLongName = bytes.substr(20, 80);
  for (int r = 0; r < 64; ++r) {
    rec.sCodon[r] = bytes.substr(100 + 3 * r, 3);
    for (char c : rec.sCodon[r])
      if (c < 33 || c > 126) return false;
  }
  for (int r = 0; r < 65; ++r) rec.bytAA[r] = static_cast<std::uint8_t>(bytes[292 + r]);
  if (rec.bytAA[64] != 0) return false;
  for (int r = 0; r < 64; ++r) {
    if (rec.bytAA[r] < 33 || rec.bytAA[r] > 126) return false;
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[357 + 4 * r + b])) << (8 * b);
    rec.lCodFreq[r] = static_cast<std::int32_t>(u);
    if (rec.lCodFreq[r] < 0) return false;
  }
  return true;
}

std::int32_t NumRecords(std::int64_t lLen) {
  if (lLen < kDataLen) return 0;
  return static_cast<std::int32_t>((lLen - kDataLen) / kSlot + 1);
}

std::string RefFilePath(const std::string &sProgramFolder, const std::string &sName) {
  const std::string sUser = mORVAK::SettingsFolder() + "/codonusage/" + sName;
  std::error_code ec;
  if (fs::is_regular_file(sUser, ec)) return sUser;
  return sProgramFolder + "/data/codonusage/" + sName;
}

std::string WritableRefFile(const std::string &sProgramFolder, const std::string &sName, std::string &sErr) {
  const std::string sDir = mORVAK::SettingsFolder() + "/codonusage";
  const std::string sUser = sDir + "/" + sName;
  std::error_code ec;
  if (fs::is_regular_file(sUser, ec)) return sUser;
  const std::string sCannot = "Your own copy of the reference codon-usage file " + sUser + " cannot be made";
  fs::create_directories(sDir, ec);
  if (ec) {
    sErr = sCannot + ": " + ec.message() + ".";
    return "";
  }
  // The copy is written whole or not at all (a full disk leaves no part
  // of it behind to be taken for the table later).
  std::string bytes;
  const std::string sShipped = sProgramFolder + "/data/codonusage/" + sName;
  if (fs::is_regular_file(sShipped, ec) && !ReadFileBytes(sShipped, bytes, sErr)) return "";
  try {
    FileUtil::WriteTextFile(sUser, bytes);
  } catch (const OrvakError &e) {
    sErr = sCannot + ": " + e.Description;
    return "";
  }
  return sUser;
}

bool GetSpName(const std::string &sFile, bool bLongName, std::vector<std::string> &SpeciesName, std::string &sErr) {
  SpeciesName.clear();
  std::string bytes;
  if (!ReadFileBytes(sFile, bytes, sErr)) return false;
  if (!WholeLength(static_cast<std::int64_t>(bytes.size()))) {
    sErr = "The reference codon-usage file " + sFile + " is damaged (it ends inside a record).";
    return false;
  }
  const std::int32_t n = NumRecords(static_cast<std::int64_t>(bytes.size()));
  for (std::int32_t k = 0; k < n; ++k) {
    CutRecord rec;
    if (!Parse(bytes.substr(static_cast<std::size_t>(k * kSlot), kDataLen), rec)) {
      sErr = "The reference codon-usage file " + sFile + " is damaged at record " + std::to_string(k + 1) + ".";
      SpeciesName.clear();
      return false;
    }
    SpeciesName.push_back(bLongName && rec.sSpLongName[0] != '\0' ? rec.sSpLongName : rec.sSpName);
  }
  if (n == 0) {
    sErr = "The reference codon-usage file " + sFile + " holds no species table.";
    return false;
  }
  return true;
}

bool GetCutRecord(std::int32_t k, const std::string &sFile, CutRecord &rec, std::string &sErr) {
  std::string bytes;
  if (!ReadFileBytes(sFile, bytes, sErr)) return false;
  if (!WholeLength(static_cast<std::int64_t>(bytes.size()))) {
    sErr = "The reference codon-usage file " + sFile + " is damaged (it ends inside a record).";
    return false;
  }
  const std::int32_t n = NumRecords(static_cast<std::int64_t>(bytes.size()));
  if (k < 1 || k > n) {
    sErr = "The reference codon-usage file " + sFile + " has " + std::to_string(n) + " species tables; table " +
           std::to_string(k) + " is not there.";
    return false;
  }
  if (!Parse(bytes.substr(static_cast<std::size_t>((k - 1) * kSlot), kDataLen), rec)) {
    sErr = "The reference codon-usage file " + sFile + " is damaged at record " + std::to_string(k) + ".";
    return false;
  }
  return true;
}

bool ReadCutTableFile(const std::string &sTable, int iCodonCol, int iAACol, int iFreqCol, CutRecord &rec,
                      std::string &sErr) {
  std::optional<OrvakError> err;
  std::string text = FileUtil::GetFileText(sTable, &err);
  auto lines = mCodonUsage::TextLines(text);
  while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
  if (lines.size() < 64) {
    sErr = "The input file should have 64 rows for 64 codons.";
    return false;
  }
  for (int r = 0; r < 64; ++r)
    if (!ReadRow(lines[r], iCodonCol, iAACol, iFreqCol, rec.sCodon[r], rec.bytAA[r], rec.lCodFreq[r], sErr))
      return false;
  rec.bytAA[64] = 0;
  rec.sSpName = Field(FileUtil::StripFileExt(sTable, false), 20, ' ');
  return true;
}

bool AddCutRecord(const std::string &sTable, const std::string &sFile, int iCodonCol, int iAACol, int iFreqCol,
                  std::string &sSpName, std::string &sErr) {
  std::error_code ec;
  if (!fs::is_regular_file(sFile, ec)) {
    sErr = "The reference codon-usage file " + sFile + " cannot be found.";
    return false;
  }
  const std::int32_t n = NumRecords(static_cast<std::int64_t>(fs::file_size(sFile, ec)));
  CutRecord rec;
  if (!ReadCutTableFile(sTable, iCodonCol, iAACol, iFreqCol, rec, sErr)) return false;
  if (!WriteRecordAt(sFile, n + 1, rec, sErr)) return false;
  sSpName = TrimBlanks(rec.sSpName);
  return true;
}

bool ChangeCutRecord(const std::string &sTable, const std::string &sFile, int iCodonCol, int iAACol, int iFreqCol,
                     std::int32_t k, std::string &sSpName, std::string &sErr) {
  std::error_code ec;
  if (!fs::is_regular_file(sFile, ec)) {
    sErr = "The reference codon-usage file " + sFile + " cannot be found.";
    return false;
  }
  const std::int32_t n = NumRecords(static_cast<std::int64_t>(fs::file_size(sFile, ec)));
  if (k < 1 || k > n) {
    sErr = "There is no species table " + std::to_string(k) + " to replace.";
    return false;
  }
  CutRecord rec;
  if (!ReadCutTableFile(sTable, iCodonCol, iAACol, iFreqCol, rec, sErr)) return false;
  if (!WriteRecordAt(sFile, k, rec, sErr)) return false;
  sSpName = TrimBlanks(rec.sSpName);
  return true;
}

std::string RecordTableText(const CutRecord &rec) {
  std::string s = "Amino acid\tCodon\tCodon Freq.\r\n";
  for (int r = 0; r < 64; ++r)
    s += std::string(1, static_cast<char>(rec.bytAA[r])) + "\t" + rec.sCodon[r] + "\t" +
         std::to_string(rec.lCodFreq[r]) + "\r\n";
  return s;
}

} // namespace mCutRecord
