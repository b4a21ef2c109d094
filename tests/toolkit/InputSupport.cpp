/*
 * Feeds synthetic input to test windows. Keystrokes go through SendInput to whichever window is in
 * the foreground, so BringToFront usually has to come first. Every batch is followed by a short
 * message pump so the events are handled before the caller checks. It can also put ANSI text on
 * the clipboard.
 */
#include "tests/toolkit/InputSupport.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// With KEYEVENTF_UNICODE, vk stays 0 and scan carries the UTF-16 unit.
INPUT Key(WORD vk, WORD scan, DWORD flags) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // 20 ms of pumping lets this thread's windows handle the injected events before the caller
  // looks.
  PumpFor(20);
}

}  // namespace

// SetForegroundWindow alone can be refused, so success means the window really became foreground
// within 3 seconds.
bool BringToFront(HWND wnd) {
  ShowWindow(wnd, SW_SHOW);
  SetForegroundWindow(wnd);
  SetActiveWindow(wnd);
  return PumpUntil([wnd] { return GetForegroundWindow() == wnd; }, 3000);
}

void PressKey(WORD vk, WORD modifier) {
  std::vector<INPUT> in;
  if (modifier) in.push_back(Key(modifier, 0, 0));
  in.push_back(Key(vk, 0, 0));
  in.push_back(Key(vk, 0, KEYEVENTF_KEYUP));
  if (modifier) in.push_back(Key(modifier, 0, KEYEVENTF_KEYUP));
  // One SendInput call, so no other input can slip between modifier down, key and modifier up.
  Send(in);
}

bool SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // One more byte for the NUL that CF_TEXT requires, in movable memory.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  bool ok = false;
  if (void* bytes = memory ? GlobalLock(memory) : nullptr) {
    memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_TEXT, memory) != nullptr;  // the clipboard owns it from here
  }
  // Freed only when the clipboard did not take ownership.
  if (!ok && memory) GlobalFree(memory);
  CloseClipboard();
  return ok;
}

// Upper-casing turns letters and digits into their virtual-key codes: 'a' sends 'A' alone, and 'A'
// sends 'A' with Shift.
void TypeKeys(const std::string& text) {
  for (char c : text) {
    if (c == '-') PressKey(VK_OEM_MINUS);
    else PressKey(static_cast<WORD>(std::toupper(static_cast<unsigned char>(c))),
                  std::isupper(static_cast<unsigned char>(c)) ? VK_SHIFT : 0);
  }
}

void TypeUnicode(const std::wstring& text) {
  for (wchar_t c : text) Send({Key(0, c, KEYEVENTF_UNICODE), Key(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)});
}
