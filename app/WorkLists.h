// The three work lists: files come in through the file dialogs, a folder or a drop, rows go out
// one by one or all at once, rows of the operations list change places, and finished rows open
// their result. Lists being converted refuse additions and removals.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/ConversionFamily.h"

class CControl;
class CLayoutTemplate;
class CList;
class CTabLayout;
class ConversionEngine;

// The controls of one work list, looked up once at start-up, and its row layout, parsed when the
// first row is made.
struct WorkListControls {
  CList* list = nullptr;
  CTabLayout* holder = nullptr;  // page 0 the empty-list hint, page 1 the list
  std::unique_ptr<CLayoutTemplate> rowLayout;
};

// What the next row made for the engine gets besides its file: the batch's format (list 0) and
// the place of the row in its batch (list 2).
struct NewRowOptions {
  int formatIndex = 0;
  bool enablePreviousDown = false;
  bool disableNewDown = false;
};

// What an action on the shown list needs of the window, as the window stands when it is taken.
struct ShownList {
  HWND owner = nullptr;         // of the dialogs and toasts
  int list = 0;                 // the list of the selected function tab: 0, 1 or 2
  int formatIndex = 0;          // the output format new rows of list 0 get
  bool modernDialogs = false;   // the file dialogs are the system's newer ones
  std::string operKind;         // the operations area's chosen kind: list 2 takes what it converts
};

class WorkLists {
 public:
  // The lists' controls and the options of the next row are the window's: it makes the rows
  // when the engine lists a file.
  WorkLists(std::array<WorkListControls, kFamilyCount>& lists, NewRowOptions& newRow,
            ConversionEngine& engine)
      : m_lists(lists), m_newRow(newRow), m_engine(engine) {}

  // Registration of a file in a work list; files a list does not take are skipped. The engine
  // lists the file and has the window make its row, with the options set here.
  void RegisterPdfToFile(int formatIndex, const std::string& path);
  void RegisterToPdfFile(const std::string& path);
  // `operKind`: the kind the operations area's options choose; text recognition takes pictures.
  void RegisterOperFile(bool enablePreviousDown, bool disableNewDown, const std::string& operKind,
                        const std::string& path);

  void AddFiles(const ShownList& shown);
  void AddFolder(const ShownList& shown);
  void AddFolderFiles(const ShownList& shown, const std::string& folder);
  void OnDropFiles(const ShownList& shown, HDROP drop);
  void RemoveRow(HWND owner, CControl* button);
  void RemoveAllRows(const ShownList& shown);
  void ExchangeRows(CControl* button, bool withRowAbove);
  static void OpenResult(CControl* button, bool folderOnly);

 private:
  bool RefusedWhileBusy(HWND owner, int list, const char* toast);
  void RegisterBatch(const ShownList& shown, const std::vector<std::string>& paths);
  void Renumber(int list, int from);

  std::array<WorkListControls, kFamilyCount>& m_lists;
  NewRowOptions& m_newRow;
  ConversionEngine& m_engine;
};
