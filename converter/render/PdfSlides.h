// PDF pages as the slides of a presentation, one slide a page.
#pragma once

#include <cstdio>
#include <functional>

#include "converter/job/PageRange.h"
#include "converter/render/PdfRenderer.h"
#include "converter/render/PdfToFormat.h"

// Writes the pages of the span into the open file as a .pptx or .ppt presentation; `pageDone`
// is called after each page with its 0-based index and whether it showed nothing. False when
// the file cannot be written.
bool WriteSlides(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                 const std::function<void(int page, bool empty)>& pageDone);
