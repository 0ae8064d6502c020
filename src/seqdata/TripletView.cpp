#include "seqdata/TripletView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace mAACod {
namespace {

constexpr const char *kCrLf = "\r\n";

void AppendBlanks(std::string &s, std::int64_t k) {
  if (k > 0) s.append(static_cast<std::size_t>(k), ' ');
}

// Codons as the view shows them: with bShowT a U as T. The labels are
// looked up on the codons as held.
std::string Shown(std::string s, bool bShowT) {
  if (bShowT) std::replace(s.begin(), s.end(), 'U', 'T');
  return s;
}

std::string PaddedName(const std::string &sName, std::int32_t W) {
  if (static_cast<std::int32_t>(sName.size()) > W)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatCodonView", "A name is longer than the name column.");
  return StrUtil::PadStr(sName, W, true);
}

} // namespace

std::string LookupCodonLabel(const std::string &sCod, const std::array<std::string, 64> &sCodon,
                             const std::array<std::string, 64> &sLabel) {
  std::int16_t lo = 0, hi = 63;
  while (lo <= hi) {
    const std::int16_t mid = static_cast<std::int16_t>((lo + hi) / 2);
    const int c = sCodon[mid].compare(sCod);
    if (c == 0) return sLabel[mid];
    if (c < 0)
      lo = static_cast<std::int16_t>(mid + 1);
    else
      hi = static_cast<std::int16_t>(mid - 1);
  }
  return "   ";
}

std::array<std::string, 64> MakeCodonLabels(bool bThreeLetter) {
  std::array<std::string, 64> labels;
  for (int k = 0; k < 64; ++k)
    labels[k] = bThreeLetter ? tGenCode.sAA3[k] : std::string{' ', CodSeqUtil::CodonToAA(tGenCode.sCodon[k]), ' '};
  return labels;
}

std::string FormatCodonView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                            std::int32_t W, std::int32_t B, Progress &progress, std::int16_t iFrame,
                            bool bThreeLetter, bool bShowT) {
  if (B < 1) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatCodonView", "No sites per line.");
  const auto n = static_cast<std::int32_t>(sSeq.size());
  if (n < 1 || sName.size() < sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "FormatCodonView");
  const auto L = static_cast<std::int32_t>(sSeq[0].size());
  progress.SetMin(0);
  progress.SetMax(n - 1);
  std::int32_t s = iFrame % 3;
  if (s <= 0) s = 3;
  const std::array<std::string, 64> labels = MakeCodonLabels(bThreeLetter);

  std::vector<std::string> names(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) names[i] = PaddedName(sName[i], W);

  // About two lines of (W + 4/3 of a block) per sequence and block.
  std::string text;
  text.reserve(static_cast<std::size_t>(2 * n + 3) * (static_cast<std::size_t>(W) + 8 + B * 4 / 3) *
               (static_cast<std::size_t>(L) / B + 2));
  bool bFirst = true;
  while (bFirst || s <= L) {
    const std::int32_t e = std::min(s + B - 1, L);
    const std::int32_t m = e - s + 1;
    std::string marks(static_cast<std::size_t>(std::max(m, 0)), '*');
    for (std::int32_t i = 1; i < n; ++i) {
      if (static_cast<std::int32_t>(sSeq[i].size()) < e)
        ErrHandler::Raise(ErrHandler::errSubscript, "FormatCodonView", "A sequence is shorter than the first.");
      for (std::int32_t t = 0; t < m; ++t)
        if (sSeq[i][s - 1 + t] != sSeq[0][s - 1 + t]) marks[t] = ' ';
      progress.SetValue(i);
    }
    AppendBlanks(text, bFirst ? std::int64_t{W} + e + (e - s) / 3 + 2 : std::int64_t{W} + e - s + (e - s) / 3 + 2);
    text += std::to_string(e);
    text += kCrLf;

    std::size_t lead = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const std::string &seq = sSeq[i];
      std::string line = names[i] + ' ';
      if (bFirst) {
        line += Shown(seq.substr(0, std::min<std::size_t>(static_cast<std::size_t>(s - 1), seq.size())), bShowT);
        line += ' ';
      }
      lead = line.size();
      std::string labelLine(lead, ' ');
      for (std::int32_t p = s; p <= e; p += 3) {
        const std::string cod = static_cast<std::size_t>(p - 1) < seq.size() ? seq.substr(p - 1, 3) : std::string();
        line += Shown(cod, bShowT);
        line += ' ';
        labelLine += LookupCodonLabel(cod, tGenCode.sCodon, labels);
        labelLine += ' ';
      }
      text += line;
      text += kCrLf;
      text += labelLine;
      text += kCrLf;
      progress.SetValue(i);
    }

    AppendBlanks(text, static_cast<std::int64_t>(lead));
    for (std::int32_t t = 1; t <= m; ++t) {
      text += marks[t - 1];
      if (t % 3 == 0) text += ' ';
    }
    text += kCrLf;
    text += kCrLf;
    s = e + 1;
    bFirst = false;
  }
  progress.SetValue(0);
  return text;
}

