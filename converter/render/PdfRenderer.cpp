/*
 * Opens a PDF with mupdf and draws or reads its pages. The constructor makes the library context
 * and sends every warning and error to CountProblem, so callers can compare Problems() before and
 * after a page. Open or OpenCopy must succeed before any page call, since each page call loads its
 * page from the document then. Draw paints a page on white into an RGB pixmap, which a
 * RenderedPage owns and drops. Text and WriteHtml use recognized text for scanned pages when
 * recognition is on, and the library's structured text otherwise.
 */
#include "converter/render/PdfRenderer.h"

#include "converter/job/Files.h"
#include "converter/job/Files_win.h"
#include "converter/render/CjkFonts.h"
#include "converter/render/MupdfCalls.h"
#include "converter/ocr/TextRecognizer.h"
#include "converter/render/PdfToFormat.h"
#include "converter/render/RecognizedPages.h"
#include "converter/layout/RecognizedText.h"

namespace {

// Writes what the library produces into the job's output file.
void WriteToFile(fz_context* context, void* file, const void* data, size_t length) {
  // A short write raises a library error, which stops the output and reaches the caller through
  // Guarded.
  if (std::fwrite(data, 1, length, static_cast<FILE*>(file)) != length)
    fz_throw(context, FZ_ERROR_GENERIC, "the output file cannot be written");
}

// Neither a picture nor a character other than a blank.
bool HoldsNothing(const fz_stext_page* text) {
  // Image blocks count as content. Other non-text blocks are ignored, and only spaces and tabs
  // count as blank.
  for (const fz_stext_block* block = text->first_block; block; block = block->next) {
    if (block->type == FZ_STEXT_BLOCK_IMAGE) return false;
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next)
      for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next)
        if (ch->c != ' ' && ch->c != '\t') return false;
  }
  return true;
}

// The page on white through the drawing device; without text, the device is not given the
// text to fill or stroke (text that only clips what else is drawn still clips it).
fz_pixmap* DrawPage(fz_context* context, fz_page* page, fz_matrix ctm, bool withText) {
  // The page's bounds, scaled by the matrix and rounded to whole pixels, give the pixmap its size.
  const fz_irect bbox = fz_round_rect(fz_transform_rect(fz_bound_page(context, page), ctm));
  // The pixmap has no alpha channel.
  fz_pixmap* pixmap = fz_new_pixmap_with_bbox(context, fz_device_rgb(context), bbox, nullptr, 0);
  fz_device* device = nullptr;
  // Keeps the device's value valid in the catch and always blocks after the library's jump.
  fz_var(device);
  fz_try(context) {
    fz_clear_pixmap_with_value(context, pixmap, 0xFF);
    device = fz_new_draw_device(context, ctm, pixmap);
    if (!withText) device->fill_text = nullptr, device->stroke_text = nullptr;
    fz_run_page(context, page, device, fz_identity, nullptr);
    fz_close_device(context, device);
  }
  // The device is dropped either way; the pixmap is dropped only on failure, otherwise its
  // ownership passes to the caller.
  fz_always(context) { fz_drop_device(context, device); }
  fz_catch(context) {
    fz_drop_pixmap(context, pixmap);
    fz_rethrow(context);
  }
  return pixmap;
}

}  // namespace

// Takes ownership of the pixmap; the widths are the page's size in page units.
RenderedPage::RenderedPage(fz_context* context, fz_pixmap* pixmap, double widthPoints,
                           double heightPoints)
    : m_context(context),
      m_pixmap(pixmap),
      m_widthPoints(widthPoints),
      m_heightPoints(heightPoints) {}

RenderedPage::~RenderedPage() { fz_drop_pixmap(m_context, m_pixmap); }

RenderedPage::RenderedPage(RenderedPage&& other) noexcept
    : m_context(other.m_context),
      m_pixmap(other.m_pixmap),
      m_widthPoints(other.m_widthPoints),
      m_heightPoints(other.m_heightPoints) {
  // The moved-from object loses its pixmap, so only one destructor drops it.
  other.m_pixmap = nullptr;
}

// The view points into the pixmap's samples and is valid only while this page lives.
PixelView RenderedPage::pixels() const {
  PixelView view;
  view.width = m_pixmap->w;
  view.height = m_pixmap->h;
  view.channels = m_pixmap->n;
  view.stride = static_cast<size_t>(m_pixmap->stride);
  view.data = m_pixmap->samples;
  return view;
}

