#include "shell/ui/DisplayPanel.h"

#include "platform/Ui.h"
#include "platform/qt/PasteGuard.h"
#include "shell/rtfUtil.h"
#include "util/RtfReader.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

namespace {

constexpr std::int32_t kLinkColor = 0xFF0000; // pure blue

// Layout units of the document are pixels at 96 per inch: 15 twips each.
constexpr double kTwipsPerPx = 15.0;

std::int32_t ToSysColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
QColor FromSysColor(std::int32_t v) { return QColor(v & 255, (v >> 8) & 255, (v >> 16) & 255); }

std::int32_t ColorOf(const QTextCharFormat &f) {
  return f.hasProperty(QTextFormat::ForegroundBrush) ? ToSysColor(f.foreground().color()) : 0;
}

QFont FixedFont(double dSize) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"), f.family()});
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSizeF(dSize);
  // Sequences and report columns need no text shaping or kerning; without
  // them a panel of 500 sequences of 3,000 sites is laid out in a fraction
  // of the time.
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setKerning(false);
  return f;
}

QTextCharFormat CharFormatFor(const RtfReader::RtfDocument &doc, const RtfReader::RtfCharFormat &rf) {
  QTextCharFormat cf;
  const RtfReader::RtfFont font = doc.FontOf(rf);
  if (font.IsFixedPitch() || font.sName.starts_with("Courier")) {
    cf.setFontFamilies(QStringList{QStringLiteral("Courier New"), QStringLiteral("Courier"),
                                   QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    cf.setFontFixedPitch(true);
    cf.setFontStyleHint(QFont::TypeWriter);
  } else if (!font.IsSymbol() && !font.sName.empty()) {
    // Symbol characters are already Unicode: the default family shows them.
    // The named font may be missing on Linux; fall back to a family of the
    // same kind rather than to the panel's fixed-width default.
    cf.setFontFamilies(QStringList{QString::fromStdString(font.sName), QStringLiteral("Liberation Serif"),
                                   QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    cf.setFontStyleHint(QFont::Serif);
    cf.setFontFixedPitch(false);
  }
  cf.setFontPointSize(rf.iHalfPoints / 2.0);
  cf.setFontWeight(rf.bBold ? QFont::Bold : QFont::Normal);
  cf.setFontItalic(rf.bItalic);
  cf.setFontUnderline(rf.bUnderline);
  cf.setForeground(FromSysColor(rf.lColor));
  return cf;
}

QTextBlockFormat BlockFormatFor(const RtfReader::RtfParaFormat &pf) {
  QTextBlockFormat bf;
  bf.setTextIndent(pf.iFirstIndent / kTwipsPerPx);
  bf.setLeftMargin(pf.iLeftIndent / kTwipsPerPx);
  bf.setRightMargin(pf.iRightIndent / kTwipsPerPx);
  QList<QTextOption::Tab> tabs;
  for (int t : pf.tabs)
    tabs.append(QTextOption::Tab(t / kTwipsPerPx, QTextOption::LeftTab));
  bf.setTabPositions(tabs);
  return bf;
}

// The RTF a paste brings, when it brings any.
std::optional<std::string> RtfOf(const QMimeData *source) {
  if (!source)
    return std::nullopt;
  for (const char *sFormat : {"text/rtf", "application/rtf", "text/richtext"})
    if (source->hasFormat(QLatin1String(sFormat))) {
      const QByteArray bytes = source->data(QLatin1String(sFormat));
      if (bytes.startsWith("{\\rtf"))
        return bytes.toStdString();
    }
  return std::nullopt;
}

// Lays the paragraphs out at the cursor: the first goes on in the block the
// cursor stands in (and gives it its paragraph format when bFirstFormat),
// each further one opens a block of its own.
void InsertRtf(QTextCursor &cur, const RtfReader::RtfDocument &rd, bool bFirstFormat) {
  using Key = std::tuple<int, std::int32_t, int, bool, bool, bool>;
  std::map<Key, QTextCharFormat> formats;
  for (std::size_t k = 0; k < rd.paragraphs.size(); ++k) {
    const auto &p = rd.paragraphs[k];
    const QTextBlockFormat bf = BlockFormatFor(p.para);
    QTextCharFormat firstFmt;
    if (!p.runs.empty())
      firstFmt = CharFormatFor(rd, p.runs.front().fmt);
    if (k > 0) {
      cur.insertBlock(bf, firstFmt);
    } else if (bFirstFormat) {
      cur.setBlockFormat(bf);
      cur.setBlockCharFormat(firstFmt);
    }
    for (const auto &run : p.runs) {
      const auto &f = run.fmt;
      const Key key{f.iFont, f.lColor, f.iHalfPoints, f.bBold, f.bItalic, f.bUnderline};
      auto it = formats.find(key);
      if (it == formats.end())
        it = formats.emplace(key, CharFormatFor(rd, f)).first;
      cur.insertText(QString::fromUtf8(run.sText.data(), static_cast<qsizetype>(run.sText.size())), it->second);
    }
  }
}

} // namespace

DisplayPanel::DisplayPanel(QWidget *parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::NoWrap);
  document()->setDefaultFont(FixedFont(10.0));
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    bMapValid_ = false;
    if (!bLoading_)
      bRtfCurrent_ = false;
  });
}

