// The buffer display: the plain-text view of a data set in the main
// window's panel, cut to the display limits of the settings, plus the
// name/length table and the short data summary.
//
// The display reads only what it shows: the first M names and sequences and,
// of each sequence, its first K characters, so that a buffer of a hundred
// thousand sequences shows as fast as one of five hundred.
#include "seqdata/SeqUtil.h"

#include "platform/Progress.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cstdio>

namespace SeqUtil {

namespace {

constexpr char kCrLf[] = "\r\n";
constexpr char kNoSeq[] = "No sequence in memory.";
constexpr double kDisplayFontSize = 10.0;

std::string Head(std::string_view sPreface) {
  std::string s;
  if (!sPreface.empty()) {
    s.append(sPreface);
    s += "\r\n\r\n";
  }
  return s;
}

// Aligned data wider than kLongViewBlock in blocks of that many columns,
// each with its own rulers and conservation line, without blank lines
// between the blocks.
std::string FormatLongAlignedView(const std::vector<std::string> &shown, const std::vector<std::string> &sName,
                                  std::int32_t D, std::int32_t n, std::int32_t W) {
  std::string sNum, sTick, sMarks;
  MakeRulerAndMarks(shown, D, n, sNum, sTick, sMarks);
  const std::string sIndent(static_cast<std::size_t>(W) + 1, ' ');
  const std::size_t block = kLongViewBlock;
  const std::size_t nBlocks = (static_cast<std::size_t>(D) + block - 1) / block;
  std::string out;
  out.reserve(nBlocks * (static_cast<std::size_t>(n) + 3) * (sIndent.size() + block + 2));
  auto part = [](const std::string &s, std::size_t from, std::size_t count) -> std::string_view {
    if (from >= s.size()) return {};
    return std::string_view(s).substr(from, count);
  };
  for (std::size_t b = 0; b < nBlocks; ++b) {
    const std::size_t from = b * block;
    const std::size_t count = std::min(block, static_cast<std::size_t>(D) - from);
    out += sIndent;
    out += part(sNum, from, count);
    out += kCrLf;
    out += sIndent;
    out += part(sTick, from, count);
    out += kCrLf;
    for (std::int32_t i = 0; i < n; ++i) {
      out += StrUtil::PadStr(sName[i], W + 1, true);
      out += part(shown[i], from, count);
      out += kCrLf;
    }
    out += sIndent;
    out += part(sMarks, from, count);
    out += kCrLf;
  }
  return out;
}

} // namespace

std::string BuildDisplayText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                             std::int32_t L, std::int32_t n, bool bAligned, bool bIsDNA, std::int32_t M,
                             std::int32_t K, std::string_view sTrailer, std::string_view sPreface,
                             Progress &progress) {
  if (n <= 0) return kNoSeq;
  // The settings hold positive limits; anything below 1 still shows the
  // first sequence and its first site rather than an empty view.
  M = std::max(M, 1);
  K = std::max(K, 1);

  std::string sCountNote;
  std::int32_t nShown = n;
  if (n > M) {
    sCountNote = "There are " + std::to_string(n) + " sequences in ORVAK's buffer. Only the first " +
                 std::to_string(M) + " sequences are displayed below.\r\n\r\n";
    nShown = M;
  }
  if (static_cast<std::size_t>(nShown) > sSeq.size() || static_cast<std::size_t>(nShown) > sName.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "DisplaySeq");

  std::string sLengthNote;
  std::int32_t D = L;
  if (K < L) {
    D = K;
    sLengthNote = "The longest sequence length = " + std::to_string(L) + ".\r\nOnly the first " +
                  std::to_string(K) +
                  " bp are shown.\r\n\r\nTo have a complete view, click 'Tools|Options' to change the display "
                  "options.\r\n\r\n";
  }

  // The shown copies: never more than K characters of a sequence, so the
  // buffer is neither changed nor read beyond what is shown.
  std::vector<std::string> shown(static_cast<std::size_t>(nShown));
  for (std::int32_t i = 0; i < nShown; ++i) {
    shown[i] = sSeq[i].substr(0, static_cast<std::size_t>(K));
    if (bIsDNA) std::replace(shown[i].begin(), shown[i].end(), 'U', 'T');
  }

  std::string text = Head(sPreface);
  text += sCountNote;
  text += sLengthNote;
  const std::int32_t W = StrUtil::MaxStrLen(sName, nShown);

  if (!bAligned) {
    std::int32_t lView = D;
    text += FormatUnalignedView(shown, sName, nShown, W, progress, lView);
  } else if (L <= kLongViewBlock || K <= kLongViewBlock) {
    text += FormatAlignedView(shown, sName, D, nShown, W, progress);
  } else {
    text += FormatLongAlignedView(shown, sName, D, nShown, W);
  }
  text += kCrLf;
  text.append(sTrailer);
  progress.SetValue(0);
  return text;
}

