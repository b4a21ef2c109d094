// Writers of presentations from PDF pages, one slide a page: PowerPoint's Office Open XML
// (.pptx), with the text in editable boxes over a picture of the rest of the page, and its older
// binary format (.ppt), with the whole page as the slide's picture. Slides are added one at a
// time; the file is open and stays the caller's.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "converter/layout/SlideContent.h"

class SlideWriter {
 public:
  virtual ~SlideWriter() = default;
  // True when the slide's text goes into text boxes: its picture is then drawn without text.
  virtual bool EditsText() const = 0;
  // A slide of the slide's size over its picture, a JPEG file stretched over the whole slide.
  // False when the file cannot be written.
  [[nodiscard]] virtual bool AddSlide(const Slide& slide, const std::string& jpeg) = 0;
  // Completes the presentation; false when the file cannot be written.
  [[nodiscard]] virtual bool Finish() = 0;
};

std::unique_ptr<SlideWriter> NewPptxWriter(FILE* file);
std::unique_ptr<SlideWriter> NewPptWriter(FILE* file);
