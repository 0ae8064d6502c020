#include "shell/SimpTool.h"

#include "platform/Ui.h"
#include "shell/TextBoxPort.h"
#include "shell/rtfUtil.h"
#include "util/ErrHandler.h"

#include <bitset>
#include <charconv>
#include <cmath>

namespace SimpTool {

namespace {

constexpr char kPlainSep = '.';
constexpr char kWildSep = '\0';

void NotFound() { Ui::MsgBox("String not found.", Ui::vbOKOnly); }

// One position of a wildcard pattern: the set of bytes it accepts.
using CharSet = std::bitset<256>;

// Compiles a star-free segment into one set per text character. An
// unclosed "[" stands for itself.
std::vector<CharSet> CompileSegment(std::string_view s) {
  std::vector<CharSet> toks;
  for (std::size_t i = 0; i < s.size(); ++i) {
    CharSet cs;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '?') {
      cs.set();
    } else if (c == '#') {
      for (unsigned char d = '0'; d <= '9'; ++d)
        cs.set(d);
    } else if (c == '[' && s.find(']', i + 1) != std::string_view::npos) {
      const std::size_t close = s.find(']', i + 1);
      std::string_view body = s.substr(i + 1, close - i - 1);
      const bool bNeg = !body.empty() && body[0] == '!';
      if (bNeg)
        body.remove_prefix(1);
      for (std::size_t k = 0; k < body.size(); ++k) {
        const auto lo = static_cast<unsigned char>(body[k]);
        if (k + 2 < body.size() && body[k + 1] == '-') {
          const auto hi = static_cast<unsigned char>(body[k + 2]);
          for (unsigned v = lo; v <= hi; ++v)
            cs.set(v);
          k += 2;
        } else {
          cs.set(lo);
        }
      }
      if (bNeg)
        cs.flip();
      i = close;
    } else {
      cs.set(c);
    }
    toks.push_back(cs);
  }
  return toks;
}

// The leftmost index >= lFrom at which the segment matches; -1 when none.
std::int64_t FindSegment(std::string_view sText, const std::vector<CharSet> &toks, std::int64_t lFrom) {
  const auto lLen = static_cast<std::int64_t>(sText.size());
  const auto lTok = static_cast<std::int64_t>(toks.size());
  if (lFrom < 0)
    lFrom = 0;
  for (std::int64_t i = lFrom; i + lTok <= lLen; ++i) {
    std::int64_t k = 0;
    while (k < lTok && toks[k].test(static_cast<unsigned char>(sText[i + k])))
      ++k;
    if (k == lTok)
      return i;
  }
  return -1;
}

// The pattern cut at every "*" outside a bracket list; trailing segments that
// are empty or hold only blanks are dropped.
std::vector<std::string_view> SplitAtStars(std::string_view s, bool &bHasStar) {
  std::vector<std::string_view> segments;
  bHasStar = false;
  std::size_t from = 0;
  bool bInList = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '[' && !bInList && s.find(']', i + 1) != std::string_view::npos)
      bInList = true;
    else if (s[i] == ']' && bInList)
      bInList = false;
    else if (s[i] == '*' && !bInList) {
      segments.push_back(s.substr(from, i - from));
      from = i + 1;
      bHasStar = true;
    }
  }
  segments.push_back(s.substr(from));
  while (bHasStar && !segments.empty() && segments.back().find_first_not_of(' ') == std::string_view::npos)
    segments.pop_back();
  return segments;
}

// Splits a Tag at its last separator into text and number.
void ReadTag(const std::string &sTag, char cSep, const char *sProc, std::string &sText, std::int64_t &lNum) {
  const auto pos = sTag.rfind(cSep);
  if (pos == std::string::npos)
    ErrHandler::Raise(ErrHandler::errTypeMismatch, sProc);
  sText = sTag.substr(0, pos);
  const char *first = sTag.data() + pos + 1;
  const char *last = sTag.data() + sTag.size();
  const auto res = std::from_chars(first, last, lNum);
  if (res.ec != std::errc() || res.ptr != last)
    ErrHandler::Raise(ErrHandler::errTypeMismatch, sProc);
}

// Plain search from the 0-based lFrom; selects the match and records it.
bool FindPlainFrom(TextBoxPort &box, const std::string &sFind, std::int64_t lFrom) {
  const std::string sText = box.PlainText();
  if (sFind.empty() || lFrom < 0 || lFrom >= static_cast<std::int64_t>(sText.size()))
    return false;
  const auto q = sText.find(sFind, static_cast<std::size_t>(lFrom));
  if (q == std::string::npos)
    return false;
  box.SetSelection(static_cast<std::int64_t>(q), static_cast<std::int64_t>(sFind.size()));
  box.SetTag(sFind + kPlainSep + std::to_string(q + 2));
  return true;
}

} // namespace

