#include "shell/rtfUtil.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "shell/TextBoxPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace rtfUtil {

namespace {

struct Rgb {
  int r, g, b;
};

constexpr std::array<Rgb, 5> kNucPalette{{{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 255}}};

constexpr std::array<Rgb, 20> kAAPalette{{{0, 0, 0},      {255, 0, 0},     {0, 0, 255},     {0, 100, 255},
                                           {255, 100, 0},  {20, 20, 20},    {200, 100, 0},   {0, 100, 0},
                                           {20, 200, 35},  {0, 255, 255},   {60, 200, 200},  {255, 0, 255},
                                           {200, 60, 200}, {0, 255, 0},     {200, 200, 100}, {100, 100, 100},
                                           {100, 200, 100}, {200, 200, 200}, {200, 200, 0},   {100, 10, 200}}};

// The switch written before each letter, indexed by the byte; empty for
// characters that keep the colour in force.
struct SwitchTable {
  std::array<std::string, 256> sw;
};

SwitchTable MakeNucSwitches() {
  SwitchTable t;
  t.sw['A'] = "\\cf1 ";
  t.sw['C'] = "\\cf2 ";
  t.sw['G'] = "\\cf4 ";
  t.sw['T'] = "\\cf3 ";
  t.sw['U'] = "\\cf3 ";
  return t;
}

SwitchTable MakeAASwitches() {
  // Letter of each palette entry, entry 0 first.
  constexpr std::string_view kLetters = "VACTGRNDEQHILKMFPSWY";
  SwitchTable t;
  for (std::size_t i = 0; i < kLetters.size(); ++i)
    t.sw[static_cast<unsigned char>(kLetters[i])] = "\\cf" + std::to_string(i) + " ";
  return t;
}

const SwitchTable &Switches(bool bAA) {
  static const SwitchTable nuc = MakeNucSwitches();
  static const SwitchTable aa = MakeAASwitches();
  return bAA ? aa : nuc;
}

bool IsRtfReserved(char c) { return c == '\\' || c == '{' || c == '}'; }

// Appends sText coloured letter by letter; "\", "{", "}" are escaped.
void AppendColored(std::string &out, std::string_view sText, bool bAA) {
  const SwitchTable &t = Switches(bAA);
  for (char c : sText) {
    const std::string &s = t.sw[static_cast<unsigned char>(c)];
    if (!s.empty())
      out += s;
    else if (IsRtfReserved(c))
      out += '\\';
    out += c;
  }
}

// Opening and closing texts: escaped, each CR LF written as "\par ".
std::string PlainToRtf(const std::string &sText) {
  std::string s = EscapeRtf(sText);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out += "\\par ";
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string NameCell(const std::vector<std::string> &sName, std::int32_t i, std::int32_t W, bool bLeftAlign) {
  const std::string &s = static_cast<std::size_t>(i) < sName.size() ? sName[static_cast<std::size_t>(i)] : std::string();
  return EscapeRtf(StrUtil::PadStr(s, W, bLeftAlign));
}

std::string_view Part(std::string_view s, std::int64_t lFrom, std::int64_t lLen) {
  if (lFrom >= static_cast<std::int64_t>(s.size()) || lLen <= 0)
    return {};
  return s.substr(static_cast<std::size_t>(lFrom), static_cast<std::size_t>(lLen));
}

const std::string &SeqAt(const std::vector<std::string> &sSeq, std::int32_t i) {
  static const std::string empty;
  return static_cast<std::size_t>(i) < sSeq.size() ? sSeq[static_cast<std::size_t>(i)] : empty;
}

// The layouts and the ruler take negative widths and counts as 0.
std::int32_t NonNeg(std::int32_t v) { return v < 0 ? 0 : v; }

std::string HeadWithPalette(bool bAA) {
  std::string s = "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier;}}{\\colortbl";
  auto add = [&s](const Rgb &c) {
    s += "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" + std::to_string(c.b) + ";";
  };
  if (bAA)
    std::for_each(kAAPalette.begin(), kAAPalette.end(), add);
  else
    std::for_each(kNucPalette.begin(), kNucPalette.end(), add);
  s += "}\\deflang1033\\pard\\plain\\f0\\fs";
  return s;
}

} // namespace

std::string EscapeRtf(const std::string &sText) {
  if (sText.find_first_of("\\{}") == std::string::npos)
    return sText;
  std::string out;
  out.reserve(sText.size() + 8);
  for (char c : sText) {
    if (IsRtfReserved(c))
      out += '\\';
    out += c;
  }
  return out;
}

std::string rtfConv(const std::string &sText, std::int32_t iColor) {
  if (iColor < Black || iColor > Magenta) {
    ErrHandler::AddErrInfo("rtfConv", "Color code not specified in Enum Color");
    return "";
  }
  return "\\cf" + std::to_string(iColor) + " " + sText;
}

std::string ColorNucRTF(const std::string &sText) {
  std::string out;
  out.reserve(sText.size() * 2);
  for (char c : sText) {
    out += Switches(false).sw[static_cast<unsigned char>(c)];
    out += c;
  }
  return out;
}

std::string ColorAARTF(const std::string &sText) {
  std::string out;
  out.reserve(sText.size() * 3);
  for (char c : sText) {
    out += Switches(true).sw[static_cast<unsigned char>(c)];
    out += c;
  }
  return out;
}

std::string GetRTFHeader(bool bAA) { return HeadWithPalette(bAA) + "22 "; }

std::string GetRTFHeaderStyled(bool bAA, std::int16_t iFontSize, bool bBold, bool bItalic) {
  std::string s = HeadWithPalette(bAA) + std::to_string(2 * static_cast<int>(iFontSize));
  if (bBold)
    s += "\\b";
  if (bItalic)
    s += "\\i";
  return s + " ";
}

std::string RulerNumberLine(std::int32_t L) {
  L = NonNeg(L);
  std::string s(static_cast<std::size_t>(L), ' ');
  for (std::int32_t m = 10; m <= L; m += 10) {
    const std::string d = std::to_string(m);
    s.replace(static_cast<std::size_t>(m) - d.size(), d.size(), d);
  }
  return s;
}

std::string RulerTickLine(std::int32_t L) {
  L = NonNeg(L);
  std::string s(static_cast<std::size_t>(L), '-');
  for (std::int32_t m = 5; m <= L; m += 5)
    s[static_cast<std::size_t>(m) - 1] = '|';
  return s;
}

std::string AlignToRTF(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       bool bLeftAlign, std::int32_t L, std::int32_t n, std::int32_t W, Progress &pb,
                       const std::string &sClosing, bool bAA, const std::string &sOpening) {
  L = NonNeg(L);
  n = NonNeg(n);
  W = NonNeg(W);
  const std::string sCons = SeqUtil::GetConservedMark(sSeq, L, n);
  const std::string sNum = RulerNumberLine(L);
  const std::string sTick = RulerTickLine(L);
  const std::string sIndent(static_cast<std::size_t>(W) + 1, ' ');

  std::string out;
  out.reserve(1000000 + static_cast<std::size_t>(L) * (static_cast<std::size_t>(n) + 3) * 7);
  out += GetRTFHeader(bAA);
  out += PlainToRtf(sOpening);
  out += sIndent + sNum + "\\par ";
  out += sIndent + "\\cf0 " + sTick + "\\par ";
  pb.SetMin(0);
  pb.SetMax(n);
  for (std::int32_t i = 0; i < n; ++i) {
    out += "\\cf0 ";
    out += NameCell(sName, i, W, bLeftAlign);
    out += ' ';
    AppendColored(out, SeqAt(sSeq, i), bAA);
    out += "\\par ";
    pb.SetValue(i);
  }
  pb.SetValue(0);
  out += "\\cf0 " + sIndent + sCons;
  out += "\\par \\cf0 " + PlainToRtf(sClosing);
  out += "\\par }";
  return out;
}

std::string SeqToRTF(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                     bool bLeftAlign, std::int32_t n, std::int32_t W, Progress &pb,
                     const std::string &sClosing, bool bAA, const std::string &sOpening) {
  n = NonNeg(n);
  W = NonNeg(W);
  std::size_t lLetters = 0;
  std::int32_t L = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const auto len = SeqAt(sSeq, i).size();
    lLetters += len;
    L = std::max(L, static_cast<std::int32_t>(len));
  }
  const std::string sIndent(static_cast<std::size_t>(W) + 1, ' ');

