/*
 * Tests the search for a "/Encrypt " marker in a file, and the rule for when a merge row must ask
 * for a password. The search runs on real files in the test temp folder. These include 3 MiB files
 * with the marker straddling each 1 MiB boundary. The password rule is given a callback that
 * records whether it was consulted, so the tests also fix when the file is read at all.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "pipeline/MergePasswords.h"

namespace {

constexpr size_t kMiB = 1 << 20;

// A file in the test's temporary folder, removed when the test ends.
class ScratchFile {
 public:
  // Every instance uses the same file name; the loop below destroys each one before it builds the
  // next, so they never clash.
  explicit ScratchFile(const std::string& bytes) : m_path(testing::TempDir() + "merge_marker.bin") {
    std::ofstream(m_path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~ScratchFile() { std::remove(m_path.c_str()); }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// Filler bytes with `text` written at `offset`.
std::string BytesWith(size_t size, size_t offset, const std::string& text) {
  std::string bytes(size, 'x');
  // Replacing text.size() bytes with text keeps the string's size unchanged.
  bytes.replace(offset, text.size(), text);
  return bytes;
}

TEST(ContainsEncryptMarker, FindsTheMarkerAnywhereInFilesOfAnySize) {
  const struct {
    std::string bytes;
    bool expected;
  } cases[] = {
      {"%PDF-1.4\n/Encrypt 5 0 R\n", true},
      {"/Encrypt ", true},
      {"trailer /Encrypt", false},  // without the space
      {"/Encrypt\n5 0 R /encrypt ", false},
      {"", false},
      // Large files, with the marker across every place where a reader's piece may end.
      {BytesWith(3 * kMiB, kMiB - 8, "/Encrypt "), true},
      {BytesWith(3 * kMiB, kMiB - 1, "/Encrypt "), true},
      {BytesWith(3 * kMiB, 2 * kMiB - 4, "/Encrypt "), true},
      {BytesWith(3 * kMiB, 3 * kMiB - 9, "/Encrypt "), true},
      {BytesWith(3 * kMiB, kMiB - 4, "/Encrypt"), false},
  };
  // The match is case sensitive and needs the trailing space, so "/Encrypt\n" and "/encrypt " do
  // not count.
  for (const auto& c : cases) {
    const ScratchFile file(c.bytes);
    EXPECT_EQ(ContainsEncryptMarker(file.path()), c.expected) << c.bytes.size() << " bytes";
  }
  // A missing file and an empty path both give false rather than an error.
  EXPECT_FALSE(ContainsEncryptMarker(testing::TempDir() + "no such file.pdf"));
  EXPECT_FALSE(ContainsEncryptMarker(""));
}

TEST(MergeRowNeedsPassword, AsksOnlyForFilesWithoutPasswordThatAreOrLookEncrypted) {
  const struct {
    const char* pageText;
    const char* password;
    bool encrypted;
    bool asks;
    bool looksAtTheFile;
  } cases[] = {
      {"读取中", "", true, true, true},
      {"读取中", "", false, false, true},
      {"读取中", "pw", true, false, false},
      {"有密码", "", false, true, false},
      {"有密码", "pw", true, false, false},
      {"12", "", true, false, false},
  };
  // A numeric page count never asks and never reads the file. "有密码" asks without reading. "读取中"
  // reads the file only when no password is set.
  for (const auto& c : cases) {
    bool looked = false;
    // The callback stands in for reading the file; looked records whether the rule needed it.
    const bool asks = MergeRowNeedsPassword(c.pageText, c.password, [&] {
      looked = true;
      return c.encrypted;
    });
    EXPECT_EQ(asks, c.asks) << c.pageText << " / " << c.password;
    EXPECT_EQ(looked, c.looksAtTheFile) << c.pageText << " / " << c.password;
  }
}

}  // namespace
