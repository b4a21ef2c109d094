// Excel 97-2003 workbooks: a compound file whose "Workbook" stream holds the globals (fonts,
// number formats, cell XFs, the sheets' names and offsets, the shared strings) and then each
// worksheet's records. The shared strings come before the sheets that use them, so the sheets'
// records are kept until the workbook is finished.
#include <algorithm>
#include <map>
#include <tuple>

#include "converter/office/BiffRecords.h"
#include "converter/office/CompoundFileWriter.h"
#include "converter/office/LittleEndian.h"
#include "converter/office/WorkbookWriter.h"

namespace {

// Font 4 does not exist in this format: the first four are the defaults, ours start at 5.
constexpr uint16_t kFirstFont = 5;
// Number formats defined here are numbered from 164: FormatOf gives the first new code 164, the
// next 165, and Globals writes each FORMAT record with that same number.
constexpr uint16_t kFirstFormat = 164;
// XfOf gives the first new cell XF index 16. Globals writes the XFs from m_xfOrder right after
// DefaultXfs, in that order, so each index matches its record's position.
constexpr uint16_t kFirstXf = 16;
// Globals writes four default-size, non-bold font records ahead of ours. With index 4 skipped, our
// first record is font 5.
constexpr int kDefaultFonts = 4;
constexpr double kDefaultSize = 10;

class XlsWriter : public WorkbookWriter {
 public:
  explicit XlsWriter(FILE* file) : m_file(file) {}

  // Limits are checked before anything is recorded, so a rejected sheet leaves no name, styles or
  // records behind. Each style's XF is registered now, and the fonts, formats and XFs grow with
  // every sheet until Finish writes them.
  bool AddSheet(const std::string& name, const Sheet& sheet) override {
    if (static_cast<int>(sheet.rowHeights.size()) > biff::kMaxRows ||
        static_cast<int>(sheet.columnWidths.size()) > kMaxSheetColumns)
      return false;
    std::vector<uint16_t> xfs;
    // xfs[i] is the XF of sheet.styles[i], so a cell's style number indexes this vector directly.
    for (const CellStyle& style : sheet.styles) xfs.push_back(XfOf(style));
    m_names.push_back(biff::Utf16(name));
    // The records are built now rather than at Finish because building them calls StringOf, which
    // fills the shared-string table. Globals must write that table ahead of every sheet. Only the
    // first sheet passes true to Window2.
    m_sheets.push_back(SheetRecords(sheet, xfs, m_sheets.empty()));
    return true;
  }

  // Globals runs first, recording where each BOUNDSHEET starts. Each one then gets its sheet's
  // absolute offset: with 1000 bytes of globals and sheets of 300 and 500 bytes, the offsets are
  // 1000 and 1300.
  bool Finish() override {
    std::string stream = Globals();
    size_t offset = stream.size();
    for (size_t i = 0; i < m_sheets.size(); ++i) {
      SetLe32(stream, m_boundSheets[i] + biff::kBoundSheetOffset, static_cast<uint32_t>(offset));
      offset += m_sheets[i].size();
    }
    for (std::string& sheet : m_sheets) {
      stream += sheet;
      // Each sheet's buffer is freed once appended, so the records are not held twice.
      std::string().swap(sheet);
    }
    // A short workbook is padded to the mini stream's limit, so that its stream lies in regular
    // sectors as Excel's own files have it.
    if (stream.size() < kMiniStreamLimit) stream.resize(kMiniStreamLimit, '\0');
    return WriteCompoundFile(m_file, {{"Workbook", std::move(stream)}});
  }

 private:
  // Fonts are shared by (size, bold). The first new pair gets 5 and the next 6, and a repeated
  // pair returns its earlier index.
  uint16_t FontOf(const CellStyle& style) {
    const auto key = std::make_pair(style.size, style.bold);
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    const auto index = static_cast<uint16_t>(kFirstFont + m_fonts.size());
    // m_fontOrder keeps first-use order, which Globals follows so that each record's position
    // matches its index.
    m_fontOrder.push_back(key);
    return m_fonts[key] = index;
  }

  uint16_t FormatOf(const std::string& code) {
    // An empty code maps to format 0, which is General in BIFF, and defines nothing.
    if (code.empty()) return 0;
    const auto found = m_formats.find(code);
    if (found != m_formats.end()) return found->second;
    m_formatOrder.push_back(code);
    return m_formats[code] = static_cast<uint16_t>(kFirstFormat + m_formatOrder.size() - 1);
  }

  uint16_t XfOf(const CellStyle& style) {
    // FontOf and FormatOf run even for a repeated style, so the key compares indices rather than
    // sizes or codes.
    const auto key = std::make_tuple(FontOf(style), FormatOf(style.numberFormat), style.border, style.wrap);
    const auto found = m_xfs.find(key);
    if (found != m_xfs.end()) return found->second;
    m_xfOrder.push_back(key);
    return m_xfs[key] = static_cast<uint16_t>(kFirstXf + m_xfOrder.size() - 1);
  }