void DisplayPanel::SetText(const std::string &sText, double dFontSize) {
  std::string s;
  s.reserve(sText.size());
  for (std::size_t i = 0; i < sText.size(); ++i) {
    if (sText[i] == '\r') {
      s += '\n';
      if (i + 1 < sText.size() && sText[i + 1] == '\n')
        ++i;
    } else {
      s += sText[i];
    }
  }
  bLoading_ = true;
  document()->setUndoRedoEnabled(false);
  document()->setDefaultFont(FixedFont(dFontSize));
  setCurrentCharFormat(QTextCharFormat());
  QTextEdit::setPlainText(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
  document()->setUndoRedoEnabled(true);
  bLoading_ = false;
  sRtf_.clear();
  bRtfCurrent_ = false;
  bMapValid_ = false;
}

void DisplayPanel::SetRtf(const std::string &sRtf) {
  const RtfReader::RtfDocument rd = RtfReader::Parse(sRtf);
  bLoading_ = true;
  QTextDocument *doc = document();
  doc->setUndoRedoEnabled(false);
  doc->clear();
  QTextCursor cur(doc);
  cur.beginEditBlock();
  InsertRtf(cur, rd, true);
  cur.endEditBlock();
  doc->setUndoRedoEnabled(true);
  QTextCursor start(doc);
  setTextCursor(start);
  bLoading_ = false;
  sRtf_ = sRtf;
  bRtfCurrent_ = true;
  bMapValid_ = false;
}

DisplayPanel::Kept DisplayPanel::Keep() {
  Kept k;
  k.bRtf = bRtfCurrent_;
  if (k.bRtf)
    k.sRtf = sRtf_; // the RTF rebuilds the text exactly
  else
    k.text = QTextDocumentFragment(document());
  k.font = document()->defaultFont();
  k.wrap = lineWrapMode();
  return k;
}

void DisplayPanel::PutBack(const Kept &k) {
  if (k.bRtf) {
    SetRtf(k.sRtf);
  } else {
    bLoading_ = true;
    QTextDocument *doc = document();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    doc->setDefaultFont(k.font);
    QTextCursor cur(doc);
    cur.insertFragment(k.text);
    doc->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(doc));
    bLoading_ = false;
    sRtf_.clear();
    bRtfCurrent_ = false;
    bMapValid_ = false;
  }
  document()->setDefaultFont(k.font);
  setLineWrapMode(k.wrap);
}

bool DisplayPanel::canInsertFromMimeData(const QMimeData *source) const {
  return PasteGuard::Holds(source) && (RtfOf(source) || QTextEdit::canInsertFromMimeData(source));
}

