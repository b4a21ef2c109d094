/*
 * Adds text recognition to the renderer and builds the outputs of recognised pages. Content first
 * asks IsScan, which runs the page through a device that records only text characters and picture
 * rectangles, and leaves the decision to NeedsRecognition. Recognize draws the page at 300 dpi and
 * reads it with a TextRecognizer made at first use. It then turns the words, ruling lines and
 * picture regions into page content measured in points. RecognizedPageHtml and
 * RecognizedSlidePicture make HTML and a wiped slide background from that content.
 */
#include "converter/render/RecognizedPages.h"

#include <cstdio>
#include <utility>

#include "converter/layout/RecognizedText.h"
#include "converter/layout/Unicode.h"
#include "converter/ocr/PagePixels.h"
#include "converter/ocr/TextRecognizer.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/render/MupdfCalls.h"
#include "converter/render/PdfRenderer.h"
#include "converter/render/PdfToFormat.h"

namespace {

// Scans are drawn for recognition at the resolution the engine reads best at.
constexpr double kRecognitionDpi = 300;
// A page whose text is not read within this time is given up; well inside the time the job
// may go without a step.
constexpr unsigned long kPageRecognitionMs = 120000;

// Every caller passes four doubles; a format that uses fewer leaves the rest unread, and output
// past 159 characters is cut off.
std::string Format(const char* format, double a, double b, double c, double d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Standard base64 with '=' padding, three bytes to four digits: a final single byte "M" (0x4D)
// gives digits 19 and 16, then two pads, "TQ==".
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of four: 4 bytes reserve 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
    for (size_t k = 0; k < 4; ++k)
      out += k <= n ? kDigits[(value >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

// Only <, > and & are escaped, since the text goes between tags; every other code is appended as
// UTF-8.
void AppendEscaped(std::string& html, char32_t code) {
  switch (code) {
    case U'<': html += "&lt;"; break;
    case U'>': html += "&gt;"; break;
    case U'&': html += "&amp;"; break;
    default: AppendUtf8(html, code);
  }
}

}  // namespace

// Only keeps the pointer, so the progress must outlive every later Content call on this renderer.
void PdfRenderer::RecognizeScans(const Progress& progress) { m_recognition = &progress; }

PageContent PdfRenderer::Content(int page) {
  PageContent recognized;
  // A scan in which no words are found falls through and is read like any other page.
  if (m_recognition && IsScan(page) && Recognize(page, recognized)) return recognized;
  return ReadContent(page);
}

namespace {

// Collects what a page's content draws as a content of boxes alone: the characters of its text
// (visible or not) and the places of its pictures, for NeedsRecognition.
struct ScanCheck {
  // Must stay the first member, because mupdf passes the callbacks the fz_device pointer, which
  // they cast back to ScanCheck.
  fz_device super;
  PageContent* content;
  // The page bounds, subtracted so that picture boxes are measured from the page's top left.
  fz_rect page;
};

// Each character with a Unicode value above zero is appended to a single line, with an empty box
// and style 0; positions are not kept.
void AddText(fz_device* device, const fz_text* text) {
  PageContent& content = *reinterpret_cast<ScanCheck*>(device)->content;
  if (content.lines.empty()) content.lines.emplace_back();
  for (const fz_text_span* span = text->head; span; span = span->next)
    for (int i = 0; i < span->len; ++i)
      if (span->items[i].ucs > 0)
        content.lines.back().chars.push_back({static_cast<char32_t>(span->items[i].ucs), Box{}, 0});
}

void AddPicture(fz_device* device, fz_matrix ctm) {
  auto* check = reinterpret_cast<ScanCheck*>(device);
  // A picture is drawn into the unit square under its matrix, so transforming that square gives
  // its place on the page.
  const fz_rect r = fz_transform_rect(fz_unit_rect, ctm);
  // Only the box is filled; format, bytes and pixel size stay empty, and the picture is never
  // decoded.
  check->content->images.push_back(SourceImage{
      Box{r.x0 - check->page.x0, r.y0 - check->page.y0, r.x1 - check->page.x0, r.y1 - check->page.y0},
      ImageFormat::kPng, std::string(), 0, 0});
}

void FillText(fz_context*, fz_device* d, const fz_text* t, fz_matrix, fz_colorspace*, const float*,
              float, fz_color_params) {
  AddText(d, t);
}
void StrokeText(fz_context*, fz_device* d, const fz_text* t, const fz_stroke_state*, fz_matrix,
                fz_colorspace*, const float*, float, fz_color_params) {
  AddText(d, t);
}
void ClipText(fz_context*, fz_device* d, const fz_text* t, fz_matrix, fz_rect) { AddText(d, t); }
void ClipStrokeText(fz_context*, fz_device* d, const fz_text* t, const fz_stroke_state*, fz_matrix,
                    fz_rect) {
  AddText(d, t);
}
// Text drawn invisibly arrives here and is counted like visible text.
void IgnoreText(fz_context*, fz_device* d, const fz_text* t, fz_matrix) { AddText(d, t); }
void FillImage(fz_context*, fz_device* d, fz_image*, fz_matrix ctm, float, fz_color_params) {
  AddPicture(d, ctm);
}
void FillImageMask(fz_context*, fz_device* d, fz_image*, fz_matrix ctm, fz_colorspace*,
                   const float*, float, fz_color_params) {
  AddPicture(d, ctm);
}

}  // namespace

bool PdfRenderer::IsScan(int number) {
  fz_context* context = m_context;
  const LoadedPage loaded(context, m_document, number);
  fz_page* page = loaded.get();
  PageContent drawn;
  fz_rect bounds;
  fz_device* device = nullptr;
  // Only text and image callbacks are set, so paths, shadings and the rest are not recorded.
  Guarded(context, [&] {
    bounds = fz_bound_page(context, page);
    device = fz_new_device_of_size(context, sizeof(ScanCheck));
    auto* check = reinterpret_cast<ScanCheck*>(device);
    check->content = &drawn;
    check->page = bounds;
    device->fill_text = FillText;
    device->stroke_text = StrokeText;
    device->clip_text = ClipText;
    device->clip_stroke_text = ClipStrokeText;
    device->ignore_text = IgnoreText;
    device->fill_image = FillImage;
    device->fill_image_mask = FillImageMask;
  });
  RunPageThrough(context, page, device);
  // The page's size in points gives the recorded boxes a page to be measured against.
  drawn.width = bounds.x1 - bounds.x0;
  drawn.height = bounds.y1 - bounds.y0;
  return NeedsRecognition(drawn);
}

bool PdfRenderer::Recognize(int page, PageContent& content) {
  // Made at the first page that needs it and kept for the renderer's life.
  if (!m_recognizer) m_recognizer = std::make_unique<TextRecognizer>(RecognitionDataFolder());
  const RenderedPage drawn = Draw(page, true, kRecognitionDpi);
  const PixelView pixels = drawn.pixels();
  // The resolution is taken from the pixels rather than assumed: a 612-point page drawn 2550
  // pixels wide gives 0.24 points a pixel, and 72 / 0.24 = 300 dpi.
  const double pointsPerPixel = drawn.widthPoints() / pixels.width;
  const double dpi = 72 / pointsPerPixel;
  RecognizedPage read;
  try {
    // Adding 0.5 rounds the resolution to the nearest whole dpi.
    read = m_recognizer->Recognize(pixels, static_cast<int>(dpi + 0.5), kPageRecognitionMs,
                                   *m_recognition);
  } catch (const RecognitionTimeout&) {
    throw std::runtime_error("page " + std::to_string(page + 1) +
                             ": its text could not be read within the time limit");
  }
  // Checked after the read, so a cancel during it stops before any content is built.
  m_recognition->CheckCancelled();
  // A picture in which no text was found stays the picture it is.
  if (read.words.empty()) return false;
  FillRecognizedLines(content, read, pointsPerPixel);
  content.uprightTurns = read.quarterTurns;
  OwnedPixels turned;
  // The picture is turned by the same quarter turns as the text, so rules and regions share its
  // coordinates; with no turn the drawn pixels are used as they are.
  if (read.quarterTurns) turned = Turned(pixels, read.quarterTurns);
  const PixelView upright = read.quarterTurns ? turned.view() : pixels;
  // Ruling lines drawn in the picture, for the page analysis to find its tables by: half an inch
  // long at least, and thin.
  for (const Box& rule : FindRules(upright, static_cast<int>(dpi / 2), static_cast<int>(dpi / 30)))
    content.rules.push_back(Box{rule.x0 * pointsPerPixel, rule.y0 * pointsPerPixel,
                                rule.x1 * pointsPerPixel, rule.y1 * pointsPerPixel});
  for (const Box& region : read.pictures) {
    const OwnedPixels cut = Cut(upright, region);
    // A region that cuts to nothing is skipped.
    if (cut.data.empty()) continue;
    SourceImage image;
    image.box = Box{region.x0 * pointsPerPixel, region.y0 * pointsPerPixel,
                    region.x1 * pointsPerPixel, region.y1 * pointsPerPixel};
    image.format = ImageFormat::kJpeg;
    image.data = EncodeJpeg(cut.view());
    image.pixelWidth = cut.width;
    image.pixelHeight = cut.height;
    content.images.push_back(std::move(image));
  }
  return true;
}

// Every box is in points from the page's top left. The page div sets only its size, and each
// picture and line carries its own place.
std::string RecognizedPageHtml(const PageContent& content, int number) {
  std::string html = "<div id=\"page" + std::to_string(number) + "\" style=\"" +
                     Format("width:%.1fpt;height:%.1fpt", content.width, content.height, 0) +
                     "\">\n";
  for (const SourceImage& image : content.images) {
    html += "<img style=\"" +
            Format("position:absolute;top:%.1fpt;left:%.1fpt;width:%.1fpt;height:%.1fpt",
                   image.box.y0, image.box.x0, image.box.width(), image.box.height()) +
            "\" src=\"data:image/" + (image.format == ImageFormat::kJpeg ? "jpeg" : "png") +
            ";base64," + Base64(image.data) + "\">\n";
  }
  for (const SourceLine& line : content.lines) {
    if (line.chars.empty()) continue;
    // A line's font and size come from the style of its first character.
    const TextStyle& style = content.styles[static_cast<size_t>(line.chars.front().style)];
    html += "<p style=\"" +
            Format("top:%.1fpt;left:%.1fpt;line-height:%.1fpt", line.box.y0, line.box.x0,
                   line.box.height()) +
            "\"><span style=\"font-family:" + style.font + Format(";font-size:%.1fpt", style.size, 0, 0) +
            "\">";
    for (const SourceChar& ch : line.chars) AppendEscaped(html, ch.code);
    html += "</span></p>\n";
  }
  return html + "</div>\n";
}

// The content's width is in points, so scale turns point boxes into pixels of the upright picture:
// a 612-point page 2550 pixels wide gives 4.17.
std::string RecognizedSlidePicture(const PixelView& drawn, const PageContent& content) {
  OwnedPixels picture = Turned(drawn, content.uprightTurns);
  const double scale = picture.width / content.width;
  for (const SourceLine& line : content.lines)
    for (const SourceChar& ch : line.chars)
      if (ch.code != U' ')
        Wipe(picture, Box{ch.box.x0 * scale, ch.box.y0 * scale, ch.box.x1 * scale, ch.box.y1 * scale});
  return EncodeJpeg(picture.view());
}
