#include "util/StrUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "util/ErrHandler.h"

namespace {

const std::string CRLF = "\r\n";

} // namespace

// ---- Report cells -------------------------------------------------------

TEST(StrUtilCells, PadStrAlignsAndCuts) {
  EXPECT_EQ(StrUtil::PadStr("ab", 5, true), "ab   ");
  EXPECT_EQ(StrUtil::PadStr("ab", 5, false), "   ab");
  EXPECT_EQ(StrUtil::PadStr("abcdefg", 3, true), "abc");
  EXPECT_EQ(StrUtil::PadStr("abcdefg", 3, false), "abc");
  EXPECT_EQ(StrUtil::PadStr("", 4, false), "    ");
  EXPECT_EQ(StrUtil::PadStr("ab", 0, true), "");
  // Widths are not limited to 16 bits.
  EXPECT_EQ(StrUtil::PadStr("x", 40000, false).size(), 40000u);
}

TEST(StrUtilCells, FormatDecimalsTable) {
  struct Case {
    double v;
    int dec;
    const char *expected;
  };
  const Case cases[] = {
      {2.5, 2, "2.50"},          {0.125, 2, "0.13"},       {1234567.891, 1, "1234567.9"},
      {3, 3, "3.000"},           {2.675, 2, "2.68"},       {1.005, 2, "1.01"},
      {-2.675, 2, "-2.68"},      {0.05, 1, "0.1"},         {-0.05, 1, "-0.1"},
      {0.999, 2, "1.00"},        {9.995, 2, "10.00"},      {-0.001, 2, "0.00"},
      {-0.0, 3, "0.000"},        {0.0, 1, "0.0"},          {0.0004, 3, "0.000"},
      {0.0005, 3, "0.001"},      {1e20, 2, "100000000000000000000.00"},
      {123.456, 7, "123.4560000"}, {1e-20, 2, "0.00"},
      // 0 decimals: halves to the even neighbour, 64-bit range.
      {2.5, 0, "2"},             {3.5, 0, "4"},            {-7.6, 0, "-8"},
      {-0.5, 0, "0"},            {-1.5, 0, "-2"},          {4294967296.0, 0, "4294967296"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(StrUtil::FormatDecimals(c.v, c.dec), c.expected) << c.v << " with " << c.dec;
}

TEST(StrUtilCells, FormatDecimalsNonFiniteAndErrors) {
  EXPECT_EQ(StrUtil::FormatDecimals(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(StrUtil::FormatDecimals(std::numeric_limits<double>::infinity(), 0), "Inf");
  EXPECT_EQ(StrUtil::FormatDecimals(-std::numeric_limits<double>::infinity(), 3), "-Inf");
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::FormatDecimals(1.0, -1); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::FormatDecimals(1e19, 0); }), 6);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::FormatDecimals(-1e19, 0); }), 6);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::FormatDecimals(-9.2e18, 0); }), 0);
}

TEST(StrUtilCells, FormatGeneralTable) {
  struct Case {
    double v;
    const char *expected;
  };
  const Case cases[] = {
      {0.23, "0.23"},     {12, "12"},           {12.5, "12.5"},         {-3, "-3"},
      {0, "0"},           {-0.0, "0"},          {0.1 + 0.2, "0.3"},     {1.0 / 3, "0.333333333333333"},
      {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},       {999999999999999.9, "1E+15"},
      {1.5e-5, "1.5E-05"}, {0.0001, "0.0001"},  {0.00012, "0.00012"},   {-2.5e-7, "-2.5E-07"},
      {1.25e100, "1.25E+100"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(StrUtil::FormatGeneral(c.v), c.expected) << c.v;
  EXPECT_EQ(StrUtil::FormatGeneral(std::nan("")), "NaN");
}

TEST(StrUtilCells, FormatNumWidthAndIntWidth) {
  EXPECT_EQ(StrUtil::FormatNumWidth(123456.789, 8, 3), "123456.7");
  EXPECT_EQ(StrUtil::FormatNumWidth(-0.5, 4, 0), "   0");
  EXPECT_EQ(StrUtil::FormatNumWidth(-0.5, 4, 1), "-0.5");
  EXPECT_EQ(StrUtil::FormatNumWidth(0.1, 9, 5), "  0.10000");
  EXPECT_EQ(StrUtil::FormatNumWidth(7, 0, 2), "");
  EXPECT_EQ(StrUtil::FormatIntWidth(-42, 5), "  -42");
  EXPECT_EQ(StrUtil::FormatIntWidth(12345, 3), "123");
  EXPECT_EQ(StrUtil::FormatIntWidth(7, 0), "");
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::PadStr("a", -1, true); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::FormatNumWidth(1, -1, 0); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::FormatIntWidth(1, -1); }), 5);
}

