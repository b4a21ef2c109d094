// The window base of the main window: a skinned window whose layout sits at the root of the skin
// archive under the name given at construction.
#pragma once

#include <string>

#include "toolkit/windows/SkinWindow.h"

class CWindowWndEx : public CSkinWindow {
 public:
  explicit CWindowWndEx(std::string skinFile) : m_skinFile(std::move(skinFile)) {}

 protected:
  const char* GetWindowClassName() const override { return "CXmlWnd"; }
  std::string GetSkinFolder() const override { return {}; }
  std::string GetSkinFile() const override { return m_skinFile; }

 private:
  const std::string m_skinFile;
};
