/*
 * Checks how the browser's major version maps to an emulation value, and how that value is read
 * from and written to the registry. The registry tests use a fresh per-test key, so they never
 * touch the real settings.
 */
#include "platform/BrowserEmulation.h"

#include <gtest/gtest.h>

#include "platform/BrowserEmulation_win.h"
#include "tests/platform/RegistryTestKey.h"

namespace {

TEST(BrowserEmulation, ValueForEachMajorVersion) {
  // Majors 7 to 11 map to major × 1000. Any other major, such as 6 or 0, falls back to 11000.
  const struct { int major; unsigned long value; } cases[] = {
      {7, 7000}, {8, 8000}, {9, 9000}, {10, 10000}, {11, 11000}, {6, 11000}, {0, 11000},
  };
  for (const auto& c : cases) EXPECT_EQ(BrowserEmulationValue(c.major), c.value) << c.major;
}

TEST(BrowserEmulation, MajorVersionFromText) {
  // The major is the number before the first dot. Text with no leading digits gives 0.
  EXPECT_EQ(MajorVersionFromText("11.0.9600.18537"), 11);
  EXPECT_EQ(MajorVersionFromText("9.0.8112.16421"), 9);
  EXPECT_EQ(MajorVersionFromText("beta"), 0);
  EXPECT_EQ(MajorVersionFromText(""), 0);
}

class BrowserEmulationKey : public RegistryTestKey {};

TEST_F(BrowserEmulationKey, MajorVersionPrefersSvcVersion) {
  // With no key, or with neither version value, the result is 11. svcVersion wins over Version
  // whenever it is present.
  EXPECT_EQ(BrowserMajorVersionAt(HKEY_CURRENT_USER, path()), 11);  // no key at all

  SetString("Other", REG_SZ, "7.0");
  EXPECT_EQ(BrowserMajorVersionAt(HKEY_CURRENT_USER, path()), 11);  // neither value
  SetString("Version", REG_SZ, "9.0.8112.16421");
  EXPECT_EQ(BrowserMajorVersionAt(HKEY_CURRENT_USER, path()), 9);
  SetString("svcVersion", REG_SZ, "11.0.9600.18537");
  EXPECT_EQ(BrowserMajorVersionAt(HKEY_CURRENT_USER, path()), 11);
  SetString("svcVersion", REG_SZ, "10.0.1");
  EXPECT_EQ(BrowserMajorVersionAt(HKEY_CURRENT_USER, path()), 10);
}

TEST_F(BrowserEmulationKey, RegistersTheProgramUnderBothNames) {
  // Registering into a missing key fails and does not create it. Once the key exists, the value 9
  // × 1000 = 9000 is written under both the test program's name and the main program's name.
  EXPECT_FALSE(RegisterBrowserEmulationAt(HKEY_CURRENT_USER, path(), 9));
  EXPECT_FALSE(KeyExists());  // the key is never created

  SetString("Other", REG_SZ, "");
  EXPECT_TRUE(RegisterBrowserEmulationAt(HKEY_CURRENT_USER, path(), 9));
  EXPECT_EQ(ReadDword("platform_tests.exe"), 9000u);
  EXPECT_EQ(ReadDword("morvane.exe"), 9000u);
}

}  // namespace
