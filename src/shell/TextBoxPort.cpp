#include "shell/TextBoxPort.h"

#include <algorithm>

MemoryTextBox::MemoryTextBox(std::string sText) { SetText(std::move(sText)); }

void MemoryTextBox::SetText(std::string sText) {
  sText_ = std::move(sText);
  colors_.assign(sText_.size(), 0);
  bold_.assign(sText_.size(), false);
  lSelStart_ = lSelLength_ = 0;
}

void MemoryTextBox::AddRun(const std::string &sText, std::int32_t lColor, bool bBold) {
  sText_ += sText;
  colors_.insert(colors_.end(), sText.size(), lColor);
  bold_.insert(bold_.end(), sText.size(), bBold);
}

void MemoryTextBox::SetSelection(std::int64_t lStart, std::int64_t lLength) {
  const auto lLen = static_cast<std::int64_t>(sText_.size());
  lSelStart_ = std::clamp<std::int64_t>(lStart, 0, lLen);
  lSelLength_ = std::clamp<std::int64_t>(lLength, 0, lLen - lSelStart_);
}

std::int32_t MemoryTextBox::CharColor(std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(colors_.size()))
    return 0;
  return colors_[static_cast<std::size_t>(i)];
}

bool MemoryTextBox::CharBold(std::int64_t i) const {
  if (i < 0 || i >= static_cast<std::int64_t>(bold_.size()))
    return false;
  return bold_[static_cast<std::size_t>(i)];
}

std::int32_t MemoryTextBox::SelColor() {
  if (lSelLength_ > 0)
    return CharColor(lSelStart_);
  // An insertion point takes the format of the character before it; at the
  // start of the text or of a line, that of the character after it.
  if (lSelStart_ == 0 || sText_[lSelStart_ - 1] == '\n')
    return CharColor(lSelStart_);
  return CharColor(lSelStart_ - 1);
}

void MemoryTextBox::SetSelColor(std::int32_t lColor) {
  std::fill_n(colors_.begin() + lSelStart_, lSelLength_, lColor);
}

void MemoryTextBox::SetSelBold(bool bBold) {
  std::fill_n(bold_.begin() + lSelStart_, lSelLength_, bBold);
}
