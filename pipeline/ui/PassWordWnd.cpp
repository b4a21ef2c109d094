#include "pipeline/ui/PassWordWnd.h"

#include <algorithm>
#include <cstring>

#include "dialogs/DialogHelpers.h"
#include "toolkit/controls/Edit.h"
#include "platform/WindowMessages.h"
#include "platform/TextHelpers.h"

CPassWordWnd::CPassWordWnd(HWND owner, PasswordRecord request)
    : CSkinDialog("UIPassWordWnd", "password.xml", CaptionVariant::ButtonOnly),
      m_owner(owner),
      m_request(std::move(request)) {}

CPassWordWnd::CPassWordWnd(HWND owner, int rowIndex, char* resultBuffer, const std::string& path)
    : CSkinDialog("UIPassWordWnd", "password.xml", CaptionVariant::ButtonOnly),
      m_owner(owner),
      m_rowIndex(rowIndex),
      m_resultBuffer(resultBuffer) {
  m_request.inputPath = path;
}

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
  if (m_rowIndex >= 0) {
    const size_t length = std::min(password.size(), kMaxPasswordBytes);
    std::memcpy(m_resultBuffer, password.data(), length);
    m_resultBuffer[length] = '\0';
  } else {
    PasswordRecord record = m_request;
    record.password = password;
    // Sent, not posted: the record lives on this thread's stack until the main window has it.
    ::SendMessageA(m_owner, WM_RESUBMIT, reinterpret_cast<WPARAM>(&record), 0);
  }
  Close(0);
}

bool AskPassword(HWND owner, int rowIndex, char* resultBuffer, const std::string& text) {
  CPassWordWnd* dialog = nullptr;
  if (rowIndex >= 0) {
    dialog = new CPassWordWnd(owner, rowIndex, resultBuffer, text);
  } else {
    std::optional<PasswordRecord> request = ReadPasswordRequest(text);
    if (!request) return false;
    dialog = new CPassWordWnd(owner, std::move(*request));
  }
  dialog->ShowModalOver(owner, "请输入文件密码");
  return true;
}