TEST(StrUtilCells, WrapText) {
  EXPECT_EQ(StrUtil::WrapText("aaa bbb ccc ddd", 10), "aaa bbb " + CRLF + "ccc ddd  ");
  EXPECT_EQ(StrUtil::WrapText("  word  ", 10), "word  ");
  // A word longer than the width stands alone, also as the last word.
  EXPECT_EQ(StrUtil::WrapText("a abcdefghijkl", 5), "a " + CRLF + "abcdefghijkl" + CRLF + "  ");
  EXPECT_EQ(StrUtil::WrapText("abcdefghijkl b", 5), "abcdefghijkl " + CRLF + "b  ");
  // Two blanks give an empty word that keeps a blank.
  EXPECT_EQ(StrUtil::WrapText("a  b", 20), "a  b  ");
  EXPECT_EQ(StrUtil::WrapText("", 10), "");
  EXPECT_EQ(StrUtil::WrapText("    ", 10), "");
}

TEST(StrUtilCells, WidthFinders) {
  const std::vector<std::string> names = {"ab", "abcde", "abc"};
  EXPECT_EQ(StrUtil::MaxStrLen(names, 3), 5);
  EXPECT_EQ(StrUtil::MaxStrLen(names, 1), 2);
  EXPECT_EQ(StrUtil::MaxStrLen(names, 0), 2);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::MaxStrLen({}, 1); }), 9);

  // Only the strict lower triangle counts; the diagonal and upper triangle
  // hold larger values on purpose.
  std::vector<std::vector<double>> m = {{1e6, 1e6, 1e6}, {123.6, 1e6, 1e6}, {5, 99.5, 1e6}};
  EXPECT_EQ(StrUtil::GetMatMaxWidth(m, 3), 3);
  m[2][1] = 999.5; // rounds to 1000
  EXPECT_EQ(StrUtil::GetMatMaxWidth(m, 3), 4);
  m = {{0, 0}, {-12.2, 0}};
  EXPECT_EQ(StrUtil::GetMatMaxWidth(m, 2), 3);
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::GetMatMaxWidth(m, 1); }), 9);
}

// ---- Splitting and parts ------------------------------------------------

TEST(StrUtilSplit, SplitOnChar) {
  int32_t n = -1;
  std::vector<std::string> items = {"old"};
  StrUtil::SplitOnChar(",,a,,b,", n, items, ",");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
  StrUtil::SplitOnChar("no comma", n, items, ",x");
  EXPECT_EQ(n, 1);
  EXPECT_EQ(items, (std::vector<std::string>{"no comma"}));
  // No item: the caller's array stays as it was.
  StrUtil::SplitOnChar("", n, items, ",");
  EXPECT_EQ(n, 0);
  StrUtil::SplitOnChar(",,,", n, items, ",");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(items, (std::vector<std::string>{"no comma"}));
  // Delimiters are compared as bytes, codes above 127 included.
  StrUtil::SplitOnChar("a\xB7" "b", n, items, "\xB7");
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
}

TEST(StrUtilSplit, SplitIntoArray) {
  std::string text = "  a  b c ";
  int32_t n = 0;
  std::vector<std::string> items(5, "junk");
  StrUtil::SplitIntoArray(text, n, items, ' ');
  EXPECT_EQ(text, "a  b c");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c", "", ""}));
  std::vector<std::string> small(2);
  text = "a b c";
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::SplitIntoArray(text, n, small, ' '); }), 9);
}

TEST(StrUtilSplit, SqueezeAndSplit) {
  std::string text = " ,a,,b,";
  int32_t n = 0;
  std::vector<std::string> items;
  StrUtil::SqueezeAndSplit(text, ",", n, items);
  EXPECT_EQ(text, "a,b,");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b", ""}));
  text = "x,,,,,y";
  StrUtil::SqueezeAndSplit(text, ",", n, items);
  EXPECT_EQ(items, (std::vector<std::string>{"x", "y"}));
  text = "   ";
  StrUtil::SqueezeAndSplit(text, ",", n, items);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(items.empty());
}

