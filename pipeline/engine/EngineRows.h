// The rows of the work lists as the conversion engine sees them: the main window implements this
// small interface, and the engine reaches its rows through nothing else. A row is the list's own
// control; the engine keeps it only as a key and never looks inside. What is marked "UI thread"
// the engine calls only there, handing it over through RunOnUiThread from its workers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pipeline/ConversionFamily.h"
#include "pipeline/RowChange.h"
#include "pipeline/StartPlan.h"

class CControl;

// What the engine reads of one row to build a job.
struct RowRead {
  CControl* row = nullptr;
  RowJobValues values;
  std::string pageText;  // the page column: a count, "读取中" or "有密码"
};

class EngineRows {
 public:
  virtual ~EngineRows() = default;

  // UI thread: makes the row of a file being listed, fills it and appends it to the family's
  // list; null when it could not.
  virtual CControl* AddRow(ConversionFamily family, const std::string& path, int tag) = 0;
  // Any thread, while the engine holds the lock of the registry that lists the row: shows the
  // change on the UI thread, and drops it for a row removed by then.
  virtual void ChangeRow(CControl* row, const RowChange& change) = 0;
  // Any thread: the family's start has ended; its start button comes back.
  virtual void FamilyIdle(ConversionFamily family) = 0;
  // Any thread: a file of the family's start failed because a password locks it, and the
  // converter cannot be given one for its kind (its row shows the failure already).
  virtual void LockedFileFailed(ConversionFamily family) = 0;
  // Any thread: runs `task` on the UI thread, after what is already handed over.
  virtual void RunOnUiThread(std::function<void()> task) = 0;

  // UI thread: the row at `index` of the family's list; nothing past the last row.
  virtual std::optional<RowRead> ReadRow(ConversionFamily family, int index) = 0;
  // UI thread: the same for a row the engine found in a registry.
  virtual RowRead ReadListedRow(CControl* row) = 0;

  // UI thread: asks the user for the password of the file at `path` in the password dialog over
  // the window, and returns at once; `answered` runs later on the UI thread, once, with the
  // password given or the placeholder when the dialog was closed without one. A dialog that goes
  // with the window answers nothing (the engine's stop ends the wait for it).
  virtual void AskPassword(const std::string& path, std::function<void(const std::string&)> answered) = 0;
};
