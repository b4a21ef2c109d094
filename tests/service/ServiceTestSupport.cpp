/*
 * Implements a message-only window that records each WM_WEBRESULT reply as a ReplySeen and passes
 * other messages first to its paint manager. It also provides a message pump with a timeout and
 * helpers that give an address where nothing listens.
 */
#include "tests/service/ServiceTestSupport.h"

#include "tests/support/LoopbackHttpServer.h"
#include "service/ServiceRequest.h"

namespace {

const char kClassName[] = "ServiceTestReplyWindow";

}  // namespace

ReplyWindow::ReplyWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);  // fails harmlessly once registered
  m_hwnd = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
  // The object pointer is stored only after creation, so messages sent during CreateWindowExA find
  // no object and go to DefWindowProcA.
  SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_manager.Init(m_hwnd);
}

ReplyWindow::~ReplyWindow() { Destroy(); }

void ReplyWindow::Destroy() {
  if (m_hwnd) DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
}

LRESULT CALLBACK ReplyWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ReplyWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  LRESULT handled = 0;
  // The paint manager sees every message except replies first, so the toolkit can handle its own
  // messages, such as the posted tasks.
  if (self && message != WM_WEBRESULT && self->m_manager.MessageHandler(message, wParam, lParam, handled))
    return handled;
  if (message != WM_WEBRESULT || !self) return DefWindowProcA(hwnd, message, wParam, lParam);
  // wParam carries the request and lParam its result code; the fields are copied before onReply
  // runs, while the request is still alive.
  const auto* request = reinterpret_cast<const ServiceRequest*>(wParam);
  self->replies.push_back(
      {request->type, static_cast<int>(lParam), request->message, request->result});
  if (self->onReply) self->onReply(self->replies.back());
  return 0;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // The unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
    if (GetTickCount() - start > timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return true;
}

int UnusedLoopbackPort() {
  // The server is destroyed on return, so its port is already closed when the caller gets it.
  LoopbackHttpServer closed([](const HttpRequest&) { return HttpResponse{}; });
  return closed.port();
}

std::string UnreachableInterfaceUrl() {
  return "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/Interface/MorvaneApi";
}
