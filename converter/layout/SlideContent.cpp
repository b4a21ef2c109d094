/*
 * Turns a page into a slide: SlideScale picks one factor that brings the page's sides into the
 * allowed range, and SlideOfPage applies it to the slide's size, to every style's size and to
 * every line's box. Each line that is not blank becomes one text box. Its runs break where the
 * character's style or its raised or lowered place, as ScriptsOf reports it, changes.
 */
#include "converter/layout/SlideContent.h"

#include <algorithm>

#include "converter/layout/Scripts.h"
#include "converter/layout/Unicode.h"

namespace {

// A 5000 by 3000 page is shrunk by 4032 / 5000 = 0.8064. A 36 by 50 page is grown by min(2, 80.64)
// = 2. The min keeps the longer side within bounds.
double SlideScale(double width, double height) {
  const double longer = std::max(width, height), shorter = std::min(width, height);
  if (longer > kMaxSlideSide) return kMaxSlideSide / longer;
  // A zero side leaves the scale at 1, and the clamps in SlideOfPage widen that side to the
  // minimum.
  if (shorter > 0 && shorter < kMinSlideSide)
    return std::min(kMinSlideSide / shorter, kMaxSlideSide / longer);
  return 1;
}

Box Scaled(const Box& box, double scale) {
  return Box{box.x0 * scale, box.y0 * scale, box.x1 * scale, box.y1 * scale};
}

bool IsBlank(const SourceLine& line) {
  return std::all_of(line.chars.begin(), line.chars.end(), [](const SourceChar& c) {
    // A line with no characters counts as blank, since all_of holds on an empty range.
    return c.code == ' ' || c.code == '\t' || c.code == 0xA0 || c.code == 0x3000;
  });
}

SlideTextBox TextBoxOf(const SourceLine& line, const std::vector<TextStyle>& styles,
                       double scale) {
  SlideTextBox box;
  box.box = Scaled(line.box, scale);
  const std::vector<Script> scripts = ScriptsOf(line, styles);
  for (size_t n = 0; n < line.chars.size(); ++n) {
    const SourceChar& c = line.chars[n];
    // Same-style characters on the baseline and in a superscript land in separate runs.
    if (box.runs.empty() || box.runs.back().style != c.style ||
        box.runs.back().script != scripts[n])
      box.runs.push_back(Run{{}, c.style, scripts[n]});
    AppendUtf8(box.runs.back().text, c.code);
  }
  return box;
}

}  // namespace

Slide SlideOfPage(const PageContent& page) {
  Slide slide;
  slide.scale = SlideScale(page.width, page.height);
  // A strip whose short side stays under 72 points after scaling is widened here alone, so it is
  // not scaled as a whole.
  slide.width = std::clamp(page.width * slide.scale, kMinSlideSide, kMaxSlideSide);
  slide.height = std::clamp(page.height * slide.scale, kMinSlideSide, kMaxSlideSide);
  slide.styles = page.styles;
  for (TextStyle& style : slide.styles) style.size *= slide.scale;
  for (const SourceLine& line : page.lines)
    if (!IsBlank(line)) slide.texts.push_back(TextBoxOf(line, page.styles, slide.scale));
  return slide;
}
