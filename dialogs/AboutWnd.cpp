/*
 * Shows the version in the about window and closes the window on its close button.
 */
#include "dialogs/AboutWnd.h"

#include "platform/ProgramIdentity.h"

void CAboutWnd::InitWindow() { SetControlText("version", "版本号：" + ProgramVersion()); }

void CAboutWnd::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "closebtn")) Close(1);
}