  std::string out;
  out.reserve(1000000 + 70 * static_cast<std::size_t>(n) + 7 * lLetters + 2 * static_cast<std::size_t>(L));
  out += GetRTFHeader(bAA);
  out += PlainToRtf(sOpening);
  out += sIndent + RulerNumberLine(L) + "\\par ";
  out += sIndent + "\\cf0 " + RulerTickLine(L) + "\\par ";
  pb.SetMin(0);
  pb.SetMax(n);
  for (std::int32_t i = 0; i < n; ++i) {
    out += "\\cf0 ";
    out += NameCell(sName, i, W, bLeftAlign);
    out += ' ';
    AppendColored(out, SeqAt(sSeq, i), bAA);
    out += "\\par ";
    pb.SetValue(i);
  }
  pb.SetValue(0);
  out += "\\par \\cf0 " + PlainToRtf(sClosing);
  out += "\\par }";
  return out;
}

std::string AlignToRTFPaged(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                            bool bLeftAlign, std::int32_t L, std::int32_t n, std::int32_t W, std::int32_t P,
                            Progress &pb, const std::string &sClosing, bool bAA, const std::string &sOpening) {
  if (P < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "AlignToRTFPaged", "The number of columns per block must be at least 1.");
  L = NonNeg(L);
  n = NonNeg(n);
  W = NonNeg(W);
  const std::int32_t B = L / P;
  const std::int32_t R = L % P;
  const std::string sCons = SeqUtil::GetConservedMark(sSeq, L, n);
  const std::string sTick = RulerTickLine(L);
  pb.SetMin(0);
  pb.SetMax(static_cast<std::int64_t>(L) + 1);
  std::string sNum(static_cast<std::size_t>(L), ' ');
  for (std::int32_t m = 10; m <= L; m += 10) {
    const std::string d = std::to_string(m);
    sNum.replace(static_cast<std::size_t>(m) - d.size(), d.size(), d);
    pb.SetValue(static_cast<std::int64_t>(m) + 1);
  }
  const std::string sIndent(static_cast<std::size_t>(W) + 1, ' ');

  std::string out;
  out.reserve(1000000 + 7 * static_cast<std::size_t>(n) *
                            (static_cast<std::size_t>(R) + (static_cast<std::size_t>(B) + 2) * static_cast<std::size_t>(P)));
  out += GetRTFHeader(bAA);
  out += PlainToRtf(sOpening);

  if (B > 0) {
    pb.SetMax(B);
    for (std::int32_t b = 0; b < B; ++b) {
      pb.SetValue(static_cast<std::int64_t>(b) + 1);
      const std::int64_t lFrom = static_cast<std::int64_t>(b) * P;
      out += "\\cf0 " + sIndent;
      out += Part(sNum, lFrom, P);
      out += " \\par ";
      out += sIndent;
      out += Part(sTick, lFrom, P);
      out += " \\par ";
      for (std::int32_t i = 0; i < n; ++i) {
        out += "\\cf0 ";
        out += NameCell(sName, i, W, bLeftAlign);
        out += ' ';
        AppendColored(out, Part(SeqAt(sSeq, i), lFrom, P), bAA);
        out += " \\par ";
      }
      out += "\\cf0 " + sIndent;
      out += Part(sCons, lFrom, P);
      out += " \\par \\par";
    }
    pb.SetValue(0);
  }

  if (R > 0) {
    const std::int64_t lFrom = static_cast<std::int64_t>(B) * P;
    // After a full block the first blank ends its closing "\par".
    out += std::string(static_cast<std::size_t>(W) + (B > 0 ? 2 : 1), ' ');
    out += Part(sNum, lFrom, R);
    out += " \\par ";
    out += sIndent;
    out += Part(sTick, lFrom, R);
    out += " \\par ";
    for (std::int32_t i = 0; i < n; ++i) {
      out += "\\cf0 ";
      out += NameCell(sName, i, W, bLeftAlign);
      out += ' ';
      AppendColored(out, Part(SeqAt(sSeq, i), lFrom, R), bAA);
      out += "\\par ";
    }
    out += "\\cf0 " + sIndent;
    out += Part(sCons, lFrom, R);
    out += ' ';
  }
  out += "\\par \\par \\cf0 " + PlainToRtf(sClosing);
  out += "\\par }";
  return out;
}

