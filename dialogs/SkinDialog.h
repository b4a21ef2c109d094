// The base of every dialog: a frameless popup built from a layout of the skin, dragged by its
// caption band, centred over its owner, shown modally or not, and deleting itself once its window
// is gone. A dialog names its window class, layout and caption rule in its constructor and adds
// its own initialisation (InitWindow) and events (Notify):
//
//   class CAboutWnd : public CSkinDialog {
//    public:
//     CAboutWnd() : CSkinDialog("UIAboutWnd", "about.xml", CaptionVariant::ButtonOptionText) {}
//    protected:
//     void InitWindow() override { SetControlText("version", ...); }
//     void Notify(UiNotification& msg) override { if (IsClickOn(msg, "closebtn")) Close(1); }
//   };
//
//   UINT result = (new CAboutWnd)->ShowModalOver(owner, "关于我们");
//
// Dialogs are created with `new` and never deleted by their callers, nor touched once they have
// been shown modally or have closed.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/windows/SkinWindow.h"

class CSkinDialog : public CSkinWindow {
 public:
  // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU; the
  // caption is taken away again as the window is created, so the system draws no frame.
  static constexpr DWORD kDialogStyle = 0x96C80000;
  // The program's icon resource, shown in the task switcher.
  static constexpr UINT kIconResource = 101;

  // Creates the window owned by `owner` (may be null) with `title` as its window text and centres
  // it. False when the window could not be made; the object is gone then as well.
  bool CreateOver(HWND owner, const std::string& title);
  // CreateOver, then the modal show: the answer is the dialog's result, kClosedResult when it
  // could not be made. The object is gone when this returns.
  UINT ShowModalOver(HWND owner, const std::string& title);
  // CreateOver, then shown as ShowModalOver shows it, the owner disabled until the dialog has
  // gone, but without a message loop of its own: this returns at once (false when the window
  // could not be made; the object is gone then) and the thread's loop runs the dialog.
  bool OpenModalOver(HWND owner, const std::string& title);
  // CreateOver, then shown with the focus, for windows that close by themselves.
  HWND ShowOver(HWND owner, const std::string& title);

 protected:
  CSkinDialog(const char* windowClass, const char* layout, CaptionVariant variant)
      : m_windowClass(windowClass), m_layout(layout), m_variant(variant) {}

  const char* GetWindowClassName() const override { return m_windowClass; }
  std::string GetSkinFile() const override { return m_layout; }
  CaptionVariant GetCaptionVariant() const override { return m_variant; }
  LRESULT OnCreate() override;
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND wnd) override;

  // A control of the layout as its own type; null when the layout lacks it or it is of another
  // kind, so a skin without a control leaves the dialog working without it.
  template <class T = CControl>
  T* Find(const char* name) {
    return dynamic_cast<T*>(m_pm.FindControl(name));
  }
  void SetControlText(const char* name, const std::string& text);
  void SetControlVisible(const char* name, bool visible);
  static bool IsClickOn(const UiNotification& msg, const char* name);

 private:
  const char* const m_windowClass;
  const char* const m_layout;
  const CaptionVariant m_variant;
  bool* m_goneFlag = nullptr;  // set while creating: tells CreateOver that the object went away
};
