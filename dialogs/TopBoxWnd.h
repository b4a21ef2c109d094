// The menus under the title-bar buttons: the main menu and the account menu, which shows the
// signed-in user's name in "menu_phone". Entries and buttons report to the main window by name.
#pragma once

#include <string>

#include "dialogs/PopupMenuWnd.h"

class CTopBoxWnd : public CPopupMenuWnd {
 public:
  enum Kind : int { kMainMenu = 0, kAccountMenu = 1 };

  // `background` is the image descriptor of the menu's picture, painted by its shadow; `margins`
  // the picture's edges around the menu. The kind goes back as the notifications' first value,
  // `notifyValue` as their second.
  CTopBoxWnd(std::string layout, std::string background, const UiRect& margins, LPARAM notifyValue, int kind,
             std::string userName)
      : CPopupMenuWnd(std::move(layout), margins, true, static_cast<WPARAM>(kind), notifyValue),
        m_background(std::move(background)),
        m_kind(kind),
        m_userName(std::move(userName)) {}

 protected:
  CShadowWnd* MakeShadow() const override;
  void InitMenu() override;
  void Notify(UiNotification& msg) override;

 private:
  const std::string m_background;
  const int m_kind;
  const std::string m_userName;
};
