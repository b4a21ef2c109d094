/*
 * Builds a column's paragraphs from its extracted lines. VisualLines sorts the lines by baseline
 * and merges pieces that continue each other on one baseline. BodyTextSize picks the most common
 * text size. BuildParagraphs walks the lines top to bottom and uses StartsParagraph to decide
 * where one group ends. MakeParagraph then joins each group's characters into runs through
 * AppendLine and reads alignment and indents against the column edges. It takes line height and
 * space before from the shared FlowCursor, which moves down past each paragraph, so paragraphs
 * must be built in reading order.
 */
#include "converter/layout/TextFlow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "converter/layout/Scripts.h"
#include "converter/layout/Unicode.h"

namespace {

// The style most of a line's characters have.
int MainStyle(const SourceLine& line) {
  // Spaces are not counted, so a run of spaces in another style cannot decide the line's style.
  std::map<int, size_t> counts;
  for (const SourceChar& c : line.chars)
    if (c.code != ' ') ++counts[c.style];
  // A line with only spaces keeps its first character's style; an empty line gets style 0.
  int best = line.chars.empty() ? 0 : line.chars.front().style;
  size_t most = 0;
  for (const auto& [style, count] : counts)
    if (count > most) best = style, most = count;
  return best;
}

double SizeOf(const SourceLine& line, const std::vector<TextStyle>& styles) {
  const int style = MainStyle(line);
  const double size = style >= 0 && style < static_cast<int>(styles.size())
                          ? styles[static_cast<size_t>(style)].size : 0;
  // A style without a positive size, or an index outside `styles` (such as -1), falls back to the
  // line's box height, never less than 1.
  return size > 0 ? size : std::max(line.box.height(), 1.0);
}

bool BoldOf(const SourceLine& line, const std::vector<TextStyle>& styles) {
  const int style = MainStyle(line);
  return style >= 0 && style < static_cast<int>(styles.size()) &&
         styles[static_cast<size_t>(style)].bold;
}

// The width of the line's first word (its first character for Chinese text).
double FirstWordWidth(const SourceLine& line) {
  double end = line.box.x0;
  for (const SourceChar& c : line.chars) {
    // A line that starts with a space gives width 0.
    if (c.code == ' ') break;
    end = c.box.x1;
    if (IsCjk(c.code)) break;
  }
  return end - line.box.x0;
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Whether `next` starts a new paragraph after `last`, the last line of the current one.
bool StartsParagraph(const std::vector<const SourceLine*>& current, const SourceLine& next,
                     const std::vector<TextStyle>& styles, double left, double right) {
  const SourceLine& last = *current.back();
  const double size = SizeOf(last, styles), nextSize = SizeOf(next, styles);
  // Sizes more than 10% of the larger apart split paragraphs: 10 and 12 give tolerance 1.2 against
  // a difference of 2, so a new paragraph starts.
  if (!Near(size, nextSize, 0.1 * std::max(size, nextSize))) return true;
  if (BoldOf(last, styles) != BoldOf(next, styles)) return true;
  // A gap wider than the lines' spacing so far, or than a fraction of a line.
  const double step = next.baseline - last.baseline;
  // The mean baseline step of the lines so far. For baselines 100, 112 and 124 the pitch is 12, so
  // a next baseline at 140 (step 16 > 15.6) starts a paragraph. A one-line group uses 1.2 times
  // the text size.
  const double pitch = current.size() > 1
                           ? (last.baseline - current.front()->baseline) / static_cast<double>(current.size() - 1)
                           : kSingleLineHeight * size;
  // A negative step means the next line stands above the last one, which always breaks the
  // paragraph.
  if (step > pitch * 1.3 || step < 0) return true;
  // Lines whose centres agree within a text size, and which both start more than two sizes in from
  // the left edge, are read as centred text; the indent and short-line tests below are skipped for
  // them.
  const bool centered = Near(last.box.centerX(), next.box.centerX(), size) &&
                        last.box.x0 > left + 2 * size && next.box.x0 > left + 2 * size;
  if (centered) return false;
  if (next.box.x0 > last.box.x0 + size) return true;  // an indented first line
  // The last line ended where the next one's first word would still have fitted.
  return FirstWordWidth(next) + 0.5 * size < right - last.box.x1;
}

Alignment AlignmentOf(const std::vector<const SourceLine*>& lines, double left, double right,
                      double size) {
  const double width = right - left;
  const SourceLine& first = *lines.front();
  // A single line is centred when it starts more than a text size in and its two margins agree
  // within 5% of the width (at least a size). It is right-aligned when it ends within a size of
  // the right edge and starts past a fifth of the width.
  if (lines.size() == 1) {
    const double before = first.box.x0 - left, after = right - first.box.x1;
    if (before > size && Near(before, after, std::max(0.05 * width, size)))
      return Alignment::kCenter;
    if (after < size && before > 0.2 * width) return Alignment::kRight;
    return Alignment::kLeft;
  }
  // Typesetters align ends exactly; ragged lines still end within a few points of each other.
  const double tolerance = 0.6 * size, exact = 0.15 * size;
  // `lefts` compares only the lines after the first with the second line's start, so an indented
  // first line does not spoil it; `leftsAll` includes the first line.
  bool lefts = true, leftsAll = true, rightsAll = true, rightsButLast = true, centers = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Box& box = lines[i]->box;
    if (i > 0 && !Near(box.x0, lines[1]->box.x0, tolerance)) lefts = false;
    if (!Near(box.x0, first.box.x0, tolerance)) leftsAll = false;
    if (!Near(box.x1, first.box.x1, exact)) rightsAll = false;
    if (i + 1 < lines.size() && !Near(box.x1, first.box.x1, exact)) rightsButLast = false;
    if (!Near(box.centerX(), first.box.centerX(), tolerance)) centers = false;
  }
  // Equal lines that also share their start are left-aligned, not centred or right-aligned, so
  // both tests require `leftsAll` to be false.
  if (centers && !leftsAll) return Alignment::kCenter;
  if (rightsAll && !leftsAll) return Alignment::kRight;
  // Justified text needs at least three lines, all but the last ending exactly together, and the
  // first ending within two text sizes of the column's right edge.
  if (lines.size() >= 3 && lefts && rightsButLast && right - first.box.x1 < 2 * size)
    return Alignment::kJustify;
  return Alignment::kLeft;
}

// Appends a line's characters to the paragraph's runs, joined to the text before it: a hyphen
// that broke a word is dropped, Chinese text joins without a space, other text with one.
void AppendLine(Paragraph& paragraph, const SourceLine& line, const std::vector<TextStyle>& styles,
                char32_t& last) {
  // `scripts` is indexed like `line.chars`, so index i of one matches index i of the other.
  const std::vector<Script> scripts = ScriptsOf(line, styles);
  size_t start = 0, end = line.chars.size();
  while (start < end && line.chars[start].code == ' ') ++start;
  while (end > start && line.chars[end - 1].code == ' ') --end;
  // A line of only spaces adds nothing and leaves `last` unchanged.
  if (start == end) return;
  const char32_t first = line.chars[start].code;
  if (!paragraph.runs.empty()) {
    std::string& text = paragraph.runs.back().text;
    // A hyphen is dropped when the next line starts in lower case and the byte before the hyphen
    // is a letter: "inter-" followed by "national" gives "international".
    if (last == '-' && IsLowerCaseLetter(first) && text.size() >= 2 &&
        std::isalpha(static_cast<unsigned char>(text[text.size() - 2]))) {
      text.pop_back();
    } else if (last != ' ' && !IsCjk(last) && !IsCjk(first)) {
      text += ' ';
    }
  }
  for (size_t i = start; i < end; ++i) {
    const SourceChar& c = line.chars[i];
    // Tabs, line breaks and characters XML cannot hold are left out of the text.
    if (!IsXmlChar(c.code) || c.code == '\t' || c.code == '\n' || c.code == '\r') continue;
    // Spaces go with the text before them rather than starting a run of their own.
    if (paragraph.runs.empty() ||
        (c.code != ' ' && (c.style != paragraph.runs.back().style ||
                           scripts[i] != paragraph.runs.back().script)))
      paragraph.runs.push_back(Run{std::string(), c.style, scripts[i]});
    // A new run starts on a change of style or script at a character other than a space.
    AppendUtf8(paragraph.runs.back().text, c.code);
    // `last` is passed by reference, so it carries the final appended character into the next
    // line's join.
    last = c.code;
  }
}

Paragraph MakeParagraph(const std::vector<const SourceLine*>& lines,
                        const std::vector<TextStyle>& styles, double left, double right,
                        double bodySize, FlowCursor& cursor) {
  Paragraph paragraph;
  char32_t last = 0;
  for (const SourceLine* line : lines) {
    AppendLine(paragraph, *line, styles, last);
    paragraph.box = paragraph.box.united(line->box);
  }
  const double size = SizeOf(*lines.front(), styles);
  paragraph.alignment = AlignmentOf(lines, left, right, size);
  // Only left and justified paragraphs get indents; centred and right-aligned ones keep the
  // defaults.
  if (paragraph.alignment == Alignment::kLeft || paragraph.alignment == Alignment::kJustify) {
    // `rest` is the leftmost start of the lines after the first, or the first line's own start for
    // a single line. Lines at 90, 72, 72 with `left` 72 give indent 0 and firstLine 18. Lines at
    // 72, 90, 90 give indent 18 and firstLine -18, a hanging first line.
    double rest = lines.front()->box.x0;
    if (lines.size() > 1) {
      rest = lines[1]->box.x0;
      for (size_t i = 2; i < lines.size(); ++i) rest = std::min(rest, lines[i]->box.x0);
    }
    paragraph.indent = std::max(0.0, rest - left);
    paragraph.firstLine = lines.front()->box.x0 - left - paragraph.indent;
  }
  paragraph.lineHeight =
      lines.size() > 1
          ? (lines.back()->baseline - lines.front()->baseline) / static_cast<double>(lines.size() - 1)
          : kSingleLineHeight * size;
  paragraph.lineHeight = std::max(paragraph.lineHeight, 1.0);
  // A paragraph is a heading when its first line's size exceeds the body size by more than 15%:
  // with a body of 10, anything above 11.5.
  paragraph.heading = size > bodySize * 1.15;
  // With line height 12 and a first baseline at 200, the top is 190.4; a cursor at 180 gives 10.4
  // of space before. The cursor then moves to the last baseline plus 0.2 of a line, and never
  // moves back up.
  const double top = lines.front()->baseline - kBaselineShare * paragraph.lineHeight;
  paragraph.spaceBefore = std::max(0.0, top - cursor.bottom);
  cursor.bottom = std::max(cursor.bottom, lines.back()->baseline +
                                              (1 - kBaselineShare) * paragraph.lineHeight);
  return paragraph;
}

}  // namespace

