// Matrix records and the multiple-aligner driver.
#include "alignment/mKPZ.h"

#include "alignment/KPZAligner.h"
#include "util/KeSortRank.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/FormatMatrixDepend.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace mKPZ {

namespace {

// "" stands for the program's own data/matrices, wherever the program is
// started from.
std::string &Folder() {
  static std::string s;
  return s;
}
std::string &Failure() {
  static std::string s;
  return s;
}

// Reads record lIndex + 1 of a file of fixed records. False (with the
// reason) when the record lies beyond the file or is marked as not
// supplied.
bool ReadRecord(const std::string &sProc, const std::string &sFile, std::int32_t lRecLen, std::int32_t lNumVal,
                std::int32_t lIndex, std::vector<std::int32_t> &lValues) {
  Failure().clear();
  const std::string sPath = MatrixFolder() + "/" + sFile;
  if (!FileUtil::FileExists(sPath)) {
    Failure() = sPath + " not found. Someone might have accidentally deleted it. You need to reinstall ORVAK.";
    ErrHandler::AddErrInfo(sProc, Failure());
    return false;
  }
  std::ifstream in(sPath, std::ios::binary);
  if (!in) ErrHandler::Raise(ErrHandler::errPathFileAccess, sProc, "Can't open " + sPath);
  std::vector<char> rec(lRecLen);
  if (lIndex < 0 || !in.seekg(static_cast<std::streamoff>(lIndex) * lRecLen) || !in.read(rec.data(), lRecLen)) {
    Failure() = "There is no matrix number " + std::to_string(lIndex + 1) + " in " + sPath + ".";
    return false;
  }
  if (std::string(rec.data(), 12) == "not supplied") {
    Failure() = "This matrix is not supplied with this version of ORVAK; please choose another one.";
    return false;
  }
  lValues.assign(lNumVal, 0);
  for (std::int32_t k = 0; k < lNumVal; ++k) {
    const auto *p = reinterpret_cast<const unsigned char *>(rec.data() + 30 + 4 * k);
    const std::uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    lValues[k] = static_cast<std::int32_t>(u);
  }
  return true;
}

} // namespace

void SetMatrixFolder(const std::string &sFolder) { Folder() = sFolder; }
std::string MatrixFolder() { return Folder().empty() ? mORVAK::DataFolder() + "/matrices" : Folder(); }
const std::string &LastMatrixFailure() { return Failure(); }

const std::vector<std::string> &AAMatrixNames() {
  static const std::vector<std::string> v = {
      "Blosum30", "Blosum35",  "Blosum40", "Blosum45",   "Blosum50",       "Blosum55",    "Blosum60",
      "Blosum62", "Blosum65",  "Blosum70", "Blosum75",   "Blosum80",       "Blosum85",    "Blosum90",
      "Blosum100", "BlosumN",  "Pam40",    "Pam120",     "Pam250",         "StadenPep1",  "StadenPep2",
      "Structure-based", "Gonnet", "JTT92", "Johnson & Overington"};
  return v;
}

const std::vector<std::string> &NucMatrixNames() {
  static const std::vector<std::string> v = {"Standard IUB", "Transition bias", "Transition bias 2"};
  return v;
}

bool GetAASubMatCol(std::int32_t lSubMatInd, bool bWithStop, std::string &sCode, std::vector<std::int32_t> &lValues) {
  std::vector<std::int32_t> v;
  if (!ReadRecord("GetAASubMatCol", "AASubMat.Bin", kAARecordLen, 300, lSubMatInd, v)) return false;
  sCode = bWithStop ? kAACodeFull : kAACode;
  lValues = std::move(v);
  return true;
}

bool GetNucSubMatCol(std::int32_t lSubMatInd, std::string &sCode, std::vector<std::int32_t> &lValues) {
  std::vector<std::int32_t> v;
  if (!ReadRecord("GetNucSubMatCol", "NucSubMat.Bin", kNucRecordLen, 120, lSubMatInd, v)) return false;
  sCode = kNucCode;
  lValues = std::move(v);
  return true;
}

KPZParam DefaultKPZParam(bool bIsDNA) {
  KPZParam p;
  if (bIsDNA) {
    p.lMinLenForConstPenalty = 24;
    p.lGapOpen = 5;
    p.lGapExtend = 2;
    p.lMatch = 1;
    p.lMismatch = -2;
    p.lSubMatInd = 1;
  }
  return p;
}