TEST(StrUtilSplit, PartsOfText) {
  EXPECT_EQ(StrUtil::GetTextBefore("abc", "a"), "");
  EXPECT_EQ(StrUtil::GetTextBefore("abc", "c"), "ab");
  EXPECT_EQ(StrUtil::GetTextBefore("abc", "x"), "");
  // No 16-bit position limit.
  EXPECT_EQ(StrUtil::GetTextBefore(std::string(40000, 'a') + ";", ";").size(), 40000u);

  EXPECT_EQ(StrUtil::GetTextAfterLast("/a/b/c.txt", "/"), "c.txt");
  EXPECT_EQ(StrUtil::GetTextAfterLast("abc", "/"), "");
  EXPECT_EQ(StrUtil::GetTextAfterLast("abc/", "/"), "");

  EXPECT_EQ(StrUtil::GetTextUpTo("key=value;rest", 5, ";"), "value");
  EXPECT_EQ(StrUtil::GetTextUpTo("ab;cd;", 3, ";"), "");
  EXPECT_EQ(StrUtil::GetTextUpTo("ab;cd;", 4, ";"), "cd");
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::GetTextUpTo("abc", 1, ";"); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::GetTextUpTo("ab;", 0, ";"); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::GetTextUpTo("ab;", 9, ";"); }), 5);

  EXPECT_EQ(StrUtil::RemoveSubstr("aaaa-ab-a", "aa"), "-ab-a");
  EXPECT_EQ(StrUtil::RemoveSubstr("abc", ""), "abc");
  EXPECT_EQ(StrUtil::RemoveSubstr("xyxy", "xy"), "");
}

// ---- Lines ---------------------------------------------------------------

TEST(StrUtilLines, GetLine2SkipsBlankLinesAndEnds) {
  const std::string text = "a\n  \nb\n";
  int64_t pos = 1;
  EXPECT_EQ(StrUtil::GetLine2(text, pos, "\n", 1), "a");
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(StrUtil::GetLine2(text, pos, "\n", 1), "b");
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(StrUtil::GetLine2(text, pos, "\n", 1), "");
  EXPECT_EQ(pos, 0);
}

TEST(StrUtilLines, GetLine2Ends) {
  int64_t pos = 1;
  // Text after the last break is never a line.
  EXPECT_EQ(StrUtil::GetLine2("a\nb", pos, "\n", 1), "a");
  EXPECT_EQ(StrUtil::GetLine2("a\nb", pos, "\n", 1), "");
  EXPECT_EQ(pos, 0);
  // The last blank candidate comes back when nothing follows it.
  pos = 1;
  EXPECT_EQ(StrUtil::GetLine2("   \n", pos, "\n", 1), "   ");
  EXPECT_EQ(pos, 0);
  // Multi-character breaks, and a line of a tab is not blank.
  pos = 1;
  const std::string crlf = "x\r\n\r\n\t\r\n";
  EXPECT_EQ(StrUtil::GetLine2(crlf, pos, "\r\n", 2), "x");
  EXPECT_EQ(StrUtil::GetLine2(crlf, pos, "\r\n", 2), "\t");
  EXPECT_EQ(pos, static_cast<int64_t>(crlf.size()) + 1);
  EXPECT_EQ(StrUtil::GetLine2(crlf, pos, "\r\n", 2), "");
  EXPECT_EQ(pos, 0);
}

TEST(StrUtilLines, GetLine2Errors) {
  int64_t pos = 0;
  try {
    StrUtil::GetLine2("a\n", pos, "\n", 1);
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 1);
    EXPECT_EQ(e.Source, "GetLine2");
    EXPECT_EQ(e.Description, "CurrentPos=0");
  }
  // While an error is being handled the chain grows and the result is empty.
  OrvakError err(53, "Reader", "file");
  {
    ErrHandler::Handling h(err);
    EXPECT_EQ(StrUtil::GetLine2("a\n", pos, "\n", 1), "");
  }
  EXPECT_EQ(err.Source, "Reader, GetLine2" + CRLF);
  pos = 1;
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::GetLine2("a\n", pos, "", 0); }), 5);
  pos = -1;
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::GetLine2("a\n", pos, "\n", 1); }), 5);
}

