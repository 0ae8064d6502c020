// JPEG headers: size and segment list from small files built byte by byte.
#include "graphics/clsJPG.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b)
    s += static_cast<char>(v);
  return s;
}

// An APP0 segment of length 16 (14 data bytes).
std::string App0() { return Bytes({0xFF, 0xE0, 0x00, 0x10}) + std::string(14, 'J'); }

// A frame header: marker code, precision, height, width, components, with
// three component records of 3 bytes (length 8 + 9 = 17).
std::string Frame(int code, int height, int width, int comps = 3, int bits = 8) {
  return Bytes({0xFF, code, 0x00, 0x11, bits, height >> 8, height & 0xFF, width >> 8, width & 0xFF, comps}) +
         std::string(9, '\1');
}

std::string Huffman() { return Bytes({0xFF, 0xC4, 0x00, 0x05, 1, 2, 3}); }
std::string Scan() { return Bytes({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0}) + "image data"; }
std::string Soi() { return Bytes({0xFF, 0xD8}); }

} // namespace

TEST(JpegHeader, SizeStatusAndReport) {
  TestSupport::ScratchDir dir;
  const struct {
    const char *name;
    std::string bytes;
    int status, width, height;
    bool bFrame;
    const char *report; // after the "File = path" line
  } cases[] = {
      {"baseline", Soi() + App0() + Frame(0xC0, 480, 640) + Huffman() + Scan(), 0, 640, 480, true,
       "Tag E0, Total Length = 18 bytes\r\n"
       "JPEG file of type C0\r\n"
       "Number of bits: 3 x 8 bits\r\n"
       "Image Width: 640pixels\r\n"
       "Image Height: 480 pixels\r\n"
       "Tag C4, Total Length = 7 bytes\r\n"
       "Tag DA: Start of Scan... end of loop\r\n"},
      {"progressive_wide", Soi() + Frame(0xC2, 3, 40000, 1, 12) + Scan(), 0, 40000, 3, true,
       "JPEG file of type C2\r\n"
       "Number of bits: 1 x 12 bits\r\n"
       "Image Width: 40000pixels\r\n"
       "Image Height: 3 pixels\r\n"
       "Tag DA: Start of Scan... end of loop\r\n"},
      // Fill bytes before a marker, as the standard allows.
      {"fill_bytes", Soi() + Bytes({0xFF, 0xFF}) + App0() + Frame(0xC1, 10, 20) + Scan(), 0, 20, 10, true,
       "Tag E0, Total Length = 18 bytes\r\n"
       "JPEG file of type C1\r\n"
       "Number of bits: 3 x 8 bits\r\n"
       "Image Width: 20pixels\r\n"
       "Image Height: 10 pixels\r\n"
       "Tag DA: Start of Scan... end of loop\r\n"},
      {"start_only", Soi(), 2, 0, 0, false, "Error: Premature end of file\r\n"},
      {"frame_then_cut", Soi() + Frame(0xC0, 4, 5) + Bytes({0xFF}), 2, 0, 0, true,
       "JPEG file of type C0\r\n"
       "Number of bits: 3 x 8 bits\r\n"
       "Image Width: 5pixels\r\n"
       "Image Height: 4 pixels\r\n"
       "Error: Premature end of file\r\n"},
      {"not_a_marker", Soi() + App0() + "xyz", 3, 0, 0, false,
       "Tag E0, Total Length = 18 bytes\r\n"
       "Error in JPEG file: not a marker\r\n"},
      {"gif", "GIF89a", 1, 0, 0, false, " * not a JPEG file\r\n"},
      {"empty", "", 1, 0, 0, false, " * not a JPEG file\r\n"},
  };
  const clsJPG jpg;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(std::string(c.name) + ".jpg", c.bytes);
    int16_t status = -9;
    int32_t w = 77, h = 77;
    jpg.GetImageSize(path, status, w, h);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    std::string text;
    EXPECT_EQ(jpg.ListJPEGTags(path, text), c.bFrame);
    EXPECT_EQ(text, "File = " + path + "\r\n" + c.report);
  }
}

TEST(JpegHeader, NoFrameBeforeTheScanLeavesTheSizeAlone) {
  TestSupport::ScratchDir dir;
  const std::string path = dir.Write("noframe.jpg", Soi() + App0() + Scan());
  int16_t status = 42;
  int32_t w = 7, h = 8;
  clsJPG().GetImageSize(path, status, w, h);
  EXPECT_EQ(status, 42);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(clsJPG::SwapBytes(0x9C, 0x40), 40000);
  EXPECT_EQ(TestSupport::ErrNum([&] { clsJPG().GetImageSize(dir / "missing.jpg", status, w, h); }),
            ErrHandler::errFileNotFound);
}
