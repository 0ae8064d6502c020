// The header of a JPEG picture file: the start-of-image check, a walk over
// the marker segments up to the start of scan, and the image size, sample
// precision and component count of the frame header.
//
// Fill bytes (0xFF runs before a marker code, which the JPEG standard
// allows) are passed over, so such files are read like any other.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

class clsJPG {
public:
  // Status 0: a frame header was read and width and height hold the image
  // size; 1: not a JPEG file; 2: the file ended before the start of scan;
  // 3: a marker position does not hold 0xFF. With 1 to 3 the size is 0.
  // Without a frame header before the start of scan the outputs keep what
  // the caller passed. A file that cannot be opened raises error 53.
  void GetImageSize(const std::string &sPath, int16_t &iStatus, int32_t &lWidth, int32_t &lHeight) const;

  // The report of every segment met (lines end with CR LF); true when a
  // frame header was met.
  bool ListJPEGTags(const std::string &sPath, std::string &sText) const;

  // The big-endian unsigned number held in two bytes (0 to 65535).
  static int32_t SwapBytes(unsigned char b0, unsigned char b1) { return b0 * 256 + b1; }

  // Reads the marker record at the stream's position: returns the marker
  // code (0-255), -1 when the position does not hold 0xFF, -2 when the file
  // ends before the record is whole. lNext receives the position of the
  // next marker (the end of the file after a start of scan) and lLength the
  // segment length L (without the two marker bytes).
  static int16_t ReadMarker(std::istream &f, int64_t &lNext, int32_t &lLength);

  static bool IsFrameHeader(int iCode) { return iCode >= 0xC0 && iCode <= 0xCF && iCode != 0xC4; }
};
