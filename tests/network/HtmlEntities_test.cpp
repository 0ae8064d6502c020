// The seven replacements in their order, then the trim of blanks. The
// expected texts are worked out by hand from the table of replacements; a
// general HTML decoder gives other answers on purpose (&quot; is an
// apostrophe here, numeric references stay numbers).
#include "network/HtmlEntities.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char *in;
  const char *out;
};

TEST(HtmlEntities, ReplacementsInOrderThenTrim) {
  const Case cases[] = {
      {"", ""},
      {"a&nbsp;b", "a b"},
      {"Tom &amp; Jerry", "Tom & Jerry"},
      {"say &quot;hi&quot;", "say 'hi'"},
      {"&#65;", "#65;"},
      {"x &lt; y &gt; z", "x < y > z"},
      {"file%20name", "file name"},
      // An "&" made by step 2 starts references of the later steps only.
      {"&amp;lt;", "<"},
      {"&amp;#65;", "#65;"},
      {"&amp;nbsp;", "&nbsp;"},
      {"&amp;quot;", "'"},
      // Case-sensitive.
      {"&AMP; &Lt;", "&AMP; &Lt;"},
      // Only blanks are trimmed, and only at the ends.
      {"   &nbsp;  ", ""},
      {"  a  b  ", "a  b"},
      {"\r\nab\t", "\r\nab\t"},
      {"%20%20x%20", "x"},
  };
  for (const Case &c : cases) {
    std::string s = c.in;
    mHTML::DecodeHTMLEntities(s);
    EXPECT_EQ(s, c.out) << "input: " << c.in;
  }
}

} // namespace
