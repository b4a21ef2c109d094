#include "pipeline/ui/PassWordWnd.h"

#include <utility>

#include "dialogs/DialogHelpers.h"
#include "toolkit/controls/Edit.h"
#include "platform/TextHelpers.h"

CPassWordWnd::CPassWordWnd(std::string path, PasswordAnswered answered)
    : CSkinDialog("UIPassWordWnd", "password.xml", CaptionVariant::ButtonOnly),
      m_path(std::move(path)),
      m_answered(std::move(answered)) {}

void CPassWordWnd::InitWindow() { SetControlText("filename", "文件:" + FileNameOf(m_path)); }

void CPassWordWnd::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "btn_ok")) OnSubmit();
  else if (IsClickOn(msg, "closebtn")) Submit(kPlaceholderPassword);
}

// However the window closes, the job goes on with the placeholder.
LRESULT CPassWordWnd::HandleCustomMessage(UINT msg, WPARAM, LPARAM, bool& handled) {
  handled = false;
  if (msg == WM_CLOSE && !m_submitted) {
    handled = true;
    Submit(kPlaceholderPassword);
  }
  return 0;
}

// A password that does not fit a job is refused, not cut: a cut one could never be right.
void CPassWordWnd::OnSubmit() {
  const auto* edit = Find<CEdit>("edt_password");
  const std::string password = edit ? edit->GetText() : std::string();
  if (password.empty()) return ShowToast(m_hWnd, kEmptyToast);
  if (password.size() > kMaxPasswordBytes) return ShowToast(m_hWnd, kTooLongToast);
  Submit(password);
}

// The answer is handed over before the window closes, as the job that waits for it goes on.
void CPassWordWnd::Submit(const std::string& password) {
  if (m_submitted) return;
  m_submitted = true;
  const PasswordAnswered answered = std::move(m_answered);
  if (answered) answered(password);
  Close(0);
}

bool ShowPasswordDialog(HWND owner, const std::string& path, PasswordAnswered answered) {
  // Kept for the case that the window cannot be made, when the dialog object is gone already.
  const PasswordAnswered unanswered = answered;
  if ((new CPassWordWnd(path, std::move(answered)))->OpenModalOver(owner, "请输入文件密码")) return true;
  // Without its dialog the job goes on as after a dialog closed unanswered.
  if (unanswered) unanswered(kPlaceholderPassword);
  return false;
}
