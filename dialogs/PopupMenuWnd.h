// The base of the popup menus: a borderless top-most tool window built from a layout, over a
// shadow window that paints its background picture. It closes when it loses the focus, on Escape
// and when one of its entries is selected; what the user picks goes back to the window that
// opened it as a notification named after the entry, after the menu's own handling. Menus are
// created with `new`, shown once and delete themselves (and their shadow) when they close.
#pragma once

#include <functional>
#include <string>

#include "toolkit/windows/PopupWnd.h"

class CShadowWnd;

class CPopupMenuWnd : public CPopupWnd {
 public:
  // Opens the menu with its top-left corner at (x, y) in screen coordinates, owned by the window
  // of the owner control's paint manager or else of `ownerPm`, which then receive its
  // notifications (the owner control as their sender). False when it could not be opened; the
  // object is gone then as well.
  bool Show(CControl* ownerControl, int x, int y, CPaintManager* ownerPm);
  // The same with the top-left corner that `corner` chooses for the menu's size.
  bool Show(CControl* ownerControl, const std::function<UiPoint(UiSize)>& corner, CPaintManager* ownerPm);
  HWND ShadowWindow() const { return m_shadowWnd; }

 protected:
  // `margins` (left, top, right, bottom) are clipped away from the window, leaving the shadow's
  // picture to show there; `keepInsideDown` also keeps the menu inside the work area vertically
  // (it is always kept inside across). The notification values go back with every notification.
  CPopupMenuWnd(std::string layout, const UiRect& margins, bool keepInsideDown, WPARAM first, LPARAM second);

  virtual CShadowWnd* MakeShadow() const = 0;
  // Fills the menu once its layout is built and placed.
  virtual void InitMenu() {}
  CControl* OwnerControl() const { return m_ownerControl; }
  // Hands the owner a notification named `type`; it arrives after the current message.
  void SendToOwner(const std::string& type);

  const char* GetWindowClassName() const override { return "MenuWnd"; }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // An entry selected closes the menu; derived menus pass on what they do not handle.
  void Notify(UiNotification& msg) override;
  void OnFinalMessage(HWND wnd) override;

 private:
  void FollowWithShadow();

  const std::string m_layout;
  const UiRect m_margins;
  const bool m_keepInsideDown;
  const WPARAM m_first;
  const LPARAM m_second;
  CControl* m_ownerControl = nullptr;
  CPaintManager* m_ownerPm = nullptr;
  HWND m_shadowWnd = nullptr;
  bool* m_goneFlag = nullptr;  // set while opening: tells Show that the object went away
};
