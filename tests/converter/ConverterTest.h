// The fixture of the tests that drive the real converter: a folder of their own, the user
// profile pointed into it (the converter's log lands there) and the program's texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/converter/ConverterHarness.h"
#include "pipeline/Protocol.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"

// The names in a folder, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ConverterTest : public ::testing::Test {
 protected:
  // A new folder in the test's folder, with its final "\" as the program sends folders.
  std::string Folder(const std::string& name) {
    CreateDirectoryA((m_dir / name).c_str(), nullptr);
    return m_dir / name + "\\";
  }
  std::string Command(const std::string& verb, const std::string& input, const std::string& out,
                      const std::string& range, const std::string& password,
                      const std::string& option) {
    return FormatCommand(verb, 0, FormatTarget(input, out), range, password, option);
  }
  std::vector<int> ProgressOf(ProgramSide& program, const std::string& key,
                              const std::string& path) {
    std::vector<int> percents;
    for (const Reply& reply : program.Replies())
      if (reply.key == key && reply.field(2) == path) percents.push_back(reply.code());
    return percents;
  }

  // The converter's log tells why a job failed.
  void TearDown() override {
    if (HasFailure())
      std::printf("%s", ReadFileBytes(m_dir / "LumvexConverter\\log\\Tarnel.log").c_str());
  }

  TempFolder m_dir;
  ScopedProfile m_profile{m_dir.path()};  // the converter's log lands here
  std::string m_in = Folder("in");
};
