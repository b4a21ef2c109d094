// A real window that records the service replies it is sent and runs the tasks handed to its
// thread, as the main window does, and a message pump to wait for them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/windows/PaintManager.h"

struct ReplySeen {
  std::string type;
  int code;
  std::string message;
  std::string result;
};

class ReplyWindow {
 public:
  ReplyWindow();
  ~ReplyWindow();
  ReplyWindow(const ReplyWindow&) = delete;
  ReplyWindow& operator=(const ReplyWindow&) = delete;

  HWND hwnd() const { return m_hwnd; }
  // Any thread: runs `task` on the window's thread through the toolkit's posted tasks.
  void RunOnUiThread(std::function<void()> task) { m_manager.PostTask(std::move(task)); }
  // Closes the window, as a user closing it while its request waits.
  void Destroy();

  std::vector<ReplySeen> replies;
  // Runs inside the reply, while the request is alive.
  std::function<void(const ReplySeen&)> onReply;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND m_hwnd = nullptr;
  CPaintManager m_manager;
};

// Dispatches this thread's messages until `done` holds; false after `timeoutMs`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);

// A loopback port where nothing listens: connecting to it is refused.
int UnusedLoopbackPort();
// The service's interface address on such a port.
std::string UnreachableInterfaceUrl();
