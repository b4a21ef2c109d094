#include "converter/layout/SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "converter/layout/RulingTables.h"
#include "converter/layout/SheetNumbers.h"
#include "converter/layout/TextFlow.h"
#include "converter/layout/Unicode.h"

namespace {

// Within a line, a gap wider than this many times the text size parts two cells: word spaces
// are a quarter to a half of it, the gaps between a table's columns wider.
constexpr double kColumnGap = 1.5;
// Left edges this close are one column's.
constexpr double kEdgeTolerance = 3;
// A column with nothing to measure it by gets a spreadsheet's usual width.
constexpr double kDefaultColumnWidth = 48;
// A row of text is this much taller than its text.
constexpr double kRowLeading = 1.25;

// A stretch of a line that goes into one cell: the characters of one table cell, or of free
// text up to a wide gap.
struct Piece {
  int region = -1;  // the table cell (index into Regions) or -1 for text outside tables
  std::vector<SourceChar> chars;
  Box box;
  double baseline = 0;
};

// A table cell: a rectangle of the grid's cells that no ruling line divides.
struct Region {
  size_t grid = 0;
  int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

const TextStyle* StyleOf(const PageContent& page, const SourceChar& c) {
  return c.style >= 0 && static_cast<size_t>(c.style) < page.styles.size()
             ? &page.styles[static_cast<size_t>(c.style)] : nullptr;
}

double SizeOf(const PageContent& page, const SourceChar& c) {
  const TextStyle* style = StyleOf(page, c);
  return style && style->size > 0 ? style->size : std::max(c.box.height(), 1.0);
}

// The grid cells that belong together: starting from each cell not yet taken, the region grows
// right while no vertical rule divides it, then down while no rule divides the next row.
std::vector<Region> FindRegions(const RuledGrid& grid, size_t index, const std::vector<Box>& rules,
                                std::vector<std::vector<int>>& regionAt, int firstRegion) {
  const int rows = static_cast<int>(grid.ys.size()) - 1, columns = static_cast<int>(grid.xs.size()) - 1;
  const auto rowMiddle = [&](int r) { return (grid.ys[r] + grid.ys[r + 1]) / 2; };
  const auto columnMiddle = [&](int c) { return (grid.xs[c] + grid.xs[c + 1]) / 2; };
  const auto openRight = [&](int r, int c) {  // cell (r, c) and (r, c + 1) are one
    return regionAt[r][c + 1] < 0 && !RuleCrosses(rules, true, grid.xs[c + 1], rowMiddle(r));
  };
  regionAt.assign(rows, std::vector<int>(columns, -1));
  std::vector<Region> regions;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (regionAt[r][c] >= 0) continue;
      Region region{index, r, c, r, c};
      while (region.lastColumn + 1 < columns && openRight(r, region.lastColumn)) ++region.lastColumn;
      for (;;) {
        const int next = region.lastRow + 1;
        bool open = next < rows;
        for (int cc = c; open && cc <= region.lastColumn; ++cc)
          open = regionAt[next][cc] < 0 &&
                 !RuleCrosses(rules, false, grid.ys[next], columnMiddle(cc)) &&
                 (cc == region.lastColumn || openRight(next, cc));
        if (!open) break;
        region.lastRow = next;
      }
      const int id = firstRegion + static_cast<int>(regions.size());
      for (int rr = r; rr <= region.lastRow; ++rr)
        for (int cc = c; cc <= region.lastColumn; ++cc) regionAt[rr][cc] = id;
      regions.push_back(region);
    }
  }
  return regions;
}

class SheetBuilder {
 public:
  explicit SheetBuilder(const PageContent& page) : m_page(page) {}

  Sheet Build() {
    m_grids = FindRuledGrids(m_page.rules);
    m_regionAt.resize(m_grids.size());
    for (size_t g = 0; g < m_grids.size(); ++g) {
      const auto found = FindRegions(m_grids[g], g, m_page.rules, m_regionAt[g],
                                     static_cast<int>(m_regions.size()));
      m_regions.insert(m_regions.end(), found.begin(), found.end());
    }
    for (const SourceLine& line : VisualLines(m_page.lines)) SplitLine(line);
    GroupFreeRows();
    NumberRows();
    FindColumns();
    PlaceRegions();
    PlaceFreeText();
    return Finish();
  }

