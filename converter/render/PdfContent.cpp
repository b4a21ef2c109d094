// A page's content for rebuilding: mupdf's structured text (with its pictures) gives the lines,
// characters, styles and images; a device of our own collects the ruling lines from the page's
// drawn paths. Coordinates are moved so that the page's top left corner is the origin.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "converter/layout/GlyphNames.h"
#include "converter/layout/Unicode.h"
#include "converter/render/MupdfCalls.h"
#include "converter/render/PdfRenderer.h"

namespace {

// A figure counts as a rule only when its width or its height, in page units, is at most this.
constexpr float kMaxRuleThickness = 3;

// A null name holds no part, so fonts without names are judged by their flags alone.
bool NameHas(const char* name, const char* part) { return name && std::strstr(name, part); }

TextStyle StyleOf(fz_context* context, const fz_stext_char* ch) {
  TextStyle style;
  const char* name = fz_font_name(context, ch->font);
  style.font = name ? name : "";
  style.size = ch->size;
  style.bold = fz_font_is_bold(context, ch->font) || NameHas(name, "Bold") ||
               NameHas(name, "Black") || NameHas(name, "Heavy");
  style.italic = fz_font_is_italic(context, ch->font) || NameHas(name, "Italic") ||
                 NameHas(name, "Oblique");
  // Keeps only the low 24 bits, the RGB part of the character's colour.
  style.color = static_cast<uint32_t>(ch->color) & 0xFFFFFF;
  return style;
}

// Moves a rectangle so the page's top left corner becomes the origin.
Box BoxOf(const fz_rect& rect, const fz_rect& page) {
  return Box{rect.x0 - page.x0, rect.y0 - page.y0, rect.x1 - page.x0, rect.y1 - page.y0};
}

// The letters of glyphs whose font gives no Unicode value but a glyph name, by where each
// glyph's origin lies on the page, to the eighth of a point.
using NamedGlyphs = std::map<std::pair<long, long>, std::u32string>;

// Worked case: origin (10.06, 20.0) gives key (80, 160). The lookup in ReadContent matches a
// character only when its origin rounds to the same key.
std::pair<long, long> GlyphPlace(fz_point origin) {
  return {std::lround(origin.x * 8), std::lround(origin.y * 8)};
}

// The ruling lines among the drawn paths: straight strokes along an axis, the sides of stroked
// rectangles, and thin filled rectangles; and the letters of glyphs known only by their names.
struct RuleCollector {
  // Must stay the first member: the device is allocated at the size of the whole struct, and each
  // callback casts the fz_device pointer back to RuleCollector.
  fz_device super;
  std::vector<Box>* rules;
  fz_rect page;
  NamedGlyphs* named;
};

// The state that one path's walker callbacks share through their void pointer, for the length of
// one Walk call.
struct PathWalk {
  fz_context* context;
  fz_matrix ctm;
  fz_point start, last;
  float thickness;  // of a stroke; 0 for a fill
  fz_rect subpath;   // the extent of the current figure of a fill
  bool curved;
  std::vector<Box>* rules;
  fz_rect page;
};

// Widens a stroked segment by half the thickness on every side. Worked case: (10,50) to (110,50)
// at thickness 1 gives 9.5–110.5 by 49.5–50.5; its height 1 is within the limit, so it is a rule.
// A long diagonal is too big both ways and is dropped.
void AddRule(PathWalk& walk, fz_point a, fz_point b) {
  const float half = walk.thickness / 2;
  const fz_rect r = {std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                     std::max(a.x, b.x) + half, std::max(a.y, b.y) + half};
  if (r.x1 - r.x0 <= kMaxRuleThickness || r.y1 - r.y0 <= kMaxRuleThickness)
    walk.rules->push_back(BoxOf(r, walk.page));
}

void EndFigure(PathWalk& walk) {
  // Only fills of straight-sided figures count; strokes were judged segment by segment as they
  // were drawn.
  if (walk.thickness > 0 || walk.curved || fz_is_empty_rect(walk.subpath)) return;
  const fz_rect& r = walk.subpath;
  if (r.x1 - r.x0 <= kMaxRuleThickness || r.y1 - r.y0 <= kMaxRuleThickness)
    walk.rules->push_back(BoxOf(r, walk.page));
}

// Grows the figure's extent and remembers the point where the next segment starts.
void Point(PathWalk& walk, fz_point p) {
  walk.subpath = fz_include_point_in_rect(walk.subpath, p);
  walk.last = p;
}

void MoveTo(fz_context*, void* arg, float x, float y) {
  auto& walk = *static_cast<PathWalk*>(arg);
  // A new figure starts, so the one before it is judged before its extent is reset.
  EndFigure(walk);
  walk.subpath = fz_empty_rect;
  walk.curved = false;
  walk.start = fz_transform_point_xy(x, y, walk.ctm);
  Point(walk, walk.start);
}

void LineTo(fz_context*, void* arg, float x, float y) {
  auto& walk = *static_cast<PathWalk*>(arg);
  const fz_point p = fz_transform_point_xy(x, y, walk.ctm);
  if (walk.thickness > 0) AddRule(walk, walk.last, p);
  Point(walk, p);
}

// Only the end point joins the extent. Marking the figure curved keeps a filled curve from
// counting as a rule, and a stroked curve adds no rule.
void CurveTo(fz_context*, void* arg, float, float, float, float, float x3, float y3) {
  auto& walk = *static_cast<PathWalk*>(arg);
  walk.curved = true;
  Point(walk, fz_transform_point_xy(x3, y3, walk.ctm));
}

void ClosePath(fz_context*, void* arg) {
  auto& walk = *static_cast<PathWalk*>(arg);
  // The closing segment back to the start is a stroked side like any other, so a stroked rectangle
  // yields four rules.
  if (walk.thickness > 0) AddRule(walk, walk.last, walk.start);
  walk.last = walk.start;
}

// Spelled out as a move, three lines and a close, so rectangles pass through the same checks as
// drawn figures.
void RectTo(fz_context* context, void* arg, float x0, float y0, float x1, float y1) {
  MoveTo(context, arg, x0, y0);
  LineTo(context, arg, x1, y0);
  LineTo(context, arg, x1, y1);
  LineTo(context, arg, x0, y1);
  ClosePath(context, arg);
}

void Walk(fz_context* context, RuleCollector* device, const fz_path* path, fz_matrix ctm,
          float thickness) {
  fz_path_walker walker;
  // Callbacks left unset stay null.
  std::memset(&walker, 0, sizeof walker);
  walker.moveto = MoveTo;
  walker.lineto = LineTo;
  walker.curveto = CurveTo;
  walker.closepath = ClosePath;
  walker.rectto = RectTo;
  // The empty extent makes the EndFigure call inside the first MoveTo do nothing. The EndFigure
  // after the walk judges the last figure.
  PathWalk walk{context, ctm, {0, 0}, {0, 0}, thickness, fz_empty_rect, false,
                device->rules, device->page};
  fz_walk_path(context, path, &walker, &walk);
  EndFigure(walk);
}

void FillPath(fz_context* context, fz_device* device, const fz_path* path, int, fz_matrix ctm,
              fz_colorspace*, const float*, float alpha, fz_color_params) {
  // Thickness 0 marks the walk as a fill; fully transparent paths are skipped.
  if (alpha > 0) Walk(context, reinterpret_cast<RuleCollector*>(device), path, ctm, 0);
}

void StrokePath(fz_context* context, fz_device* device, const fz_path* path,
                const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace*, const float*,
                float alpha, fz_color_params) {
  if (alpha <= 0) return;
  // The line width is scaled into page units, e.g. 2 under a 1.5× matrix gives 3. The floor of 0.5
  // keeps zero-width hairlines positive, so they are still treated as strokes and not as fills.
  const float width = stroke ? stroke->linewidth * fz_matrix_expansion(ctm) : 1;
  Walk(context, reinterpret_cast<RuleCollector*>(device), path, ctm, std::max(width, 0.5f));
}

void NameGlyphs(fz_context* context, fz_device* device, const fz_text* text, fz_matrix ctm) {
  NamedGlyphs& named = *reinterpret_cast<RuleCollector*>(device)->named;
  // Negative results of the strict name lookup become 0.
  const auto standard = [](const std::string& name) {
    return static_cast<char32_t>(std::max(fz_unicode_from_glyph_name_strict(name.c_str()), 0));
  };
  for (const fz_text_span* span = text->head; span; span = span->next)
    for (int n = 0; n < span->len; ++n) {
      const fz_text_item& item = span->items[n];
      // Skips items with no glyph and items whose Unicode value already stands for letters. Only
      // the rest need their glyph's name.
      if (item.gid < 0 || (item.ucs >= 0 && !LettersOf(static_cast<char32_t>(item.ucs)).empty()))
        continue;
      // Starts empty, so a glyph whose name cannot be read yields no letters.
      char name[64] = "";
      fz_get_glyph_name(context, span->font, item.gid, name, sizeof name);
      std::u32string letters = LettersOfGlyphName(name, standard);
      if (!letters.empty())
        named[GlyphPlace(fz_transform_point_xy(item.x, item.y, ctm))] = std::move(letters);
    }
}

// Filled, stroked, clipping and (through ignore_text) invisible text all feed the same map.
void FillText(fz_context* context, fz_device* device, const fz_text* text, fz_matrix ctm,
              fz_colorspace*, const float*, float, fz_color_params) {
  NameGlyphs(context, device, text, ctm);
}

void StrokeText(fz_context* context, fz_device* device, const fz_text* text,
                const fz_stroke_state*, fz_matrix ctm, fz_colorspace*, const float*, float,
                fz_color_params) {
  NameGlyphs(context, device, text, ctm);
}

void ClipText(fz_context* context, fz_device* device, const fz_text* text, fz_matrix ctm,
              fz_rect) {
  NameGlyphs(context, device, text, ctm);
}

void ClipStrokeText(fz_context* context, fz_device* device, const fz_text* text,
                    const fz_stroke_state*, fz_matrix ctm, fz_rect) {
  NameGlyphs(context, device, text, ctm);
}

// A character as the letters it stands for, each with its share of the character's width.
void AddLetters(SourceLine& line, const std::u32string& letters, const Box& box, int style,
                double baseline) {
  // Splits the width evenly. Worked case: "ffi" in a box 12 wide gives three characters 4 wide
  // each. Empty letters add nothing.
  const double width = box.width() / static_cast<double>(letters.size());
  for (size_t n = 0; n < letters.size(); ++n) {
    const double x0 = box.x0 + width * static_cast<double>(n);
    line.chars.push_back(
        SourceChar{letters[n], Box{x0, box.y0, x0 + width, box.y1}, style, baseline});
  }
}

// The picture as a file: JPEG data as the PDF holds it when it is plain RGB or gray, anything
// else decoded and written as PNG.
void EncodeImage(fz_context* context, fz_image* image, SourceImage& out) {
  // The JPEG bytes are kept only when no mask, decode array or image mask changes them and the
  // image has 1 or 3 components. A four-component JPEG, for instance, is decoded and written as
  // PNG.
  out.pixelWidth = image->w;
  out.pixelHeight = image->h;
  fz_compressed_buffer* compressed = fz_compressed_image_buffer(context, image);
  fz_buffer* buffer = nullptr;
  if (compressed && compressed->params.type == FZ_IMAGE_JPEG && !image->mask &&
      !image->use_decode && !image->imagemask && (image->n == 1 || image->n == 3)) {
    out.format = ImageFormat::kJpeg;
    // The buffer is kept here so that the one drop below balances both branches.
    buffer = fz_keep_buffer(context, compressed->buffer);
  } else {
    out.format = ImageFormat::kPng;
    buffer = fz_new_buffer_from_image_as_png(context, image, fz_default_color_params);
  }
  unsigned char* data = nullptr;
  const size_t length = fz_buffer_storage(context, buffer, &data);
  out.data.assign(reinterpret_cast<const char*>(data), length);
  fz_drop_buffer(context, buffer);
}

}  // namespace