TEST(StrUtilLines, GetLineBreak) {
  struct Case {
    std::string in, out, brk;
  };
  const Case cases[] = {
      {"a\r\nb\rc\r\n", "a\nb\nc\n", "\n"},
      {"a\rb\nc", "a\rb\rc", "\r"},
      {"a\nb\n", "a\nb\n", "\n"},
      {"ab", "ab", ""},
      {"\r\r\n\n", "\n\n\n", "\n"},
  };
  for (const auto &c : cases) {
    std::string t = c.in;
    EXPECT_EQ(StrUtil::GetLineBreak(t), c.brk);
    EXPECT_EQ(t, c.out);
  }
}

// ---- Cleaning -----------------------------------------------------------

TEST(StrUtilClean, SequenceCharacters) {
  EXPECT_EQ(StrUtil::GetSeqChars("10 ACG-T.n*\r\n:~\xC4"), "ACG-T.n?:~\xC4");
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::GetSeqChars("12 34"); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::GetSeqChars(""); }), 9);

  std::vector<unsigned char> seq = {'1', ' ', 'A', '-', 'c', '.', '\n', 'G'};
  int32_t n = 0;
  StrUtil::CompactSeqBytes(seq, n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(seq, (std::vector<unsigned char>{'A', 'c', 'G'}));
  std::vector<unsigned char> none = {'1', '-'};
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::CompactSeqBytes(none, n); }), 9);
  EXPECT_EQ(none.size(), 2u);

  std::vector<std::string> names = {"a(b)", "(c)", "(d)"};
  StrUtil::ReplaceParens(names, 2, '_');
  EXPECT_EQ(names, (std::vector<std::string>{"a_b_", "_c_", "(d)"}));
}

TEST(StrUtilClean, StripComments) {
  struct Case {
    std::string in;
    bool skip;
    unsigned char extra;
    std::string out;
  };
  const Case cases[] = {
      {"x!note;y", false, 1, "xy"},
      {"x!note;y", true, 1, "x"},
      {"x!note", false, 0, "xnote"},
      {"a!1;b!2;c", false, 0, "abc"},
      {"!a;!b;z", true, 0, "z"},
  };
  for (const auto &c : cases) {
    std::string t = c.in;
    StrUtil::StripComments(t, static_cast<int32_t>(t.size()), '!', ';', c.skip, c.extra);
    EXPECT_EQ(t, c.out) << c.in;
  }
  std::string all = "!all;";
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::StripComments(all, 5, '!', ';', false, 0); }), 9);
  // A closer beyond the scan limit is not seen; text beyond it is kept.
  std::string t = "a!b;c";
  StrUtil::StripComments(t, 3, '!', ';', false, 0);
  EXPECT_EQ(t, "ab;c");
}

TEST(StrUtilClean, SqueezeRepeats) {
  for (int len : {1, 2, 3, 9, 10, 11, 19, 20, 21, 25, 40, 41, 99, 1000}) {
    std::string t = "a" + std::string(len, ' ') + "b" + std::string(len + 7, ' ');
    StrUtil::SqueezeRepeats(t, " ");
    EXPECT_EQ(t, "a b ") << len;
  }
  std::string t(25, ' ');
  StrUtil::SqueezeRepeats(t, " ");
  EXPECT_EQ(t, " ");
}

TEST(StrUtilClean, KeepCharsInSet) {
  EXPECT_EQ(StrUtil::KeepCharsInSet("ACGTNacgu-U", "UGCA"), "ACGU");
  EXPECT_EQ(StrUtil::KeepCharsInSortedSet("ACGTNU-", "ACGU"), "ACGU");
  EXPECT_EQ(StrUtil::KeepCharsInSortedSet("MKV*XB", "ACDEFGHIKLMNPQRSTVWY"), "MKV");
  // Codes above 127 sort and match as bytes.
  EXPECT_EQ(StrUtil::KeepCharsInSet("a\xE9z\xC4", "\xE9z"), "\xE9z");
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::KeepCharsInSet("xyz", "ACGU"); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::KeepCharsInSortedSet("ACGU", ""); }), 9);
}
