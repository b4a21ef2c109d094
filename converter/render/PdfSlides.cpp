#include "converter/render/PdfSlides.h"

#include <utility>

#include "converter/office/SlideWriter.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/render/BlankPage.h"
#include "converter/render/RecognizedPages.h"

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
    if (!textBoxes) {
      const RenderedPage picture = pdf.Render(page - 1, true);
      const Slide slide = PictureSlide(picture);
      if (!writer->AddSlide(slide, EncodeJpeg(picture.pixels()))) return false;
      pageDone(page - 1, IsBlankPage(picture.pixels()));
      continue;
    }
    // The content first: a scan is recognised there, and its picture then loses its words.
    const PageContent content = pdf.Content(page - 1);
    const RenderedPage picture = pdf.Render(page - 1, false);
    const Slide slide = SlideOfPage(content);
    const std::string background = content.recognized
                                       ? RecognizedSlidePicture(picture.pixels(), content)
                                       : EncodeJpeg(picture.pixels());
    if (!writer->AddSlide(slide, background)) return false;
    pageDone(page - 1, slide.texts.empty() && IsBlankPage(picture.pixels()));
  }
  return writer->Finish();
}
