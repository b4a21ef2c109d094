// The rows of the work lists as the conversion engine sees them: the main window implements this
// small interface, and the engine reaches its rows through nothing else. A row is the list's own
// control; the engine keeps it only as a key and never looks inside.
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
  // Any thread: runs `task` on the UI thread, after what is already handed over.
  virtual void RunOnUiThread(std::function<void()> task) = 0;

  // UI thread: the row at `index` of the family's list; nothing past the last row.
  virtual std::optional<RowRead> ReadRow(ConversionFamily family, int index) = 0;
  // UI thread: the same for a row the engine found in a registry.
  virtual RowRead ReadListedRow(CControl* row) = 0;

  // Merge worker: asks the user for the password of the operations row `index`, and returns
  // when the question has been answered or closed (the placeholder then).
  virtual std::string AskRowPassword(int index, const std::string& path) = 0;
  // Password worker: asks for the password a converter reply ("key|code|input|option") needs;
  // the answer sends the job again through ResubmitWithPassword. False when the body names no
  // job.
  virtual bool AskReplyPassword(const std::string& body) = 0;
};
