// The main window's display panel: an editable rich-text box over a
// QTextEdit with the members the commands use (plain or rich text, the
// RTF text kept for save and copy, caret, selection and its colour, Find,
// the Tag memory of the find tools). Rich text is read by our own reader
// of the RTF subset the program writes (util/RtfReader.h).
//
// Positions (SelStart, Find ...) count in PlainText(): UTF-8 bytes, one
// '\n' per line break; for ASCII text they are the character positions.
// Colours are window-system values (red in the lowest byte; pure blue is
// 0xFF0000).
#pragma once

#include "shell/TextBoxPort.h"

#include <QFont>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <string>
#include <vector>

class DisplayPanel : public QTextEdit, public TextBoxPort {
  Q_OBJECT
public:
  explicit DisplayPanel(QWidget *parent = nullptr);

  // Plain text in the fixed-width font at dFontSize points, black; line
  // breaks may be CR LF, LF or CR.
  void SetText(const std::string &sText, double dFontSize = 10.0);
  void SetPlainText(const std::string &sText, double dFontSize = 10.0) { SetText(sText, dFontSize); }
  // Rich text; the RTF is kept and returned by TextRTF() until the text or
  // its formats change.
  void SetRtf(const std::string &sRtf);

  // The text with CR LF line breaks (what a save of the panel writes).
  std::string Text();
  // The document as RTF: the text given to SetRtf, or, after a change,
  // the current contents written in the same subset.
  std::string TextRTF();

  // Options of Find, combined by adding.
  static constexpr int rtfWholeWord = 2;
  static constexpr int rtfMatchCase = 4;
  static constexpr int rtfNoHighlight = 8;
  // Looks for sFind from lStart up to lEnd (-1: the end of the text) and
  // returns its position, or -1. Without rtfMatchCase the case is ignored;
  // without rtfNoHighlight the match is selected.
  std::int64_t Find(const std::string &sFind, std::int64_t lStart = 0, std::int64_t lEnd = -1, int iOptions = 0);

  // The most characters one paste puts into the panel. The panel lays out
  // every line it holds; a paste of tens of megabytes kept the window busy
  // for minutes without a way to stop it. Larger data are opened as files
  // (File | Open), which the display shows within its limits.
  static constexpr qsizetype kMaxPasteChars = 2'000'000;
  // What is said when a paste of nChars characters is refused: its size
  // and the limit.
  static std::string PasteRefusal(qsizetype nChars);
  // Pastes plain text at the caret (Edit | Paste text only), or refuses it
  // in words when it holds more than kMaxPasteChars characters.
  void PastePlainText(const QString &sText);

  // The whole report as it stands (text, formats, font, wrapping), to be
  // put back as it was after a command that was cancelled.
  struct Kept {
    QTextDocumentFragment text;
    QFont font;
    std::string sRtf;
    bool bRtf = false;
    LineWrapMode wrap = NoWrap;
  };
  Kept Keep();
  void PutBack(const Kept &k);

  // TextBoxPort
  std::string PlainText() override;
  std::int64_t SelStart() override;
  std::int64_t SelLength() override;
  void SetSelection(std::int64_t lStart, std::int64_t lLength) override;
  std::string SelText() override;
  std::string Tag() override { return sTag_; }
  void SetTag(const std::string &sTag) override { sTag_ = sTag; }
  void SetFocus() override { setFocus(); }
  std::int32_t SelColor() override;
  void SetSelColor(std::int32_t lColor) override;
  void SetSelBold(bool bBold) override;
  std::int32_t CharColor(std::int64_t i) override;

signals:
  // A click on pure-blue text (the welcome text's sample files and web
  // addresses): the text of the blue run, which is left selected.
  void ColorRunClicked(const QString &sRun);

protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  // Pastes: nothing from an empty clipboard, rich text (RTF) with its
  // formats, anything else as plain text; a paste larger than
  // kMaxPasteChars is refused in words and changes nothing.
  bool canInsertFromMimeData(const QMimeData *source) const override;
  void insertFromMimeData(const QMimeData *source) override;

private:
  // Stops wrapping at the panel's edge when a paste brings a line longer
  // than the layout wraps in good time.
  void KeepLongLinesUnwrapped(qsizetype nLongestLine);
  void EnsureMap();
  int ToChar(std::int64_t lByte);
  std::int64_t ToByte(int iChar);

  std::string sRtf_;
  bool bRtfCurrent_ = false;
  bool bLoading_ = false;
  std::string sTag_;
  // Byte offsets of every character when the text is not pure ASCII.
  bool bMapValid_ = false;
  bool bAscii_ = true;
  std::string sPlain_;
  std::vector<std::int64_t> byteOfChar_;
};
