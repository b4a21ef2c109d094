// The account menu's form of the user's name.
#include <gtest/gtest.h>

#include "dialogs/AccountName.h"

TEST(AccountName, PhoneNumbersAreMaskedAndLongNamesCut) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"12345678901", "123****8901"},             // a phone number
      {"1234567890", "1234567890"},               // ten digits: short enough as it is
      {"1234567890a", "1234567890a"},             // eleven bytes, not a number
      {"abcdefghijklmno", "abcdefghijklmno..."},  // fifteen bytes: whole, then the dots
      {"12345678901234567890", "1234567890123456..."},
      {"a张三李四王五六七八", "a张三李四王五六七..."},  // the cut keeps two-byte characters whole
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountDisplayName(c.name), c.shown) << c.name;
}
