#include "converter/render/PdfSlides.h"

#include <utility>

#include "converter/office/SlideWriter.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/render/BlankPage.h"

bool WriteSlides(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                 const std::function<void(int, bool)>& pageDone) {
  const auto writer = output == PageOutput::kPptx ? NewPptxWriter(file) : NewPptWriter(file);
  for (int page = span.first; page <= span.last; ++page) {
    const RenderedPage picture = pdf.Render(page - 1, false);
    const Slide slide = SlideOfPage(pdf.Content(page - 1));
    if (!writer->AddSlide(slide, EncodeJpeg(picture.pixels()))) return false;
    pageDone(page - 1, slide.texts.empty() && IsBlankPage(picture.pixels()));
  }
  return writer->Finish();
}
