#include "converter/layout/RecognizedText.h"

#include <algorithm>
#include <cmath>

#include "converter/layout/Unicode.h"

namespace {

// Share of the page that pictures must cover for a page without text to count as a scan.
constexpr double kScannedCover = 0.5;
// A recognised word's box covers its ink: for the middle word of a block of Latin text (many
// without capitals or descenders) about this share of the size of its type, for Chinese
// characters about this other share.
constexpr double kLatinWordHeightPerSize = 0.72;
constexpr double kCjkWordHeightPerSize = 0.75;

bool Usable(char32_t code) {
  return code > 0x20 && code != 0xFFFD && !(code >= 0xE000 && code <= 0xF8FF) &&
         !(code >= 0x7F && code <= 0x9F);
}

double ClippedArea(const Box& box, double width, double height) {
  const double w = std::min(box.x1, width) - std::max(box.x0, 0.0);
  const double h = std::min(box.y1, height) - std::max(box.y0, 0.0);
  return w > 0 && h > 0 ? w * h : 0;
}

Box Scaled(const Box& box, double scale) {
  return Box{box.x0 * scale, box.y0 * scale, box.x1 * scale, box.y1 * scale};
}

bool HasCjk(const std::vector<const RecognizedWord*>& words) {
  for (const RecognizedWord* word : words)
    for (const RecognizedChar& ch : word->chars)
      if (IsCjk(ch.code)) return true;
  return false;
}

// One line of words: its characters spread over the line's height, a space between words
// except between two CJK characters, which are written without one.
SourceLine LineOf(const std::vector<const RecognizedWord*>& words, int style, double scale) {
  SourceLine line;
  line.block = words.front()->block;
  for (const RecognizedWord* word : words) line.box = line.box.united(Scaled(word->box, scale));
  line.baseline = words.front()->baseline * scale;
  char32_t previous = 0;
  for (const RecognizedWord* word : words) {
    if (word->chars.empty()) continue;
    const char32_t first = word->chars.front().code;
    if (previous && !(IsCjk(previous) && IsCjk(first))) {
      const double x = line.chars.back().box.x1;
      const double next = word->chars.front().box.x0 * scale;
      line.chars.push_back(
          {U' ', Box{x, line.box.y0, std::max(x, next), line.box.y1}, style, line.baseline});
    }
    for (const RecognizedChar& ch : word->chars) {
      const Box box = Scaled(ch.box, scale);
      line.chars.push_back(
          {ch.code, Box{box.x0, line.box.y0, box.x1, line.box.y1}, style, line.baseline});
    }
    previous = word->chars.back().code;
  }
  return line;
}

// A run of words of one recognised line, and the block it is read in.
struct Piece {
  std::vector<const RecognizedWord*> words;
  int block = 0;
  int column = 0;
};

// The engine reads a line straight across a narrow gutter between columns: a gap this many times
// the line's height splits it, as it splits the cells of a table, when another line of the block
// has a gap at the same place (a gutter runs down the page; one wide gap is a slip of the engine).
constexpr double kColumnGap = 1.5;
// Pieces of this many words on average are columns of text, read one column after the other;
// shorter ones are a table's cells or a form's fields, read row by row.
constexpr double kColumnWords = 3;

struct Gap {
  double x0, x1;
  size_t line, word;  // the gap lies before this word of this line
};

// The wide gaps of a block's lines that another line's wide gap overlaps.
std::vector<Gap> Gutters(const std::vector<std::vector<const RecognizedWord*>>& lines) {
  std::vector<Gap> wide;
  for (size_t l = 0; l < lines.size(); ++l)
    for (size_t w = 1; w < lines[l].size(); ++w) {
      const RecognizedWord& before = *lines[l][w - 1];
      const RecognizedWord& after = *lines[l][w];
      if (after.box.x0 - before.box.x1 > kColumnGap * after.box.height())
        wide.push_back(Gap{before.box.x1, after.box.x0, l, w});
    }
  std::vector<Gap> gutters;
  for (const Gap& gap : wide)
    for (const Gap& other : wide)
      if (other.line != gap.line && other.x0 < gap.x1 && gap.x0 < other.x1) {
        gutters.push_back(gap);
        break;
      }
  return gutters;
}

// The recognised words as pieces of lines in reading order: blocks as the engine found them;
// within a block, lines split at gutters and, where the pieces are columns of text, the columns
// one after the other.
std::vector<Piece> ReadingOrder(const RecognizedPage& page) {
  std::vector<Piece> ordered;
  size_t i = 0;
  int nextBlock = 0;
  while (i < page.words.size()) {
    const int block = page.words[i].block;
    std::vector<std::vector<const RecognizedWord*>> lines;
    for (int line = -1; i < page.words.size() && page.words[i].block == block; ++i) {
      if (page.words[i].chars.empty()) continue;
      if (lines.empty() || page.words[i].line != line) lines.emplace_back(), line = page.words[i].line;
      lines.back().push_back(&page.words[i]);
    }
    const std::vector<Gap> gutters = Gutters(lines);
    std::vector<Piece> pieces;
    size_t splitPieces = 0, splitWords = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      const size_t first = pieces.size();
      for (size_t w = 0; w < lines[l].size(); ++w) {
        const bool split = std::any_of(gutters.begin(), gutters.end(),
                                       [&](const Gap& g) { return g.line == l && g.word == w; });
        if (w == 0 || split) pieces.emplace_back();
        pieces.back().words.push_back(lines[l][w]);
      }
      if (pieces.size() - first > 1) {
        for (size_t k = first; k < pieces.size(); ++k) splitWords += pieces[k].words.size();
        splitPieces += pieces.size() - first;
      }
    }
    const bool columns = splitPieces && splitWords >= kColumnWords * static_cast<double>(splitPieces);
    if (columns) {
      // A piece's column: how many of the gutters lie left of its start.
      for (Piece& piece : pieces)
        for (const Gap& gutter : gutters)
          if ((gutter.x0 + gutter.x1) / 2 < piece.words.front()->box.x0) ++piece.column;
      std::stable_sort(pieces.begin(), pieces.end(),
                       [](const Piece& a, const Piece& b) { return a.column < b.column; });
      int column = -1, last = -1;
      for (Piece& piece : pieces) {
        if (piece.column != last) ++column, last = piece.column;
        piece.block = nextBlock + column;
      }
      nextBlock += column + 1;
    } else {
      for (Piece& piece : pieces) piece.block = nextBlock;
      ++nextBlock;
    }
    for (Piece& piece : pieces) ordered.push_back(std::move(piece));
  }
  return ordered;
}

}  // namespace

