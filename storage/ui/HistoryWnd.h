// The history window: the recorded conversions of one conversion family, newest first, with
// links that open the folder of a source or an output file, and a button that clears the
// family's history after asking. A modal dialog over the main window:
//
//   ShowHistoryWindow(mainWindow, currentTabIndex);
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "dialogs/SkinDialog.h"

class CList;
struct HistoryRow;

// Shows a folder to the user; the program's opens it in the file manager.
using FolderOpener = std::function<void(const std::string& folder)>;

class CHistoryWnd : public CSkinDialog {
 public:
  static constexpr const char* kTitle = "历史转换记录";

  // `family` is the conversion family shown (0, 1 or 2); `openFolder` replaces the shell's "open"
  // when given.
  explicit CHistoryWnd(int family, FolderOpener openFolder = nullptr);

 protected:
  // Fills the list once, as the window is created.
  void InitWindow() override;
  void Notify(UiNotification& msg) override;

 private:
  void AppendRow(CList& list, const std::string& rowLayout, const HistoryRow& record);
  void OpenFolderOf(const CControl& link, bool output);
  void AskAndClear();

  const int m_family;
  FolderOpener m_openFolder;
};

// Opens the history of `family` modally over `owner` and returns when it has been closed.
void ShowHistoryWindow(HWND owner, int family, FolderOpener openFolder = nullptr);
