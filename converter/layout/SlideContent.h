// A PDF page as a slide: the slide the page's size, and the page's text as boxes of one line
// each, to be laid over a picture of everything else the page shows. Distances are in points
// from the slide's top left corner.
#pragma once

#include <vector>

#include "converter/layout/PageContent.h"
#include "converter/layout/PageLayout.h"

struct SlideTextBox {
  Box box;                // the line's extent on the page
  std::vector<Run> runs;  // style indexes into Slide::styles
};

struct Slide {
  double width = 0, height = 0;
  // Presentation programs take slides from one inch to 56 inches a side: a page outside is
  // scaled as a whole to fit, and everything on it with it (1 when it fits).
  double scale = 1;
  std::vector<TextStyle> styles;    // sizes scaled
  std::vector<SlideTextBox> texts;  // boxes scaled
};

constexpr double kMinSlideSide = 72, kMaxSlideSide = 56 * 72;

// The page's lines as text boxes, each cut into runs where the style changes; blank lines go.
Slide SlideOfPage(const PageContent& page);