std::string FormatUnalignedCodonView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                     std::int32_t n, std::int32_t W, bool bCompleteStart, Progress &progress,
                                     bool bShowT) {
  if (n < 0 || static_cast<std::size_t>(n) > sSeq.size() || static_cast<std::size_t>(n) > sName.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "FormatUnalignedCodonView");
  std::int32_t lMax = 0;
  std::size_t total = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    lMax = std::max(lMax, static_cast<std::int32_t>(sSeq[i].size()));
    total += 2 * (sSeq[i].size() + static_cast<std::size_t>(W) + 4);
  }
  std::string text = SeqUtil::MakeSiteRuler(W, lMax);
  text.reserve(text.size() + total);
  progress.SetMin(0);
  progress.SetMax(n);
  const std::string_view AA = tGenCode.AA;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &seq = sSeq[i];
    const auto len = static_cast<std::int32_t>(seq.size());
    std::string aaLine(seq.size(), ' ');
    std::int32_t f = 1, L = len, lLen = 0;
    std::string aa;
    if (!bCompleteStart && len >= 5) {
      std::int16_t frame = 1;
      aa = TranslateBestFrame(seq, L, AA, frame);
      f = frame;
    } else if (len >= 3) {
      aa = TranslateSeq(seq, len, 1, AA, lLen);
    }
    for (std::size_t k = 0; k < aa.size(); ++k) aaLine[static_cast<std::size_t>(f) + 3 * k] = aa[k];
    text += StrUtil::PadStr(sName[i], W + 1, true);
    text += Shown(seq, bShowT);
    text += kCrLf;
    AppendBlanks(text, std::int64_t{W} + 1);
    text += aaLine;
    text += kCrLf;
    text += kCrLf;
    progress.SetValue(i + 1);
  }
  progress.SetValue(0);
  return text;
}

} // namespace mAACod

namespace TripletView {
namespace {

// The answer read as a number and rounded to a whole one (a half to the
// even neighbour); 0 for an empty or non-numeric answer.
std::int64_t CodonsPerLine(const std::optional<std::string> &answer) {
  if (!answer) return 0;
  std::string_view s = *answer;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return 0;
  if (std::fabs(v) > 1e7) return 0;
  return static_cast<std::int64_t>(std::nearbyint(v));
}

} // namespace

void SeqCodView1() {
  ShellPort &shell = Shell::Current();
  // A view of a large buffer stopped by Cancel leaves the report on show.
  CancelOnValue cancel(shell.ProgressBar());
  const std::int32_t n = tSeq.lNumSeq;
  if (n < 1) return;
  const std::int32_t W = StrUtil::MaxStrLen(tSeq.sSeqName, n);
  // The letters Save writes and the other views show: T for DNA, U for
  // data read as RNA.
  const bool bShowT = SeqUtil::ShowsT(tSeq);
  if (tSeq.bAligned && n > 1) {
    const auto answer = Ui::InputBox("How many codons per line? ", "Sequence formatting...", "20");
    // Cancel and an empty answer end the command; an answer that is no
    // count (no number, 0 or a negative one: nothing to lay out) is
    // refused in words.
    if (!answer || answer->find_first_not_of(' ') == std::string::npos) return;
    const std::int64_t k = CodonsPerLine(answer);
    if (k <= 0) {
      Ui::MsgBox("\"" + *answer + "\" is no number of codons per line: please enter a whole number of 1 or more.",
                 Ui::vbInformation);
      return;
    }
    const std::vector<std::string> seqs(tSeq.sSeq.begin(), tSeq.sSeq.begin() + n);
    const std::vector<std::string> names(tSeq.sSeqName.begin(), tSeq.sSeqName.begin() + n);
    shell.SetDisplayText(mAACod::FormatCodonView(seqs, names, W, static_cast<std::int32_t>(3 * k),
                                                 cancel, tSeq.iReadingFrame, false, bShowT));
    return;
  }
  const int ans = Ui::MsgBox("Do all sequences start with complete a codon (e.g., AUG CCC ..., not UG CCC or G "
                             "CCC)? If you are not sure, click 'No'",
                             Ui::vbYesNo);
  shell.SetDisplayText(
      mAACod::FormatUnalignedCodonView(tSeq.sSeq, tSeq.sSeqName, n, W, ans == Ui::vbYes, cancel, bShowT));
}

} // namespace TripletView
