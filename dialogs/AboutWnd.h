// The about window: the logo, the product name and the program's version.
#pragma once

#include "dialogs/SkinDialog.h"

class CAboutWnd : public CSkinDialog {
 public:
  CAboutWnd() : CSkinDialog("UIAboutWnd", "about.xml", CaptionVariant::ButtonOptionText) {}

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
};