PdfRenderer::PdfRenderer() {
  m_context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!m_context) throw PdfRenderError("the PDF library cannot start");
  // Errors the library catches itself are problems too: it reads past them.
  fz_set_warning_callback(m_context, CountProblem, this);
  fz_set_error_callback(m_context, CountProblem, this);
  InstallCjkFonts(m_context);
}

void PdfRenderer::CountProblem(void* renderer, const char*) {
  ++static_cast<PdfRenderer*>(renderer)->m_problems;
}

int PdfRenderer::Problems() {
  // The library holds back a warning that repeats the one before; flushed, the next one counts.
  fz_flush_warnings(m_context);
  return m_problems;
}

// The document belongs to the context, so it is dropped first.
PdfRenderer::~PdfRenderer() {
  pdf_drop_document(m_context, m_document);
  fz_drop_context(m_context);
}

PdfRenderer::Status PdfRenderer::Open(const std::string& path, const std::string& password,
                                      std::string& problem) {
  const std::wstring wide = WidePath(path);
  return OpenDocument([&](fz_context* context) { return fz_open_file_w(context, wide.c_str()); },
                      password, problem);
}

PdfRenderer::Status PdfRenderer::OpenCopy(std::string bytes, std::string& problem) {
  // The bytes stay in the member for the renderer's life, and the stream reads from that storage
  // after this call returns.
  m_copy = std::move(bytes);
  return OpenDocument(
      [this](fz_context* context) {
        return fz_open_memory(context, reinterpret_cast<const unsigned char*>(m_copy.data()),
                              m_copy.size());
      },
      std::string(), problem);
}

PdfRenderer::Status PdfRenderer::OpenDocument(const std::function<fz_stream*(fz_context*)>& open,
                                              const std::string& password,
                                              std::string& problem) {
  fz_context* context = m_context;
  pdf_document* document = nullptr;
  try {
    Guarded(context, [&] {
      fz_stream* file = open(context);
      fz_try(context) { document = pdf_open_document_with_stream(context, file); }
      // Drops this call's reference to the stream whether or not the document opened.
      fz_always(context) { fz_drop_stream(context, file); }
      fz_catch(context) { fz_rethrow(context); }
    });
  } catch (const PdfRenderError& e) {
    problem = e.what();
    return kUnreadable;
  }
  // Stored before authentication, which reads it; on a wrong password it stays set and the
  // destructor drops it.
  m_document = document;
  if (!Authenticate(password)) {
    problem = password.empty() ? "needs a password" : "the password is not the right one";
    return kNeedsPassword;
  }
  try {
    int count = 0;
    Guarded(context, [&] { count = pdf_count_pages(context, document); });
    m_pageCount = count;
  } catch (const PdfRenderError& e) {
    problem = e.what();
    return kUnreadable;
  }
  // A document with no pages is reported unreadable rather than opened.
  if (m_pageCount < 1) {
    problem = "no pages";
    return kUnreadable;
  }
  return kOpened;
}

bool PdfRenderer::Authenticate(const std::string& password) {
  fz_context* context = m_context;
  pdf_document* document = m_document;
  int needs = 0;
  Guarded(context, [&] { needs = pdf_needs_password(context, document); });
  if (!needs) return true;
  if (password.empty()) return false;
  const auto accepts = [&](const std::string& attempt) {
    int accepted = 0;
    Guarded(context,
            [&] { accepted = pdf_authenticate_password(context, document, attempt.c_str()); });
    return accepted != 0;
  };
  if (accepts(password)) return true;
  // Tried again in UTF-8 when the password's bytes in the ANSI code page differ, as for accented
  // letters; otherwise the same bytes are not tried twice.
  const std::string utf8 = AnsiToUtf8(password);
  return utf8 != password && accepts(utf8);
}

RenderedPage PdfRenderer::Render(int page, bool withText) {
  return Draw(page, withText, kPageDpi);
}

RenderedPage PdfRenderer::Draw(int page, bool withText, double dpi) {
  fz_context* context = m_context;
  const LoadedPage loaded(context, m_document, page);
  fz_page* source = loaded.get();
  fz_rect bounds;
  Guarded(context, [&] { bounds = fz_bound_page(context, source); });
  const double width = bounds.x1 - bounds.x0, height = bounds.y1 - bounds.y0;
  const float zoom = static_cast<float>(PageZoom(width, height, dpi));
  fz_pixmap* pixmap = nullptr;
  Guarded(context, [&] { pixmap = DrawPage(context, source, fz_scale(zoom, zoom), withText); });
  return RenderedPage(context, pixmap, width, height);
}

