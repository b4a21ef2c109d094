// The layout stage: the portable page analysis every editable output shares. A page's content
// (PageContent.h), as the renderer reads it, becomes flowing paragraphs and ruled tables, a
// worksheet or a slide; cell numbers, font names and Unicode classes serve it. It uses nothing
// outside the standard library: no Windows, no PDF library, no drawing library, so that it
// builds natively and is fuzzed.
//
// A page rebuilt as flowing content: paragraphs of styled runs, tables and pictures, in reading
// order, with the page's size and margins. Distances are in points. Document writers (Word,
// rich text) turn it into their format; other office formats can start from it too.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "converter/layout/PageContent.h"

// Where a run stands against its line: on it, or raised or lowered and smaller (a footnote
// mark, an index).
enum class Script { kNormal, kSuper, kSub };

// A stretch of text in one style; text is UTF-8.
struct Run {
  std::string text;
  int style = 0;  // index into PageLayout::styles
  Script script = Script::kNormal;
};

enum class Alignment { kLeft, kCenter, kRight, kJustify };

struct Paragraph {
  std::vector<Run> runs;
  Alignment alignment = Alignment::kLeft;
  double indent = 0;       // from the left margin (of the page, or of the table cell)
  double firstLine = 0;    // of the first line, beyond `indent`; negative for a hanging one
  double spaceBefore = 0;  // gap above the paragraph's first line
  double lineHeight = 0;   // the height of each line: the distance between baselines
  bool heading = false;    // larger than the page's body text
  Box box;                 // where its lines stood on the page

  std::string Text() const;
};

struct TableCell {
  std::vector<Paragraph> paragraphs;
};

struct Table {
  std::vector<double> columnWidths;
  std::vector<double> rowHeights;
  std::vector<std::vector<TableCell>> rows;  // rows x columns
  double indent = 0;
  double spaceBefore = 0;
  Box box;
};

struct Picture {
  int image = 0;  // index into PageLayout::images
  double indent = 0;
  double spaceBefore = 0;
  Box box;
};

using LayoutItem = std::variant<Paragraph, Table, Picture>;

// A run of the page's content in one column, starting at `left` (from the page's left edge).
struct ColumnFlow {
  double left = 0, width = 0;
  std::vector<LayoutItem> items;
};

// A horizontal stripe of the page: one column of text, or two read one after the other.
struct Band {
  std::vector<ColumnFlow> columns;
  // The gap above a stripe of two columns, which their first items leave out: word processors
  // start the second column level with the first one's text, after its spacing.
  double spaceBefore = 0;
};

struct PageMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct PageLayout {
  double width = 0, height = 0;
  PageMargins margins;
  std::vector<TextStyle> styles;
  std::vector<SourceImage> images;
  std::vector<Band> bands;  // top to bottom
};

// The page's content, in reading order: text of two columns column by column, ruled tables as
// tables, pictures where they stand.
PageLayout AnalysePage(PageContent content);