std::string DisplayPanel::PasteRefusal(qsizetype nChars) {
  const auto grouped = [](long long n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
      s.insert(static_cast<std::size_t>(i), ",");
    return s;
  };
  char mb[32];
  std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(nChars) / 1e6);
  return "The clipboard holds " + grouped(nChars) + " characters (" + mb +
         " million); the display panel takes at most " + grouped(kMaxPasteChars) +
         " characters in one paste. Nothing was pasted.\n\nOpen large data as a file instead (File | Open).";
}

namespace {

// Whether a paste of nChars characters may go into the panel; says why not.
bool PasteFits(qsizetype nChars) {
  if (nChars <= DisplayPanel::kMaxPasteChars)
    return true;
  Ui::MsgBox(DisplayPanel::PasteRefusal(nChars), Ui::vbExclamation, "Paste");
  return false;
}

// Lines longer than this are not wrapped at the panel's edge: Qt's text
// layout finds the breaks of a wrapped line in a time that grows with the
// square of its length (a line of 100,000 letters took a second, one of
// two million letters many minutes).
constexpr qsizetype kLongestWrappedLine = 10000;

qsizetype LongestLine(const QString &s) {
  qsizetype most = 0, run = 0;
  for (const QChar c : s) {
    run = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ? 0 : run + 1;
    most = std::max(most, run);
  }
  return most;
}

qsizetype LongestLine(const std::string &s) {
  qsizetype most = 0, run = 0;
  for (const char c : s) {
    run = c == '\n' || c == '\r' ? 0 : run + 1;
    most = std::max(most, run);
  }
  return most;
}

} // namespace

void DisplayPanel::KeepLongLinesUnwrapped(qsizetype nLongestLine) {
  // The welcome text wraps at the window's edge; data pasted into it keep
  // their lines whole, as every report and data view does.
  if (nLongestLine > kLongestWrappedLine && lineWrapMode() != QTextEdit::NoWrap)
    setLineWrapMode(QTextEdit::NoWrap);
}

void DisplayPanel::PastePlainText(const QString &sText) {
  if (!PasteFits(sText.size()))
    return;
  KeepLongLinesUnwrapped(LongestLine(sText));
  insertPlainText(sText);
}

void DisplayPanel::insertFromMimeData(const QMimeData *source) {
  // Nothing to paste (Qt's own paste fails on it); rich text as the panel
  // shows its own (what Copy richtext puts on the clipboard), with its
  // colours, fonts and indents; anything else as plain text. What is too
  // large for the panel is refused before any of it goes in.
  if (!PasteGuard::Holds(source) || isReadOnly())
    return;
  if (const auto sRtf = RtfOf(source)) {
    if (!PasteFits(static_cast<qsizetype>(sRtf->size())))
      return;
    const RtfReader::RtfDocument rd = RtfReader::Parse(*sRtf);
    KeepLongLinesUnwrapped(LongestLine(rd.PlainText()));
    QTextCursor cur = textCursor();
    cur.beginEditBlock();
    cur.removeSelectedText();
    InsertRtf(cur, rd, false);
    cur.endEditBlock();
    setTextCursor(cur);
    ensureCursorVisible();
    return;
  }
  if (source->hasText()) {
    const QString sText = source->text();
    if (!PasteFits(sText.size()))
      return;
    KeepLongLinesUnwrapped(LongestLine(sText));
  }
  QTextEdit::insertFromMimeData(source);
}

