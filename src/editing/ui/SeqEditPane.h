// One panel of the sequence editor: a SeqEditText drawn in a fixed-width
// font, only the rows and columns in view, each character in the colour
// the window's colour rule gives it. The panel moves the caret and the
// selection itself (arrows, Home, End, pages, the mouse); every other key
// goes to the window's key rule first, which applies the editing rules.
#pragma once

#include "editing/SeqEditText.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>

class SeqEditPane : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit SeqEditPane(QWidget *parent = nullptr);

  SeqEditText &Text() { return text_; }
  const SeqEditText &Text() const { return text_; }
  // Call after changing the text: scroll ranges, the caret kept in view,
  // the view redrawn.
  void TextChanged();
  // Moves the view so that the caret is visible.
  void EnsureCaretVisible();

  // The colour of a character; without a rule every character takes the
  // text colour.
  void SetColourRule(std::function<QColor(char)> rule) { colour_ = std::move(rule); }
  // The colour a character is drawn in.
  QColor ColourOf(char c) const { return colour_ ? colour_(c) : fore_; }
  void SetTextColour(const QColor &c);
  void SetBackColour(const QColor &c);
  QColor TextColour() const { return fore_; }
  QColor BackColour() const { return back_; }
  void SetTextFont(const QFont &f);
  // The row height the font needs, and a taller one to line the rows up
  // with the other panel's.
  double NaturalRowHeight() const { return naturalLh_; }
  void SetRowHeight(double h);

  // The key rule: returns true when it dealt with the key (applied or
  // refused it).
  std::function<bool(QKeyEvent *)> keyRule;

  // The first row and column in view.
  std::int32_t FirstVisibleRow() const;
  std::size_t FirstVisibleColumn() const;
  // The position under a point of the viewport.
  SeqEditText::Pos PosAt(const QPoint &p) const;

protected:
  void paintEvent(QPaintEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  bool focusNextPrevChild(bool) override { return false; }

private:
  void UpdateScrollRanges();
  bool MoveCaret(QKeyEvent *e);

  SeqEditText text_;
  std::function<QColor(char)> colour_;
  QColor fore_{Qt::black}, back_{Qt::white};
  double cw_ = 8, lh_ = 14, naturalLh_ = 14, ascent_ = 11;
};
