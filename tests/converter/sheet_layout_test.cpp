// Pages laid out as worksheets: the number rules of cell texts, ruled tables with merged cells,
// text without lines in rows and columns.
#include <gtest/gtest.h>

#include <cmath>

#include "converter/layout/SheetLayout.h"
#include "converter/layout/SheetNumbers.h"
#include "tests/converter/PageContentBuilder.h"

namespace {

// Grouped thousands need groups of exactly three digits; leading zeros and long digit runs such as
// phone or identity numbers stay text; a percent is divided by 100 and keeps its decimals in the
// format; plain whole numbers get an empty format; spaces around the number are allowed but not
// inside it.
TEST(SheetNumbers, AmountsAndPercentagesAreNumbersIdentifiersStayText) {
  struct Case {
    const char* text;
    bool number;
    double value;
    const char* format;
  } const cases[] = {
      {"1,234.50", true, 1234.5, "#,##0.00"}, {"1,234", true, 1234, "#,##0"},
      {"-12,345,678.9", true, -12345678.9, "#,##0.0"}, {"12%", true, 0.12, "0%"},
      {"7.25%", true, 0.0725, "0.00%"},        {" 42 ", true, 42, ""},
      {"3.14", true, 3.14, "0.00"},            {"0.5", true, 0.5, "0.0"},
      {"0", true, 0, ""},                      {"+8", true, 8, ""},
      {"0123", false, 0, ""},                  {"007", false, 0, ""},
      {"13812345678", false, 0, ""},           {"110101199003077777", false, 0, ""},
      {"1,23", false, 0, ""},                  {"12,3456", false, 0, ""},
      {",123", false, 0, ""},                  {"1.", false, 0, ""},
      {"1.2.3", false, 0, ""},                 {"12%%", false, 0, ""},
      {"1 234", false, 0, ""},                 {"", false, 0, ""},
      {"-", false, 0, ""},                     {"abc", false, 0, ""},
      {"12a", false, 0, ""},                   {"1,234,567,890,123,456", false, 0, ""},
  };
  for (const Case& c : cases) {
    // The result is an optional holding the value and its display format.
    const auto number = ReadCellNumber(c.text);
    ASSERT_EQ(number.has_value(), c.number) << c.text;
    // Cases of text only check that no number was read.
    if (!number) continue;
    EXPECT_DOUBLE_EQ(number->value, c.value) << c.text;
    EXPECT_EQ(number->format, c.format) << c.text;
  }
}

// Linear search over all cells; null when no cell sits at that row and column.
const SheetCell* CellAt(const Sheet& sheet, int row, int column) {
  for (const SheetCell& cell : sheet.cells)
    if (cell.row == row && cell.column == column) return &cell;
  return nullptr;
}

std::string TextAt(const Sheet& sheet, int row, int column) {
  const SheetCell* cell = CellAt(sheet, row, column);
  return cell ? cell->text : "<none>";
}

// A 3 x 3 grid whose top row is one cell across all columns (its inner vertical lines start
// below it) and whose first column's last two cells are one (no line between them).
PageContentBuilder MergedTablePage() {
  // Column lines at xs and row lines at ys, so every column is 100 wide and every row 20 high.
  PageContentBuilder page;
  const double xs[] = {72, 172, 272, 372}, ys[] = {100, 120, 140, 160};
  // Rules half a point above and below each line; these run across all three columns at the top,
  // below the title and at the bottom.
  for (double y : {ys[0], ys[1], ys[3]}) page.Rule(xs[0], y - 0.5, xs[3], y + 0.5);
  page.Rule(xs[1], ys[2] - 0.5, xs[3], ys[2] + 0.5);  // not across the first column
  page.Rule(xs[0] - 0.5, ys[0], xs[0] + 0.5, ys[3]).Rule(xs[3] - 0.5, ys[0], xs[3] + 0.5, ys[3]);
  // Inner verticals start at ys[1], so the title row has no column divisions and becomes one
  // merged cell.
  for (double x : {xs[1], xs[2]}) page.Rule(x - 0.5, ys[1], x + 0.5, ys[3]);
  // Arguments as used here: text, x, baseline, then optional size and bold.
  page.Line("Sales by region", 180, 114, 10, true);
  page.Line("North", 76, 134).Line("1,234.50", 176, 134).Line("12%", 276, 134);
  // "0123" must stay text because of its leading zero.
  page.Line("South", 76, 154).Line("0123", 176, 154).Line("7", 276, 154);
  return page;
}

TEST(SheetLayout, RuledTablesKeepTheirGridWithMergedCellsAndBorders) {
  const Sheet sheet = LayOutSheet(MergedTablePage().page());
  ASSERT_EQ(sheet.columnWidths.size(), 3u);
  EXPECT_NEAR(sheet.columnWidths[0], 100, 0.01);
  EXPECT_NEAR(sheet.columnWidths[2], 100, 0.01);
  ASSERT_EQ(sheet.rowHeights.size(), 3u);
  EXPECT_NEAR(sheet.rowHeights[1], 20, 0.01);

  // Each range reads first row, first column, last row, last column: the title spans row 0 across
  // columns 0 to 2, and column 0 spans rows 1 and 2.
  EXPECT_EQ(sheet.merges, (std::vector<MergedRange>{{0, 0, 0, 2}, {1, 0, 2, 0}}));
  EXPECT_EQ(TextAt(sheet, 0, 0), "Sales by region");
  // Lines that fall into one merged cell are joined with a newline.
  EXPECT_EQ(TextAt(sheet, 1, 0), "North\nSouth");
  EXPECT_EQ(TextAt(sheet, 2, 1), "0123");
  const SheetCell* amount = CellAt(sheet, 1, 1);
  ASSERT_TRUE(amount && amount->number);
  EXPECT_DOUBLE_EQ(*amount->number, 1234.5);
  // The number format is kept on the cell's style, found through its style index.
  EXPECT_EQ(sheet.styles[static_cast<size_t>(amount->style)].numberFormat, "#,##0.00");
  const SheetCell* share = CellAt(sheet, 1, 2);
  ASSERT_TRUE(share && share->number);
  EXPECT_DOUBLE_EQ(*share->number, 0.12);
  EXPECT_FALSE(CellAt(sheet, 2, 1)->number);
  // Every cell of the ruled grid gets a border.
  for (const SheetCell& cell : sheet.cells) EXPECT_TRUE(sheet.styles[static_cast<size_t>(cell.style)].border);
  const CellStyle& title = sheet.styles[static_cast<size_t>(CellAt(sheet, 0, 0)->style)];
  EXPECT_TRUE(title.bold);
  // The merged cell holding two lines is marked to wrap.
  EXPECT_TRUE(sheet.styles[static_cast<size_t>(CellAt(sheet, 1, 0)->style)].wrap);
}

TEST(SheetLayout, TextWithoutLinesLandsInRowsAndColumns) {
  PageContentBuilder page;
  page.Line("Price list", 72, 60, 16, true);
  // Left-aligned names, right-aligned amounts ending at 300, Chinese notes.
  const char* const rows[][3] = {{"Paper", "3.50", u8"纸张"}, {"Ink cartridge", "1,019.90", u8"墨盒"},
                                 {"Pen", "12", u8"笔"}};
  double baseline = 100;
  for (const auto& row : rows) {
    // Five points per character, so every amount ends at x 300 as right-aligned text would.
    const double amountWidth = std::string(row[1]).size() * 5.0;
    page.Line(row[0], 72, baseline).Line(row[1], 300 - amountWidth, baseline).Line(row[2], 360, baseline);
    baseline += 14;
  }
  page.Line("Prices include tax and may change without notice.", 72, baseline + 20);
  const Sheet sheet = LayOutSheet(page.page());

  // Five rows: the title, the three items and the closing note.
  ASSERT_EQ(sheet.rowHeights.size(), 5u);
  const std::string expected[][3] = {{"Price list", "<none>", "<none>"},
                                     {"Paper", "3.50", u8"纸张"},
                                     {"Ink cartridge", "1,019.90", u8"墨盒"},
                                     {"Pen", "12", u8"笔"},
                                     {"Prices include tax and may change without notice.", "<none>", "<none>"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TextAt(sheet, r, c), expected[r][c]) << r << "," << c;
  ASSERT_TRUE(CellAt(sheet, 2, 1)->number);
  EXPECT_DOUBLE_EQ(*CellAt(sheet, 2, 1)->number, 1019.9);
  EXPECT_TRUE(sheet.merges.empty());
  // The amounts' column reaches from the widest amount's left edge to the notes.
  ASSERT_EQ(sheet.columnWidths.size(), 3u);
  // Column 0 ends where the widest amount, "1,019.90" with 8 characters, begins: 300 - 40 = 260,
  // so 260 - 72 = 188.
  EXPECT_NEAR(sheet.columnWidths[0], 300 - 8 * 5.0 - 72, 0.01);
  // Column 1 runs from 260 to the notes at 360, so it is 100 wide.
  EXPECT_NEAR(sheet.columnWidths[1], 360 - (300 - 8 * 5.0), 0.01);
  EXPECT_TRUE(sheet.styles[static_cast<size_t>(CellAt(sheet, 0, 0)->style)].bold);
  // The title's style keeps its bold and its size of 16.
  EXPECT_DOUBLE_EQ(sheet.styles[static_cast<size_t>(CellAt(sheet, 0, 0)->style)].size, 16);
}

TEST(SheetLayout, AnEmptyPageIsAnEmptySheetAndNamesCountPages) {
  // A page with no content gives no cells and no rows.
  const Sheet sheet = LayOutSheet(PageContentBuilder().page());
  EXPECT_TRUE(sheet.cells.empty());
  EXPECT_TRUE(sheet.rowHeights.empty());
  // Sheet names carry the page number as given, counted from 1.
  EXPECT_EQ(SheetName(1), u8"第1页");
  EXPECT_EQ(SheetName(12), u8"第12页");
}

}  // namespace