void DisplaySeqRTF(ShellPort &box, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                   std::int32_t n, std::int32_t L, bool bAligned, bool bShowT, const std::string &sSeqType,
                   Progress &pb, const std::string &sClosing, const std::string &sOpening) {
  constexpr std::int32_t kMaxSeqShown = 1000;
  constexpr std::size_t kLongSeq = 3000, kCutLen = 1000;
  n = std::min<std::int32_t>(NonNeg(n), static_cast<std::int32_t>(std::min(sSeq.size(), sName.size())));

  // The view shows a copy: at most the first 1000 sequences, each cut to
  // 1000 letters when the longest of them exceeds 3000, in the letters Save
  // writes.
  const std::int32_t nShown = std::min(n, kMaxSeqShown);
  std::vector<std::string> sShown = SeqUtil::ShownLetters(sSeq, nShown, bShowT);
  std::vector<std::string> sNames(sName.begin(), sName.begin() + nShown);
  std::size_t lLongest = 0;
  for (const auto &s : sShown)
    lLongest = std::max(lLongest, s.size());
  if (lLongest > kLongSeq) {
    for (auto &s : sShown)
      if (s.size() > kCutLen)
        s.resize(kCutLen);
    L = std::min<std::int32_t>(L, static_cast<std::int32_t>(kCutLen));
    Ui::MsgBox("The longest sequence length = " + std::to_string(lLongest) +
                   ".\r\nOnly the first 1000 bp are shown.\r\n\r\nTo have a complete view, click 'Edit|Edit Sequences'",
               Ui::vbInformation);
  }

  const std::int32_t W = nShown > 0 ? StrUtil::MaxStrLen(sNames, nShown) : 0;
  const bool bAA = sSeqType == "AA";
  std::string sDoc;
  if (bAligned)
    sDoc = AlignToRTF(sShown, sNames, true, L, nShown, W, pb, sClosing, bAA, sOpening);
  else
    sDoc = SeqToRTF(sShown, sNames, true, nShown, W, pb, sClosing, bAA, sOpening);
  box.SetDisplayRtf(sDoc);
}

