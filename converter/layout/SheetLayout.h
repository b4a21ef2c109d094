// A PDF page laid out as a worksheet. A table drawn with ruling lines keeps its grid: one cell
// per table cell, cells whose dividing lines are missing merged, all with borders. The text
// around it goes into rows (the lines at one height) and columns (the left edges that the
// page's lines share), so a table drawn without lines still lands in columns. Cell texts that
// are numbers become numbers. Distances are in points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "converter/layout/PageContent.h"

struct CellStyle {
  double size = 10;  // the text's size in points
  bool bold = false;
  bool border = false;  // thin lines on all four sides
  bool wrap = false;    // the text has lines of its own
  std::string numberFormat;  // empty for the general format
  bool operator==(const CellStyle& other) const {
    return size == other.size && bold == other.bold && border == other.border &&
           wrap == other.wrap && numberFormat == other.numberFormat;
  }
};

struct SheetCell {
  int row = 0, column = 0;
  std::string text;               // UTF-8, lines divided by '\n'; empty for a bordered blank
  std::optional<double> number;   // the cell's value when its text is a number
  int style = 0;                  // index into Sheet::styles
};

struct MergedRange {
  int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  bool operator==(const MergedRange& other) const {
    return firstRow == other.firstRow && firstColumn == other.firstColumn &&
           lastRow == other.lastRow && lastColumn == other.lastColumn;
  }
};

struct Sheet {
  std::vector<double> columnWidths;  // one per column in use
  std::vector<double> rowHeights;    // one per row in use
  std::vector<CellStyle> styles;
  std::vector<SheetCell> cells;      // row by row, left to right; the first cell of a merged range
  std::vector<MergedRange> merges;   // holds its value, the others are blank
};

// The older workbook format has no more columns than this; both formats get the same sheet.
constexpr int kMaxSheetColumns = 256;
// A cell holds at most this many characters.
constexpr size_t kMaxCellChars = 32767;

Sheet LayOutSheet(const PageContent& page);

// The name of the worksheet of a page: "第1页" for the first (UTF-8).
std::string SheetName(int page);
