#include "converter/render/PdfSlides.h"

#include <utility>

#include "converter/office/SlideWriter.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/render/BlankPage.h"

namespace {

// The slide of a page kept as a picture alone: only its size.
Slide PictureSlide(const RenderedPage& picture) {
  PageContent size;
  size.width = picture.widthPoints();
  size.height = picture.heightPoints();
  return SlideOfPage(size);
}

}  // namespace

bool WriteSlides(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                 const std::function<void(int, bool)>& pageDone) {
  const auto writer = output == PageOutput::kPptx ? NewPptxWriter(file) : NewPptWriter(file);
  const bool textBoxes = writer->EditsText();
  for (int page = span.first; page <= span.last; ++page) {
    const RenderedPage picture = pdf.Render(page - 1, !textBoxes);
    const Slide slide = textBoxes ? SlideOfPage(pdf.Content(page - 1)) : PictureSlide(picture);
    if (!writer->AddSlide(slide, EncodeJpeg(picture.pixels()))) return false;
    pageDone(page - 1, slide.texts.empty() && IsBlankPage(picture.pixels()));
  }
  return writer->Finish();
}
