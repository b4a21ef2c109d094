// How the title bar shows the account: the decisions only, so the main window just applies them.
#pragma once

#include <string>

#include "service/AccountState.h"

// Text and fixed width in pixels of the account button for a user name (ANSI bytes).
struct AccountButton {
  std::string text;
  int width = 0;
};
AccountButton UserAccountDisplay(const std::string& userName);

// What the title bar's account row shows: the login button ("UserLogin"), the account button
// (`UserAccount`) with its text and width.
struct TitleBarView {
  bool loginVisible = false;
  bool accountVisible = false;
  AccountButton account;
};

// The title bar after an answer's effects, from the one shown now.
TitleBarView TitleBarAfter(const TitleBarView& now, const AnswerEffects& effects);

// The toast that ends logging out, from the reply's result code and message.
std::string LogoutToastText(int code, const std::string& message);
