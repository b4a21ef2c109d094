/*
 * Gives the title-bar menus their own shadow picture, shows the user's name in the account menu,
 * and reports entries and non-caption buttons to the owner.
 */
#include "dialogs/TopBoxWnd.h"

#include "dialogs/AccountName.h"
#include "toolkit/controls/Control.h"
#include "dialogs/ShadowWnd.h"

namespace {

// The window's own caption buttons never report to the owner.
bool IsCaptionButton(const std::string& name) {
  return name == "minbtn" || name == "maxbtn" || name == "restorebtn" || name == "closebtn";
}

}  // namespace

CShadowWnd* CTopBoxWnd::MakeShadow() const { return new CTopShadowWnd(m_background); }

void CTopBoxWnd::InitMenu() {
  // The main menu has nothing to fill in.
  if (m_kind != kAccountMenu) return;
  if (CControl* phone = m_pm.FindControl("menu_phone")) phone->SetText(AccountDisplayName(m_userName));
}

void CTopBoxWnd::Notify(UiNotification& msg) {
  const std::string name = msg.sender ? msg.sender->GetName() : std::string();
  // Entry clicks are reported only when the menu was opened from a control, while clicks on plain
  // buttons are reported in every case.
  if (msg.type == "itemclick" && OwnerControl()) SendToOwner(name);
  else if (msg.type == "click" && !IsCaptionButton(name)) SendToOwner(name);
  CPopupMenuWnd::Notify(msg);
}
