// What the graph types allow: the axes whose ends cannot be typed, and
// why, in words.
#include "graphics/GraphTypes.h"

#include <gtest/gtest.h>

#include <string>

// A pie has no axes; bars, candles and boxes list themselves along X, and
// labelled points (bars' data) are listed along X on every type, where a
// line or scatter type then gives no axis of values either.
TEST(AxisEndsRefusal, NamesWhyAnAxisHasNoEndsToType) {
  const std::string kValues = " Choose a line or scatter graph type for an X axis of values; nothing was changed.";
  const struct {
    int type, axis;
    bool bListed;
    std::string want;
  } cases[] = {
      {GraphTypes::Lines, 0, false, ""},
      {GraphTypes::Lines, 1, true, ""},
      {GraphTypes::TwoDBar, 1, true, ""},
      {GraphTypes::TwoDPie, 1, false,
       "A pie graph has no Y axis whose ends could be set. Choose another graph type first; nothing was changed."},
      {GraphTypes::TwoDBar, 0, false, "The X axis of a bar graph lists its bars one by one, so its ends cannot be set." + kValues},
      {GraphTypes::BoxWhisker, 0, false,
       "The X axis of a box-and-whisker graph lists its boxes one by one, so its ends cannot be set." + kValues},
      {GraphTypes::TwoDBar, 0, true,
       "The X axis of a bar graph lists its bars one by one, so its ends cannot be set; nothing was changed."},
      {GraphTypes::Lines, 0, true,
       "The X axis of this graph lists its points by their labels one by one, on every graph type, so its ends "
       "cannot be set; nothing was changed."},
      {GraphTypes::LogLog, 0, true,
       "The X axis of this graph lists its points by their labels one by one, on every graph type, so its ends "
       "cannot be set; nothing was changed."},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GraphTypes::AxisEndsRefusal(c.type, c.axis, c.bListed), c.want) << c.type << " " << c.axis;
}
