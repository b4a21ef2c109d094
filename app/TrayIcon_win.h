// The program's icon in the taskbar's notification area: the program's icon with its name as
// the tip; its mouse events arrive at the owner window as the callback message.
#pragma once

#include <windows.h>

#include "platform/WindowMessages.h"
#include <shellapi.h>

// The full ANSI block with its 128-character tip, the layout the system's shell expects from
// this program in either build.
static_assert(sizeof(NOTIFYICONDATAA) == (sizeof(void*) == 4 ? 508 : 528), "notify-icon block layout");

class CTrayIcon {
 public:
  static constexpr UINT kCallbackMessage = WM_TRAYICON;
  static constexpr UINT kIconId = 101;

  CTrayIcon() = default;
  ~CTrayIcon() { Remove(); }
  CTrayIcon(const CTrayIcon&) = delete;
  CTrayIcon& operator=(const CTrayIcon&) = delete;

  // Adds the icon (resource `kIconId` of `instance`) for `owner`; nothing happens without an
  // owner. A failure is not reported: the program runs without its tray icon.
  void Add(HWND owner, HINSTANCE instance, const char* tip);
  // Takes the icon away again; nothing happens when none is shown.
  void Remove();

  bool IsAdded() const { return m_added != 0; }
  UINT CallbackMessage() const { return m_callbackMessage; }
  const NOTIFYICONDATAA& Block() const { return m_block; }

 private:
  WORD m_added = 0;
  HICON m_icon = nullptr;
  UINT m_callbackMessage = kCallbackMessage;
  NOTIFYICONDATAA m_block{};
};
