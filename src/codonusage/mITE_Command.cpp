// The index of each sequence, the reference list of the codon folder, and
// the buffer and many-file modes of the command.
#include "codonusage/mITE.h"

#include "codonusage/mCodonUsage.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <limits>

using mCodonUsage::CRLF;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace mITE {

namespace {

const char *kShortRef = "(Xia 2007)";
const char *kLongRef = "(Xia 2007, Evolutionary Bioinformatics 3:53-58)";
const char *kFullRef = "Xia, X. 2007. An improved implementation of codon adaptation index. Evolutionary "
                       "Bioinformatics 3:53-58.";
const char *kHeadStart = "Output of I_TE (Index of Translation Elongation) according to ";

std::string OptionLines(const ITEParam &p) {
  std::string s = "Minimum sequence length: " + std::to_string(p.lMinLen) + CRLF +
                  "Option: " + MethodCaptions().at(static_cast<std::size_t>(p.iOption)) + CRLF;
  if (p.bExclude1stCodon) s += "First codon excluded.";
  return s + CRLF;
}

std::string OutName(const std::string &sFasta) {
  const auto slash = sFasta.rfind('/');
  const auto dot = sFasta.rfind('.');
  const std::string base = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                               ? sFasta
                               : sFasta.substr(0, dot);
  return base;
}

} // namespace

bool CalcITE(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &n, std::int32_t lMinLen,
             bool bExclude1stCodon, const std::vector<double> &w, const std::vector<bool> &bInclude,
             std::string &sOut, std::vector<double> &ITE, Progress &progress) {
  progress.SetMin(0);
  progress.SetMax(n);
  std::vector<double> lnw(64, 0.0);
  for (int j = 0; j < 64; ++j)
    if (w[j] > 0) lnw[j] = std::log(w[j]);
  std::vector<std::string> keptSeq, keptName, leftOut;
  for (std::int32_t i = 0; i < n; ++i)
    if (static_cast<std::int64_t>(sSeq[i].size()) >= lMinLen) {
      keptSeq.push_back(sSeq[i]);
      keptName.push_back(sName[i]);
    } else {
      leftOut.push_back(sName[i]);
    }
  const std::size_t nGiven = static_cast<std::size_t>(n);
  if (keptSeq.empty()) {
    Ui::MsgBox("The minimum length was set by user as " + std::to_string(lMinLen) + ", but all sequences are shorter.",
               Ui::vbInformation);
    return false;
  }
  sSeq = std::move(keptSeq);
  sName = std::move(keptName);
  n = static_cast<std::int32_t>(sSeq.size());
  if (bExclude1stCodon)
    for (auto &s : sSeq) s = s.size() > 3 ? s.substr(3) : std::string();
  const double kUndefined = std::numeric_limits<double>::quiet_NaN();
  ITE.assign(static_cast<std::size_t>(n), kUndefined);
  std::string sNoInfo;
  std::vector<double> computable; // the indices that are defined, for the mean
  std::int64_t lUncounted = 0;
  std::vector<std::int32_t> counts(64);
  for (std::int32_t i = 0; i < n; ++i) {
    std::fill(counts.begin(), counts.end(), 0);
    lUncounted += mCodonUsage::AddCodonCountsSkipped(sSeq[i], counts.data());
    double N = 0, S = 0;
    for (int j = 0; j < 64; ++j)
      if (bInclude[j] && w[j] > 0) {
        N += counts[j];
        S += counts[j] * lnw[j];
      }
    if (N != 0) {
      ITE[i] = std::exp(S / N);
      computable.push_back(ITE[i]);
    } else {
      sNoInfo += sName[i] + CRLF;
    }
    progress.SetValue(i);
  }
  progress.SetValue(0);
  const auto NumOrNA = [](double v, int iWidth, int iDec) {
    return std::isnan(v) ? PadStr("NA", iWidth, false) : FormatNumWidth(v, iWidth, iDec);
  };
  int L = 0;
  for (const auto &nm : sName) L = std::max<int>(L, static_cast<int>(nm.size()));
  if (n == 1) {
    sOut += "ITE = " + (std::isnan(ITE[0]) ? std::string("NA") : FormatNumWidth(ITE[0], 6, 4));
  } else {
    sOut += PadStr("SeqName", L, true) + "    SeqLen       ITE" + CRLF + std::string(L + 20, '-') + CRLF;
    for (std::int32_t i = 0; i < n; ++i)
      sOut += PadStr(sName[i], L, true) + FormatNumWidth(static_cast<double>(sSeq[i].size()), 10, 0) +
              NumOrNA(ITE[i], 10, 5) + CRLF;
    sOut += std::string(L + 20, '-');
  }
  sOut += CRLF;
  // A sequence without an included codon has no index (NA, and it is
  // listed below). The Mean and STD rows are over the defined indices, as
  // R's mean and sd after dropping the NA: none gives no mean, one no
  // standard deviation.
  double mean = kUndefined, sd = kUndefined;
  if (!computable.empty())
    StatDescriptive::MeanAndSD(computable, static_cast<std::int32_t>(computable.size()), mean, sd);
  if (computable.size() < 2) sd = kUndefined;
  sOut += PadStr("Mean", L + 10, true) + NumOrNA(mean, 10, 5) + CRLF + PadStr("STD", L + 10, true) +
          NumOrNA(sd, 10, 5) + CRLF;
  if (!sNoInfo.empty())
    sOut += std::string("The following sequences do not contain sufficient information for computing ITE:") + CRLF +
            sNoInfo;
  sOut += mCodonUsage::UncountedNote(lUncounted);
  sOut += mCodonUsage::LeftOutNote(leftOut, nGiven, lMinLen);
  return true;
}

std::string CodonFolder(const std::string &sProgramFolder) { return sProgramFolder + "/data/codonusage/codon/"; }

void ListITEFiles(const std::string &sFolder, std::vector<std::string> &sNames, std::vector<std::string> &sFiles) {
  sNames.clear();
  sFiles.clear();
  std::vector<std::string> files;
  std::int32_t n = 0;
  FileUtil::ListFilesByExt(sFolder, "ite", files, n);
  for (std::int32_t i = 0; i < n; ++i) {
    std::string head = FileUtil::ReadFilePart(FileUtil::AddBackslash(sFolder) + files[i], 2, 80);
    const auto br = head.find_first_of("\r\n");
    if (br != std::string::npos) head.resize(br);
    const auto b1 = head.find(' ');
    if (b1 != std::string::npos) {
      const auto b2 = head.find(' ', b1 + 1);
      if (b2 != std::string::npos) head.resize(b2);
    }
    sNames.push_back(head);
    sFiles.push_back(files[i]);
  }
  std::vector<std::size_t> order(sNames.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return sNames[a] < sNames[b]; });
  std::vector<std::string> n2, f2;
  for (auto i : order) {
    n2.push_back(sNames[i]);
    f2.push_back(sFiles[i]);
  }
  sNames = n2;
  sFiles = f2;
}

