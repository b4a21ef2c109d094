// A page rebuilt for a word processor. Text inside a ruled grid goes to the grid's cells; the
// rest is read by columns: when the page's narrow lines leave a vertical gutter free, stripes
// of two columns are read left column first, and content that crosses the gutter (a title, a
// wide table) forms stripes of one column between them.
#include <algorithm>
#include <cmath>
#include <optional>

#include "converter/layout/PageLayout.h"
#include "converter/layout/RulingTables.h"
#include "converter/layout/TextFlow.h"

namespace {

// Space between the cell's border and its text.
constexpr double kCellPadding = 2;

enum class Kind { kLine, kTable, kPicture };

struct Element {
  Kind kind;
  size_t index;
  Box box;
};

struct Gutter {
  double left = 0, right = 0;
};

// The lines of each cell of each grid, and the lines outside all grids.
struct Sorted {
  std::vector<std::vector<std::vector<std::vector<SourceLine>>>> cells;  // grid, row, column
  std::vector<SourceLine> free;
};

Box BoxOfChars(const std::vector<SourceChar>& chars) {
  Box box;
  for (const SourceChar& c : chars) box = box.united(c.box);
  return box;
}

SourceLine PartOf(const SourceLine& line, std::vector<SourceChar> chars) {
  SourceLine part;
  part.block = line.block;
  part.baseline = line.baseline;
  part.box = BoxOfChars(chars);
  if (part.box.empty()) part.box = line.box;
  part.chars = std::move(chars);
  return part;
}

Sorted SortIntoCells(const std::vector<SourceLine>& lines, const std::vector<RuledGrid>& grids) {
  Sorted sorted;
  for (const RuledGrid& grid : grids)
    sorted.cells.emplace_back(grid.ys.size() - 1,
                              std::vector<std::vector<SourceLine>>(grid.xs.size() - 1));
  for (const SourceLine& line : lines) {
    std::vector<SourceChar> outside;
    // The characters of this line in each cell, in the order met.
    std::vector<std::pair<std::vector<SourceLine>*, std::vector<SourceChar>>> inside;
    for (const SourceChar& c : line.chars) {
      std::vector<SourceLine>* cell = nullptr;
      for (size_t g = 0; g < grids.size() && !cell; ++g) {
        const int row = grids[g].RowAt(c.box.centerY()), column = grids[g].ColumnAt(c.box.centerX());
        if (row >= 0 && column >= 0)
          cell = &sorted.cells[g][static_cast<size_t>(row)][static_cast<size_t>(column)];
      }
      if (!cell) {
        outside.push_back(c);
        continue;
      }
      if (inside.empty() || inside.back().first != cell) inside.emplace_back(cell, std::vector<SourceChar>());
      inside.back().second.push_back(c);
    }
    for (auto& [cell, chars] : inside) cell->push_back(PartOf(line, std::move(chars)));
    if (!outside.empty()) sorted.free.push_back(PartOf(line, std::move(outside)));
  }
  return sorted;
}

// The narrower of two columns is at least this share of the wider one's width.
constexpr double kNarrowestColumn = 0.4;

// The vertical strip near the middle of the text that the fewest narrow lines cover (a
// centred heading may cross it), with narrow lines on both sides of it beside each other;
// nothing when the page is one column.
std::optional<Gutter> FindGutter(const std::vector<SourceLine>& lines, double left, double right) {
  const double width = right - left;
  std::vector<const SourceLine*> narrow;
  for (const SourceLine& line : lines)
    if (line.box.width() < 0.55 * width) narrow.push_back(&line);
  if (narrow.size() < 4 || width < 20) return std::nullopt;
  // How many lines cover each of 1000 strips of the text's width.
  constexpr int kStrips = 1000;
  const double strip = width / kStrips;
  std::vector<int> cover(kStrips + 1, 0);
  const auto stripAt = [&](double x) {
    return std::clamp(static_cast<int>((x - left) / strip), 0, kStrips);
  };
  for (const SourceLine* line : narrow) {
    ++cover[static_cast<size_t>(stripAt(line->box.x0))];
    --cover[static_cast<size_t>(stripAt(line->box.x1) + (stripAt(line->box.x1) < kStrips))];
  }
  for (int i = 1; i <= kStrips; ++i) cover[static_cast<size_t>(i)] += cover[static_cast<size_t>(i - 1)];
  const int from = kStrips * 3 / 10, to = kStrips * 7 / 10;
  int fewest = *std::min_element(cover.begin() + from, cover.begin() + to);
  if (fewest > std::max<int>(1, static_cast<int>(narrow.size() / 10))) return std::nullopt;
  // The widest run of strips with that count that reaches into the middle.
  int bestStart = -1, bestLength = 0;
  for (int i = from; i < to; ++i) {
    if (cover[static_cast<size_t>(i)] != fewest) continue;
    int start = i, end = i;
    while (start > 0 && cover[static_cast<size_t>(start - 1)] == fewest) --start;
    while (end < kStrips && cover[static_cast<size_t>(end + 1)] == fewest) ++end;
    if (end - start + 1 > bestLength) bestStart = start, bestLength = end - start + 1;
    i = end;
  }
  Gutter best{left + bestStart * strip, left + (bestStart + bestLength) * strip};
  if (best.right - best.left < 6) return std::nullopt;
  // Columns are of like widths: a narrow strip of tags or notes at one side of the text (a
  // manual's "[Function]" beside each entry) is no column, and reading it as one squeezes the
  // text beside it into a column that overflows the page.
  const double leftWidth = best.left - left, rightWidth = right - best.right;
  if (std::min(leftWidth, rightWidth) < kNarrowestColumn * std::max(leftWidth, rightWidth))
    return std::nullopt;
  // Both sides hold lines, and they stand beside each other rather than one above the other.
  double leftTop = 1e9, leftBottom = -1e9, rightTop = 1e9, rightBottom = -1e9;
  size_t leftCount = 0, rightCount = 0;
  for (const SourceLine* line : narrow) {
    if (line->box.x1 <= best.left) {
      ++leftCount;
      leftTop = std::min(leftTop, line->box.y0), leftBottom = std::max(leftBottom, line->box.y1);
    } else if (line->box.x0 >= best.right) {
      ++rightCount;
      rightTop = std::min(rightTop, line->box.y0), rightBottom = std::max(rightBottom, line->box.y1);
    }
  }
  if (leftCount < 2 || rightCount < 2) return std::nullopt;
  if (std::min(leftBottom, rightBottom) - std::max(leftTop, rightTop) <= 0) return std::nullopt;
  return best;
}

class PageBuilder {
 public:
  PageBuilder(PageContent& content, PageLayout& layout) : m_content(content), m_layout(layout) {}