// Reads a page in two passes. Running the page through the collector first fills the rules and the
// named-glyph map, and the map must be complete before the characters are read below. Then
// structured text gives the images and lines.
PageContent PdfRenderer::ReadContent(int number) {
  fz_context* context = m_context;
  const LoadedPage loaded(context, m_document, number);
  fz_page* page = loaded.get();
  PageContent content;
  fz_rect bounds;
  Guarded(context, [&] { bounds = fz_bound_page(context, page); });
  content.width = bounds.x1 - bounds.x0;
  content.height = bounds.y1 - bounds.y0;

  NamedGlyphs named;
  fz_device* device = nullptr;
  Guarded(context, [&] {
    device = fz_new_device_of_size(context, sizeof(RuleCollector));
    auto* collector = reinterpret_cast<RuleCollector*>(device);
    collector->rules = &content.rules;
    collector->page = bounds;
    collector->named = &named;
    device->fill_path = FillPath;
    device->stroke_path = StrokePath;
    device->fill_text = FillText;
    device->stroke_text = StrokeText;
    device->clip_text = ClipText;
    device->clip_stroke_text = ClipStrokeText;
    // Set so that invisible text is named as well.
    device->ignore_text = NameGlyphs;
  });
  RunPageThrough(context, page, device);

  const TextPage text(context, page, FZ_STEXT_PRESERVE_IMAGES | FZ_STEXT_MEDIABOX_CLIP);
  // Counts every block, images included, so a line's block number is its block's place on the
  // page.
  int block = 0;
  for (fz_stext_block* b = text.get()->first_block; b; b = b->next, ++block) {
    if (b->type == FZ_STEXT_BLOCK_IMAGE) {
      SourceImage image;
      image.box = BoxOf(b->bbox, bounds);
      fz_image* source = b->u.i.image;
      Guarded(context, [&] { EncodeImage(context, source, image); });
      content.images.push_back(std::move(image));
      continue;
    }
    if (b->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* l = b->u.t.first_line; l; l = l->next) {
      if (!l->first_char) continue;
      SourceLine line;
      line.block = block;
      line.box = BoxOf(l->bbox, bounds);
      // The line's baseline is its first character's origin.
      line.baseline = l->first_char->origin.y - bounds.y0;
      const fz_font* lastFont = nullptr;
      float lastSize = -1;
      int lastColor = -1, style = 0;
      for (fz_stext_char* ch = l->first_char; ch; ch = ch->next) {
        // A style is looked up again only when font, size or colour changes from the previous
        // character.
        if (ch->font != lastFont || ch->size != lastSize || ch->color != lastColor) {
          style = content.StyleIndex(StyleOf(context, ch));
          lastFont = ch->font, lastSize = ch->size, lastColor = ch->color;
        }
        // What names no letter is dropped, unless the glyph's name tells its letters.
        std::u32string letters = LettersOf(static_cast<char32_t>(ch->c));
        if (letters.empty()) {
          const auto found = named.find(GlyphPlace(ch->origin));
          if (found != named.end()) letters = found->second;
        }
        AddLetters(line, letters, BoxOf(fz_rect_from_quad(ch->quad), bounds), style,
                   ch->origin.y - bounds.y0);
      }
      // A line whose characters all dropped out is left out.
      if (!line.chars.empty()) content.lines.push_back(std::move(line));
    }
  }

  return content;
}
