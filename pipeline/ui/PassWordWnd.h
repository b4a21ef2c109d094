// The password dialog: asks for the password of one protected PDF file, over its owner (the main
// window), which stays disabled while the dialog is open. It runs on the owner's thread, the UI
// thread, without a message loop of its own: the caller goes on at once and hears the answer
// through a callback. Closing the dialog answers a placeholder, so a job is never dropped by it.
#pragma once

#include <functional>
#include <string>

#include "pipeline/PasswordRequest.h"
#include "dialogs/SkinDialog.h"

// Runs once, on the UI thread, with the password given or the placeholder.
using PasswordAnswered = std::function<void(const std::string& password)>;

class CPassWordWnd : public CSkinDialog {
 public:
  static constexpr const char* kEmptyToast = "请输入文件密码!";
  static constexpr const char* kTooLongToast = "密码过长,请重新输入!";

  CPassWordWnd(std::string path, PasswordAnswered answered);

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnSubmit();
  // Hands the password to the caller, once, and closes.
  void Submit(const std::string& password);

  const std::string m_path;
  PasswordAnswered m_answered;
  bool m_submitted = false;
};

// Opens the dialog for the file at `path` over `owner` and returns at once. `answered` runs when
// the user submits or closes the dialog, at once with the placeholder when the dialog could not
// be made (false then); a dialog destroyed with its owner answers nothing.
bool ShowPasswordDialog(HWND owner, const std::string& path, PasswordAnswered answered);
