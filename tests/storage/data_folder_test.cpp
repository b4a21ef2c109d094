/*
 * Checks that GetUserDataDir creates the LumvexConverter folder inside a profile whose parent
 * folders are missing, and adds a trailing backslash only when asked.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "storage/DataFolder.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"

namespace {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // The directory test alone would not do: INVALID_FILE_ATTRIBUTES has every bit set, including
  // FILE_ATTRIBUTE_DIRECTORY.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TEST(DataFolder, IsCreatedWithMissingParentsInTheProfile) {
  TempFolder dir;
  const std::string profile = dir / "用户\\张三";
  ScopedProfile scoped(profile);
  EXPECT_EQ(GetUserDataDir(false), profile + "\\LumvexConverter");
  EXPECT_TRUE(IsFolder(profile + "\\LumvexConverter"));
  EXPECT_EQ(GetUserDataDir(true), profile + "\\LumvexConverter\\");
}
