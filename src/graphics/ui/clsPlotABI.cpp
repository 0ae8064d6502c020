#include "graphics/ui/clsPlotABI.h"

#include "platform/Progress.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

QColor BaseColour(char c) {
  switch (c) {
  case 'A': return Qt::green;
  case 'C': return Qt::blue;
  case 'G': return Qt::black;
  case 'T': return Qt::red;
  case 'N': return Qt::cyan;
  default: return QColor();
  }
}

void Clear(QPaintDevice *pic) {
  if (auto *img = dynamic_cast<QImage *>(pic)) {
    img->fill(Qt::white);
    return;
  }
  QPainter p(pic);
  p.fillRect(QRect(0, 0, pic->width(), pic->height()), Qt::white);
}

} // namespace

void clsPlotABI::SetTrace(const std::vector<int16_t> &A, const std::vector<int16_t> &C, const std::vector<int16_t> &G,
                          const std::vector<int16_t> &T, const std::vector<int16_t> &Peak, int32_t N,
                          const std::string &sBases, int16_t MaxHeight, QPaintDevice *Pic, Progress *ProgressBar,
                          int32_t xMargin, int32_t yMargin) {
  ch_[0] = A;
  ch_[1] = C;
  ch_[2] = G;
  ch_[3] = T;
  peak_ = Peak;
  n_ = std::max<int32_t>(N, 0);
  for (auto &ch : ch_)
    ch.resize(static_cast<size_t>(n_), 0);
  sBases_ = sBases;
  for (char &c : sBases_)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  maxHeight_ = MaxHeight;
  pic_ = Pic;
  const double w = Pic ? Pic->width() : 0, h = Pic ? Pic->height() : 0;
  xMargin_ = std::min<double>(xMargin, w / 10);
  yMargin_ = std::min<double>(yMargin, h / 10);
  Plot(ProgressBar);
}

void clsPlotABI::Plot(Progress *ProgressBar) {
  if (!pic_)
    return;
  Clear(pic_);
  if (n_ == 0)
    return;
  const double H = std::max<double>(maxHeight_, 1), b = H / 15;
  QPainter p(pic_);
  p.setRenderHint(QPainter::Antialiasing);
  // Scale: x from -x margin to N across the picture, y from H + b at the
  // top down to -y margin at the bottom.
  const double left = -xMargin_, right = n_, top = H + b, bottom = -yMargin_;
  const double sx = pic_->width() / (right - left), sy = pic_->height() / (top - bottom);
  const auto at = [&](double x, double y) { return QPointF((x - left) * sx, (top - y) * sy); };

  p.setPen(QPen(Qt::black, 0));
  p.drawLine(at(0, b), at(n_, b));
  static const QColor kChannel[4] = {Qt::green, Qt::blue, Qt::black, Qt::red};
  if (ProgressBar)
    ProgressBar->SetRange(0, n_);
  for (int32_t i = 0; i + 1 < n_; ++i) {
    for (int c = 0; c < 4; ++c) {
      p.setPen(QPen(kChannel[c], 0));
      const auto &ch = ch_[c];
      p.drawLine(at(i, ch[static_cast<size_t>(i)] + b), at(i + 1, ch[static_cast<size_t>(i) + 1] + b));
    }
    if (ProgressBar)
      ProgressBar->SetValue(i);
  }

  const QFontMetricsF fm(p.font());
  const double halfW = std::round(fm.horizontalAdvance('A') / 2);
  const int32_t nCalls = static_cast<int32_t>(sBases_.size());
  if (ProgressBar)
    ProgressBar->SetRange(0, nCalls);
  for (int32_t k = 1; k <= nCalls; ++k) {
    const char c = sBases_[static_cast<size_t>(k - 1)];
    const QColor col = BaseColour(c);
    if (col.isValid() && static_cast<size_t>(k - 1) < peak_.size()) {
      p.setPen(col);
      const QPointF pos = at(peak_[static_cast<size_t>(k - 1)], b);
      // The letter hangs below the baseline, centred under its peak.
      p.drawText(QPointF(pos.x() - halfW, pos.y() + fm.ascent()), QString(QChar(c)));
    }
    if (ProgressBar)
      ProgressBar->SetValue(k);
  }
  if (ProgressBar)
    ProgressBar->SetValue(0);
}