std::int64_t WildFind(std::string_view sText, std::string_view sPattern, std::int64_t lStart,
                      std::int64_t &lMatchLen) {
  lMatchLen = 0;
  bool bHasStar = false;
  const auto segments = SplitAtStars(sPattern, bHasStar);
  if (segments.empty() || (!bHasStar && segments[0].empty()))
    return -1;
  if (lStart < 0)
    lStart = 0;
  if (lStart >= static_cast<std::int64_t>(sText.size()))
    return -1;
  std::int64_t lFirst = -1, lEnd = lStart;
  for (const auto &segment : segments) {
    // The pieces of a starred pattern are plain text: "?", "#" and "["
    // stand for themselves there.
    std::vector<CharSet> toks;
    if (bHasStar) {
      for (char c : segment) {
        CharSet cs;
        cs.set(static_cast<unsigned char>(c));
        toks.push_back(cs);
      }
    } else {
      toks = CompileSegment(segment);
    }
    const std::int64_t q = FindSegment(sText, toks, lEnd);
    if (q < 0)
      return -1;
    if (lFirst < 0)
      lFirst = q;
    lEnd = q + static_cast<std::int64_t>(toks.size());
  }
  lMatchLen = lEnd - lFirst;
  return lFirst;
}

void FindText(TextBoxPort &box, const std::string &sFind) {
  if (!FindPlainFrom(box, sFind, box.SelStart()))
    NotFound();
  box.SetFocus();
}

void FindNextText(TextBoxPort &box) {
  std::string sFind;
  std::int64_t s = 0;
  ReadTag(box.Tag(), kPlainSep, "FindNextText", sFind, s);
  if (!FindPlainFrom(box, sFind, s - 1))
    FindText(box, sFind);
}

void FindWildText(TextBoxPort &box, const std::string &sPattern, std::int32_t lStart) {
  const std::string sText = box.PlainText();
  std::int64_t lLen = 0;
  const std::int64_t q = WildFind(sText, sPattern, lStart, lLen);
  if (q < 0) {
    NotFound();
    // A starred pattern that fails leaves the focus where it was.
    if (sPattern.find('*') != std::string::npos)
      return;
  } else {
    box.SetSelection(q, lLen);
    // The 1-based position of the match plus 1; read back as the 0-based
    // index the next search starts from.
    box.SetTag(sPattern + kWildSep + std::to_string(q + 2));
  }
  box.SetFocus();
}

void FindNextWildText(TextBoxPort &box) {
  std::string sPattern;
  std::int64_t lStart = 0;
  ReadTag(box.Tag(), kWildSep, "FindNextWildText", sPattern, lStart);
  FindWildText(box, sPattern, static_cast<std::int32_t>(lStart));
}

void MenuFind(TextBoxPort &box) {
  const auto sFind = Ui::InputBox("Enter text to be found (case-sensitive):");
  // Cancel counts as an empty answer.
  if (!sFind || sFind->empty()) {
    Ui::MsgBox("You specified an empty search string.", Ui::vbInformation);
    return;
  }
  FindText(box, *sFind);
}

void MenuWildcardFind(TextBoxPort &box) {
  const auto sFind = Ui::InputBox("Enter text to be found (e.g., GT???AG, GT*AG, case-sensitive):");
  if (!sFind || sFind->empty()) {
    Ui::MsgBox("You specified an empty search string.", Ui::vbInformation);
    return;
  }
  FindWildText(box, *sFind, 0);
}

void MenuFindNext(TextBoxPort &box) {
  const std::string sTag = box.Tag();
  if (sTag.empty())
    MenuFind(box);
  else if (sTag.find(kWildSep) != std::string::npos)
    FindNextWildText(box);
  else
    FindNextText(box);
}

void MenuFindAll(TextBoxPort &box) {
  const auto sFind = Ui::InputBox("Enter the search string: ", "Find All");
  if (!sFind || sFind->empty()) {
    Ui::MsgBox("You specified an empty search string.", Ui::vbInformation);
    return;
  }
  std::int32_t lStart = 1;
  const std::int32_t lCount = rtfUtil::HighlightAll(box, *sFind, lStart);
  Ui::MsgBox(std::to_string(lCount) + " occurrences of " + *sFind + " found.", Ui::vbInformation);
}

std::vector<std::string> NumberedEntries(const std::vector<std::string> &sItems, std::int32_t n) {
  std::vector<std::string> out;
  if (n <= 0)
    return out;
  const std::size_t lDigits = std::to_string(n).size();
  out.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    std::string sNum = std::to_string(i + 1);
    sNum.insert(0, lDigits - sNum.size(), '0');
    const auto k = static_cast<std::size_t>(i);
    out.push_back(sNum + ". " + (k < sItems.size() ? sItems[k] : std::string()));
  }
  return out;
}

std::int32_t CenteredTop(std::int32_t lRefTop, std::int32_t lRefHeight, std::int32_t lMovedHeight) {
  const double d = (static_cast<double>(lRefHeight) - lMovedHeight) / 2.0;
  return lRefTop + static_cast<std::int32_t>(std::nearbyint(d));
}

int PrintPageCount(double dPictureHeight, double dPageHeight) {
  if (!(dPageHeight > 0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "PrintLargePicture");
  const double dPages = std::ceil(dPictureHeight / dPageHeight);
  if (!(dPages <= 255))
    ErrHandler::Raise(ErrHandler::errOverflow, "PrintLargePicture");
  return dPages < 0 ? 0 : static_cast<int>(dPages);
}

} // namespace SimpTool
