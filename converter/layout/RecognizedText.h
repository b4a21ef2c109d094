// Text read from a page's picture by the recognition engine, and how it joins the page analysis:
// a page that only shows pictures is recognised, and its words become the page's lines of
// characters, as if the PDF had held them.
#pragma once

#include <string>
#include <vector>

#include "converter/layout/PageContent.h"

// One character the engine read, with the box it covers in the upright picture's pixels.
struct RecognizedChar {
  char32_t code = 0;
  Box box;
};

struct RecognizedWord {
  std::vector<RecognizedChar> chars;
  Box box;
  double baseline = 0;  // y of the word's baseline
  int line = 0;         // words of one line share its number; lines of one block share theirs
  int block = 0;
  float confidence = 0;  // 0 to 100
};

// What the engine read from one picture of a page. The picture may have been turned to read it:
// boxes are in the upright picture, `quarterTurns` clockwise quarter turns of the drawn one.
struct RecognizedPage {
  int width = 0, height = 0;  // of the upright picture, in pixels
  int quarterTurns = 0;
  std::vector<RecognizedWord> words;
  std::vector<Box> pictures;  // regions the engine's layout analysis found to be pictures
};

// True for a page whose text layer holds no usable character while pictures cover most of it:
// a scan or a photographed page, which only recognition can read.
bool NeedsRecognition(const PageContent& content);

// The recognised words as the page's lines of characters, in points (`pointsPerPixel` of the
// drawn picture); the page takes the upright picture's size, so that a page scanned on its side
// is rebuilt the right way up. Pictures and ruling lines are left to the caller.
void FillRecognizedLines(PageContent& content, const RecognizedPage& page, double pointsPerPixel);

// The lines of a page as plain text: a line break ("\r\n") after every line and an empty line
// after every block, as the text of a PDF page is written out.
std::string PlainText(const PageContent& content);

// A point of a recognised page (in its upright coordinates) on the page as drawn, before its
// picture was turned upright.
void UprightToDrawn(const PageContent& content, double x, double y, double& drawnX,
                    double& drawnY);