  // m_stringUses counts every use, repeats included, for the table's total. A string's index is
  // the order of its first appearance.
  uint32_t StringOf(const std::string& text) {
    ++m_stringUses;
    const auto found = m_strings.find(text);
    if (found != m_strings.end()) return found->second;
    m_stringOrder.push_back(biff::Utf16(text));
    return m_strings[text] = static_cast<uint32_t>(m_stringOrder.size() - 1);
  }

  // The cells in row order, a merged range's other cells as blanks that carry its borders.
  std::string CellRecords(const Sheet& sheet, const std::vector<uint16_t>& xfs) {
    // Keying by (row, column) emits the records in row order, then column order. A record stored
    // later at the same position replaces the earlier one.
    std::map<std::pair<int, int>, std::string> cells;
    for (const MergedRange& range : sheet.merges) {
      const auto first = std::find_if(sheet.cells.begin(), sheet.cells.end(), [&](const SheetCell& c) {
        return c.row == range.firstRow && c.column == range.firstColumn;
      });
      // When no cell sits at the range's first corner, the blanks take XF 15.
      const uint16_t xf = first != sheet.cells.end() ? xfs[static_cast<size_t>(first->style)] : 15;
      for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) cells[{r, c}] = biff::Blank(r, c, xf);
    }
    // The cells come after the merges, so the first cell's own record replaces the blank placed at
    // its position.
    for (const SheetCell& cell : sheet.cells) {
      const uint16_t xf = xfs[static_cast<size_t>(cell.style)];
      std::string& record = cells[{cell.row, cell.column}];
      if (cell.number) record = biff::Number(cell.row, cell.column, xf, *cell.number);
      else if (!cell.text.empty()) record = biff::LabelSst(cell.row, cell.column, xf, StringOf(cell.text));
      else record = biff::Blank(cell.row, cell.column, xf);
    }
    std::string records;
    for (const auto& [at, record] : cells) records += record;
    return records;
  }

  // Record order: BOF, one COLINFO per column, DIMENSIONS, one ROW per row, the cells, WINDOW2,
  // MERGEDCELLS, EOF.
  std::string SheetRecords(const Sheet& sheet, const std::vector<uint16_t>& xfs, bool first) {
    const int rows = static_cast<int>(sheet.rowHeights.size());
    const int columns = static_cast<int>(sheet.columnWidths.size());
    std::string records = biff::Bof(true);
    for (int c = 0; c < columns; ++c)
      records += biff::ColumnInfo(c, ColumnPixels(sheet.columnWidths[static_cast<size_t>(c)]));
    records += biff::Dimensions(rows, columns);
    for (int r = 0; r < rows; ++r) records += biff::Row(r, columns, sheet.rowHeights[static_cast<size_t>(r)]);
    records += CellRecords(sheet, xfs);
    records += biff::Window2(first);
    std::vector<biff::CellRange> ranges;
    for (const MergedRange& m : sheet.merges)
      ranges.push_back({m.firstRow, m.lastRow, m.firstColumn, m.lastColumn});
    return records + biff::MergedCells(ranges) + biff::Eof();
  }

  // The globals go in this order: fonts, number formats, default and cell XFs, the style, the
  // sheet entries, then the shared strings. Each index given out earlier depends on this order.
  std::string Globals() {
    std::string globals = biff::GlobalsStart();
    for (int i = 0; i < kDefaultFonts; ++i) globals += biff::Font(kDefaultSize, false);
    for (const auto& [size, bold] : m_fontOrder) globals += biff::Font(size, bold);
    for (size_t i = 0; i < m_formatOrder.size(); ++i)
      globals += biff::Format(static_cast<uint16_t>(kFirstFormat + i), m_formatOrder[i]);
    globals += biff::DefaultXfs();
    for (const auto& [font, format, border, wrap] : m_xfOrder) globals += biff::CellXf(font, format, border, wrap);
    globals += biff::NormalStyle();
    for (const std::u16string& name : m_names) {
      m_boundSheets.push_back(globals.size());
      globals += biff::BoundSheet(name);
    }
    // The table is passed the offset at which it begins in the stream.
    globals += biff::SharedStrings(m_stringOrder, m_stringUses, globals.size());
    return globals + biff::Eof();
  }

  FILE* m_file;
  // Each map from a key to its index is paired with a vector of the keys in index order: the map
  // finds repeats, and the vector is what Globals writes.
  std::map<std::pair<double, bool>, uint16_t> m_fonts;
  std::vector<std::pair<double, bool>> m_fontOrder;
  std::map<std::string, uint16_t> m_formats;
  std::vector<std::string> m_formatOrder;
  using XfKey = std::tuple<uint16_t, uint16_t, bool, bool>;
  std::map<XfKey, uint16_t> m_xfs;
  std::vector<XfKey> m_xfOrder;
  std::map<std::string, uint32_t> m_strings;
  std::vector<std::u16string> m_stringOrder;
  uint32_t m_stringUses = 0;
  std::vector<std::u16string> m_names;
  std::vector<std::string> m_sheets;
  std::vector<size_t> m_boundSheets;  // where each BOUNDSHEET record starts in the globals
};

}  // namespace

std::unique_ptr<WorkbookWriter> NewXlsWriter(FILE* file) { return std::make_unique<XlsWriter>(file); }
