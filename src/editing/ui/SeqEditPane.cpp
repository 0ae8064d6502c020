#include "editing/ui/SeqEditPane.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

SeqEditPane::SeqEditPane(QWidget *parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSizeF(9.75);
  SetTextFont(f);
}

void SeqEditPane::SetTextFont(const QFont &f) {
  QFont g = f;
  g.setKerning(false);
  viewport()->setFont(g);
  const QFontMetricsF fm(g);
  cw_ = std::max(1.0, fm.horizontalAdvance(QLatin1Char('M')));
  naturalLh_ = lh_ = std::max(1.0, std::ceil(fm.lineSpacing()));
  ascent_ = fm.ascent();
  TextChanged();
}

void SeqEditPane::SetRowHeight(double h) {
  lh_ = std::max(h, naturalLh_);
  TextChanged();
}

void SeqEditPane::SetTextColour(const QColor &c) {
  fore_ = c;
  viewport()->update();
}

void SeqEditPane::SetBackColour(const QColor &c) {
  back_ = c;
  viewport()->update();
}

std::int32_t SeqEditPane::FirstVisibleRow() const { return verticalScrollBar()->value(); }

std::size_t SeqEditPane::FirstVisibleColumn() const {
  return static_cast<std::size_t>(horizontalScrollBar()->value() / cw_);
}

void SeqEditPane::UpdateScrollRanges() {
  const int rows = std::max(1, static_cast<int>(viewport()->height() / lh_));
  verticalScrollBar()->setRange(0, std::max(0, text_.LineCount() - rows));
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setSingleStep(1);
  // One column more than the longest line, for the caret at its end.
  const double w = static_cast<double>(text_.MaxLen() + 1) * cw_;
  const int hmax = static_cast<int>(std::min(w - viewport()->width(), 2.0e9));
  horizontalScrollBar()->setRange(0, std::max(0, hmax));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(static_cast<int>(cw_ * 4));
}

void SeqEditPane::TextChanged() {
  UpdateScrollRanges();
  EnsureCaretVisible();
  viewport()->update();
}

void SeqEditPane::EnsureCaretVisible() {
  const auto c = text_.Caret();
  const int rows = std::max(1, static_cast<int>(viewport()->height() / lh_));
  QScrollBar *v = verticalScrollBar();
  if (c.line < v->value()) v->setValue(c.line);
  else if (c.line >= v->value() + rows) v->setValue(c.line - rows + 1);
  QScrollBar *h = horizontalScrollBar();
  const double x = static_cast<double>(c.col) * cw_;
  if (x < h->value()) h->setValue(static_cast<int>(x));
  else if (x + cw_ > h->value() + viewport()->width())
    h->setValue(static_cast<int>(x + cw_ - viewport()->width()));
}

SeqEditText::Pos SeqEditPane::PosAt(const QPoint &p) const {
  const auto row = static_cast<std::int32_t>(FirstVisibleRow() + std::floor(p.y() / lh_));
  const double x = horizontalScrollBar()->value() + p.x();
  const auto col = static_cast<std::size_t>(std::max(0.0, std::round(x / cw_)));
  return {std::clamp(row, 0, text_.LineCount() - 1), col};
}