std::int32_t HighlightAll(TextBoxPort &box, const std::string &sFind, std::int32_t &lStart) {
  if (lStart < 1)
    lStart = 1;
  // An empty text would be found at the same place for ever.
  if (sFind.empty())
    return 0;
  const std::string sText = box.PlainText();
  std::int32_t lCount = 0;
  for (;;) {
    const auto p = sText.find(sFind, static_cast<std::size_t>(lStart) - 1);
    if (p == std::string::npos)
      break;
    box.SetSelection(static_cast<std::int64_t>(p), static_cast<std::int64_t>(sFind.size()));
    box.SetSelColor(255);
    box.SetSelBold(true);
    box.SetSelection(static_cast<std::int64_t>(p), 0);
    lStart = static_cast<std::int32_t>(p + 1 + sFind.size());
    ++lCount;
  }
  return lCount;
}

std::string GetColorRunText(TextBoxPort &box, std::int32_t lColor) {
  if (box.SelColor() != lColor)
    return "";
  const std::string sText = box.PlainText();
  const auto lLen = static_cast<std::int64_t>(sText.size());
  const std::int64_t lCaret = box.SelStart();
  auto inRun = [&](std::int64_t i) { return i >= 0 && i < lLen && sText[i] != '\n' && box.CharColor(i) == lColor; };
  // The character the caret's colour comes from.
  std::int64_t c = lCaret;
  if (lCaret > 0 && inRun(lCaret - 1))
    c = lCaret - 1;
  if (!inRun(c))
    return "";
  std::int64_t s = c, e = c + 1;
  while (inRun(s - 1))
    --s;
  while (inRun(e))
    ++e;
  box.SetSelection(s, e - s);
  return sText.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
}

} // namespace rtfUtil
