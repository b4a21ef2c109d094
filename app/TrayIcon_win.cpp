#include "app/TrayIcon_win.h"

#include <cstring>

void CTrayIcon::Add(HWND owner, HINSTANCE instance, const char* tip) {
  if (!owner || m_added) return;
  m_icon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconId), IMAGE_ICON,
                                         GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  m_block = NOTIFYICONDATAA{};
  m_block.cbSize = sizeof m_block;
  m_block.hWnd = owner;
  m_block.uID = kIconId;
  m_block.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_block.uCallbackMessage = m_callbackMessage;
  m_block.hIcon = m_icon;
  std::strncpy(m_block.szTip, tip, sizeof m_block.szTip - 1);
  Shell_NotifyIconA(NIM_ADD, &m_block);
  m_added = 1;
}

void CTrayIcon::Remove() {
  if (!m_block.hIcon) return;
  if (m_icon) DestroyIcon(m_icon);
  m_icon = nullptr;
  m_block.uFlags = 0;
  Shell_NotifyIconA(NIM_DELETE, &m_block);
  // The block never keeps a destroyed icon, whether the shell took the icon away or not, so a
  // second removal finds nothing to do.
  m_block.hIcon = nullptr;
  m_added = 0;
  m_callbackMessage = kCallbackMessage;
}
