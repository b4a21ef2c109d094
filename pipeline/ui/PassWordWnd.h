// The password dialog: asks for the password of one protected PDF file, modally on the worker
// thread that needs it. In reply mode (a converter answered a job with -6) the answer goes to the
// main window with WM_RESUBMIT, which sends the job again; in row mode (a merge needs the
// password of one of its rows) it goes into the caller's buffer. Closing the dialog answers a
// placeholder, so a job is never dropped by it.
#pragma once

#include <string>

#include "pipeline/PasswordRequest.h"
#include "dialogs/SkinDialog.h"

// A row-mode answer: the password and its terminator.
constexpr size_t kPasswordBufferBytes = kMaxPasswordBytes + 1;

class CPassWordWnd : public CSkinDialog {
 public:
  static constexpr const char* kEmptyToast = "请输入文件密码!";
  static constexpr const char* kTooLongToast = "密码过长,请重新输入!";

  // Reply mode: the answer completes the record and goes to the owner.
  CPassWordWnd(HWND owner, PasswordRecord request);
  // Row mode: the answer is written into `resultBuffer` (kPasswordBufferBytes long).
  CPassWordWnd(HWND owner, int rowIndex, char* resultBuffer, const std::string& path);

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnSubmit();
  // Hands the password to the caller, once, and closes.
  void Submit(const std::string& password);

  HWND m_owner;
  int m_rowIndex = -1;  // below 0 in reply mode
  char* m_resultBuffer = nullptr;
  PasswordRecord m_request;  // in row mode only its input path is used
  bool m_submitted = false;
};

// Runs the dialog on the calling thread and returns when it has closed. A row index below 0 is
// reply mode, with the reply body "key|code|input|option" as `text`; a body of fewer than four
// pieces opens nothing (false). Otherwise row mode: `text` is the file's path and the answer
// lands in `resultBuffer`, which must hold kPasswordBufferBytes.
bool AskPassword(HWND owner, int rowIndex, char* resultBuffer, const std::string& text);
