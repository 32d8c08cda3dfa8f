// Report lines wrapped to the width of their box.
#include <gtest/gtest.h>

#include "platform/text_wrap.h"

namespace {

using Lines = std::vector<std::string>;

// Runs a table of line lists through wrapLines and compares the complete output, so a lost or
// extra line fails too.
TEST(WrapLines, BreaksAtBlanksCutsLongWordsAndKeepsEmptyLines) {
  struct Case {
    Lines in;
    std::size_t columns;
    Lines out;
  };
  // At 8 columns the long name is cut into full pieces, and its remainder "png" still shares a
  // line with "b"; a width of 0 acts as 1.
  const Case cases[] = {
      {{"Runtime error 53: File not found"}, 12, {"Runtime", "error 53:", "File not", "found"}},
      {{"exactly ten"}, 11, {"exactly ten"}},
      {{"a Images/a_very_long_name.png b"}, 8, {"a", "Images/a", "_very_lo", "ng_name.", "png b"}},
      {{"", "Continue? (Y/N)", "  "}, 40, {"", "Continue? (Y/N)", ""}},
      {{"abc"}, 0, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::wrapLines(c.in, c.columns), c.out) << c.in.front();
  }
}

}  // namespace
