// The "Karlin parameters" window's text: default matrices and frequencies,
// reading them back, the questions and refusals, and repeated presses.
#include "alignment/KarlinParam.h"

#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using KarlinParam::GetDefaultText;
using KarlinParam::GetLKH;

std::string Block(const char *sLambda, const char *sK, const char *sH, const std::string &sErr = "") {
  return sErr + "\r\nLambda = " + sLambda + "\r\nK = " + sK + "\r\nH = " + sH + "\r\n\r\n";
}

std::string Replace(std::string s, const std::string &from, const std::string &to) {
  const auto at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(KarlinText, DefaultTextsListTheTriangleHeaderAndFrequencies) {
  EXPECT_EQ(GetDefaultText(true), "   1\r\n"
                                  "  -1   1\r\n"
                                  "  -3  -3   1\r\n"
                                  "  -3  -3  -1   1\r\n"
                                  "   A   G   C   T (Must be in this order)\r\n"
                                  "0.2500 0.2500 0.2500 0.2500");
  const std::string aa = GetDefaultText(false);
  EXPECT_EQ(aa.substr(0, 16), "   6\r\n  -7   8\r\n");
  EXPECT_NE(aa.find("\r\n  -2  -8  -8  -8  -6  -7  -6  -5  -6   2  -2  -9  -1  -8  -6  -6  -3 -15  -7   7\r\n"
                    "   A   R   N   D   C   Q   E   G   H   I   L   K   M   F   P   S   T   W   Y   V (Must be "
                    "in this order)\r\n0.0550 0.0444"),
            std::string::npos);
  EXPECT_EQ(aa.substr(aa.size() - 13), "0.0337 0.0556");
}

TEST(KarlinText, DefaultSchemesGiveTheirParametersAndASecondPressTheSame) {
  struct Case {
    bool bNuc;
    const char *l, *k, *h;
  } cases[] = {{true, "1.3054", "0.6011", "1.0765"}, {false, "0.3306", "0.2804", "1.6495"}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    const std::string text = GetDefaultText(c.bNuc);
    std::string once, twice;
    ASSERT_TRUE(GetLKH(text, c.bNuc, once));
    EXPECT_EQ(once, Block(c.l, c.k, c.h) + text);
    // The results block of the first press is not read as matrix values;
    // the box shows both blocks above the input.
    ASSERT_TRUE(GetLKH(once, c.bNuc, twice));
    EXPECT_EQ(twice, Block(c.l, c.k, c.h) + once);
    // So does the text as the window gives it back, with LF line ends.
    std::string lf = once, thrice;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
    ASSERT_TRUE(GetLKH(lf, c.bNuc, thrice));
    EXPECT_EQ(thrice.substr(0, thrice.size() - lf.size()), Block(c.l, c.k, c.h));
    EXPECT_TRUE(ui->messages.empty());
  }
}

TEST(KarlinText, FrequencySumsNearOneAreUsedAndOthersNeedConsent) {
  const std::string def = GetDefaultText(true);
  {
    // Within 0.001: no question; Karlin warns of the pair sum.
    Ui::ScopedScriptedUi ui;
    const std::string text = Replace(def, "0.2500 0.2500 0.2500 0.2500", "0.25 0.25 0.25 0.2505");
    std::string out;
    ASSERT_TRUE(GetLKH(text, true, out));
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(out.substr(0, out.find("\r\n") + 2),
              "Warning: Score probabilities sum up to 1.00100. It should be 1. They will be divided by the sum so "
              "that they will be summed up to 1, but make sure that the input is correct.\r\n");
  }
  const std::string text09 = Replace(def, "0.2500 0.2500 0.2500 0.2500", "0.225 0.225 0.225 0.225");
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    std::string out = "untouched";
    EXPECT_FALSE(GetLKH(text09, true, out));
    EXPECT_EQ(out, "untouched");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "The sum of frequencies should be 1, but is 0.90000. Continue?");
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbYesNo + Ui::vbQuestion);
  }
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    std::string out;
    ASSERT_TRUE(GetLKH(text09, true, out));
    EXPECT_EQ(out, Block("1.3054", "0.6011", "1.0765") + text09);
  }
}

TEST(KarlinText, TextsThatCannotBeReadAreRefusedWithTheReason) {
  const std::string def = GetDefaultText(true);
  struct Case {
    const char *what;
    std::string text;
    std::string sMsg;
  } cases[] = {
      {"three frequencies", Replace(def, "0.2500 0.2500 0.2500 0.2500", "0.3 0.3 0.4"),
       "There should be 4 frequencies, but you have 3. Please correct it and try again."},
      {"without the closing parenthesis", Replace(def, "order)", "order"),
       "There should be 4 frequencies, but you have 9. Please correct it and try again."},
      {"eleven values", "5 " + def,
       "You have chosen to work with Nuc, which requires a score matrix with 10 values. Your matrix has 11 values. "
       "Correct it and try again."},
      {"no header", "1 -1 1 -3 -3 1 -3 -3 -1 1 0.25 0.25 0.25 0.25",
       "No header was found: the residue letters, beginning with A, must stand between the score matrix and the "
       "frequencies."},
      {"a word among the scores", Replace(def, "  -1   1\r\n", "  -1   x\r\n"),
       "The score matrix holds \"x\", which is not a whole number from -32768 to 32767. Correct it and try again."},
      {"a score beyond 16 bits", Replace(def, "  -1   1\r\n", "  -1   40000\r\n"),
       "The score matrix holds \"40000\", which is not a whole number from -32768 to 32767. Correct it and try "
       "again."},
      {"a negative frequency", Replace(def, "0.2500 0.2500 0.2500 0.2500", "0.5 0.5 0.25 -0.25"),
       "The frequencies hold \"-0.25\", which is not a number of 0 or more. Correct it and try again."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::string out = "untouched";
    EXPECT_FALSE(GetLKH(c.text, true, out)) << c.what;
    EXPECT_EQ(out, "untouched") << c.what;
    ASSERT_EQ(ui->messages.size(), 1u) << c.what;
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMsg) << c.what;
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation) << c.what;
  }
}

TEST(KarlinText, HeaderVariantsAndInvalidSchemesStillReport) {
  Ui::ScopedScriptedUi ui;
  const std::string def = GetDefaultText(true);
  // Without the remark the frequencies follow the header's last letter;
  // tabs and rows run together read as well.
  std::string noRemark = Replace(Replace(def, " (Must be in this order)", ""), "  -3  -3   1\r\n", "-3\t-3 1 ");
  std::string out;
  ASSERT_TRUE(GetLKH(noRemark, true, out));
  EXPECT_EQ(out, Block("1.3054", "0.6011", "1.0765") + noRemark);
  // Decimals in the matrix round to the nearest whole score.
  std::string decimals = Replace(def, "  -1   1\r\n", "  -0.6 1.4\r\n");
  ASSERT_TRUE(GetLKH(decimals, true, out));
  EXPECT_EQ(out, Block("1.3054", "0.6011", "1.0765") + decimals);
  // All scores 1: the error line, then zeros.
  std::string ones = "1 1 1 1 1 1 1 1 1 1\r\n   A   G   C   T (Must be in this order)\r\n0.25 0.25 0.25 0.25";
  ASSERT_TRUE(GetLKH(ones, true, out));
  EXPECT_EQ(out, Block("0.0000", "0.0000", "0.0000", "Error: Invalid (non-negative) expected score: 1.0000\r\n") +
                     ones);
  EXPECT_TRUE(ui->messages.empty());
}

} // namespace
