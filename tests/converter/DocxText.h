// Reading Word documents back in the tests: an entry of the ZIP package, and the text of the
// body that a user edits as a document (paragraphs and tables), leaving out text boxes, frames
// and shapes.
#pragma once

#include <string>
#include <vector>

// The entry's bytes; empty when the archive or the entry cannot be read.
std::string ReadZipEntry(const std::string& path, const std::string& name);

struct DocxBody {
  std::vector<std::string> paragraphs;  // the body's own paragraphs with text, in order
  std::vector<std::vector<std::string>> tableRows;  // the cells' text of the body's tables
  std::string text;  // all text of paragraphs and tables, outside text boxes and shapes
  bool framed = false;  // some text stands in a text box, frame or anchored shape
  bool read = false;
};

DocxBody ReadDocxBody(const std::string& path);

// How alike two texts are, from 0 to 1: the share of their words (Chinese characters counted
// one by one) that they have in common in the same order.
double TextSimilarity(const std::string& a, const std::string& b);
// The same share counted in characters, white space left out: for text that a reader may split
// into words otherwise than the source, as text recognition does.
double CharSimilarity(const std::string& a, const std::string& b);
