/*
 * Makes a searchable copy of a PDF or an image file. The input is held as a qpdf document, and a
 * PdfRenderer opened on the same pages recognises the scans. Each recognised page gets an
 * invisible text layer of words placed in the page's user space, and the qpdf document is then
 * written out as a new file. An image input is first turned into a PDF in memory, which the
 * renderer opens as a copy.
 */
#include "converter/render/SearchablePdf.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "converter/job/Files.h"
#include "converter/job/OutputName.h"
#include "converter/layout/RecognizedText.h"
#include "converter/pdf/ImagePdf.h"
#include "converter/pdf/PdfOutput.h"
#include "converter/pdf/TextLayer.h"
#include "converter/render/DrawnPdf.h"

namespace {

struct Point {
  double x, y;
};

// A point of the recognised page in the PDF's user space.
Point ToUser(const PageContent& content, const std::array<double, 6>& m, double x, double y) {
  double dx, dy;
  UprightToDrawn(content, x, y, dx, dy);
  return Point{m[0] * dx + m[2] * dy + m[4], m[1] * dx + m[3] * dy + m[5]};
}

PlacedWord Place(const PageContent& content, const std::array<double, 6>& m,
                 const SourceLine& line, std::u32string text, double x0, double x1) {
  // A baseline outside the line's box is replaced by the box's bottom edge.
  const double baseline =
      line.baseline > line.box.y0 && line.baseline <= line.box.y1 ? line.baseline : line.box.y1;
  const Point start = ToUser(content, m, x0, baseline);
  const Point end = ToUser(content, m, x1, baseline);
  const Point top = ToUser(content, m, x0, line.box.y0);
  PlacedWord word;
  word.text = std::move(text);
  // The word's matrix runs (a, b) along the baseline from start to end and (c, d) up to the line's
  // top, with (e, f) at the start, so the unit square lands on the word's box at any page
  // rotation.
  word.a = end.x - start.x, word.b = end.y - start.y;
  word.c = top.x - start.x, word.d = top.y - start.y;
  word.e = start.x, word.f = start.y;
  return word;
}

// The recognised lines as words, each over the letters it was read from.
std::vector<PlacedWord> PlaceWords(const PageContent& content, const std::array<double, 6>& m) {
  std::vector<PlacedWord> words;
  for (const SourceLine& line : content.lines) {
    std::u32string text;
    double x0 = 0, x1 = 0;
    // Runs one past the end so the last word is flushed by the same branch as a space; runs of
    // spaces make no empty words.
    for (size_t i = 0; i <= line.chars.size(); ++i) {
      const bool end = i == line.chars.size() || line.chars[i].code == U' ';
      if (end) {
        if (!text.empty()) words.push_back(Place(content, m, line, std::move(text), x0, x1));
        text.clear();
        continue;
      }
      // x0 is the left of the word's first letter, x1 the right of its last.
      if (text.empty()) x0 = line.chars[i].box.x0;
      x1 = line.chars[i].box.x1;
      text += line.chars[i].code;
    }
  }
  return words;
}

}  // namespace

JobOutcome MakeSearchablePdf(const JobCommand& job, Progress& progress) {
  OpenedPdf opened;
  std::unique_ptr<PdfRenderer> drawn;
  std::string problem;
  if (HasPdfExtension(job.input)) {
    opened = OpenPdf(job.input, job.password);
    if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, job.input, job.option);
    drawn = OpenAsTheOthersDo(opened, job, problem);
  } else {
    // An image input becomes pages of an empty PDF; zero pages means the file could not be read as
    // an image.
    opened.pdf = std::make_unique<QPDF>();
    opened.pdf->emptyPDF();
    opened.pageCount = AddImageFilePages(*opened.pdf, job.input);
    if (!opened.pageCount) return Failed(job.input + ": not an image that can be read");
    drawn = std::make_unique<PdfRenderer>();
    // The renderer draws from the bytes of that PDF, so both see the same pages.
    if (drawn->OpenCopy(CopyInMemory(*opened.pdf), problem) != PdfRenderer::kOpened)
      drawn.reset();
  }
  if (!drawn) return Failed(job.input + ": " + problem);
  QPDF& pdf = *opened.pdf;
  // Must come before the loop, since without it Content never recognises a page.
  drawn->RecognizeScans(progress);
  progress.Opened();

  const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  const QPDFObjectHandle font = NewTextLayerFont(pdf);
  int recognized = 0;
  for (int page = 0; page < opened.pageCount; ++page) {
    const PageContent content = drawn->Content(page);
    // Only recognised pages get a layer; a page with text of its own is read and left unchanged.
    if (content.recognized) {
      AddTextLayer(pdf, pages[static_cast<size_t>(page)], font,
                   PlaceWords(content, drawn->PageToUserSpace(page)));
      ++recognized;
    }
    progress.Step(page + 1, opened.pageCount);
  }
  // Read before writing, so the output entry carries the password only when the source was
  // encrypted.
  const bool encrypted = pdf.isEncrypted();
  const std::string path = WriteNewPdf(
      pdf, PrepareOutputFolder(job.input, job.outputFolder), OutputStem(job.input) + "_ocr");
  return DonePdfs(path, {{path, opened.pageCount, encrypted ? job.password : std::string()}},
                  std::to_string(recognized) + " of " + std::to_string(opened.pageCount) +
                      " pages recognised");
}
