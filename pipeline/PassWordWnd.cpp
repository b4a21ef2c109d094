#include "PassWordWnd.h"

#include "DialogHelpers.h"
#include "Edit.h"
#include "PipelineMessages.h"
#include "TextHelpers.h"

CPassWordWnd::CPassWordWnd(HWND owner, PasswordRecord request)
    : CSkinDialog("UIPassWordWnd", "password.xml", CaptionVariant::ButtonOnly),
      m_owner(owner),
      m_request(std::move(request)) {}

void CPassWordWnd::InitWindow() { SetControlText("filename", "文件:" + FileNameOf(m_request.inputPath)); }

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

void CPassWordWnd::Submit(const std::string& password) {
  if (m_submitted) return;
  m_submitted = true;
  PasswordRecord record = m_request;
  record.password = password;
  // Sent, not posted: the record lives on this thread's stack until the main window has it.
  ::SendMessageA(m_owner, WM_RESUBMIT, reinterpret_cast<WPARAM>(&record), 0);
  Close(0);
}

bool AskPassword(HWND owner, const std::string& replyBody) {
  std::optional<PasswordRecord> request = ReadPasswordRequest(replyBody);
  if (!request) return false;
  (new CPassWordWnd(owner, std::move(*request)))->ShowModalOver(owner, "请输入文件密码");
  return true;
}