 private:
  struct FreeRow {
    Box box;
    std::vector<const Piece*> pieces;
    double size = 0;
  };
  struct Pending {
    std::string text;
    CellStyle style;
    double baseline = 0;
  };

  int RegionOf(const SourceChar& c) const {
    for (size_t g = 0; g < m_grids.size(); ++g) {
      const int row = m_grids[g].RowAt(c.box.centerY()), column = m_grids[g].ColumnAt(c.box.centerX());
      if (row >= 0 && column >= 0) return m_regionAt[g][row][column];
    }
    return -1;
  }

  // A line in pieces: a new piece where the characters enter another table cell, and in free
  // text where a wide gap opens between two characters.
  void SplitLine(const SourceLine& line) {
    const SourceChar* last = nullptr;  // the last character that is not a space
    bool started = false;
    for (const SourceChar& c : line.chars) {
      const int region = RegionOf(c);
      const bool gap = last && c.code != ' ' && region < 0 &&
                       c.box.x0 - last->box.x1 > kColumnGap * SizeOf(m_page, c);
      if (!started || m_pieces.back().region != region || gap) {
        if (c.code == ' ') continue;  // pieces start with their text
        m_pieces.push_back(Piece{region, {}, Box{}, line.baseline});
        started = true;
      }
      Piece& piece = m_pieces.back();
      piece.chars.push_back(c);
      if (c.code != ' ') {
        piece.box = piece.box.united(c.box);
        last = &c;
      }
    }
  }

  // Free pieces side by side (their middles within each other's height) form a row.
  void GroupFreeRows() {
    std::vector<const Piece*> free;
    for (const Piece& piece : m_pieces)
      if (piece.region < 0) free.push_back(&piece);
    std::sort(free.begin(), free.end(), [](const Piece* a, const Piece* b) {
      return a->box.centerY() < b->box.centerY();
    });
    for (const Piece* piece : free) {
      const double size = SizeOf(m_page, piece->chars.front());
      if (m_freeRows.empty() || piece->box.centerY() > m_freeRows.back().box.y1) m_freeRows.push_back(FreeRow{});
      FreeRow& row = m_freeRows.back();
      row.box = row.box.united(piece->box);
      row.pieces.push_back(piece);
      row.size = std::max(row.size, size);
    }
  }

