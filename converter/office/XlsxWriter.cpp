// Excel workbooks in Office Open XML, written by libxlsxwriter. It writes the package to a file
// it opens by name, so the workbook is made in a scratch file and then copied into the job's
// output file.
#include <xlsxwriter.h>

#include <cstdio>
#include <vector>

#include "converter/job/Files.h"
#include "converter/office/WorkbookWriter.h"

namespace {

// Bytes copied per read and write, 64 KiB.
constexpr size_t kCopyChunk = 64 * 1024;

// Copies the scratch file into `out` in chunks and stops at the first short write. A read error
// shows through ferror after the loop, and false comes back when the scratch file cannot be
// opened. `out` is left open.
bool CopyInto(FILE* out, const std::string& path) {
  FILE* in = OpenForReading(path);
  if (!in) return false;
  std::string buffer(kCopyChunk, '\0');
  bool copied = true;
  size_t read = 0;
  while (copied && (read = std::fread(&buffer[0], 1, buffer.size(), in)) > 0)
    copied = std::fwrite(buffer.data(), 1, read, out) == read;
  copied = copied && !std::ferror(in);
  std::fclose(in);
  return copied;
}

class XlsxWriter : public WorkbookWriter {
 public:
  // If workbook_new fails, m_book is null and every later call returns false.
  XlsxWriter(FILE* file, const std::string& scratchPath)
      : m_file(file), m_scratch(scratchPath), m_book(workbook_new(scratchPath.c_str())) {}

  ~XlsxWriter() override {
    if (m_book) lxw_workbook_free(m_book);  // an unfinished workbook goes without being written
  }

  bool AddSheet(const std::string& name, const Sheet& sheet) override {
    if (!m_book) return false;
    lxw_worksheet* worksheet = workbook_add_worksheet(m_book, name.c_str());
    if (!worksheet) return false;
    std::vector<lxw_format*> formats;
    for (const CellStyle& style : sheet.styles) formats.push_back(FormatOf(style));
    // Widths are rounded to whole pixels: 10 points is 13.33 pixels, plus 0.5 gives 13 after
    // truncation.
    for (size_t c = 0; c < sheet.columnWidths.size(); ++c)
      worksheet_set_column_pixels(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                  static_cast<uint32_t>(ColumnPixels(sheet.columnWidths[c]) + 0.5), nullptr);
    for (size_t r = 0; r < sheet.rowHeights.size(); ++r)
      worksheet_set_row(worksheet, static_cast<lxw_row_t>(r), sheet.rowHeights[r], nullptr);
    bool written = true;
    // A merged range first, then its first cell's value over it, as the library expects.
    for (const MergedRange& range : sheet.merges)
      written &= worksheet_merge_range(worksheet, static_cast<lxw_row_t>(range.firstRow),
                                       static_cast<lxw_col_t>(range.firstColumn),
                                       static_cast<lxw_row_t>(range.lastRow),
                                       static_cast<lxw_col_t>(range.lastColumn), "",
                                       MergeFormat(sheet, range, formats)) == LXW_NO_ERROR;
    for (const SheetCell& cell : sheet.cells) {
      // Cell styles index `formats`, which holds one entry per sheet.styles entry.
      lxw_format* format = formats[static_cast<size_t>(cell.style)];
      const auto row = static_cast<lxw_row_t>(cell.row);
      const auto column = static_cast<lxw_col_t>(cell.column);
      const lxw_error error =
          cell.number ? worksheet_write_number(worksheet, row, column, *cell.number, format)
          : cell.text.empty() ? worksheet_write_blank(worksheet, row, column, format)
                              : worksheet_write_string(worksheet, row, column, cell.text.c_str(), format);
      written &= error == LXW_NO_ERROR;
    }
    return written;
  }

  // workbook_close writes the package and frees the workbook. Nulling m_book keeps the destructor
  // from freeing it again and makes a second Finish return false.
  bool Finish() override {
    if (!m_book) return false;
    const lxw_error error = workbook_close(m_book);
    m_book = nullptr;
    return error == LXW_NO_ERROR && CopyInto(m_file, m_scratch);
  }

 private:
  // A new format is added for each style of each sheet, and the workbook keeps them.
  lxw_format* FormatOf(const CellStyle& style) {
    lxw_format* format = workbook_add_format(m_book);
    format_set_font_size(format, style.size);
    if (style.bold) format_set_bold(format);
    if (style.border) {
      format_set_border(format, LXW_BORDER_THIN);
      format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (style.wrap) format_set_text_wrap(format);
    if (!style.numberFormat.empty()) format_set_num_format(format, style.numberFormat.c_str());
    return format;
  }

  // With no cell at the range's first corner, the merge gets a null format.
  static lxw_format* MergeFormat(const Sheet& sheet, const MergedRange& range,
                                 const std::vector<lxw_format*>& formats) {
    for (const SheetCell& cell : sheet.cells)
      if (cell.row == range.firstRow && cell.column == range.firstColumn)
        return formats[static_cast<size_t>(cell.style)];
    return nullptr;
  }

  FILE* m_file;
  std::string m_scratch;
  lxw_workbook* m_book;
};

}  // namespace

std::unique_ptr<WorkbookWriter> NewXlsxWriter(FILE* file, const std::string& scratchPath) {
  return std::make_unique<XlsxWriter>(file, scratchPath);
}
