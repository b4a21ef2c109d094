// The tray menu: a popup menu whose entries can be enabled or disabled. Entry key k stands for
// the entry "menu_" + k and its label "label_" + k in the layout.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "dialogs/PopupMenuWnd.h"

class CMenuRWnd : public CPopupMenuWnd {
 public:
  static constexpr uint32_t kEnabledLabelColor = 0xFF333333;
  static constexpr uint32_t kDisabledLabelColor = 0xFF6D6D6D;
  // The soft edge of the picture "menubk.png" around the menu, left to the shadow window.
  static constexpr UiRect kShadowMargins{3, 3, 3, 3};

  CMenuRWnd(std::map<std::string, bool> entries, std::string layout, WPARAM first = 0, LPARAM second = 0)
      : CPopupMenuWnd(std::move(layout), kShadowMargins, false, first, second), m_entries(std::move(entries)) {}

 protected:
  CShadowWnd* MakeShadow() const override;
  void InitMenu() override;
  void Notify(UiNotification& msg) override;

 private:
  const std::map<std::string, bool> m_entries;
};