std::string DisplayPanel::Text() {
  const std::string s = PlainText();
  std::string out;
  out.reserve(s.size() + s.size() / 40);
  for (char c : s) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

std::string DisplayPanel::TextRTF() {
  if (bRtfCurrent_)
    return sRtf_;
  // Write the current contents: one font entry per family in use.
  RtfReader::RtfDocument rd;
  rd.paragraphs.clear();
  std::map<QString, int> fontNums;
  auto fontNum = [&](const QTextCharFormat &cf) {
    QStringList fams = cf.fontFamilies().toStringList();
    QString fam = fams.isEmpty() ? document()->defaultFont().family() : fams.front();
    auto it = fontNums.find(fam);
    if (it != fontNums.end())
      return it->second;
    const int n = static_cast<int>(fontNums.size());
    fontNums.emplace(fam, n);
    RtfReader::RtfFont f;
    f.sName = fam.toStdString();
    if (cf.fontFixedPitch() || fam.startsWith(QStringLiteral("Courier")))
      f.sFamily = "fmodern";
    rd.fonts[n] = f;
    return n;
  };
  const double dDefaultPt = document()->defaultFont().pointSizeF();
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    RtfReader::RtfParagraph p;
    const QTextBlockFormat bf = b.blockFormat();
    p.para.iFirstIndent = static_cast<int>(std::lround(bf.textIndent() * kTwipsPerPx));
    p.para.iLeftIndent = static_cast<int>(std::lround(bf.leftMargin() * kTwipsPerPx));
    p.para.iRightIndent = static_cast<int>(std::lround(bf.rightMargin() * kTwipsPerPx));
    for (const auto &t : bf.tabPositions())
      p.para.tabs.push_back(static_cast<int>(std::lround(t.position * kTwipsPerPx)));
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat cf = frag.charFormat();
      RtfReader::RtfRun run;
      run.sText = frag.text().toStdString();
      run.fmt.iFont = fontNum(cf);
      run.fmt.lColor = ColorOf(cf);
      const double pt = cf.hasProperty(QTextFormat::FontPointSize) ? cf.fontPointSize() : dDefaultPt;
      run.fmt.iHalfPoints = static_cast<int>(std::lround(pt * 2));
      run.fmt.bBold = cf.fontWeight() >= QFont::Bold;
      run.fmt.bItalic = cf.fontItalic();
      run.fmt.bUnderline = cf.fontUnderline();
      p.runs.push_back(std::move(run));
    }
    rd.paragraphs.push_back(std::move(p));
  }
  if (rd.paragraphs.empty())
    rd.paragraphs.emplace_back();
  return RtfReader::Write(rd);
}

void DisplayPanel::EnsureMap() {
  if (bMapValid_)
    return;
  const QString q = document()->toPlainText();
  const QByteArray u = q.toUtf8();
  sPlain_.assign(u.constData(), static_cast<std::size_t>(u.size()));
  bAscii_ = u.size() == q.size();
  byteOfChar_.clear();
  if (!bAscii_) {
    byteOfChar_.reserve(static_cast<std::size_t>(q.size()) + 1);
    std::int64_t b = 0;
    for (qsizetype i = 0; i < q.size(); ++i) {
      byteOfChar_.push_back(b);
      const char16_t c = q.at(i).unicode();
      if (c < 0x80)
        b += 1;
      else if (c < 0x800)
        b += 2;
      else if (QChar::isHighSurrogate(c))
        b += 4;
      else if (QChar::isLowSurrogate(c))
        b += 0;
      else
        b += 3;
    }
    byteOfChar_.push_back(b);
  }
  bMapValid_ = true;
}

int DisplayPanel::ToChar(std::int64_t lByte) {
  EnsureMap();
  lByte = std::clamp<std::int64_t>(lByte, 0, static_cast<std::int64_t>(sPlain_.size()));
  if (bAscii_)
    return static_cast<int>(lByte);
  const auto it = std::upper_bound(byteOfChar_.begin(), byteOfChar_.end(), lByte);
  return static_cast<int>(it - byteOfChar_.begin()) - 1;
}

std::int64_t DisplayPanel::ToByte(int iChar) {
  EnsureMap();
  if (bAscii_)
    return iChar;
  iChar = std::clamp(iChar, 0, static_cast<int>(byteOfChar_.size()) - 1);
  return byteOfChar_[static_cast<std::size_t>(iChar)];
}

std::string DisplayPanel::PlainText() {
  EnsureMap();
  return sPlain_;
}

std::int64_t DisplayPanel::SelStart() { return ToByte(textCursor().selectionStart()); }

