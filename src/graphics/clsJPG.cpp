#include "graphics/clsJPG.h"

#include "util/ErrHandler.h"

#include <fstream>

namespace {

constexpr int kStartOfScan = 0xDA;

std::ifstream Open(const std::string &sPath) {
  std::ifstream f(sPath, std::ios::binary);
  if (!f)
    ErrHandler::Raise(ErrHandler::errFileNotFound, "clsJPG", "File not found: " + sPath);
  return f;
}

bool StartsWithSOI(std::istream &f) {
  unsigned char b[2];
  return f.read(reinterpret_cast<char *>(b), 2) && b[0] == 0xFF && b[1] == 0xD8;
}

struct FrameHeader {
  int iPrecision = 0, iComponents = 0;
  int32_t lWidth = 0, lHeight = 0;
};

bool ReadFrameHeader(std::istream &f, FrameHeader &h) {
  unsigned char b[6];
  if (!f.read(reinterpret_cast<char *>(b), 6))
    return false;
  h.iPrecision = b[0];
  h.lHeight = clsJPG::SwapBytes(b[1], b[2]);
  h.lWidth = clsJPG::SwapBytes(b[3], b[4]);
  h.iComponents = b[5];
  return true;
}

std::string Hex(int iCode) {
  static const char *digits = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), digits[iCode % 16]);
    iCode /= 16;
  } while (iCode);
  return s;
}

} // namespace

int16_t clsJPG::ReadMarker(std::istream &f, int64_t &lNext, int32_t &lLength) {
  int c = f.get();
  if (c == std::char_traits<char>::eof())
    return -2;
  if (c != 0xFF)
    return -1;
  do {
    c = f.get();
  } while (c == 0xFF);
  if (c == std::char_traits<char>::eof())
    return -2;
  unsigned char len[2];
  if (!f.read(reinterpret_cast<char *>(len), 2))
    return -2;
  lLength = SwapBytes(len[0], len[1]);
  if (c == kStartOfScan) {
    const auto here = f.tellg();
    f.seekg(0, std::ios::end);
    lNext = static_cast<int64_t>(f.tellg());
    f.seekg(here);
  } else {
    lNext = static_cast<int64_t>(f.tellg()) + lLength - 2;
  }
  return static_cast<int16_t>(c);
}

void clsJPG::GetImageSize(const std::string &sPath, int16_t &iStatus, int32_t &lWidth, int32_t &lHeight) const {
  std::ifstream f = Open(sPath);
  const auto fail = [&](int16_t st) {
    iStatus = st;
    lWidth = lHeight = 0;
  };
  if (!StartsWithSOI(f))
    return fail(1);
  for (;;) {
    int64_t lNext = 0;
    int32_t lLen = 0;
    const int16_t code = ReadMarker(f, lNext, lLen);
    if (code == kStartOfScan)
      return;
    if (code == -2)
      return fail(2);
    if (code == -1)
      return fail(3);
    if (IsFrameHeader(code)) {
      FrameHeader h;
      if (!ReadFrameHeader(f, h))
        return fail(2);
      iStatus = 0;
      lWidth = h.lWidth;
      lHeight = h.lHeight;
    }
    f.clear();
    f.seekg(lNext);
  }
}

bool clsJPG::ListJPEGTags(const std::string &sPath, std::string &sText) const {
  sText = "File = " + sPath + "\r\n";
  std::ifstream f = Open(sPath);
  if (!StartsWithSOI(f)) {
    sText += " * not a JPEG file\r\n";
    return false;
  }
  bool bFrame = false;
  for (;;) {
    int64_t lNext = 0;
    int32_t lLen = 0;
    const int16_t code = ReadMarker(f, lNext, lLen);
    if (code == kStartOfScan) {
      sText += "Tag DA: Start of Scan... end of loop\r\n";
      return bFrame;
    }
    if (code == -2) {
      sText += "Error: Premature end of file\r\n";
      return bFrame;
    }
    if (code == -1) {
      sText += "Error in JPEG file: not a marker\r\n";
      return bFrame;
    }
    if (IsFrameHeader(code)) {
      FrameHeader h;
      if (!ReadFrameHeader(f, h)) {
        sText += "Error: Premature end of file\r\n";
        return bFrame;
      }
      sText += "JPEG file of type " + Hex(code) + "\r\n";
      sText += "Number of bits: " + std::to_string(h.iComponents) + " x " + std::to_string(h.iPrecision) + " bits\r\n";
      sText += "Image Width: " + std::to_string(h.lWidth) + "pixels\r\n";
      sText += "Image Height: " + std::to_string(h.lHeight) + " pixels\r\n";
      bFrame = true;
    } else {
      sText += "Tag " + Hex(code) + ", Total Length = " + std::to_string(lLen + 2) + " bytes\r\n";
    }
    f.clear();
    f.seekg(lNext);
  }
}
