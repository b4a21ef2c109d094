// The loading indicator: an animated picture and a short text over its owner, which stays until
// whoever finishes the covered work sends it WM_CLOSE_LOADING (from any thread).
#pragma once

#include <string>
#include <vector>

#include "dialogs/SkinDialog.h"
#include "platform/WindowMessages.h"

class CLoadingWnd : public CSkinDialog {
 public:
  static constexpr UINT kTimerId = 2031;
  static constexpr UINT kFramePeriod = 100;  // milliseconds

  // An empty text shows "加载中".
  explicit CLoadingWnd(std::string text);

 protected:
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  const std::string m_text;
  const std::vector<std::string> m_frames;
  int m_frame = 0;
};
