// The window halves of the small shared tools (shell/SimpTool.h has the
// rest): filling a list widget with numbered entries, centring one widget
// beside another, the screen size, and printing a tall picture over as
// many pages as it needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QListWidget;
class QPagedPaintDevice;
class QWidget;

namespace SimpTool {

// Clears the list and adds the numbered entries of items 0 .. n-1
// ("01. name" ... with n = 12).
void FillNumberedList(QListWidget &list, const std::vector<std::string> &sItems, std::int32_t n);

// Moves `moved` vertically so that it is centred on `ref` (both in the
// same parent).
void CenterVertically(QWidget &ref, QWidget &moved);

// The primary screen's size in pixels.
void GetScreenSizePixels(float &fWidth, float &fHeight);

// Prints the picture at one twip per 0.01 mm of its stored size
// (dWidthMm100 x dHeightMm100) over as many pages of the device as its
// height needs, one page-high band per page. Returns the page count.
int PrintLargePicture(const QImage &pic, double dWidthMm100, double dHeightMm100, QPagedPaintDevice &device);

} // namespace SimpTool
