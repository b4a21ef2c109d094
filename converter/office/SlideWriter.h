// Writers of presentations from PDF pages, one slide a page: PowerPoint's Office Open XML
// (.pptx) and its older binary format (.ppt), both with the text in editable boxes over a
// picture of the rest of the page. Slides are added one at a time; the file is open and stays
// the caller's.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "converter/layout/SlideContent.h"

class SlideWriter {
 public:
  virtual ~SlideWriter() = default;
  // A slide of the slide's size over its picture, a JPEG file of the page drawn without its
  // text, stretched over the whole slide.
  // False when the file cannot be written.
  [[nodiscard]] virtual bool AddSlide(const Slide& slide, const std::string& jpeg) = 0;
  // Completes the presentation; false when the file cannot be written.
  [[nodiscard]] virtual bool Finish() = 0;
};

std::unique_ptr<SlideWriter> NewPptxWriter(FILE* file);
std::unique_ptr<SlideWriter> NewPptWriter(FILE* file);
