#include "codonusage/mRSCU.h"

#include "codonusage/mCodonUsage.h"
#include "util/KeSortRank.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>

using mCodonUsage::CRLF;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace CodSeqUtil {

namespace {

std::vector<std::string> CodonVector() {
  const auto &names = mCodonUsage::CodonNames();
  return {names.begin(), names.end()};
}

// RSCU of the entries s..e of one block of n codons summing to sum.
void BlockRSCU(const std::vector<std::int32_t> &lCount, std::vector<double> &RSCU, int s, int e, double sum) {
  const int n = e - s + 1;
  for (int i = s; i <= e; ++i) RSCU[i] = sum == 0 ? 0.0 : n * static_cast<double>(lCount[i]) / sum;
}

} // namespace

void CalcRSCU(std::vector<std::string> &sCodon, std::vector<std::int32_t> &lCount, std::vector<char> &AA,
              std::vector<double> &RSCU, bool bList, std::string &sOut) {
  RSCU.assign(64, 0.0);
  KeSortRank::QSortAscWith2(AA, sCodon, lCount, 0, 63);
  int s = 0;
  double sum = 0;
  for (int r = 0; r < 64; ++r) {
    sum += lCount[r];
    if (AA[r] == AA[r + 1]) continue;
    const int n = r - s + 1;
    // Six-codon runs are put in codon order whatever their counts, so that
    // every row of a detailed table has the same columns.
    if (n == 6) KeSortRank::QSortAscWith2(sCodon, AA, lCount, s, r);
    if (sum == 0) {
      BlockRSCU(lCount, RSCU, s, r, 0);
    } else if (n == 6) {
      // The two-codon block stands first when the 1st and 3rd codons begin
      // with different letters (Ser, Arg), last otherwise (Leu).
      const bool bTwoFirst = sCodon[s][0] != sCodon[s + 2][0];
      const int s2 = bTwoFirst ? s : s + 4;
      const double s2sum = static_cast<double>(lCount[s2]) + lCount[s2 + 1];
      BlockRSCU(lCount, RSCU, s2, s2 + 1, s2sum);
      const int s4 = bTwoFirst ? s + 2 : s;
      BlockRSCU(lCount, RSCU, s4, s4 + 3, sum - s2sum);
    } else {
      BlockRSCU(lCount, RSCU, s, r, sum);
    }
    sum = 0;
    s = r + 1;
  }
  if (!bList) return;
  std::vector<std::string> key(64);
  for (int i = 0; i < 64; ++i) key[i] = std::string(1, AA[i]) + sCodon[i];
  KeSortRank::QSortAscWith4(key, AA, sCodon, lCount, RSCU, 0, 63);
  const std::string sLine(33, '=');
  sOut = std::string("The following table was first sorted by AA and then by codon:") + CRLF + CRLF +
         "Codon  AA   ObsFreq      RSCU" + CRLF + sLine + CRLF;
  for (int i = 0; i < 64; ++i)
    sOut += "  " + sCodon[i] + "   " + std::string(1, AA[i]) + FormatNumWidth(lCount[i], 10, 0) +
            FormatNumWidth(RSCU[i], 10, 3) + CRLF;
  sOut += sLine + CRLF;
}

void TabulateCodonRSCU(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                       const std::vector<char> &AA, bool bDetailed, std::string &sOut) {
  std::vector<std::int32_t> pooled(64, 0);
  std::int64_t lUncounted = 0;
  std::vector<double> RSCU;
  if (!bDetailed) {
    for (std::int32_t i = 0; i < n; ++i) {
      lUncounted += mCodonUsage::AddCodonCountsSkipped(sSeq[i], pooled.data());
    }
    std::vector<std::string> codons = CodonVector();
    std::vector<char> letters = AA;
    CalcRSCU(codons, pooled, letters, RSCU, true, sOut);
    sOut += mCodonUsage::UncountedNote(lUncounted);
    return;
  }
  std::int32_t lMaxName = 0;
  for (std::int32_t i = 0; i < n; ++i) lMaxName = std::max<std::int32_t>(lMaxName, sName[i].size());
  const int W = std::max(8, lMaxName + 1);
  std::string sCountRows, sRSCURows, sHead;
  sCountRows.reserve(static_cast<std::size_t>(W + 514) * (n + 1));
  sRSCURows.reserve(static_cast<std::size_t>(W + 514) * (n + 1));
  auto addRows = [&](const std::string &name, std::vector<std::int32_t> counts) {
    std::vector<std::string> codons = CodonVector();
    std::vector<char> letters = AA;
    std::string unused;
    CalcRSCU(codons, counts, letters, RSCU, false, unused);
    sCountRows += PadStr(name, W, true);
    sRSCURows += PadStr(name, W, true);
    for (int j = 0; j < 64; ++j) {
      sCountRows += FormatNumWidth(counts[j], 8, 0);
      sRSCURows += FormatNumWidth(RSCU[j], 8, 5);
    }
    sCountRows += CRLF;
    sRSCURows += CRLF;
    if (sHead.empty()) {
      std::string l1 = PadStr("SeqName", W, true), l2(W, ' ');
      for (int j = 0; j < 64; ++j) {
        l1 += PadStr(codons[j], 8, false);
        l2 += PadStr(std::string(1, letters[j]), 8, false);
      }
      sHead = l1 + CRLF + l2 + CRLF;
    }
  };
  std::vector<std::int32_t> counts(64);
  for (std::int32_t i = 0; i < n; ++i) {
    std::fill(counts.begin(), counts.end(), 0);
    lUncounted += mCodonUsage::AddCodonCountsSkipped(sSeq[i], counts.data());
    for (int j = 0; j < 64; ++j) pooled[j] += counts[j];
    addRows(sName[i], counts);
  }
  if (n >= 2) addRows("Pooled", pooled);
  sOut = std::string("Codon frequencies and RSCU are tabulated separately below:") + CRLF + CRLF + sHead +
         sCountRows + CRLF + CRLF + sHead + sRSCURows + mCodonUsage::UncountedNote(lUncounted);
}

} // namespace CodSeqUtil

