// The records of an Excel 97-2003 (BIFF8) workbook stream that our workbooks use: each is a
// two-byte type, a two-byte length and at most 8224 bytes of data. Strings are UTF-16LE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace biff {

constexpr size_t kMaxRecordData = 8224;
constexpr int kMaxRows = 65536;

// A whole record; the data must not pass kMaxRecordData.
std::string Record(uint16_t type, const std::string& data);

// UTF-8 text as UTF-16 code units.
std::u16string Utf16(const std::string& utf8);

// Beginning of a substream: the workbook's globals or a worksheet.
std::string Bof(bool worksheet);
std::string Eof();
// What the globals hold before their fonts: the BOF, the code page (UTF-16) and the window.
std::string GlobalsStart();
// STYLE: the built-in "Normal" style over XF 0.
std::string NormalStyle();

// FONT: Arial of the size (points), bold or not.
std::string Font(double size, bool bold);
// FORMAT: a number format of our own, numbered from 164.
std::string Format(uint16_t index, const std::string& code);
// The 15 style XFs and the default cell XF (number 15) every workbook starts with.
std::string DefaultXfs();
// A cell XF: font and number format indexes, borders, wrapping.
std::string CellXf(uint16_t font, uint16_t format, bool border, bool wrap);

// The shared string table: SST with as many CONTINUE records as it needs, and the EXTSST that
// indexes it. `streamPos` is where the SST starts in the stream; `total` counts the cells
// that use the strings.
std::string SharedStrings(const std::vector<std::u16string>& strings, uint32_t total,
                          size_t streamPos);

// BOUNDSHEET: a worksheet's name and the stream offset of its BOF (four bytes at
// kBoundSheetOffset within the record, to be set once known).
std::string BoundSheet(const std::u16string& name);
constexpr size_t kBoundSheetOffset = 4;

// Worksheet records.
std::string Dimensions(int rows, int columns);
std::string ColumnInfo(int column, double pixels);
std::string Row(int row, int columns, double points);
std::string LabelSst(int row, int column, uint16_t xf, uint32_t string);
std::string Number(int row, int column, uint16_t xf, double value);
std::string Blank(int row, int column, uint16_t xf);
std::string Window2(bool selected);

struct CellRange {
  int firstRow, lastRow, firstColumn, lastColumn;
};
// MERGEDCELLS: as many records as the ranges need.
std::string MergedCells(const std::vector<CellRange>& ranges);

}  // namespace biff
