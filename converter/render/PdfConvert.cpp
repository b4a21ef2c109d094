// PDF to page images, HTML, text, Word documents or workbooks, with mupdf. Pages are drawn or
// read one at a time, each written out (or, for Word and workbooks, rebuilt) before the next is
// loaded.
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "converter/job/Files.h"
#include "converter/job/OutputName.h"
#include "converter/job/Outputs.h"
#include "converter/job/PageRange.h"
#include "converter/office/DocumentWriter.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/pdf/PdfOutput.h"
#include "converter/render/BlankPage.h"
#include "converter/render/DrawnPdf.h"
#include "converter/render/PageImages.h"
#include "converter/render/PdfRenderer.h"
#include "converter/render/PdfSlides.h"
#include "converter/render/PdfToFormat.h"
#include "converter/render/WorkbookPages.h"

namespace {

// A page that comes out with nothing on it is right only when it was read without trouble; one
// whose objects or content could not be read has not been converted.
void CheckPageRead(PdfRenderer& pdf, int problemsBefore, bool empty, int page) {
  if (empty && pdf.Problems() > problemsBefore)
    throw std::runtime_error("page " + std::to_string(page) +
                             " cannot be read and would come out empty");
}

bool HoldsNoText(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string EncodePage(PdfRenderer& pdf, const RenderedPage& page, PageOutput output) {
  switch (output) {
    case PageOutput::kPng:
      return pdf.EncodePng(page);
    case PageOutput::kJpg:
      return EncodeJpeg(page.pixels());
    case PageOutput::kGif:
      return EncodeGif(page.pixels());
    case PageOutput::kBmp:
      return EncodeBmp(page.pixels());
    default:
      return EncodeMetafile(page.pixels(), page.widthPoints(), page.heightPoints());
  }
}

// One image per page, "<name>_<page>.<ext>", in a new folder "<name>_<ext>".
JobOutcome WritePageImages(PdfRenderer& pdf, const JobCommand& job, const PdfToFormat& format,
                           const PageSpan& span, Progress& progress) {
  const std::string stem = OutputStem(job.input);
  const std::string folder = CreateOutputFolder(PrepareOutputFolder(job.input, job.outputFolder),
                                                stem + "_" + (format.extension + 1));
  if (folder.empty()) return Failed("no folder can be made for the pages of " + job.input);
  for (int page = span.first; page <= span.last; ++page) {
    const int problems = pdf.Problems();
    const RenderedPage rendered = pdf.Render(page - 1);
    CheckPageRead(pdf, problems, IsBlankPage(rendered.pixels()), page);
    const std::string bytes = EncodePage(pdf, rendered, format.output);
    const std::string name = stem + "_" + std::to_string(page);
    if (WriteOutputFile(folder + "\\", name, format.extension, bytes).empty())
      throw std::runtime_error("the page image " + name + format.extension + " cannot be written");
    progress.Step(page - span.first + 1, span.last - span.first + 1);
  }
  return Done(folder, std::to_string(span.last - span.first + 1) + " pages drawn");
}

// Each page rebuilt as flowing paragraphs, tables and pictures, in a Word document or in Rich
// Text Format. False when the file cannot be written.
bool WriteWordPages(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                    const std::function<void(int, bool)>& pageDone) {
  const auto writer = output == PageOutput::kDocx ? NewDocxWriter(file) : NewRtfWriter(file);
  for (int page = span.first; page <= span.last; ++page) {
    PageContent content = pdf.Content(page - 1);
    const bool empty = content.lines.empty() && content.images.empty();
    if (!writer->AddPage(AnalysePage(std::move(content)))) return false;
    pageDone(page - 1, empty);
  }
  return writer->Finish();
}

// One file for all the pages, "<name>.html", "<name>.txt", "<name>.docx", "<name>.doc",
// "<name>.xlsx" or "<name>.xls"; the text file is UTF-8 with a byte-order mark, by which Notepad
// and other editors know it.
JobOutcome WriteDocument(PdfRenderer& pdf, const JobCommand& job, const PdfToFormat& format,
                         const PageSpan& span, Progress& progress) {
  std::string path;
  FILE* file = CreateOutputFile(PrepareOutputFolder(job.input, job.outputFolder),
                                OutputStem(job.input), format.extension, path);
  if (!file) return Failed("no file can be made for the pages of " + job.input);
  // Called with the page's index as the library counts (from 0); the span counts from 1.
  int problems = pdf.Problems();
  const auto pageDone = [&](int index, bool empty) {
    CheckPageRead(pdf, problems, empty, index + 1);
    problems = pdf.Problems();
    progress.Step(index + 1 - span.first + 1, span.last - span.first + 1);
  };
  try {
    bool written = true;
    if (format.output == PageOutput::kHtml) {
      pdf.WriteHtml(file, span.first - 1, span.last - 1, pageDone);
    } else if (format.output == PageOutput::kDocx || format.output == PageOutput::kRtf) {
      written = WriteWordPages(pdf, file, format.output, span, pageDone);
    } else if (format.output == PageOutput::kXlsx || format.output == PageOutput::kXls) {
      written = WriteWorkbookPages(pdf, file, format.output, span, pageDone);
    } else if (format.output == PageOutput::kPptx || format.output == PageOutput::kPpt) {
      written = WriteSlides(pdf, file, format.output, span, pageDone);
    } else {
      written = std::fputs("\xEF\xBB\xBF", file) >= 0;
      for (int page = span.first; written && page <= span.last; ++page) {
        const std::string text = pdf.Text(page - 1);
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        pageDone(page - 1, HoldsNoText(text));
      }
    }
    if (std::fclose(file) != 0 || !written) return Failed(path + " cannot be written");
  } catch (...) {
    std::fclose(file);
    throw;
  }
  return Done(path, std::to_string(span.last - span.first + 1) + " pages read");
}

}  // namespace

JobOutcome ConvertPdf(const JobCommand& job, Progress& progress) {
  const PdfToFormat* format = FindPdfToFormat(job.option);
  if (!format) return Failed("\"" + job.option + "\" is not a format the converter writes");
  OpenedPdf opened = OpenPdf(job.input, job.password);
  if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, job.input, job.option);
  std::string problem;
  const std::unique_ptr<PdfRenderer> pdf = OpenAsTheOthersDo(opened, job, problem);
  if (!pdf) return Failed(job.input + ": " + problem);
  opened.pdf.reset();  // its memory goes back before the pages are drawn
  const auto span = ResolvePageRange(job.range, pdf->PageCount());
  if (!span) return Failed(job.input + ": the range \"" + job.range + "\" selects no page");
  progress.Opened();
  if (IsPageImage(format->output)) return WritePageImages(*pdf, job, *format, *span, progress);
  pdf->RecognizeScans(progress);
  return WriteDocument(*pdf, job, *format, *span, progress);
}