bool DoITE(const ITEParam &p, std::vector<std::string> sSeq, std::vector<std::string> sName, std::int32_t lNumSeq,
           std::vector<double> &ITE, std::string &sOut, std::int32_t &lNumSeqKept) {
  std::vector<double> w;
  std::vector<bool> inc;
  std::string sRefName, sErr;
  Progress &progress = Shell::Current().ProgressBar();
  if (!p.bMultFile) {
    if (!ReadITEFile(p.sRefPath, w, sRefName, p.iOption, inc, sErr)) {
      Ui::MsgBox(sErr, Ui::vbInformation);
      return false;
    }
    std::string sTable;
    std::int32_t n = lNumSeq;
    if (!CalcITE(sSeq, sName, n, p.lMinLen, p.bExclude1stCodon, w, inc, sTable, ITE, progress)) return false;
    sOut = kHeadStart + std::string(kShortRef) + CRLF + CRLF + "Reference set from: " + sRefName + CRLF +
           "ITE file: " + p.sRefPath + CRLF + OptionLines(p) + CRLF + sTable + CRLF + kFullRef + CRLF + CRLF +
           mORVAK::sCitation;
    lNumSeqKept = n;
    return true;
  }
  if (p.files.empty()) {
    Ui::MsgBox("No FASTA file has been chosen.", Ui::vbInformation);
    return false;
  }
  if (p.bSingleITE && !ReadITEFile(p.sRefPath, w, sRefName, p.iOption, inc, sErr)) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return false;
  }
  std::string sFolder;
  // A write that fails names the file, says why and keeps the old one;
  // Cancel ends the run.
  const auto write = [](const std::string &sPath, const std::string &sText) {
    return ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sText); });
  };
  for (const std::string &sFile : p.files) {
    sFolder = FileUtil::GetFolderPart(sFile);
    std::string sReport = kHeadStart + std::string(kLongRef) + CRLF;
    std::string sRefPath = p.sRefPath;
    if (p.bSingleITE) {
      sReport += "Reference set from: " + sRefName + CRLF + "ITE file: " + sRefPath + CRLF + OptionLines(p);
    } else {
      sReport += OptionLines(p);
      sRefPath = OutName(sFile) + ".ITE";
      if (!FileUtil::FileExists(sRefPath)) {
        if (!write(OutName(sFile) + "_Out.txt",
                   "Input file: " + sFile + ", but no matching .ITE file " + sRefPath + "\n\n"))
          return false;
        continue;
      }
      if (!ReadITEFile(sRefPath, w, sRefName, p.iOption, inc, sErr)) {
        if (!write(OutName(sFile) + "_Out.txt", mCodonUsage::ToLF(sReport + sErr) + "\n"))
          return false;
        continue;
      }
      sReport += "Reference set from: " + sRefName + CRLF + "ITE file: " + sRefPath + CRLF;
    }
    std::vector<std::string> seqs, names;
    if (!mCodonUsage::ReadFastaFile(sFile, seqs, names)) continue;
    const auto nRead = static_cast<std::int32_t>(seqs.size());
    std::int32_t n = nRead;
    std::string sTable;
    std::vector<double> values;
    if (!CalcITE(seqs, names, n, p.lMinLen, p.bExclude1stCodon, w, inc, sTable, values, progress)) n = 0;
    sReport += "Input sequence file: " + sFile + ". Total NumSeq = " + std::to_string(nRead) +
               ". Used = " + std::to_string(n) + CRLF + CRLF + sTable;
    if (!write(OutName(sFile) + "_Out.txt", mCodonUsage::ToLF(sReport) + "\n"))
      return false;
  }
  sOut = "Output has been written to " + sFolder + ", with output file names in the format of FileName_Out.txt";
  lNumSeqKept = 0;
  return true;
}

void ITECommand(const SeqData &buf, const GetITEParamFn &getParam) {
  if (!mCodonUsage::CheckCodingData(buf, tGenCode)) return;
  ITEParam p;
  if (!getParam(p)) return;
  // The buffer (buf is its read-only view) takes the files' code once
  // they have been run.
  mCodonUsage::FilesCode code(tSeq, p.bMultFile ? p.iFilesGenCode : 0);
  std::vector<double> ITE;
  std::string sOut;
  std::int32_t lKept = 0;
  if (!DoITE(p, buf.sSeq, buf.sSeqName, buf.lNumSeq, ITE, sOut, lKept)) return;
  Shell::Current().SetDisplayText(sOut);
  code.Keep();
  if (p.bMultFile) return;
  std::vector<double> defined; // a sequence without an index has no bar
  for (std::int32_t i = 0; i < lKept && i < static_cast<std::int32_t>(ITE.size()); ++i)
    if (!std::isnan(ITE[i])) defined.push_back(ITE[i]);
  mCodonUsage::OfferHistogram(defined, static_cast<std::int32_t>(defined.size()), "ITE", 9, false);
  mCodonUsage::OfferSave(sOut, true);
}

} // namespace mITE
