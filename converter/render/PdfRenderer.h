// A PDF file opened with mupdf, for drawing its pages and reading their text. Pages are loaded
// one at a time and let go when done, so a document of any length is worked through without
// holding more than one page. Every failure of the library comes out as a PdfRenderError.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "converter/layout/PageContent.h"
#include "converter/pdf/Pixels.h"
#include "converter/render/RenderError.h"

struct fz_context;
struct fz_pixmap;
struct fz_stream;
struct pdf_document;
class Progress;
class TextRecognizer;

// One page drawn in RGB at the size PageZoom gives; owns its pixels.
class RenderedPage {
 public:
  RenderedPage(fz_context* context, fz_pixmap* pixmap, double widthPoints, double heightPoints);
  ~RenderedPage();
  RenderedPage(RenderedPage&& other) noexcept;
  RenderedPage(const RenderedPage&) = delete;
  RenderedPage& operator=(const RenderedPage&) = delete;
  RenderedPage& operator=(RenderedPage&&) = delete;

  PixelView pixels() const;
  // The page's size, for outputs that keep it (a metafile's frame).
  double widthPoints() const { return m_widthPoints; }
  double heightPoints() const { return m_heightPoints; }
  fz_pixmap* pixmap() const { return m_pixmap; }

 private:
  fz_context* m_context;
  fz_pixmap* m_pixmap;
  double m_widthPoints, m_heightPoints;
};

class PdfRenderer {
 public:
  enum Status { kOpened, kNeedsPassword, kUnreadable };

  PdfRenderer();  // throws PdfRenderError when the library cannot start
  ~PdfRenderer();
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  // Opens the file, repairing it when it must; with a password when it needs one, tried as the
  // program holds it (ANSI) and then as UTF-8. A file without pages counts as unreadable.
  // `problem` says why it did not open.
  Status Open(const std::string& path, const std::string& password, std::string& problem);
  // Opens a document held in memory (without encryption), which it keeps.
  Status OpenCopy(std::string bytes, std::string& problem);
  int PageCount() const { return m_pageCount; }

  // How many problems the library has read past so far: objects it could not load, content it
  // could not decode. A page that comes out empty after one of them was not read, and is not
  // an empty page.
  int Problems();

  // The 0-based page drawn on white; without its text for a picture to lay the text over.
  RenderedPage Render(int page, bool withText = true);
  std::string EncodePng(const RenderedPage& page);
  // The page's text in reading order as UTF-8: a line break ("\r\n") after every line, and an
  // empty line after every block.
  std::string Text(int page);
  // What the 0-based page shows, for rebuilding it as an editable document: its text with
  // style and place, its pictures as PNG or JPEG files, and its ruling lines. A page that
  // needs recognition (see RecognizeScans) has its text read from its picture instead.
  PageContent Content(int page);
  // The matrix [a b c d e f] that takes a point of the 0-based page as drawn (in points from
  // its top left corner) to the PDF's user space, where its content is written.
  std::array<double, 6> PageToUserSpace(int page);
  // From now on a page whose text layer is empty while pictures cover it (a scan) is read by
  // text recognition, in Content, Text and WriteHtml alike: one page at a time, each within a
  // time limit, stopping when the progress is cancelled. The recognition data is loaded at the
  // first such page.
  void RecognizeScans(const Progress& progress);
  // The pages as one HTML document, as mupdf writes it (text with its position and style,
  // pictures inline), into an open file; `pageDone` is called after each page, and told whether
  // it held neither text nor pictures.
  void WriteHtml(FILE* file, int first, int last,
                 const std::function<void(int page, bool empty)>& pageDone);

 private:
  RenderedPage Draw(int page, bool withText, double dpi);
  PageContent ReadContent(int page);
  // True for a page that shows pictures and no text: read from what its content draws,
  // without decoding any picture.
  bool IsScan(int page);
  // The page's text read from its picture, into an empty content; false when none was found.
  bool Recognize(int page, PageContent& content);

  Status OpenDocument(const std::function<fz_stream*(fz_context*)>& open,
                      const std::string& password, std::string& problem);
  bool Authenticate(const std::string& password);
  static void CountProblem(void* renderer, const char* message);

  fz_context* m_context = nullptr;
  pdf_document* m_document = nullptr;
  int m_pageCount = 0;
  int m_problems = 0;
  std::string m_copy;  // the bytes of a document opened from memory
  const Progress* m_recognition = nullptr;  // the job scans are recognised for, when they are
  std::unique_ptr<TextRecognizer> m_recognizer;
};
