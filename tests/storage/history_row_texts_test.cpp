// The folder a history link opens: the one holding the file, the drive's root for a file there.
#include <gtest/gtest.h>

#include "storage/HistoryRowTexts.h"

TEST(HistoryRowTexts, FolderToShowIsTheFolderHoldingTheFile) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\docs\\年报\\a.pdf", "C:\\docs\\年报"},
      {"C:\\a.pdf", "C:\\"},  // "C:" alone would be the drive's current folder
      {"\\\\server\\share\\a.pdf", "\\\\server\\share"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderToShow(c.path), c.folder) << c.path;
}
