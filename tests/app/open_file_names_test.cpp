// Reading the classic open-file dialog's result buffer.
#include <gtest/gtest.h>

#include <string>

#include "app/OpenFileNames.h"

TEST(SplitOpenFileNames, ReadsSingleAndMultipleChoices) {
  const struct {
    std::string buffer;
    size_t offset;
    std::vector<std::string> paths;
  } cases[] = {
      {std::string("C:\\docs\\a.pdf\0\0", 15), 8, {"C:\\docs\\a.pdf"}},
      {std::string("C:\\docs\0a.pdf\0b c.pdf\0\0", 23), 8, {"C:\\docs\\a.pdf", "C:\\docs\\b c.pdf"}},
      {std::string("C:\\\0x.pdf\0y.pdf\0\0", 17), 4, {"C:\\x.pdf", "C:\\y.pdf"}},
      {std::string("D:\\报告\0第一章.pdf\0\0", 20), 8, {"D:\\报告\\第一章.pdf"}},
      {std::string("C:\\docs\\a.pdf\0", 14), 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(SplitOpenFileNames(c.buffer.data(), c.buffer.size(), c.offset), c.paths);
  }
}

// With no closing double NUL, reading stops at the given size, so offset 5 gives abc joined to
// C:\d.
TEST(SplitOpenFileNames, AnUnterminatedBufferEndsAtItsSize) {
  const std::string buffer("C:\\d\0abc", 8);
  EXPECT_EQ(SplitOpenFileNames(buffer.data(), buffer.size(), 5), std::vector<std::string>{"C:\\d\\abc"});
}
