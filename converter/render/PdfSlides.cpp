/*
 * Builds a .pptx or .ppt presentation with one slide a page. Each page's content is read first,
 * then the page is drawn without its text as the slide's JPEG background; for a scan, the
 * recognised words are wiped off that background.
 */
#include "converter/render/PdfSlides.h"

#include <utility>

#include "converter/office/SlideWriter.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/render/BlankPage.h"
#include "converter/render/RecognizedPages.h"

bool WriteSlides(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                 const std::function<void(int, bool)>& pageDone) {
  const auto writer = output == PageOutput::kPptx ? NewPptxWriter(file) : NewPptWriter(file);
  // The span counts pages from 1, while the renderer and pageDone take them from 0.
  for (int page = span.first; page <= span.last; ++page) {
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
