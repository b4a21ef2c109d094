// Pages rebuilt as flowing content: reading order of columns, paragraphs from lines, ruled
// tables and pictures, on page content made up here.
#include <gtest/gtest.h>

#include "tests/converter/PageContentBuilder.h"
#include "converter/layout/PageLayout.h"
#include "converter/layout/RulingTables.h"

namespace {

// Each test that uses this text compares a paragraph's Text() with it whole, so its wrapped lines
// must join back into exactly this string, single spaces included.
const std::string kLorem =
    "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut "
    "labore et dolore magna aliqua ut enim ad minim veniam quis nostrud exercitation";

// Every item of a page as text, in reading order: paragraphs by their text, tables as
// "[cell|cell/cell|cell]", pictures as "<image n>"; columns of a band end with "||".
std::vector<std::string> Items(const PageLayout& page) {
  // Walks bands, then their columns, then each column's items. A "||" follows each column only
  // when its band has more than one, so a one-column page yields none. For example, a band with
  // one paragraph per column gives "L", "||", "R", "||".
  std::vector<std::string> items;
  for (const Band& band : page.bands) {
    for (const ColumnFlow& column : band.columns) {
      for (const LayoutItem& item : column.items) {
        // Anything that is neither a Paragraph nor a Picture is read as a Table; std::get throws
        // std::bad_variant_access if the item holds some other alternative.
        if (const auto* paragraph = std::get_if<Paragraph>(&item)) {
          items.push_back(paragraph->Text());
        } else if (const auto* picture = std::get_if<Picture>(&item)) {
          items.push_back("<image " + std::to_string(picture->image) + ">");
        } else {
          std::string cells = "[";
          for (const auto& row : std::get<Table>(item).rows) {
            // A size above 1 means text already follows the opening "[", so "/" goes between rows
            // and not before the first.
            if (cells.size() > 1) cells += "/";
            for (size_t c = 0; c < row.size(); ++c)
              cells += (c ? "|" : "") + (row[c].paragraphs.empty() ? "" : row[c].paragraphs[0].Text());
          }
          items.push_back(cells + "]");
        }
      }
      if (band.columns.size() > 1) items.push_back("||");
    }
  }
  return items;
}

// Both .at() and std::get throw on a wrong index or a wrong kind of item, so an unexpected layout
// fails the test instead of reading out of range.
const Paragraph& ParagraphAt(const PageLayout& page, size_t band, size_t column, size_t item) {
  return std::get<Paragraph>(page.bands.at(band).columns.at(column).items.at(item));
}

// Expects three bands: the centred title, a band of two columns, and the full-width line beneath
// them.
TEST(PageAnalysis, TwoColumnsAreReadColumnByColumnBetweenFullWidthText) {
  PageContentBuilder page;
  page.Line("A Title Across The Columns Of This Page", 111, 80, 20, true);  // centred
  page.Paragraph(kLorem, 72, 120, 220);
  page.Paragraph("Second left paragraph ends here.", 72, 200, 220);
  page.Paragraph(kLorem, 320, 120, 220);
  page.Paragraph("Text under both columns that runs across the whole page in one line.", 72,
                 300, 470);
  const PageLayout layout = AnalysePage(page.page());
  EXPECT_EQ(Items(layout),
            (std::vector<std::string>{"A Title Across The Columns Of This Page", kLorem,
                                      "Second left paragraph ends here.", "||", kLorem, "||",
                                      "Text under both columns that runs across the whole page "
                                      "in one line."}));
  // Three bands match the single "||"-marked stripe in the items above, with the title before it
  // and the full-width text after it.
  ASSERT_EQ(layout.bands.size(), 3u);
  const Band& columns = layout.bands[1];
  EXPECT_NEAR(columns.columns[0].left, 72, 0.5);
  EXPECT_NEAR(columns.columns[1].left, 320, 0.5);
  // The gap above the columns is the stripe's, so that both columns start level.
  EXPECT_GT(columns.spaceBefore, 10);
  EXPECT_NEAR(ParagraphAt(layout, 1, 0, 0).spaceBefore, 0, 0.01);
  EXPECT_NEAR(ParagraphAt(layout, 1, 1, 0).spaceBefore, 0, 0.01);
  EXPECT_TRUE(ParagraphAt(layout, 0, 0, 0).heading);
  EXPECT_EQ(ParagraphAt(layout, 0, 0, 0).alignment, Alignment::kCenter);
  EXPECT_FALSE(ParagraphAt(layout, 1, 0, 0).heading);
  EXPECT_NEAR(ParagraphAt(layout, 1, 0, 0).lineHeight, 12, 0.01);
}

// Each "[Function]" tag shares its baseline with a line starting at 72. Treating the tags as a
// second column would put "||" into the items; the test expects none.
TEST(PageAnalysis, TagsAtTheTextsRightEdgeMakeNoColumn) {
  PageContentBuilder page;
  for (int entry = 0; entry < 4; ++entry) {
    const double y = 100 + entry * 80;
    page.Line("int asn1_function (node_t * tree,", 72, y).Line("[Function]", 490, y);
    page.Line("structure: pointer to the structure.", 90, y + 14);
    page.Line("Returns: a long line of text that runs across most of the page's width.", 72,
              y + 28);
  }
  const std::vector<std::string> items = Items(AnalysePage(page.page()));
  // The item count is printed on failure to show how the page was split.
  EXPECT_EQ(std::count(items.begin(), items.end(), "||"), 0) << items.size();
}

TEST(PageAnalysis, LinesJoinIntoParagraphsAsTheirPlaceAndStyleSay) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // lines, 12 points apart at x = 72 unless a case says
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"hyphen before a lower-case letter", {"the word infor-", "mation is whole"},
       {"the word information is whole"}},
      {"hyphen before a capital", {"the pact of East-", "West talks"}, {"the pact of East- West talks"}},
      {"Chinese lines", {u8"中文段落的第一行文字", u8"第二行"}, {u8"中文段落的第一行文字第二行"}},
  };
  for (const Case& c : cases) {
    PageContentBuilder page;
    double baseline = 100;
    for (const std::string& text : c.texts) {
      page.Line(text, 72, baseline);
      baseline += 12;
    }
    // A line elsewhere sets the column's width to the first line's: that one is full.
    const double width = page.page().lines[0].box.width();
    page.Line(std::string(static_cast<size_t>(width / 5 + 0.5), 'x'), 72, 400);
    std::vector<std::string> items = Items(AnalysePage(page.page()));
    // The line of x's sits lowest on the page, at baseline 400, so it comes last. Dropping it
    // leaves only the case's own paragraphs to compare.
    items.pop_back();
    EXPECT_EQ(items, c.paragraphs) << c.name;
  }
}