bool MultAlign(std::vector<std::string> &sSeq, std::int32_t &lNumSeq, bool bIsAA, const KPZParam &p,
               bool bKeepOrder, std::vector<std::string> *pNames, std::string &sMsg, std::string &sReport,
               Progress *progress) {
  const std::int32_t n = lNumSeq;
  std::size_t lMax = 0, lTotal = 0;
  bool bStop = false;
  for (std::int32_t i = 0; i < n; ++i) {
    lMax = std::max(lMax, sSeq[i].size());
    lTotal += sSeq[i].size();
    bStop = bStop || sSeq[i].find('*') != std::string::npos;
  }
  std::string sNames, sSeqs;
  sSeqs.reserve(lTotal + n);
  for (std::int32_t i = 0; i < n; ++i) {
    if (i) {
      sNames += ' ';
      sSeqs += ' ';
    }
    sNames += algolib::kOTUPrefix + std::to_string(i);
    sSeqs += sSeq[i];
  }
  std::string sOut(static_cast<std::size_t>(n) * lMax * 5, ' ');
  std::string sMessage(4096, ' ');
  std::vector<std::int32_t> order(n, 0);
  std::string sCode;
  std::vector<std::int32_t> tri(1, 0);
  if (p.bUseSubMat) {
    if (!(bIsAA ? GetAASubMatCol(p.lSubMatInd, bStop, sCode, tri) : GetNucSubMatCol(p.lSubMatInd, sCode, tri))) {
      const auto &names = bIsAA ? AAMatrixNames() : NucMatrixNames();
      const bool bNamed = p.lSubMatInd >= 0 && static_cast<std::size_t>(p.lSubMatInd) < names.size();
      sMsg = "The substitution matrix " +
             (bNamed ? names[static_cast<std::size_t>(p.lSubMatInd)] + " " : std::string()) + "could not be read.";
      if (!LastMatrixFailure().empty()) sMsg += " " + LastMatrixFailure();
      return false;
    }
  }
  const std::int32_t r = algolib::mapMainDll(
      sNames, static_cast<std::int32_t>(sNames.size()), sSeqs, static_cast<std::int32_t>(sSeqs.size()), n,
      p.lMinLenForConstPenalty, p.lMismatch, p.lMatch, p.lGapOpen, p.lGapExtend, p.bUseSubMat ? 1 : 0, sCode,
      static_cast<std::int32_t>(sCode.size()), tri.data(), sMessage, sOut, order.data(), progress);
  if (r != 1) {
    const auto b = sMessage.find_first_not_of(' '), e = sMessage.find_last_not_of(' ');
    sMsg = b == std::string::npos ? std::string() : sMessage.substr(b, e - b + 1);
    return false;
  }
  const auto lastSemi = sOut.rfind(';');
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (lastSemi != std::string::npos && start <= lastSemi) {
    const auto semi = sOut.find(';', start);
    rows.push_back(sOut.substr(start, semi - start));
    start = semi + 1;
  }
  if (static_cast<std::int32_t>(rows.size()) != n) {
    sMsg = "The aligner returned " + std::to_string(rows.size()) + " sequences instead of " + std::to_string(n) + ".";
    return false;
  }
  for (std::int32_t i = 0; i < n; ++i) sSeq[i] = std::move(rows[i]);
  if (bKeepOrder) {
    KeSortRank::QSortAscWith1(order, sSeq, 0, n - 1);
  } else if (pNames) {
    std::vector<std::string> newNames(n);
    for (std::int32_t j = 0; j < n; ++j) newNames[j] = (*pNames)[order[j]];
    *pNames = std::move(newNames);
  }
  sReport.clear();
  if (p.bUseSubMat) {
    const std::int32_t k = static_cast<std::int32_t>(sCode.size());
    std::vector<double> v(tri.begin(), tri.begin() + static_cast<std::size_t>(k) * (k + 1) / 2);
    sReport = FormatMatrixDepend::FormatCharTriMatrix(sCode, k, v, 0);
  }
  return true;
}

std::string ScoringReport(bool bIsAA, const KPZParam &p, const std::string &sTriangle) {
  if (!p.bUseSubMat)
    return "Simple scoring scheme used:\r\nMatch score = " + std::to_string(p.lMatch) + "\r\nMismatch score = " +
           std::to_string(p.lMismatch) + "\r\nGap open = " + std::to_string(p.lGapOpen) + "\r\nGap extension = " +
           std::to_string(p.lGapExtend) + "\r\n";
  static const std::vector<std::string> kAAReport = {
      "Blosum30", "Blosum35", "Blosum40", "Blosum45", "Blosum50", "Blosum55", "Blosum60", "Blosum62",
      "Blosum65", "Blosum70", "Blosum75", "Blosum80", "Blosum85", "Blosum90", "Blosum100", "BlosumN",
      "Pam40", "Pam120", "Pam250", "StadenPep1", "StadenPep2", "StructGapPep", "Gonnet", "JTT92",
      "JohnsonOverington"};
  static const std::vector<std::string> kNucReport = {"International IUB", "Transition bias"};
  const auto &names = bIsAA ? kAAReport : kNucReport;
  const std::string sName =
      p.lSubMatInd >= 0 && p.lSubMatInd < static_cast<std::int32_t>(names.size()) ? names[p.lSubMatInd] : "";
  return "Substitution matrix used: " + sName + "\r\n" + sTriangle;
}

} // namespace mKPZ
