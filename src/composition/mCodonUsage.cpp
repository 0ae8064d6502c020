#include "composition/mCodonUsage.h"

#include "formats/ReadSeq.h"
#include "numeric/MathStat.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <cmath>
#include <optional>

namespace mCodonUsage {

bool CheckCodingData(const SeqData &buf, const GenCodeData &gc) {
  if (buf.lNumSeq <= 0) {
    Ui::MsgBox(kMsgEmptyBuffer, Ui::vbInformation);
    return false;
  }
  if (buf.sSeqType == "AA") {
    Ui::MsgBox(kMsgAA, Ui::vbInformation);
    return false;
  }
  // A code set for an earlier data set stays in force, so the type of the
  // buffer decides as well: non-coding and binary data are refused.
  if (gc.lNCBITable == 0 || buf.sSeqType == "NonProtein" || buf.sSeqType == "Binary" || buf.sSeqType.empty()) {
    Ui::MsgBox(kMsgNonProtein, Ui::vbInformation);
    return false;
  }
  return true;
}

bool CheckSeqTypeForCAI(const SeqData &buf) {
  if (buf.lNumSeq <= 0) {
    Ui::MsgBox(kMsgEmptyBuffer, Ui::vbInformation);
    return false;
  }
  if (buf.sSeqType == "AA") {
    Ui::MsgBox(kMsgAA, Ui::vbInformation);
    return false;
  }
  if (buf.sSeqType == "NonProtein" || buf.sSeqType == "Binary" || buf.sSeqType.empty()) {
    Ui::MsgBox(kMsgNonProtein, Ui::vbInformation);
    return false;
  }
  return true;
}

SeqViews Views(const std::vector<std::string> &seqs) { return {seqs.begin(), seqs.end()}; }

const std::array<std::string, 64> &CodonNames() {
  static const std::array<std::string, 64> names = [] {
    std::array<std::string, 64> a;
    const char b[] = "ACGU";
    for (int i = 0; i < 64; ++i) a[i] = std::string{b[i / 16], b[(i / 4) % 4], b[i % 4]};
    return a;
  }();
  return names;
}

std::string UncountedNote(std::int64_t n) {
  if (n <= 0) return "";
  return "Codons not counted (gaps, ambiguity codes, T or lower case): " + std::to_string(n) + CRLF;
}

bool ReadFastaFile(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sName) {
  std::optional<OrvakError> err;
  std::string sText = FileUtil::GetFileText(sPath, &err);
  if (err) {
    Ui::MsgBox("The file " + sPath + " cannot be read.", Ui::vbInformation);
    return false;
  }
  std::int32_t n = 0, L = 0;
  ReadSeq::ReadFASTAStr(sText, sSeq, sName, n, L, true, false);
  return true;
}

std::string JoinFolder(const std::string &sFolder, const std::string &sName) {
  if (sName.empty() || sName.front() == '/' || sFolder.empty()) return sName;
  return FileUtil::AddBackslash(sFolder) + sName;
}

std::string ToLF(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void OfferSave(const std::string &sReport, bool bAsk) {
  if (bAsk && Ui::MsgBox(kQuestionSave, Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) return;
  std::string sPath = FileUtil::GetFileNameDlg("Save file", "Out,Txt", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
  if (sPath.empty()) return;
  bool bMoved = false;
  std::string sBackup;
  if (!FileUtil::SafeWriteText(sPath, ToLF(sReport), bMoved, sBackup)) return;
  if (bMoved)
    Ui::MsgBox("The output has been saved to file: " + sPath + CRLF +
                   "The original file of the same name has been renamed to " + sBackup + ".",
               Ui::vbInformation);
  else
    Ui::MsgBox("The output has been saved to file: " + sPath + ".");
}

std::int32_t HistogramClasses(std::int32_t n) { return static_cast<std::int32_t>(std::nearbyint(n / 4.0)); }

void OfferHistogram(const std::vector<double> &values, std::int32_t n, const std::string &sWhat, int iGraphType,
                    bool bXAllowNeg) {
  if (n <= 20) return;
  if (Ui::MsgBox("Do you wish to have a histogram of the " + sWhat + " values?", Ui::vbYesNo + Ui::vbQuestion,
                 "Info") != Ui::vbYes)
    return;
  std::int32_t k = HistogramClasses(n);
  std::vector<std::int32_t> counts;
  std::vector<double> mids;
  MathStat::Histogram(values, n, k, counts, mids);
  GraphPort::Graph2To3Request req;
  req.XArray = mids;
  req.ZArray.assign(counts.begin(), counts.end());
  req.XCount = k;
  req.XName = sWhat;
  req.ZName = "Frequency";
  req.GraphType = iGraphType;
  req.XAllowNeg = bXAllowNeg;
  req.ZAllowNeg = false;
  GraphPort::Current().Graph2To3(req);
}

} // namespace mCodonUsage
