// The question boxes: a title, a message and a confirm button ("btn_ok", result 0) beside a cancel
// button ("btn_cancel"); cancelling, the close button and closing by the system give result 1.
#pragma once

#include <string>

#include "dialogs/SkinDialog.h"

class CMessageBox : public CSkinDialog {
 public:
  static constexpr UINT kConfirmed = 0;
  static constexpr UINT kCancelled = 1;

  CMessageBox(std::string title, std::string text)
      : CMessageBox("UIMsgWnd", "message.xml", std::move(title), std::move(text)) {}

 protected:
  CMessageBox(const char* windowClass, const char* layout, std::string title, std::string text)
      : CSkinDialog(windowClass, layout, CaptionVariant::ButtonOnly), m_title(std::move(title)), m_text(std::move(text)) {}

  void InitWindow() override;
  void Notify(UiNotification& msg) override;

 private:
  const std::string m_title;
  const std::string m_text;
};

// A question box whose confirm button reads as the caller says and whose cancel button may be
// left out (its spacer "con_split" goes with it).
class CMessageBoxTip : public CMessageBox {
 public:
  CMessageBoxTip(std::string title, std::string text, std::string confirmText, bool showCancel)
      : CMessageBox("UIMessageBoxTip", "messagetip.xml", std::move(title), std::move(text)),
        m_confirmText(std::move(confirmText)),
        m_showCancel(showCancel) {}

 protected:
  void InitWindow() override;

 private:
  const std::string m_confirmText;
  const bool m_showCancel;
};
