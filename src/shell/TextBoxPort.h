// What the find tools and the rich-text helpers need of a text box: its
// text, caret and selection, selection colour and weight, and a free-text
// memory (Tag). The display panel implements it over its text widget; plain
// text boxes use the same members (their colour is always black); the
// in-memory box below lets headless code and tests work without a window.
//
// Positions are 0-based caret positions in PlainText(): the text with one
// '\n' per line break, so that every position names exactly one place
// between two characters. Colours are window-system colour values: red in
// the lowest byte, green in the next, blue in the third (pure blue is
// 0xFF0000).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextBoxPort {
public:
  virtual ~TextBoxPort() = default;

  virtual std::string PlainText() = 0;
  virtual std::int64_t SelStart() = 0;
  virtual std::int64_t SelLength() = 0;
  // Puts the caret at lStart and selects lLength characters from there;
  // both are clamped to the text.
  virtual void SetSelection(std::int64_t lStart, std::int64_t lLength) = 0;
  virtual std::string SelText() = 0;

  // The free-text memory the find tools keep their last search in.
  virtual std::string Tag() = 0;
  virtual void SetTag(const std::string &sTag) = 0;
  virtual void SetFocus() {}

  // The colour of the selection; with no selection, the colour that text
  // typed at the caret would get (that of the character before it, or of
  // the first character at the start of a line).
  virtual std::int32_t SelColor() { return 0; }
  virtual void SetSelColor(std::int32_t /*lColor*/) {}
  virtual void SetSelBold(bool /*bBold*/) {}
  // The colour of character i (0-based); 0 outside the text.
  virtual std::int32_t CharColor(std::int64_t /*i*/) { return 0; }
};

// A text box held in memory: text, one colour and weight per character.
class MemoryTextBox : public TextBoxPort {
public:
  MemoryTextBox() = default;
  explicit MemoryTextBox(std::string sText);

  // Replaces the text; every character black and not bold.
  void SetText(std::string sText);
  // Appends a run of one colour.
  void AddRun(const std::string &sText, std::int32_t lColor, bool bBold = false);

  std::string PlainText() override { return sText_; }
  std::int64_t SelStart() override { return lSelStart_; }
  std::int64_t SelLength() override { return lSelLength_; }
  void SetSelection(std::int64_t lStart, std::int64_t lLength) override;
  std::string SelText() override { return sText_.substr(lSelStart_, lSelLength_); }
  std::string Tag() override { return sTag_; }
  void SetTag(const std::string &sTag) override { sTag_ = sTag; }
  void SetFocus() override { ++iFocusCount; }
  std::int32_t SelColor() override;
  void SetSelColor(std::int32_t lColor) override;
  void SetSelBold(bool bBold) override;
  std::int32_t CharColor(std::int64_t i) override;
  bool CharBold(std::int64_t i) const;

  int iFocusCount = 0; // how often the focus was given back

private:
  std::string sText_;
  std::vector<std::int32_t> colors_;
  std::vector<bool> bold_;
  std::int64_t lSelStart_ = 0, lSelLength_ = 0;
  std::string sTag_;
};
