// PDF to page images, HTML, text or Word documents, with mupdf. Pages are drawn or read one at a
// time, each written out (or, for Word, rebuilt) before the next is loaded.
#include <functional>
#include <stdexcept>

#include "DocumentWriter.h"
#include "JpegEncode.h"
#include "OutputName.h"
#include "Outputs.h"
#include "PageImages.h"
#include "PageRange.h"
#include "PdfJobs.h"
#include "PdfOutput.h"
#include "PdfRenderer.h"
#include "PdfToFormat.h"

namespace {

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
    const std::string bytes = EncodePage(pdf, pdf.Render(page - 1), format.output);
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
                    const std::function<void(int)>& pageDone) {
  const auto writer = output == PageOutput::kDocx ? NewDocxWriter(file) : NewRtfWriter(file);
  for (int page = span.first; page <= span.last; ++page) {
    if (!writer->AddPage(AnalysePage(pdf.Content(page - 1)))) return false;
    pageDone(page - 1);
  }
  return writer->Finish();
}

// One file for all the pages, "<name>.html", "<name>.txt", "<name>.docx" or "<name>.doc"; the
// text file is UTF-8 with a byte-order mark, by which Notepad and other editors know it.
JobOutcome WriteDocument(PdfRenderer& pdf, const JobCommand& job, const PdfToFormat& format,
                         const PageSpan& span, Progress& progress) {
  std::string path;
  FILE* file = CreateOutputFile(PrepareOutputFolder(job.input, job.outputFolder),
                                OutputStem(job.input), format.extension, path);
  if (!file) return Failed("no file can be made for the pages of " + job.input);
  // Called with the page's index as the library counts (from 0); the span counts from 1.
  const auto pageDone = [&](int index) {
    progress.Step(index + 1 - span.first + 1, span.last - span.first + 1);
  };
  try {
    bool written = true;
    if (format.output == PageOutput::kHtml) {
      pdf.WriteHtml(file, span.first - 1, span.last - 1, pageDone);
    } else if (format.output == PageOutput::kDocx || format.output == PageOutput::kRtf) {
      written = WriteWordPages(pdf, file, format.output, span, pageDone);
    } else {
      written = std::fputs("\xEF\xBB\xBF", file) >= 0;
      for (int page = span.first; written && page <= span.last; ++page) {
        const std::string text = pdf.Text(page - 1);
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        pageDone(page - 1);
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
  PdfRenderer pdf;
  std::string problem;
  switch (pdf.Open(job.input, job.password, problem)) {
    case PdfRenderer::kNeedsPassword:
      return NeedsPassword(job.option, job.input + ": " + problem);
    case PdfRenderer::kUnreadable:
      return Failed(job.input + ": " + problem);
    default:
      break;
  }
  const auto span = ResolvePageRange(job.range, pdf.PageCount());
  if (!span) return Failed(job.input + ": the range \"" + job.range + "\" selects no page");
  progress.Opened();
  return IsPageImage(format->output) ? WritePageImages(pdf, job, *format, *span, progress)
                                     : WriteDocument(pdf, job, *format, *span, progress);
}
