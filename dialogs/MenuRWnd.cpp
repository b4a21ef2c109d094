/*
 * Applies the tray menu's enabled states and passes each clicked entry to the owner by name.
 */
#include "dialogs/MenuRWnd.h"

#include "toolkit/controls/Control.h"
#include "dialogs/ShadowWnd.h"

CShadowWnd* CMenuRWnd::MakeShadow() const { return new CShadowWnd; }

void CMenuRWnd::InitMenu() {
  for (const auto& [key, enabled] : m_entries) {
    CControl* entry = m_pm.FindControl("menu_" + key);
    // A key whose entry the layout lacks is skipped, and so is its label.
    if (!entry) continue;
    entry->SetEnabled(enabled);
    if (CControl* label = m_pm.FindControl("label_" + key)) {
      label->SetTextColor(enabled ? kEnabledLabelColor : kDisabledLabelColor);
    }
  }
}

void CMenuRWnd::Notify(UiNotification& msg) {
  // Reported by the entry's full name, such as "menu_show", before the base handling.
  if (msg.type == "itemclick" && msg.sender) SendToOwner(msg.sender->GetName());
  CPopupMenuWnd::Notify(msg);
}