TEST(PageAnalysis, ParagraphsBreakAtGapsIndentsShortLinesAndSizeChanges) {
  PageContentBuilder page;
  const double width = 300;
  double y = page.Paragraph(kLorem, 72, 100, width);
  y = page.Paragraph(kLorem, 72, y, width, 10, 12, 20);  // indented first line, no gap
  // The gap of 20 points is measured from where the previous paragraph ends; the check at 368
  // expects it back as this paragraph's spaceBefore.
  y = page.Paragraph("After a gap.", 72, y + 20, width);
  // This paragraph is only 4 points further down, so the break the test expects here comes from
  // the larger type.
  page.Paragraph("Larger text", 72, y + 4, width, 14, 16);
  const PageLayout layout = AnalysePage(page.page());
  EXPECT_EQ(Items(layout),
            (std::vector<std::string>{kLorem, kLorem, "After a gap.", "Larger text"}));
  const Paragraph& indented = ParagraphAt(layout, 0, 0, 1);
  // The 20-point first-line offset is kept apart from the paragraph's indent, which stays 0.
  EXPECT_NEAR(indented.firstLine, 20, 0.5);
  EXPECT_NEAR(indented.indent, 0, 0.5);
  EXPECT_NEAR(ParagraphAt(layout, 0, 0, 2).spaceBefore, 20, 0.5);
  EXPECT_EQ(ParagraphAt(layout, 0, 0, 0).alignment, Alignment::kLeft);
}

