// Writers of workbooks from laid-out pages: Excel's Office Open XML (.xlsx, through
// libxlsxwriter) and its 97-2003 binary format (.xls, BIFF8 in a compound file). Sheets are added
// one at a time; the file is open and stays the caller's.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "converter/layout/SheetLayout.h"

class WorkbookWriter {
 public:
  virtual ~WorkbookWriter() = default;
  // A worksheet of the given name (UTF-8); false when it cannot be written.
  [[nodiscard]] virtual bool AddSheet(const std::string& name, const Sheet& sheet) = 0;
  // Completes the workbook into the file; false when it cannot be written.
  [[nodiscard]] virtual bool Finish() = 0;
};

std::unique_ptr<WorkbookWriter> NewXlsWriter(FILE* file);
// libxlsxwriter writes to a file it names itself: the workbook is made at `scratchPath` (an
// ANSI path) and copied into the file when finished.
std::unique_ptr<WorkbookWriter> NewXlsxWriter(FILE* file, const std::string& scratchPath);

// Spreadsheets measure column widths in pixels of a 96 dpi screen.
inline double ColumnPixels(double points) { return points * 96 / 72; }