namespace mRSCU {

std::vector<char> LetterTable() {
  std::vector<char> AA(65, 0);
  for (int i = 0; i < 64 && i < static_cast<int>(tGenCode.AA.size()); ++i) AA[i] = tGenCode.AA[i];
  return AA;
}

bool RSCUReport(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t lMinLen,
                bool bDetailed, bool bStartCodons, std::string &sOut) {
  std::vector<std::string_view> keptSeq;
  std::vector<std::string> keptName, leftOut;
  std::vector<std::pair<std::string, std::int32_t>> starts; // in order of first appearance
  for (std::size_t i = 0; i < sSeq.size(); ++i) {
    if (static_cast<std::int64_t>(sSeq[i].size()) <= lMinLen) {
      leftOut.push_back(sName[i]);
      continue;
    }
    keptSeq.push_back(sSeq[i]);
    keptName.push_back(sName[i]);
    const std::string s3(sSeq[i].substr(0, 3));
    auto it = std::find_if(starts.begin(), starts.end(), [&](const auto &p) { return p.first == s3; });
    if (it == starts.end()) starts.emplace_back(s3, 1);
    else ++it->second;
  }
  if (keptSeq.empty()) {
    sOut = "No sequence is longer than the minimum length of " + std::to_string(lMinLen) + ".";
    return false;
  }
  CodSeqUtil::TabulateCodonRSCU(keptSeq, keptName, static_cast<std::int32_t>(keptSeq.size()), LetterTable(),
                                bDetailed, sOut);
  if (bStartCodons) {
    sOut += std::string("If the first codon in every sequence happens to be the start codon, then here is the "
                        "start codon frequencies:") +
            CRLF;
    for (const auto &[key, count] : starts) sOut += key + "\t" + std::to_string(count) + CRLF;
  }
  sOut += mCodonUsage::LeftOutNote(leftOut, sSeq.size(), lMinLen, true);
  return true;
}

void RSCUCommand(const SeqData &buf, const GetRSCUParamFn &getParam) {
  if (!mCodonUsage::CheckCodingData(buf, tGenCode)) return;
  RSCUParam p;
  if (!getParam(p)) return;
  if (p.NumFile == 0) {
    std::vector<std::string_view> seqs;
    std::vector<std::string> names;
    mCodonUsage::ChosenSeqs(buf, p.lSeqInd, p.lNumSelected, seqs, names);
    std::string sOut;
    if (!RSCUReport(seqs, names, p.lMinLen, p.bDetailedOut, true, sOut)) {
      Ui::MsgBox(sOut, Ui::vbInformation);
      return;
    }
    Shell::Current().SetDisplayText(sOut);
    mCodonUsage::OfferSave(sOut, false);
    return;
  }
  // The buffer (buf is its read-only view) takes the files' code once
  // they have been run.
  mCodonUsage::FilesCode code(tSeq, p.iFilesGenCode);
  for (const std::string &sFile : p.FileArray) {
    std::vector<std::string> seqs, names;
    if (!mCodonUsage::ReadFastaFile(sFile, seqs, names)) continue;
    std::string sOut;
    RSCUReport(mCodonUsage::Views(seqs), names, p.lMinLen, p.bDetailedOut, false, sOut);
    Shell::Current().SetDisplayText(sOut);
    // A write that fails names the file, says why and keeps the old one;
    // Cancel ends the run.
    const std::string sPath = sFile + "_RSCU.txt";
    if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, mCodonUsage::ToLF(sOut) + "\n"); }))
      return;
  }
  Shell::Current().SetDisplayText(
      "Output RSCU for each file has been saved to files with file names in the format of 'Inputfile_RSCU.txt'");
  code.Keep();
}

} // namespace mRSCU