Box Box::united(const Box& other) const {
  // A box that reports itself empty does not take part in the union.
  if (other.empty()) return *this;
  if (empty()) return other;
  return Box{std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
             std::max(y1, other.y1)};
}

std::string Paragraph::Text() const {
  std::string text;
  for (const Run& run : runs) text += run.text;
  return text;
}

double BodyTextSize(const std::vector<SourceLine>& lines, const std::vector<TextStyle>& styles) {
  // Sizes are rounded to the nearest half: 10.3 becomes 10.5. Characters with a style outside
  // `styles` are ignored, but spaces count here.
  std::map<double, size_t> counts;
  for (const SourceLine& line : lines)
    for (const SourceChar& c : line.chars)
      if (c.style >= 0 && c.style < static_cast<int>(styles.size()))
        ++counts[std::round(styles[static_cast<size_t>(c.style)].size * 2) / 2];
  double body = 0;
  size_t most = 0;
  for (const auto& [size, count] : counts)
    if (count > most) body = size, most = count;
  // With no usable size, 10 is taken as the body size.
  return body > 0 ? body : 10;
}

std::vector<SourceLine> VisualLines(std::vector<SourceLine> lines) {
  std::sort(lines.begin(), lines.end(), [](const SourceLine& a, const SourceLine& b) {
    // Lines are ordered by exact baseline, then by left edge. Nearly equal baselines are joined by
    // the tolerance below only when they end up next to each other in this order.
    return a.baseline != b.baseline ? a.baseline < b.baseline : a.box.x0 < b.box.x0;
  });
  std::vector<SourceLine> merged;
  for (SourceLine& line : lines) {
    // Lines with no characters are dropped, which also keeps `chars.back()` and `chars.front()`
    // below valid.
    if (line.chars.empty()) continue;
    if (!merged.empty()) {
      SourceLine& previous = merged.back();
      // Baselines may differ by 30% of the smaller line's height, and the next piece must start no
      // more than 1 unit left of where the previous one ends.
      const double tolerance = 0.3 * std::min(previous.box.height(), line.box.height());
      if (Near(previous.baseline, line.baseline, tolerance) && line.box.x0 >= previous.box.x1 - 1) {
        if (previous.chars.back().code != ' ' && line.chars.front().code != ' ') {
          // The inserted space copies the previous last character, so it takes that character's
          // style and box.
          SourceChar space = previous.chars.back();
          space.code = ' ';
          previous.chars.push_back(space);
        }
        previous.chars.insert(previous.chars.end(), line.chars.begin(), line.chars.end());
        previous.box = previous.box.united(line.box);
        continue;
      }
    }
    merged.push_back(std::move(line));
  }
  return merged;
}

std::vector<Paragraph> BuildParagraphs(const std::vector<SourceLine>& lines,
                                       const std::vector<TextStyle>& styles, double left,
                                       double right, double bodySize, FlowCursor& cursor) {
  std::vector<Paragraph> paragraphs;
  std::vector<const SourceLine*> current;
  for (const SourceLine& line : lines) {
    if (!current.empty() && StartsParagraph(current, line, styles, left, right)) {
      paragraphs.push_back(MakeParagraph(current, styles, left, right, bodySize, cursor));
      current.clear();
    }
    // The pointers refer into `lines` and are used only within this call.
    current.push_back(&line);
  }
  if (!current.empty())
    paragraphs.push_back(MakeParagraph(current, styles, left, right, bodySize, cursor));
  return paragraphs;
}
