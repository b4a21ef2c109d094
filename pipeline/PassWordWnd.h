// The password dialog: asks for the password of one protected PDF file, modally on the worker
// thread that needs it. In reply mode (a converter answered a job with -6) the answer goes to the
// main window with WM_RESUBMIT, which sends the job again; closing the dialog submits a
// placeholder, so a job is never dropped by it.
#pragma once

#include <string>

#include "PasswordRequest.h"
#include "SkinDialog.h"

class CPassWordWnd : public CSkinDialog {
 public:
  static constexpr const char* kEmptyToast = "请输入文件密码!";
  static constexpr const char* kTooLongToast = "密码过长,请重新输入!";

  CPassWordWnd(HWND owner, PasswordRecord request);

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnSubmit();
  // Hands the password to the owner, once, and closes.
  void Submit(const std::string& password);

  HWND m_owner;
  PasswordRecord m_request;
  bool m_submitted = false;
};

// Reply mode: runs the dialog for a reply body "key|code|input|option" on the calling thread and
// returns when it has closed; a body of fewer than four pieces opens nothing (false).
bool AskPassword(HWND owner, const std::string& replyBody);