void SeqEditPane::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), back_);
  p.setFont(viewport()->font());
  const std::int32_t first = FirstVisibleRow();
  const auto rows = static_cast<std::int32_t>(viewport()->height() / lh_) + 1;
  const int hval = horizontalScrollBar()->value();
  const std::size_t c0 = FirstVisibleColumn();
  const auto nCols = static_cast<std::size_t>(viewport()->width() / cw_) + 2;
  const auto a = text_.SelStart(), b = text_.SelEnd();
  std::vector<std::pair<QRgb, QString>> runs;
  for (std::int32_t r = first; r < std::min(text_.LineCount(), first + rows); ++r) {
    const double y = (r - first) * lh_;
    const std::string &line = text_.Line(r);
    if (text_.HasSelection() && r >= a.line && r <= b.line) {
      const std::size_t s = r == a.line ? a.col : 0;
      const std::size_t e = r == b.line ? b.col : line.size() + 1;
      p.fillRect(QRectF(static_cast<double>(s) * cw_ - hval, y, static_cast<double>(e - s) * cw_, lh_),
                 palette().color(QPalette::Highlight).lighter(160));
    }
    if (c0 >= line.size()) continue;
    const std::size_t n = std::min(nCols, line.size() - c0);
    // One string per colour, the other colours' places left blank, so that a
    // row costs a few draw calls whatever its content.
    runs.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const char ch = line[c0 + i];
      const QRgb rgb = ColourOf(ch).rgb();
      auto it = std::find_if(runs.begin(), runs.end(), [rgb](const auto &x) { return x.first == rgb; });
      if (it == runs.end()) {
        runs.emplace_back(rgb, QString(static_cast<qsizetype>(n), QLatin1Char(' ')));
        it = runs.end() - 1;
      }
      it->second[static_cast<qsizetype>(i)] = QLatin1Char(ch);
    }
    const double x0 = static_cast<double>(c0) * cw_ - hval;
    for (const auto &[rgb, s] : runs) {
      p.setPen(QColor::fromRgb(rgb));
      p.drawText(QPointF(x0, y + ascent_), s);
    }
  }
  if (hasFocus()) {
    const auto c = text_.Caret();
    const double x = static_cast<double>(c.col) * cw_ - hval;
    p.setPen(fore_);
    p.drawLine(QPointF(x, (c.line - first) * lh_), QPointF(x, (c.line - first + 1) * lh_ - 1));
  }
}

bool SeqEditPane::MoveCaret(QKeyEvent *e) {
  const bool bShift = e->modifiers() & Qt::ShiftModifier;
  const bool bCtrl = e->modifiers() & Qt::ControlModifier;
  auto c = text_.Caret();
  const int page = std::max(1, static_cast<int>(viewport()->height() / lh_) - 1);
  switch (e->key()) {
  case Qt::Key_Left:
    if (c.col > 0) --c.col;
    else if (c.line > 0) c = {c.line - 1, text_.Line(c.line - 1).size()};
    break;
  case Qt::Key_Right:
    if (c.col < text_.Line(c.line).size()) ++c.col;
    else if (c.line + 1 < text_.LineCount()) c = {c.line + 1, 0};
    break;
  case Qt::Key_Up: c.line = std::max(0, c.line - 1); break;
  case Qt::Key_Down: c.line = std::min(text_.LineCount() - 1, c.line + 1); break;
  case Qt::Key_PageUp: c.line = std::max(0, c.line - page); break;
  case Qt::Key_PageDown: c.line = std::min(text_.LineCount() - 1, c.line + page); break;
  case Qt::Key_Home: c = bCtrl ? SeqEditText::Pos{} : SeqEditText::Pos{c.line, 0}; break;
  case Qt::Key_End:
    c.line = bCtrl ? text_.LineCount() - 1 : c.line;
    c.col = text_.Line(c.line).size();
    break;
  default:
    if (e->matches(QKeySequence::SelectAll)) {
      text_.SetCaret({});
      text_.SetCaret({text_.LineCount() - 1, text_.Line(text_.LineCount() - 1).size()}, true);
      viewport()->update();
      return true;
    }
    return false;
  }
  text_.SetCaret(c, bShift);
  EnsureCaretVisible();
  viewport()->update();
  return true;
}

void SeqEditPane::keyPressEvent(QKeyEvent *e) {
  if (MoveCaret(e)) return;
  if (keyRule && keyRule(e)) {
    e->accept();
    return;
  }
  e->ignore();
}

void SeqEditPane::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  text_.SetCaret(PosAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
  viewport()->update();
}

void SeqEditPane::mouseMoveEvent(QMouseEvent *e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  text_.SetCaret(PosAt(e->position().toPoint()), true);
  EnsureCaretVisible();
  viewport()->update();
}

void SeqEditPane::resizeEvent(QResizeEvent *e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRanges();
}

void SeqEditPane::focusInEvent(QFocusEvent *e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();
}

void SeqEditPane::focusOutEvent(QFocusEvent *e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}