void DisplaySeq(ShellPort &panel, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                std::int32_t L, std::int32_t n, bool bAligned, bool bIsDNA, std::int32_t M, std::int32_t K,
                std::string_view sTrailer, std::string_view sPreface) {
  panel.SetDisplayText(BuildDisplayText(sSeq, sName, L, n, bAligned, bIsDNA, M, K, sTrailer, sPreface,
                                        panel.ProgressBar()),
                       kDisplayFontSize);
}

bool ShowsT(const SeqData &seq) { return seq.bIsDNA && !seq.bRNA; }

std::vector<std::string> ShownLetters(const std::vector<std::string> &sSeq, std::int32_t n, bool bShowT) {
  const auto m = static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(sSeq.size())));
  std::vector<std::string> v(sSeq.begin(), sSeq.begin() + static_cast<std::ptrdiff_t>(m));
  if (bShowT)
    for (std::string &s : v) std::replace(s.begin(), s.end(), 'U', 'T');
  return v;
}

void DisplaySeqData(ShellPort &panel, const SeqData &seq, std::string_view sTrailer, std::string_view sPreface) {
  const clsIni &ini = mORVAK::objIni();
  // Shown in the letters Save writes: T for DNA, U for data read as RNA.
  DisplaySeq(panel, seq.sSeq, seq.sSeqName, seq.lSeqLen, seq.lNumSeq, seq.bAligned, ShowsT(seq),
             ini.GetMaxNumSeqToDisplay(), ini.GetMaxSeqLenToDisplay(), sTrailer, sPreface);
}

void ShowLengthAndCount(ShellPort &panel, const SeqData &seq) {
  panel.SetStatusPanel(3, std::to_string(seq.lSeqLen));
  panel.SetStatusPanel(4, std::to_string(seq.lNumSeq));
}

std::string FormatSeqNameLen(const std::vector<std::string> &sName, const std::vector<std::int32_t> &lLen,
                             std::int32_t n, std::string_view sTrailer, std::string_view sPreface) {
  if (n <= 0) return kNoSeq;
  if (static_cast<std::size_t>(n) > sName.size() || static_cast<std::size_t>(n) > lLen.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "DisplaySeqNameLen");
  const int W = std::max(StrUtil::MaxStrLen(sName, n), 8);
  std::string text = Head(sPreface);
  text += StrUtil::PadStr("SeqName", W, true) + StrUtil::PadStr("SeqLen", 12, false) + kCrLf;
  for (std::int32_t i = 0; i < n; ++i) {
    text += StrUtil::PadStr(sName[i], W, true);
    text += StrUtil::FormatIntWidth(lLen[i], 12);
    text += kCrLf;
  }
  text += kCrLf;
  text.append(sTrailer);
  return text;
}

void DisplaySeqNameLen(ShellPort &panel, const std::vector<std::string> &sName,
                       const std::vector<std::int32_t> &lLen, std::int32_t n, std::string_view sTrailer,
                       std::string_view sPreface) {
  panel.SetDisplayText(FormatSeqNameLen(sName, lLen, n, sTrailer, sPreface), kDisplayFontSize);
}

std::string GetDataSummary(const SeqData &seq) { return GetDataSummary(seq, std::time(nullptr)); }

std::string GetDataSummary(const SeqData &seq, std::time_t tNow) {
  std::tm tmLocal{};
  localtime_r(&tNow, &tmLocal);
  char sWhen[64];
  std::snprintf(sWhen, sizeof sWhen, "%04d-%02d-%02d %02d:%02d:%02d", tmLocal.tm_year + 1900, tmLocal.tm_mon + 1,
                tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min, tmLocal.tm_sec);
  std::string s = std::string("Date and time: ") + sWhen + kCrLf;
  s += "Number of sequences: " + std::to_string(seq.lNumSeq) + kCrLf;
  s += "Sequence type is: " + seq.sSeqType + kCrLf;
  if (seq.bAligned) {
    s += "Sequences are aligned\r\n";
    s += "Aligned sequence length is " + std::to_string(seq.lSeqLen) + kCrLf;
  } else {
    s += "Sequences are unaligned\r\n";
  }
  return s;
}

} // namespace SeqUtil