  void Build() {
    const std::vector<RuledGrid> grids = FindRuledGrids(m_content.rules);
    Sorted sorted = SortIntoCells(m_content.lines, grids);
    m_grids = grids;
    m_cells = std::move(sorted.cells);
    m_free = std::move(sorted.free);
    m_bodySize = BodyTextSize(m_content.lines, m_content.styles);

    std::vector<Element> elements;
    for (size_t i = 0; i < m_free.size(); ++i) elements.push_back({Kind::kLine, i, m_free[i].box});
    for (size_t i = 0; i < m_grids.size(); ++i) elements.push_back({Kind::kTable, i, m_grids[i].box()});
    for (size_t i = 0; i < m_content.images.size(); ++i)
      elements.push_back({Kind::kPicture, i, m_content.images[i].box});
    SetMargins(elements);
    if (elements.empty()) {
      m_layout.bands.push_back(Band{{ColumnFlow{m_layout.margins.left, TextWidth(), {}}}});
      return;
    }
    const double left = m_layout.margins.left, right = left + TextWidth();
    const auto gutter = FindGutter(m_free, left, right);
    std::sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
      return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
    });
    double bottom = m_layout.margins.top;
    std::vector<Element> stripe;
    bool stripeSpans = false;
    for (const Element& element : elements) {
      const bool spans = !gutter || (element.box.x0 < gutter->left - 1 && element.box.x1 > gutter->right + 1);
      if (!stripe.empty() && spans != stripeSpans) {
        bottom = AddBand(stripe, stripeSpans ? nullptr : &*gutter, bottom);
        stripe.clear();
      }
      stripeSpans = spans;
      stripe.push_back(element);
    }
    AddBand(stripe, stripeSpans ? nullptr : &*gutter, bottom);
  }

 private:
  double TextWidth() const {
    return m_layout.width - m_layout.margins.left - m_layout.margins.right;
  }

  // Margins from the extent of the content; the bottom one is kept small, so that text drawn a
  // little taller by the reader's fonts does not spill onto a page of its own, and the right one
  // leaves room for slightly wider fonts.
  void SetMargins(const std::vector<Element>& elements) {
    Box& extent = m_extent;
    for (const Element& element : elements) extent = extent.united(element.box);
    PageMargins& margins = m_layout.margins;
    const double width = m_layout.width, height = m_layout.height;
    if (extent.empty()) {
      margins = PageMargins{std::min(72.0, width / 8), std::min(72.0, height / 8),
                            std::min(72.0, width / 8), std::min(72.0, height / 8)};
      return;
    }
    margins.left = std::clamp(extent.x0, 0.0, width * 0.4);
    margins.top = std::clamp(extent.y0, 0.0, height * 0.4);
    const double right = std::clamp(width - extent.x1, 0.0, width * 0.4);
    margins.right = std::max(0.0, right - std::min(right, 0.04 * extent.width() + 4));
    margins.bottom = std::clamp(height - extent.y1, 0.0, std::min(24.0, height * 0.1));
  }

  // One stripe of the page: one column, or two when a gutter divides it and both sides hold
  // something. Returns its bottom.
  double AddBand(const std::vector<Element>& stripe, const Gutter* gutter, double top) {
    std::vector<Element> sides[2];
    if (gutter)
      for (const Element& element : stripe)
        sides[element.box.centerX() < gutter->left ? 0 : 1].push_back(element);
    Band band;
    double bottom = top;
    const double pageRight = m_layout.margins.left + TextWidth();
    if (sides[0].empty() || sides[1].empty()) {
      band.columns.push_back(ColumnFlow{m_layout.margins.left, TextWidth(), {}});
      bottom = Fill(band.columns[0], stripe, m_extent.x1, top);
    } else {
      double rightStart = gutter->right;
      for (const Element& element : sides[1]) rightStart = std::min(rightStart, element.box.x0);
      rightStart = std::max(rightStart, gutter->left);
      band.columns.push_back(
          ColumnFlow{m_layout.margins.left, gutter->left - m_layout.margins.left, {}});
      band.columns.push_back(ColumnFlow{rightStart, pageRight - rightStart, {}});
      for (int side = 0; side < 2; ++side) {
        double textRight = 0;
        for (const Element& element : sides[side]) textRight = std::max(textRight, element.box.x1);
        bottom = std::max(bottom, Fill(band.columns[static_cast<size_t>(side)], sides[side],
                                       textRight, top));
      }
      const auto spaceBefore = [](LayoutItem& item) -> double& {
        return std::visit([](auto& shown) -> double& { return shown.spaceBefore; }, item);
      };
      band.spaceBefore = std::min(spaceBefore(band.columns[0].items.front()),
                                  spaceBefore(band.columns[1].items.front()));
      for (ColumnFlow& column : band.columns) spaceBefore(column.items.front()) -= band.spaceBefore;
    }
    m_layout.bands.push_back(std::move(band));
    return bottom;
  }

  // The column's items from its elements (top to bottom), its text reaching `right` where
  // lines are full; returns the bottom of the last.
  double Fill(ColumnFlow& column, const std::vector<Element>& elements, double right, double top) {
    FlowCursor cursor{top};
    std::vector<SourceLine> lines;
    const auto flushLines = [&] {
      if (lines.empty()) return;
      for (Paragraph& paragraph : BuildParagraphs(VisualLines(std::move(lines)), m_content.styles,
                                                  column.left, right, m_bodySize, cursor))
        column.items.emplace_back(std::move(paragraph));
      lines.clear();
    };
    for (const Element& element : elements) {
      if (element.kind == Kind::kLine) {
        lines.push_back(m_free[element.index]);
        continue;
      }
      flushLines();
      if (element.kind == Kind::kTable) {
        column.items.emplace_back(MakeTable(element.index, column.left, cursor));
      } else {
        Picture picture;
        picture.image = static_cast<int>(element.index);
        picture.box = element.box;
        picture.indent = std::max(0.0, element.box.x0 - column.left);
        picture.spaceBefore = std::max(0.0, element.box.y0 - cursor.bottom);
        cursor.bottom = std::max(cursor.bottom, element.box.y1);
        column.items.emplace_back(std::move(picture));
      }
    }
    flushLines();
    return cursor.bottom;
  }

  Table MakeTable(size_t index, double left, FlowCursor& cursor) {
    const RuledGrid& grid = m_grids[index];
    Table table;
    table.box = grid.box();
    table.indent = std::max(0.0, grid.xs.front() - left);
    table.spaceBefore = std::max(0.0, grid.ys.front() - cursor.bottom);
    for (size_t i = 0; i + 1 < grid.xs.size(); ++i) table.columnWidths.push_back(grid.xs[i + 1] - grid.xs[i]);
    for (size_t r = 0; r + 1 < grid.ys.size(); ++r) {
      table.rowHeights.push_back(grid.ys[r + 1] - grid.ys[r]);
      table.rows.emplace_back();
      for (size_t c = 0; c + 1 < grid.xs.size(); ++c) {
        FlowCursor inCell{grid.ys[r]};
        TableCell cell;
        cell.paragraphs = BuildParagraphs(VisualLines(std::move(m_cells[index][r][c])),
                                          m_content.styles, grid.xs[c] + kCellPadding,
                                          grid.xs[c + 1] - kCellPadding, m_bodySize, inCell);
        table.rows.back().push_back(std::move(cell));
      }
    }
    cursor.bottom = std::max(cursor.bottom, grid.ys.back());
    return table;
  }

  PageContent& m_content;
  PageLayout& m_layout;
  std::vector<RuledGrid> m_grids;
  std::vector<std::vector<std::vector<std::vector<SourceLine>>>> m_cells;
  std::vector<SourceLine> m_free;
  double m_bodySize = 10;
  Box m_extent;  // of everything the page shows
};

}  // namespace

int PageContent::StyleIndex(const TextStyle& style) {
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i] == style) return static_cast<int>(i);
  styles.push_back(style);
  return static_cast<int>(styles.size() - 1);
}

PageLayout AnalysePage(PageContent content) {
  PageLayout layout;
  layout.width = content.width;
  layout.height = content.height;
  PageBuilder(content, layout).Build();
  layout.styles = std::move(content.styles);
  layout.images = std::move(content.images);
  return layout;
}
