// The compilers of reference files: EMBOSS .cut tables with their
// Cut.index, and tables of tRNA gene counts.
#include "codonusage/mCutRecord.h"

#include "codonusage/mCodonUsage.h"
#include "util/KeSortRank.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace mCutRecord {

namespace {

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::vector<std::string> Lines(const std::string &sPath) {
  std::optional<OrvakError> err;
  return mCodonUsage::TextLines(FileUtil::GetFileText(sPath, &err));
}

bool RowFromWords(const std::vector<std::string> &w, int iCodonCol, int iAACol, int iFreqCol, std::string &sCodon,
                  std::string &sAA, std::int32_t &count) {
  const int need = std::max({iCodonCol, iAACol, iFreqCol});
  if (iCodonCol < 1 || iAACol < 1 || iFreqCol < 1 || static_cast<int>(w.size()) < need) return false;
  sCodon = w[iCodonCol - 1].substr(0, 3);
  sAA = w[iAACol - 1];
  const std::string &c = w[iFreqCol - 1];
  const auto r = std::from_chars(c.data(), c.data() + c.size(), count);
  return r.ec == std::errc() && r.ptr == c.data() + c.size() && count >= 0;
}

std::string Pad(const std::string &s, std::size_t w) {
  std::string f = s.substr(0, std::min(s.size(), w));
  f.resize(w, ' ');
  return f;
}

bool WriteAll(const std::string &sBinFile, const std::vector<CutRecord> &recs, std::string &sErr) {
  std::string bytes;
  for (std::size_t k = 0; k < recs.size(); ++k) {
    if (k > 0) bytes.resize(k * kSlot, '\0');
    bytes += Serialize(recs[k]);
  }
  // A new file takes the name only once it is whole on disk.
  try {
    FileUtil::WriteTextFile(sBinFile, bytes);
  } catch (const OrvakError &e) {
    sErr = "The reference codon-usage file " + sBinFile + " cannot be written: " + e.Description;
    return false;
  }
  return true;
}

} // namespace

bool EmbossCutFile2BIN(const std::string &sFolder, std::vector<std::string> sFiles, int iCodonCol, int iAACol,
                       int iFreqCol, const std::string &sBinFile, std::string &sErr) {
  std::sort(sFiles.begin(), sFiles.end());
  const std::string sDir = FileUtil::AddBackslash(sFolder);
  // Cut.index: a file name in columns 1-16, the species from column 18.
  std::vector<std::pair<std::string, std::string>> index;
  for (const std::string &line : Lines(sDir + "Cut.index")) {
    if (line.empty() || line[0] == '#' || line.size() < 18) continue;
    std::string sName = Trim(line.substr(0, 16));
    if (sName.size() > 4 && sName.compare(sName.size() - 4, 4, ".cut") == 0) sName.resize(sName.size() - 4);
    index.emplace_back(sName, Trim(line.substr(17)));
  }
  std::vector<CutRecord> recs;
  for (const std::string &sFile : sFiles) {
    const auto lines = Lines(sDir + sFile);
    CutRecord rec;
    rec.sSpName = Pad(FileUtil::StripFileExt(sFile, false), 20);
    std::string sLong;
    const std::string sBare = Trim(rec.sSpName);
    for (const auto &[name, species] : index)
      if (name == sBare) sLong = species;
    std::size_t body = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("#Species:", 0) == 0 && sLong.empty()) sLong = Trim(lines[i].substr(9));
      if (lines[i].find('#') != std::string::npos) body = i + 1;
    }
    rec.sSpLongName = Pad(sLong, 80);
    int r = 0;
    for (std::size_t i = body; i < lines.size() && r < 64; ++i) {
      const auto w = mCodonUsage::Words(lines[i]);
      if (w.empty()) continue;
      std::string sAA;
      if (!RowFromWords(w, iCodonCol, iAACol, iFreqCol, rec.sCodon[r], sAA, rec.lCodFreq[r])) {
        sErr = "The table " + sFile + " has an unreadable row: " + lines[i];
        return false;
      }
      rec.bytAA[r] = static_cast<std::uint8_t>(sAA[0]);
      ++r;
    }
    if (r < 64) {
      sErr = "The table " + sFile + " has fewer than 64 codon rows.";
      return false;
    }
    recs.push_back(rec);
  }
  return WriteAll(sBinFile, recs, sErr);
}

