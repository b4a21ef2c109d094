// Which subkey names of the framework's policy key mean that the converter's runtime is there.
#include <gtest/gtest.h>

#include "service/RuntimeCheck.h"

TEST(RuntimeCheck, AVersion4SubkeyNameMeansTheRuntimeIsInstalled) {
  const struct {
    const char* name;
    bool installed;
  } cases[] = {
      {"v4.0", true},  {"v4.0.30319", true}, {"v4x5", true},  // the dot stands for any character
      {"v2.0", false}, {"v1.0", false},      {"v4.", false},   {"v4", false},
      {"V4.0", false}, {"v40", false},       {"v4.a", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRuntimePolicyName(c.name), c.installed) << c.name;
}
