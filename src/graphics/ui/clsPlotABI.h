// A sequencer trace drawn on a picture: the four fluorescence channels
// (A green, C blue, G black, T red) over the trace points, a baseline, and
// the called bases written under their peaks (N in cyan; other letters are
// left out). The picture is a paint device that can be painted at any
// time: an image or a pixmap (a window shows it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;
class QPaintDevice;

class clsPlotABI {
public:
  // Keeps the trace (the base calls in upper case) and the picture, limits
  // the margins to a tenth of the picture's width and height, and draws.
  void SetTrace(const std::vector<int16_t> &A, const std::vector<int16_t> &C, const std::vector<int16_t> &G,
                const std::vector<int16_t> &T, const std::vector<int16_t> &Peak, int32_t N, const std::string &sBases,
                int16_t MaxHeight, QPaintDevice *Pic, Progress *ProgressBar, int32_t xMargin, int32_t yMargin);
  // Draws the trace kept: the picture is cleared first; with no trace
  // points nothing else is drawn.
  void Plot(Progress *ProgressBar);

private:
  std::vector<int16_t> ch_[4], peak_;
  int32_t n_ = 0;
  std::string sBases_;
  int16_t maxHeight_ = 0;
  QPaintDevice *pic_ = nullptr;
  double xMargin_ = 0, yMargin_ = 0;
};
