/*
 * Fills in the question boxes' texts and turns their button clicks into the dialog's result.
 */
#include "dialogs/MessageBoxes.h"

void CMessageBox::InitWindow() {
  SetControlText("title", m_title);
  SetControlText("msg_text", m_text);
}

void CMessageBox::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "btn_ok")) Close(kConfirmed);
  else if (IsClickOn(msg, "btn_cancel") || IsClickOn(msg, "closebtn")) Close(kCancelled);
}

void CMessageBoxTip::InitWindow() {
  SetControlText("btn_ok", m_confirmText);
  // With showCancel false, only the confirm button and the close button remain to close the box.
  if (!m_showCancel) {
    SetControlVisible("btn_cancel", false);
    SetControlVisible("con_split", false);
  }
  CMessageBox::InitWindow();
}
