// A toast: one line over its owner that closes by itself after a short or a long moment. It is
// shown, never modally, and nobody keeps it.
#pragma once

#include <string>

#include "dialogs/SkinDialog.h"

enum ToastKind : int { kToastShort = 0, kToastLong = 1 };

class CToastWnd : public CSkinDialog {
 public:
  static constexpr UINT kTimerId = 11006;
  // How long a toast of a kind stays, in milliseconds; kinds other than long count as short.
  static UINT DisplayTime(int kind) { return kind == kToastLong ? 2500 : 1500; }

  CToastWnd(std::string text, int kind)
      : CSkinDialog("UIToastWnd", "layout_toast.xml", CaptionVariant::ButtonOnly), m_text(std::move(text)), m_kind(kind) {}

 protected:
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  const std::string m_text;
  const int m_kind;
};
