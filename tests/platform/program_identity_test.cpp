/*
 * Tests what the program reports about itself: its path, its version and the kernel version. It
 * also checks the resources of the delivered programs: version strings, icon and manifest. The
 * files are loaded as data images, so none of their code runs.
 */
#include "platform/ProgramIdentity.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProductVersion.h"
#include "platform/SystemVersion.h"
#include "tests/support/TempFolder.h"

namespace {

// A text of a file's version resource, read back through the ANSI API.
std::string VersionString(const std::string& file, const std::string& name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return "<no version resource>";
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return "<unreadable>";
  char* text = nullptr;
  UINT length = 0;
  const std::string key = "\\StringFileInfo\\080404b0\\" + name;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &length))
    return "<no " + name + ">";
  return text;
}

// Icon 101 is asked for at 32x32 from the image's resources. The handle is released before the
// result is returned.
bool HasIcon101(const std::string& file) {
  HMODULE module = LoadLibraryExA(file.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return false;
  HANDLE icon = LoadImageA(module, MAKEINTRESOURCEA(101), IMAGE_ICON, 32, 32, 0);
  if (icon) DestroyIcon(static_cast<HICON>(icon));
  FreeLibrary(module);
  return icon != nullptr;
}

// The application manifest a program carries (resource 1 of type 24), as text.
std::string ManifestOf(const std::string& file) {
  HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return "<not loadable>";
  std::string text = "<no manifest>";
  if (HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    const void* data = LockResource(LoadResource(module, info));
    if (data) text.assign(static_cast<const char*>(data), SizeofResource(module, info));
  }
  FreeLibrary(module);
  return text;
}

// ExeFolder always ends with a backslash, so ExePath is folder plus name with nothing in between.
TEST(ProgramIdentity, ExecutablePathParts) {
  EXPECT_EQ(ExeFileName(), "platform_tests.exe");
  const std::string folder = ExeFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  EXPECT_EQ(ExePath(), folder + ExeFileName());
}

TEST(ProgramIdentity, ProgramVersionIsTheProjectVersion) {
  EXPECT_EQ(ProgramVersion(), LUMVEX_VERSION_TEXT);
  TempFolder temp;
  ASSERT_TRUE(WriteFileBytes(temp / "plain.txt", "no resources"));
  // A file without a version resource, and a missing file, both give an empty version.
  EXPECT_EQ(ProductVersionOf(temp / "plain.txt"), "");
  EXPECT_EQ(ProductVersionOf(temp / "missing.exe"), "");
}

TEST(ProgramIdentity, DeliverablesCarryTheirVersionResource) {
  // Each listed file is expected beside the test program. The DLL is checked only when the build
  // defines the switch, and only the main program must carry icon 101.
  const struct { const char* file; bool icon; } files[] = {
      {"platform_tests.exe", false},
      {"Morvane.exe", true},
#ifdef LUMVEX_TEST_VARLINK
      {"Varlink.dll", false},
#endif
  };
  for (const auto& f : files) {
    const std::string path = ExeFolder() + f.file;
    EXPECT_EQ(ProductVersionOf(path), LUMVEX_VERSION_TEXT) << f.file;
    EXPECT_EQ(VersionString(path, "ProductName"), "LumvexPDF转换器") << f.file;
    EXPECT_EQ(VersionString(path, "OriginalFilename"), f.file);
    EXPECT_EQ(VersionString(path, "FileVersion"), LUMVEX_VERSION_TEXT) << f.file;
    if (f.icon) {
      EXPECT_TRUE(HasIcon101(path)) << f.file;
    }
  }
}

TEST(ProgramIdentity, ProgramsDeclarePerMonitorScalingAndTheirSystems) {
  for (const char* program : {"Morvane", "Tarnel"}) {
    const std::string manifest = ManifestOf(ExeFolder() + program + ".exe");
    for (const std::string& part :
         {"name=\"Lumvex." + std::string(program) + "\" version=\"" LUMVEX_VERSION_TEXT "\"",
          std::string(">true/pm</dpiAware>"), std::string(">PerMonitorV2, PerMonitor</dpiAwareness>"),
          std::string("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
          std::string("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), std::string("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"),
          std::string("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"), std::string("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}) {
      EXPECT_NE(manifest.find(part), std::string::npos) << program << ": " << part;
    }
  }
}

TEST(SystemVersion, ReportsTheKernelVersion) {
  // minor starts at 99, so the upper bound also shows the value was written.
  unsigned long major = 0, minor = 99;
  ASSERT_TRUE(GetNtVersion(major, minor));
  EXPECT_GE(major, 5u);
  EXPECT_LE(major, 10u);
  EXPECT_LE(minor, 3u);
}

}  // namespace
