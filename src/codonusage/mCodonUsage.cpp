#include "codonusage/mCodonUsage.h"

#include "formats/ReadSeq.h"
#include "numeric/MathStat.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <cmath>
#include <optional>

namespace mCodonUsage {

namespace {

// The message for a buffer that is empty or not typed as coding; "" when
// it may go on. A code set for an earlier data set stays in force, so the
// type of the buffer decides as well.
const char *TypeProblem(const SeqData &buf, bool bNeedCode, const GenCodeData &gc) {
  if (buf.lNumSeq <= 0) return kMsgEmptyBuffer;
  if (buf.sSeqType == "AA") return kMsgAA;
  if ((bNeedCode && gc.lNCBITable == 0) || buf.sSeqType == "NonProtein" || buf.sSeqType == "Binary" ||
      buf.sSeqType.empty())
    return kMsgNonProtein;
  return "";
}

bool ShowTypeProblem(const char *sMsg) {
  if (*sMsg == '\0') return true;
  Ui::MsgBox(sMsg, Ui::vbInformation);
  return false;
}

} // namespace

bool CheckCodingData(const SeqData &buf, const GenCodeData &gc) {
  return ShowTypeProblem(TypeProblem(buf, true, gc));
}

bool CheckSeqTypeForCAI(const SeqData &buf) { return ShowTypeProblem(TypeProblem(buf, false, tGenCode)); }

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

std::string LeftOutNote(const std::vector<std::string> &sLeftOut, std::size_t n, std::int64_t lMinLen,
                        bool bAsLongToo) {
  if (sLeftOut.empty()) return "";
  const bool bOne = sLeftOut.size() == 1;
  std::string s = std::string(CRLF) + std::to_string(sLeftOut.size()) + " of " + std::to_string(n) + " sequence" +
                  (n == 1 ? "" : "s") + (bOne ? " is" : " are") + (bAsLongToo ? " not longer than" : " shorter than") +
                  " the minimum sequence length of " + std::to_string(lMinLen) + " and " + (bOne ? "was" : "were") +
                  " left out:" + CRLF;
  for (const std::string &name : sLeftOut) s += name + CRLF;
  return s;
}

bool SettleFastaGenCode(const SeqData &buf, std::int16_t &iGenCode) {
  iGenCode = 0;
  if (buf.sSeqType != "AA" && buf.sSeqType != "NonProtein" && buf.sSeqType != "Binary" && !buf.sSeqType.empty() &&
      Ui::MsgBox("Is the genetic code for sequences in the input files the same as the sequences already read into "
                 "ORVAK, i.e., " +
                     buf.sSeqType + "?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes)
    return true;
  std::int16_t iType = 0, iCode = 1;
  // The files must hold coding sequences: the dialog opens on them. Closed
  // without a choice it answers nothing (what it stored last was chosen
  // for other data), and the many-file mode is not taken.
  if (!Shell::Current().GetSeqTypeParam(false, iType, iCode, mAACod::kCoding)) return false;
  if (iType != mAACod::kCoding) {
    Ui::MsgBox(kMsgNotCoding, Ui::vbInformation);
    return false;
  }
  iGenCode = iCode;
  return true;
}

FilesCode::FilesCode(SeqData &buf, std::int16_t iGenCode)
    : buf_(buf), sTypeBefore_(buf.sSeqType), gcBefore_(tGenCode), bApplied_(iGenCode > 0) {
  if (bApplied_) mAACod::SetSeqType(tGenCode, mAACod::kCoding, iGenCode, buf_);
}

FilesCode::~FilesCode() {
  if (!bApplied_ || bKept_) return;
  buf_.sSeqType = sTypeBefore_;
  tGenCode = gcBefore_;
}

void FilesCode::Keep() {
  bKept_ = true;
  if (bApplied_) PostRead::ShowMenusOfData(buf_);
}

void ChosenSeqs(const SeqData &buf, const std::vector<std::int32_t> &lSeqInd, std::int32_t n, SeqViews &seqs,
                std::vector<std::string> &names) {
  for (std::int32_t k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(lSeqInd.at(static_cast<std::size_t>(k)));
    seqs.push_back(buf.sSeq.at(i));
    names.push_back(buf.sSeqName.at(i));
  }
}

std::vector<std::string> TextLines(std::string text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c == '\t' ? ' ' : c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > b) w.emplace_back(line.substr(b, i - b));
  }
  return w;
}

bool ReadFastaFile(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sName) {
  // The chunked reader keeps one piece of the file in memory at a time and
  // strips and upper-cases in one pass: these files can be large.
  std::int32_t n = 0, L = 0;
  NullProgress progress;
  try {
    ReadSeq::ReadFASTAFileChunked(sPath, sSeq, sName, n, L, progress);
  } catch (const OrvakError &e) {
    sSeq.clear();
    sName.clear();
    // The refusal in File | Open's words: the reader's own (a NUL byte,
    // with its line) or why the file can't be read.
    Ui::MsgBox(ReadSeq::FASTARefusal(sPath, e.Number == ErrHandler::errOwnCheck ? e.Description
                                                                                 : ReadSeq::FileFailureReason(sPath)),
               Ui::vbInformation);
    return false;
  }
  for (auto &seq : sSeq) {
    char *c = seq.data();
    const std::size_t n = seq.size();
    for (std::size_t i = 0; i < n; ++i) c[i] = c[i] == 'T' ? 'U' : c[i]; // a plain store: vectorised
  }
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
  // A replaced file is kept as a backup. A write that fails names the file,
  // says why and keeps the old one (a new file that could not be written
  // went without a word; on a full disk the error box came).
  const std::string sText = ToLF(sReport);
  bool bMoved = false;
  std::string sBackup;
  if (!ErrHandler::SaveStep(sPath, [&] { bMoved = FileUtil::WriteTextFileWithBackup(sPath, sText, sBackup); }))
    return;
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
