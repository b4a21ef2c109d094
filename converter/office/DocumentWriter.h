// Writers of editable documents from rebuilt pages: Word's Office Open XML (.docx) and Rich
// Text Format. Pages are added one at a time; the file is open and stays the caller's.
#pragma once

#include <cstdio>
#include <memory>

#include "converter/layout/PageLayout.h"

class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;
  // Each page becomes a section of its own size and margins, starting on a new page. False
  // when the file cannot be written.
  [[nodiscard]] virtual bool AddPage(const PageLayout& page) = 0;
  // Completes the document; false when the file cannot be written.
  [[nodiscard]] virtual bool Finish() = 0;
};

std::unique_ptr<DocumentWriter> NewDocxWriter(FILE* file);
std::unique_ptr<DocumentWriter> NewRtfWriter(FILE* file);

// Word measures in twentieths of a point; sizes are kept within what it accepts.
int Twips(double points);