bool ReadTRNATableFile(const std::string &sPath, int iCodonCol, int iAACol, int iFreqCol, CutRecord &rec,
                       bool bRidExtraInFileName, const std::string &sExtraStr, bool bRidParenthesisAndWithin,
                       std::string &sErr) {
  static const std::vector<std::string> aa3 = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu",
                                               "Gly", "His", "Ile", "Leu", "Lys", "Met", "Phe",
                                               "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};
  static const std::string aa1 = "ARNDCQEGHILKMFPSTWYV";
  std::string sName = sPath;
  std::replace(sName.begin(), sName.end(), ' ', '_');
  if (bRidExtraInFileName) {
    if (!sExtraStr.empty())
      for (std::size_t p; (p = sName.find(sExtraStr)) != std::string::npos;) sName.erase(p, sExtraStr.size());
    if (bRidParenthesisAndWithin)
      for (std::size_t p; (p = sName.find('(')) != std::string::npos;) {
        const std::size_t q = sName.find(')', p);
        sName.erase(p, q == std::string::npos ? std::string::npos : q - p + 1);
      }
  }
  sName = FileUtil::StripFileExt(sName, false);
  rec.sSpName = Pad(sName, 20);
  std::vector<std::string> codon(64, "   ");
  std::vector<char> letter(64, '*');
  std::vector<std::int32_t> count(64, 0);
  int r = 0;
  for (const std::string &line : Lines(sPath)) {
    const auto w = mCodonUsage::Words(line);
    if (w.empty()) continue;
    if (r >= 64) {
      sErr = "The table " + sPath + " has more than 64 codon rows.";
      return false;
    }
    std::string sAA;
    if (!RowFromWords(w, iCodonCol, iAACol, iFreqCol, codon[r], sAA, count[r])) {
      sErr = "The table " + sPath + " has an unreadable row: " + line;
      return false;
    }
    const std::int32_t k = KeSortRank::BinSearchStr(aa3, 20, sAA, 0);
    if (k >= 20) {
      sErr = "The table " + sPath + " names an unknown amino acid: " + sAA;
      return false;
    }
    letter[r] = aa1[k];
    ++r;
  }
  std::string sUpper = sName;
  for (char &c : sUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bool bUGAisW = false;
  for (const char *g : {"ENTOMOPLASMA", "MESOPLASMA", "MYCOPLASMA", "SPIROPLASMA", "UREAPLASMA"})
    if (sUpper.find(g) != std::string::npos) bUGAisW = true;
  codon[61] = "UGA";
  letter[61] = bUGAisW ? 'W' : '*';
  codon[62] = "UAA";
  codon[63] = "UAG";
  letter[62] = letter[63] = '*';
  for (int i = std::max(r, 61); i < 64; ++i) count[i] = 0;
  KeSortRank::QSortAscWith2(letter, codon, count, 0, 63);
  for (int i = 0; i < 64; ++i) {
    rec.sCodon[i] = codon[i];
    rec.bytAA[i] = static_cast<std::uint8_t>(letter[i]);
    rec.lCodFreq[i] = count[i];
  }
  rec.bytAA[64] = 0;
  return true;
}

bool TRNACutFile2BIN(const std::vector<std::string> &sPaths, int iCodonCol, int iAACol, int iFreqCol,
                     const std::string &sBinFile, bool bRidExtraInFileName, const std::string &sExtraStr,
                     bool bRidParenthesisAndWithin, std::string &sErr) {
  std::vector<CutRecord> recs;
  for (const std::string &p : sPaths) {
    CutRecord rec;
    if (!ReadTRNATableFile(p, iCodonCol, iAACol, iFreqCol, rec, bRidExtraInFileName, sExtraStr,
                           bRidParenthesisAndWithin, sErr))
      return false;
    recs.push_back(rec);
  }
  return WriteAll(sBinFile, recs, sErr);
}

} // namespace mCutRecord
