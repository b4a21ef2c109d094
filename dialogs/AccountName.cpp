/*
 * Shortens the account name for display: an 11-digit number is masked and a long name is cut.
 */
#include "dialogs/AccountName.h"

#include "platform/TextHelpers.h"

std::string AccountDisplayName(const std::string& userName) {
  constexpr size_t kPhoneLength = 11;
  if (IsNumber(userName) && userName.size() == kPhoneLength) return MaskChars(userName, 3, 4, "*");
  if (userName.size() <= kPhoneLength) return userName;
  return TruncateChars(userName, 16) + "...";
}