// Maps a point measured from the page's top left corner, as ReadContent gives it, back to PDF user
// space. The point is first shifted by the bounds' origin, then put through the inverse page
// transform. The result is in matrix order a to f.
std::array<double, 6> PdfRenderer::PageToUserSpace(int page) {
  fz_context* context = m_context;
  const LoadedPage loaded(context, m_document, page);
  fz_matrix ctm;
  fz_rect bounds;
  Guarded(context, [&] {
    fz_rect mediabox;
    pdf_page_transform(context, pdf_page_from_fz_page(context, loaded.get()), &mediabox, &ctm);
    bounds = fz_bound_page(context, loaded.get());
  });
  const fz_matrix m = fz_concat(fz_translate(bounds.x0, bounds.y0), fz_invert_matrix(ctm));
  return {m.a, m.b, m.c, m.d, m.e, m.f};
}

std::string PdfRenderer::EncodePng(const RenderedPage& page) {
  fz_context* context = m_context;
  fz_pixmap* pixmap = page.pixmap();
  fz_buffer* buffer = nullptr;
  Guarded(context, [&] {
    buffer = fz_new_buffer_from_pixmap_as_png(context, pixmap, fz_default_color_params);
  });
  unsigned char* data = nullptr;
  const size_t length = fz_buffer_storage(context, buffer, &data);
  std::string png;
  // Drops the buffer even if copying it into the string throws.
  try {
    png.assign(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    fz_drop_buffer(context, buffer);
    throw;
  }
  fz_drop_buffer(context, buffer);
  return png;
}

std::string PdfRenderer::Text(int page) {
  PageContent recognized;
  // A recognized scan gives its own plain text.
  if (m_recognition && IsScan(page) && Recognize(page, recognized)) return PlainText(recognized);
  const LoadedPage loaded(m_context, m_document, page);
  const TextPage text(m_context, loaded.get(), FZ_STEXT_MEDIABOX_CLIP);
  std::string utf8;
  char encoded[FZ_UTFMAX];
  // Image blocks are skipped. Each line ends in CRLF, and each block gets one more, so blocks are
  // separated by a blank line.
  for (fz_stext_block* block = text.get()->first_block; block; block = block->next) {
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
      for (fz_stext_char* ch = line->first_char; ch; ch = ch->next)
        utf8.append(encoded, static_cast<size_t>(fz_runetochar(encoded, ch->c)));
      utf8 += "\r\n";
    }
    utf8 += "\r\n";
  }
  return utf8;
}

void PdfRenderer::WriteHtml(FILE* file, int first, int last,
                            const std::function<void(int, bool)>& pageDone) {
  fz_context* context = m_context;
  fz_output* out = nullptr;
  Guarded(context,
          [&] { out = fz_new_output(context, 64 * 1024, file, WriteToFile, nullptr, nullptr); });
  try {
    Guarded(context, [&] { fz_print_stext_header_as_html(context, out); });
    for (int page = first; page <= last; ++page) {
      PageContent recognized;
      // Pages are counted from 0 here and from 1 in the HTML. A recognized page is never reported
      // empty.
      if (m_recognition && IsScan(page) && Recognize(page, recognized)) {
        const std::string html = RecognizedPageHtml(recognized, page + 1);
        Guarded(context, [&] { fz_write_data(context, out, html.data(), html.size()); });
        pageDone(page, false);
        continue;
      }
      const LoadedPage loaded(context, m_document, page);
      const TextPage text(context, loaded.get(), FZ_STEXT_PRESERVE_IMAGES | FZ_STEXT_MEDIABOX_CLIP);
      fz_stext_page* content = text.get();
      Guarded(context, [&] { fz_print_stext_page_as_html(context, out, content, page + 1); });
      pageDone(page, HoldsNothing(content));
    }
    Guarded(context, [&] {
      // Closing flushes the buffered output before the drop; on an exception the output is dropped
      // without that flush.
      fz_print_stext_trailer_as_html(context, out);
      fz_close_output(context, out);
    });
  } catch (...) {
    fz_drop_output(context, out);
    throw;
  }
  fz_drop_output(context, out);
}
