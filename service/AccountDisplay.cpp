#include "service/AccountDisplay.h"

#include "platform/TextHelpers.h"

namespace {

constexpr size_t kFullNameBytes = 11;  // an 11-digit phone number fits whole
constexpr size_t kShortNameBytes = 10;
constexpr int kMaskedWidth = 105;

// About 8.5 pixels per byte of the button's font, plus its padding.
int WidthOf(size_t bytes) { return static_cast<int>(bytes * 8.5 + 14); }

}  // namespace

AccountButton UserAccountDisplay(const std::string& userName) {
  // A phone number shows only its first three and last four digits.
  if (IsNumber(userName) && userName.size() <= kFullNameBytes)
    return {MaskChars(userName, 3, 4, "*"), kMaskedWidth};
  if (userName.size() > kFullNameBytes) {
    const std::string shortened = TruncateChars(userName, kShortNameBytes);
    return {shortened + "...", WidthOf(shortened.size())};
  }
  return {userName, WidthOf(userName.size())};
}

std::string LogoutToastText(int code, const std::string& message) {
  return code == 200 ? "退出成功!" : message;
}

TitleBarView TitleBarAfter(const TitleBarView& now, const AnswerEffects& effects) {
  TitleBarView next = now;
  if (effects.signedIn) {
    next.loginVisible = false;
    next.accountVisible = true;
    next.account = UserAccountDisplay(effects.account.m_strUserName);
  }
  if (effects.signedOut) {
    next.loginVisible = true;
    next.accountVisible = false;
  }
  // A failed refresh never hides a signed-in account; it only makes sure one button shows.
  if (effects.revealLogin && !next.accountVisible) next.loginVisible = true;
  return next;
}
