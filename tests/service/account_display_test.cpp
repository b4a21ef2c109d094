/*
 * Tests how the title bar presents the account. UserAccountDisplay masks phone-like names and
 * shortens long ones for a button width, TitleBarAfter derives the next title-bar state from the
 * previous one and an answer's effects, and LogoutToastText picks the toast text after logging
 * out.
 */
#include "service/AccountDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UserAccountDisplay, MasksPhoneNumbersAndShortensLongNames) {
  struct Case {
    std::string name;
    std::string text;
    int width;
  };
  // Empty text still gets a width of 14 and "abc" gets 39, matching 8.5 per character plus 14
  // rounded down; shortened texts end in "..." and masked ones keep three leading and four
  // trailing digits.
  const Case cases[] = {
      {"13800138000", "138****8000", 105},
      {"1234", "1234", 105},    // too short to mask
      {"12345", "12345", 105},  // the mask would reach past the end: shown as it is
      {"123456789012", "1234567890...", 99},
      {"abcdefghijk", "abcdefghijk", 107},  // 11 x 8.5 + 14 = 107.5
      {"abc", "abc", 39},
      {"", "", 14},
      {"abcdefghi张三", "abcdefghi张...", 107},  // the cut may not split a character
      {"张三李四王五", "张三李四王...", 99},
  };
  for (const Case& c : cases) {
    const AccountButton button = UserAccountDisplay(c.name);
    EXPECT_EQ(button.text, c.text) << c.name;
    EXPECT_EQ(button.width, c.width) << c.name;
  }
}

TEST(TitleBarAfter, ShowsExactlyOneButtonAndKeepsASignedInAccountThroughFailures) {
  AnswerEffects reveal;
  reveal.revealLogin = true;
  AnswerEffects signIn = reveal;
  signIn.signedIn = true;
  signIn.account.m_strUserName = "13800138000";
  AnswerEffects signOut;
  signOut.signedOut = true;

  const TitleBarView startUp;  // neither button until the first answer
  const TitleBarView loginShown = TitleBarAfter(startUp, reveal);
  EXPECT_TRUE(loginShown.loginVisible);
  EXPECT_FALSE(loginShown.accountVisible);

  const TitleBarView signedIn = TitleBarAfter(loginShown, signIn);
  EXPECT_FALSE(signedIn.loginVisible);
  EXPECT_TRUE(signedIn.accountVisible);
  EXPECT_EQ(signedIn.account.text, "138****8000");
  EXPECT_EQ(signedIn.account.width, 105);

  // A revealLogin answer after sign-in leaves the account button in place, so failed requests do
  // not bring the login button back; only signedOut does.
  const TitleBarView afterFailure = TitleBarAfter(TitleBarAfter(signedIn, reveal), reveal);
  EXPECT_FALSE(afterFailure.loginVisible);
  EXPECT_TRUE(afterFailure.accountVisible);
  EXPECT_EQ(afterFailure.account.text, "138****8000");

  const TitleBarView signedOut = TitleBarAfter(afterFailure, signOut);
  EXPECT_TRUE(signedOut.loginVisible);
  EXPECT_FALSE(signedOut.accountVisible);
}

TEST(LogoutToastText, SaysSuccessOrPassesTheServiceMessageOn) {
  EXPECT_EQ(LogoutToastText(200, ""), "退出成功!");
  EXPECT_EQ(LogoutToastText(404, "网络错误!"), "网络错误!");
}

}  // namespace