  // The sheet's rows: each row of free text and each row of each table, top to bottom.
  void NumberRows() {
    struct Entry {
      double top;
      int freeRow;  // or -1 for a table row
      size_t grid;
      int gridRow;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < m_freeRows.size(); ++i)
      entries.push_back({m_freeRows[i].box.y0, static_cast<int>(i), 0, 0});
    m_gridRows.resize(m_grids.size());
    for (size_t g = 0; g < m_grids.size(); ++g) {
      m_gridRows[g].resize(m_grids[g].ys.size() - 1);
      for (size_t r = 0; r + 1 < m_grids[g].ys.size(); ++r)
        entries.push_back({m_grids[g].ys[r], -1, g, static_cast<int>(r)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.top < b.top; });
    for (const Entry& entry : entries) {
      const int row = static_cast<int>(m_sheet.rowHeights.size());
      if (entry.freeRow >= 0) {
        FreeRow& free = m_freeRows[static_cast<size_t>(entry.freeRow)];
        m_freeRowOf[&free] = row;
        m_sheet.rowHeights.push_back(std::max(free.box.height(), kRowLeading * free.size));
      } else {
        const RuledGrid& grid = m_grids[entry.grid];
        m_gridRows[entry.grid][static_cast<size_t>(entry.gridRow)] = row;
        m_sheet.rowHeights.push_back(grid.ys[entry.gridRow + 1] - grid.ys[entry.gridRow]);
      }
    }
  }

  // Column edges: the tables' column lines, the left edges of the columns that rows of several
  // pieces form (pieces that overlap across rows are one column), and where lone pieces start.
  // A table's right edge ends its last column without starting another.
  void FindColumns() {
    std::vector<double> edges;
    double right = -1e18;
    for (const RuledGrid& grid : m_grids) {
      edges.insert(edges.end(), grid.xs.begin(), grid.xs.end() - 1);
      right = std::max(right, grid.xs.back());
    }
    std::vector<std::pair<double, double>> spans;
    for (const FreeRow& row : m_freeRows) {
      if (row.pieces.size() == 1) edges.push_back(row.pieces.front()->box.x0);
      else
        for (const Piece* piece : row.pieces) spans.emplace_back(piece->box.x0, piece->box.x1);
    }
    std::sort(spans.begin(), spans.end());
    double reach = -1e18;
    for (const auto& [x0, x1] : spans) {
      if (x0 > reach) edges.push_back(x0);
      reach = std::max(reach, x1);
    }
    std::sort(edges.begin(), edges.end());
    for (double tolerance = kEdgeTolerance;; tolerance *= 2) {
      m_edges.clear();
      for (double edge : edges)
        if (m_edges.empty() || edge - m_edges.back() > tolerance) m_edges.push_back(edge);
      if (m_edges.size() <= static_cast<size_t>(kMaxSheetColumns)) break;
    }
    if (m_edges.empty()) return;
    for (const Piece& piece : m_pieces)
      if (piece.region < 0 && ColumnStarting(piece.box.x0) + 1 == static_cast<int>(m_edges.size()))
        right = std::max(right, piece.box.x1);
    for (size_t k = 0; k < m_edges.size(); ++k)
      m_sheet.columnWidths.push_back(k + 1 < m_edges.size() ? m_edges[k + 1] - m_edges[k]
                                     : right > m_edges[k] ? right - m_edges[k]
                                                          : kDefaultColumnWidth);
  }

  // The column a piece starting at x falls in.
  int ColumnStarting(double x) const {
    const auto after = std::upper_bound(m_edges.begin(), m_edges.end(), x + kEdgeTolerance);
    return std::max(0, static_cast<int>(after - m_edges.begin()) - 1);
  }

  // The last column that a table cell ending at x covers: the one before the first edge at x.
  int ColumnEndingAt(double x) const {
    const auto at = std::lower_bound(m_edges.begin(), m_edges.end(), x - kEdgeTolerance);
    return std::max(0, static_cast<int>(at - m_edges.begin()) - 1);
  }

  void PlaceRegions() {
    for (size_t id = 0; id < m_regions.size(); ++id) {
      const Region& region = m_regions[id];
      const RuledGrid& grid = m_grids[region.grid];
      MergedRange range{m_gridRows[region.grid][static_cast<size_t>(region.firstRow)],
                        ColumnStarting(grid.xs[static_cast<size_t>(region.firstColumn)]),
                        m_gridRows[region.grid][static_cast<size_t>(region.lastRow)],
                        ColumnEndingAt(grid.xs[static_cast<size_t>(region.lastColumn) + 1])};
      range.lastColumn = std::max(range.lastColumn, range.firstColumn);
      Pending& cell = m_cells[{range.firstRow, range.firstColumn}];
      cell.style.border = true;
      bool styled = false;
      for (const Piece& piece : m_pieces) {
        if (piece.region != static_cast<int>(id)) continue;
        if (!styled) {
          SetTextStyle(cell.style, piece);
          styled = true;
        }
        Append(cell, piece);
      }
      if (range.lastRow > range.firstRow || range.lastColumn > range.firstColumn) AddMerge(range);
    }
  }

  void PlaceFreeText() {
    for (const FreeRow& row : m_freeRows) {
      const int sheetRow = m_freeRowOf.at(&row);
      std::vector<const Piece*> pieces = row.pieces;
      std::sort(pieces.begin(), pieces.end(),
                [](const Piece* a, const Piece* b) { return a->box.x0 < b->box.x0; });
      for (const Piece* piece : pieces) {
        const auto key = std::make_pair(sheetRow, ColumnStarting(piece->box.x0));
        const bool fresh = m_cells.find(key) == m_cells.end();
        Pending& cell = m_cells[key];
        if (fresh) SetTextStyle(cell.style, *piece);
        Append(cell, *piece);
      }
    }
  }

  // A merged range that would overlap one already there (tables drawn over each other) is left
  // out: spreadsheets refuse overlapping ranges.
  void AddMerge(const MergedRange& range) {
    for (const MergedRange& other : m_sheet.merges)
      if (range.firstRow <= other.lastRow && other.firstRow <= range.lastRow &&
          range.firstColumn <= other.lastColumn && other.firstColumn <= range.lastColumn)
        return;
    m_sheet.merges.push_back(range);
  }

  void SetTextStyle(CellStyle& style, const Piece& piece) const {
    const SourceChar& first = piece.chars.front();
    style.size = std::clamp(std::round(SizeOf(m_page, first) * 2) / 2, 1.0, 409.0);
    const TextStyle* source = StyleOf(m_page, first);
    style.bold = source && source->bold;
  }

  // The piece's text after what the cell holds: on the same line after a space, else on a
  // line of its own.
  void Append(Pending& cell, const Piece& piece) const {
    if (!cell.text.empty()) {
      const bool sameLine = std::fabs(piece.baseline - cell.baseline) < 0.5 * cell.style.size;
      cell.text += sameLine ? " " : "\n";
    }
    cell.baseline = piece.baseline;
    for (const SourceChar& c : piece.chars)
      if (IsXmlChar(c.code) && (c.code >= 0x20 || c.code == '\t')) AppendUtf8(cell.text, c.code == '\t' ? U' ' : c.code);
    while (!cell.text.empty() && cell.text.back() == ' ') cell.text.pop_back();
  }

  Sheet Finish() {
    for (auto& [at, pending] : m_cells) {
      SheetCell cell{at.first, at.second, LimitedText(pending.text), std::nullopt, 0};
      CellStyle style = pending.style;
      style.wrap = cell.text.find('\n') != std::string::npos;
      if (!style.wrap) {
        if (const auto number = ReadCellNumber(cell.text)) {
          cell.number = number->value;
          style.numberFormat = number->format;
        }
      }
      cell.style = StyleIndex(style);
      m_sheet.cells.push_back(std::move(cell));
    }
    return std::move(m_sheet);
  }

  static std::string LimitedText(const std::string& text) {
    const std::u32string codes = DecodeUtf8(text);
    if (codes.size() <= kMaxCellChars) return text;
    std::string limited;
    for (size_t i = 0; i < kMaxCellChars; ++i) AppendUtf8(limited, codes[i]);
    return limited;
  }

  int StyleIndex(const CellStyle& style) {
    const auto found = std::find(m_sheet.styles.begin(), m_sheet.styles.end(), style);
    if (found != m_sheet.styles.end()) return static_cast<int>(found - m_sheet.styles.begin());
    m_sheet.styles.push_back(style);
    return static_cast<int>(m_sheet.styles.size()) - 1;
  }

  const PageContent& m_page;
  std::vector<RuledGrid> m_grids;
  std::vector<std::vector<std::vector<int>>> m_regionAt;  // grid, row, column: region id
  std::vector<Region> m_regions;
  std::vector<Piece> m_pieces;
  std::vector<FreeRow> m_freeRows;
  std::map<const FreeRow*, int> m_freeRowOf;
  std::vector<std::vector<int>> m_gridRows;  // grid, grid row: sheet row
  std::vector<double> m_edges;               // the columns' left edges
  std::map<std::pair<int, int>, Pending> m_cells;
  Sheet m_sheet;
};

}  // namespace

Sheet LayOutSheet(const PageContent& page) { return SheetBuilder(page).Build(); }

std::string SheetName(int page) {
  std::string name;
  AppendUtf8(name, U'\u7B2C');  // 第
  name += std::to_string(page);
  AppendUtf8(name, U'\u9875');  // 页
  return name;
}
