// Paragraphs from the lines of one column: lines of a paragraph joined into runs of one style,
// with the paragraph's alignment, indents and spacing read from where its lines stand.
#pragma once

#include <vector>

#include "converter/layout/PageLayout.h"

// The size of most of the page's text, against which headings stand out.
double BodyTextSize(const std::vector<SourceLine>& lines, const std::vector<TextStyle>& styles);

// Lines that share a baseline and follow each other left to right become one line; the result
// is ordered top to bottom.
std::vector<SourceLine> VisualLines(std::vector<SourceLine> lines);

// Where a column's paragraphs start and end, for the spacing of the next item.
struct FlowCursor {
  double bottom = 0;  // the bottom of the previous item, or the top of the column
};

// The paragraphs of a column's lines (top to bottom), the column running from `left` to
// `right`. Each paragraph's spacing counts from the cursor, which moves past it.
std::vector<Paragraph> BuildParagraphs(const std::vector<SourceLine>& lines,
                                       const std::vector<TextStyle>& styles, double left,
                                       double right, double bodySize, FlowCursor& cursor);

// A line is drawn this many times its text size high, baseline to baseline, when the page shows
// only one line of a paragraph; and its baseline sits this far down in it.
constexpr double kSingleLineHeight = 1.2;
constexpr double kBaselineShare = 0.8;