std::int64_t DisplayPanel::SelLength() {
  const QTextCursor c = textCursor();
  return ToByte(c.selectionEnd()) - ToByte(c.selectionStart());
}

void DisplayPanel::SetSelection(std::int64_t lStart, std::int64_t lLength) {
  EnsureMap();
  const auto lLen = static_cast<std::int64_t>(sPlain_.size());
  lStart = std::clamp<std::int64_t>(lStart, 0, lLen);
  lLength = std::clamp<std::int64_t>(lLength, 0, lLen - lStart);
  QTextCursor c(document());
  c.setPosition(ToChar(lStart));
  c.setPosition(ToChar(lStart + lLength), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

std::string DisplayPanel::SelText() {
  EnsureMap();
  const std::int64_t s = SelStart();
  return sPlain_.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(SelLength()));
}

std::int32_t DisplayPanel::SelColor() {
  const QTextCursor c = textCursor();
  if (c.hasSelection())
    return CharColor(ToByte(c.selectionStart()));
  return ColorOf(c.charFormat());
}

void DisplayPanel::SetSelColor(std::int32_t lColor) {
  QTextCursor c = textCursor();
  QTextCharFormat f;
  f.setForeground(FromSysColor(lColor));
  if (c.hasSelection())
    c.mergeCharFormat(f);
  else
    mergeCurrentCharFormat(f);
}

void DisplayPanel::SetSelBold(bool bBold) {
  QTextCursor c = textCursor();
  QTextCharFormat f;
  f.setFontWeight(bBold ? QFont::Bold : QFont::Normal);
  if (c.hasSelection())
    c.mergeCharFormat(f);
  else
    mergeCurrentCharFormat(f);
}

std::int32_t DisplayPanel::CharColor(std::int64_t i) {
  EnsureMap();
  if (i < 0 || i >= static_cast<std::int64_t>(sPlain_.size()))
    return 0;
  QTextCursor c(document());
  const int iChar = ToChar(i);
  c.setPosition(iChar);
  c.setPosition(iChar + 1, QTextCursor::KeepAnchor);
  // With a one-character selection the format is that of the character.
  return ColorOf(c.charFormat());
}

std::int64_t DisplayPanel::Find(const std::string &sFind, std::int64_t lStart, std::int64_t lEnd, int iOptions) {
  EnsureMap();
  if (sFind.empty())
    return -1;
  const auto lLen = static_cast<std::int64_t>(sPlain_.size());
  if (lEnd < 0 || lEnd > lLen)
    lEnd = lLen;
  if (lStart < 0)
    lStart = 0;
  const bool bCase = (iOptions & rtfMatchCase) != 0;
  const bool bWord = (iOptions & rtfWholeWord) != 0;
  auto lower = [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  auto isWordChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
  const auto n = static_cast<std::int64_t>(sFind.size());
  for (std::int64_t p = lStart; p + n <= lEnd; ++p) {
    bool bMatch = true;
    for (std::int64_t k = 0; k < n && bMatch; ++k) {
      const char a = sPlain_[static_cast<std::size_t>(p + k)], b = sFind[static_cast<std::size_t>(k)];
      bMatch = bCase ? a == b : lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
    }
    if (!bMatch)
      continue;
    if (bWord && ((p > 0 && isWordChar(static_cast<unsigned char>(sPlain_[static_cast<std::size_t>(p - 1)]))) ||
                  (p + n < lLen && isWordChar(static_cast<unsigned char>(sPlain_[static_cast<std::size_t>(p + n)])))))
      continue;
    if ((iOptions & rtfNoHighlight) == 0)
      SetSelection(p, n);
    return p;
  }
  return -1;
}

void DisplayPanel::mouseReleaseEvent(QMouseEvent *e) {
  QTextEdit::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton || textCursor().hasSelection())
    return;
  if (SelColor() != kLinkColor)
    return;
  const std::string sRun = rtfUtil::GetColorRunText(*this, kLinkColor);
  if (!sRun.empty())
    emit ColorRunClicked(QString::fromStdString(sRun));
}