TEST(PageAnalysis, RuledGridsBecomeTablesWithTheirCellsText) {
  PageContentBuilder page;
  page.Line("Before the table", 72, 100);
  // Column rules at 72, 172 and 372 and row rules at 120, 140 and 160 give widths 100 and 200 and
  // heights 20 and 20, which the checks at 386 and 387 read back.
  page.Grid({72, 172, 372}, {120, 140, 160});
  // One line of the PDF's text running over two cells is split between them.
  page.Line("Name" + std::string(20, ' ') + "Value", 76, 134);
  page.Line("Alpha", 76, 154).Line("42", 176, 154);
  page.Line("After the table", 72, 190);
  // A single framed box is a frame, not a table.
  page.Grid({72, 300}, {220, 260}).Line("Framed note", 80, 240);
  const PageLayout layout = AnalysePage(page.page());
  EXPECT_EQ(Items(layout), (std::vector<std::string>{"Before the table", "[Name|Value/Alpha|42]",
                                                     "After the table", "Framed note"}));
  // Item 1 is the table, between "Before the table" and "After the table".
  const Table& table = std::get<Table>(layout.bands[0].columns[0].items[1]);
  EXPECT_EQ(table.columnWidths, (std::vector<double>{100, 200}));
  EXPECT_EQ(table.rowHeights, (std::vector<double>{20, 20}));
  EXPECT_NEAR(table.indent, 0, 0.01);
}

TEST(PageAnalysis, GridsComeFromStrokesThatMeetAndNotFromThickShapes) {
  struct Case {
    const char* name;
    std::vector<Box> rules;
    size_t grids;
  } const cases[] = {
      {"cell outlines drawn one by one",
       {{100, 100, 200, 101}, {200, 100, 300, 101}, {100, 150, 300, 151}, {100, 100, 101, 150},
        {200, 100, 201, 150}, {300, 100, 301, 150}},
       1},
      {"two tables apart",
       {{100, 100, 300, 101}, {100, 150, 300, 151}, {100, 100, 101, 150}, {200, 100, 201, 150},
        {300, 100, 301, 150}, {100, 400, 300, 401}, {100, 450, 300, 451}, {100, 400, 101, 450},
        {200, 400, 201, 450}, {300, 400, 301, 450}},
       2},
      {"filled blocks", {{100, 100, 300, 140}, {100, 150, 300, 190}}, 0},
      {"an underline", {{100, 100, 300, 101}}, 0},
  };
  // In the first case, two half-width top strokes meet at x = 200, and together with the full
  // bottom stroke and three uprights they form one grid. In contrast, the 40-point-tall blocks and
  // a lone underline form no grid.
  for (const Case& c : cases) EXPECT_EQ(FindRuledGrids(c.rules).size(), c.grids) << c.name;
}

TEST(PageAnalysis, PicturesStandInTheFlowAndMarginsFollowTheContent) {
  PageContentBuilder page;
  page.Line("Above the picture", 90, 100);
  page.Image(Box{120, 120, 320, 220});
  page.Line("Below the picture", 90, 250);
  const PageLayout layout = AnalysePage(page.page());
  EXPECT_EQ(Items(layout),
            (std::vector<std::string>{"Above the picture", "<image 0>", "Below the picture"}));
  const Picture& picture = std::get<Picture>(layout.bands[0].columns[0].items[1]);
  // The indent is the picture's left edge less the left margin: 120 − 90 = 30.
  EXPECT_NEAR(picture.indent, 30, 0.01);
  // The left margin follows the text and picture, which start no further left than 90.
  EXPECT_NEAR(layout.margins.left, 90, 0.01);
  EXPECT_NEAR(layout.margins.top, 91, 0.01);
  // The bottom margin stays small whatever the page leaves free.
  EXPECT_LE(layout.margins.bottom, 24);
  // There is one image entry, matching the single picture item shown as "<image 0>".
  ASSERT_EQ(layout.images.size(), 1u);
}

TEST(PageAnalysis, AnEmptyPageKeepsItsSize) {
  PageContentBuilder page(842, 595);
  const PageLayout layout = AnalysePage(page.page());
  EXPECT_EQ(layout.width, 842);
  // Even an empty page keeps one band with a column, so indexing bands[0].columns[0] stays valid.
  ASSERT_EQ(layout.bands.size(), 1u);
  EXPECT_TRUE(layout.bands[0].columns[0].items.empty());
}

}  // namespace