bool NeedsRecognition(const PageContent& content) {
  for (const SourceLine& line : content.lines)
    for (const SourceChar& ch : line.chars)
      if (Usable(ch.code)) return false;
  const double area = content.width * content.height;
  if (!(area > 0)) return false;
  double covered = 0;
  for (const SourceImage& image : content.images)
    covered += ClippedArea(image.box, content.width, content.height);
  return covered >= kScannedCover * area;
}

void FillRecognizedLines(PageContent& content, const RecognizedPage& page, double pointsPerPixel) {
  content.width = page.width * pointsPerPixel;
  content.height = page.height * pointsPerPixel;
  content.lines.clear();
  content.recognized = true;
  const std::vector<Piece> pieces = ReadingOrder(page);
  // A word's box depends on its letters (one without capitals or descenders is lower), and a
  // line's box grows with the tilt of a skewed scan: the type of a block is sized by the middle
  // of its words' heights.
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::vector<double> block;
    for (const Piece& piece : pieces)
      if (piece.block == pieces[i].block)
        for (const RecognizedWord* word : piece.words) block.push_back(word->box.height());
    std::nth_element(block.begin(), block.begin() + static_cast<long>(block.size() / 2), block.end());
    TextStyle style;
    const bool cjk = HasCjk(pieces[i].words);
    style.font = cjk ? "SimSun" : "Times New Roman";
    const double share = cjk ? kCjkWordHeightPerSize : kLatinWordHeightPerSize;
    // Sizes in half points, as documents set them.
    style.size =
        std::max(1.0, std::round(block[block.size() / 2] * pointsPerPixel / share * 2) / 2);
    SourceLine line = LineOf(pieces[i].words, content.StyleIndex(style), pointsPerPixel);
    line.block = pieces[i].block;
    content.lines.push_back(std::move(line));
  }
}

std::string PlainText(const PageContent& content) {
  std::string text;
  for (size_t i = 0; i < content.lines.size(); ++i) {
    const SourceLine& line = content.lines[i];
    for (const SourceChar& ch : line.chars) AppendUtf8(text, ch.code);
    text += "\r\n";
    if (i + 1 == content.lines.size() || content.lines[i + 1].block != line.block) text += "\r\n";
  }
  return text;
}

void UprightToDrawn(const PageContent& content, double x, double y, double& drawnX,
                    double& drawnY) {
  // The upright page is the drawn one turned clockwise; the drawn one has the upright's width
  // and height swapped after an odd number of turns.
  const double width = content.width, height = content.height;
  switch (((content.uprightTurns % 4) + 4) % 4) {
    case 1:  // upright (x, y) came from drawn (y, width - x)
      drawnX = y, drawnY = width - x;
      break;
    case 2:
      drawnX = width - x, drawnY = height - y;
      break;
    case 3:
      drawnX = height - y, drawnY = x;
      break;
    default:
      drawnX = x, drawnY = y;
  }
}
