// Rich Text Format documents: the same sections, paragraphs, runs, tables and pictures as the
// Word writer's. The font and colour tables head the file but are known only when all pages
// are read, so the body is kept until the end.
#include <algorithm>
#include <cmath>
#include <map>

#include "converter/layout/FontFace.h"
#include "converter/layout/Scripts.h"
#include "converter/layout/Unicode.h"
#include "converter/office/DocumentWriter.h"

namespace {

// Text as RTF holds it: ASCII as it is (the control characters escaped), everything else as
// Unicode escapes, each followed by a question mark for readers without Unicode.
std::string RtfText(const std::string& utf8) {
  std::string rtf;
  for (char32_t c : DecodeUtf8(utf8)) {
    // Backslash and braces are RTF syntax, so each is written after an escaping backslash.
    if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += static_cast<char>(c);
    } else if (c == '\t') {
      // The trailing space ends the control word, so the text after it is not read as part of it.
      rtf += "\\tab ";
    } else if (c >= 0x20 && c < 0x80) {
      // Printable ASCII goes in as it is; characters below 0x20 other than tab reach no branch and
      // are dropped.
      rtf += static_cast<char>(c);
    } else if (c >= 0x80 && IsXmlChar(c)) {
      const auto unit = [&](unsigned value) {
        rtf += "\\u" + std::to_string(static_cast<int16_t>(value)) + "?";
      };
      // Characters beyond 0xFFFF are split into a UTF-16 surrogate pair, e.g. U+1F600 gives 0xD83D
      // and 0xDE00, written as -10179 and -8704.
      if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        unit(static_cast<unsigned>(c));
      }
    }
  }
  return rtf;
}

bool HasCjk(const std::string& utf8) {
  for (char32_t c : DecodeUtf8(utf8))
    if (IsCjk(c)) return true;
  return false;
}

std::string Number(long long value) { return std::to_string(value); }

// Two lowercase digits per byte and a newline after every 64 bytes, i.e. every 128 digits; the
// reserve counts those newlines.
std::string HexBytes(const std::string& data) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(data.size() * 2 + data.size() / 64);
  for (size_t i = 0; i < data.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(data[i]);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
    if (i % 64 == 63) hex += '\n';
  }
  return hex;
}

// AddPage only appends to m_body and grows the font and colour tables; Finish writes the tables,
// then the body, so it must come last and only once.
class RtfWriter : public DocumentWriter {
 public:
  explicit RtfWriter(FILE* file) : m_file(file) {}

  bool AddPage(const PageLayout& page) override {
    for (size_t b = 0; b < page.bands.size(); ++b) {
      const Band& band = page.bands[b];
      // The gap above a stripe of columns closes the section before it.
      if (b > 0 && band.spaceBefore > 0)
        m_body += "\\pard\\plain\\sb0\\sa0\\sl-" + Number(std::max(20, Twips(band.spaceBefore))) +
                  "\\slmult0\\fs2\\par\n";
      // The count spans all pages, so every band but the document's first opens with \sect, the
      // first band of a later page included.
      if (m_sections++ > 0) m_body += "\\sect";
      // A page's first band starts a new page; its later bands continue on the same page.
      m_body += SectionProperties(page, band, b == 0);
      for (size_t c = 0; c < band.columns.size(); ++c) {
        // As in the Word writer: the break stands in a paragraph a point high of its own.
        if (c > 0) m_body += "\\pard\\plain\\sb0\\sa0\\sl-20\\slmult0\\fs2\\column\\par\n";
        for (const LayoutItem& item : band.columns[c].items) {
          if (const auto* paragraph = std::get_if<Paragraph>(&item)) {
            WriteParagraph(page, *paragraph, false, "\\par\n");
          } else if (const auto* picture = std::get_if<Picture>(&item)) {
            WritePicture(page, *picture);
          } else {
            WriteTable(page, std::get<Table>(item));
          }
        }
      }
    }
    return true;
  }

  bool Finish() override {
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i)
      head += "{\\f" + Number(static_cast<long long>(i)) + "\\fnil\\fcharset" +
              (m_fontChinese[i] ? "134 " : "0 ") + RtfText(m_fonts[i]) + ";}";
    // The lone semicolon is entry 0, the automatic colour, which is why ColorIndex counts from 1.
    head += "}\n{\\colortbl;";
    for (uint32_t color : m_colors)
      head += "\\red" + Number(color >> 16 & 0xFF) + "\\green" + Number(color >> 8 & 0xFF) +
              "\\blue" + Number(color & 0xFF) + ";";
    head += "}\n\\widowctrl0\n";
    // Header, body and closing brace are written in that order; the file is flushed but not closed
    // here.
    const bool written = std::fwrite(head.data(), 1, head.size(), m_file) == head.size() &&
                         std::fwrite(m_body.data(), 1, m_body.size(), m_file) == m_body.size() &&
                         std::fputs("}\n", m_file) >= 0;
    return written && std::fflush(m_file) == 0;
  }

 private:
  std::string SectionProperties(const PageLayout& page, const Band& band, bool newPage) const {
    std::string rtf = "\\sectd";
    rtf += newPage ? "\\sbkpage" : "\\sbknone";
    rtf += "\\pgwsxn" + Number(Twips(page.width)) + "\\pghsxn" + Number(Twips(page.height));
    if (page.width > page.height) rtf += "\\lndscpsxn";
    rtf += "\\marglsxn" + Number(Twips(page.margins.left)) + "\\margrsxn" +
           Number(Twips(page.margins.right)) + "\\margtsxn" + Number(Twips(page.margins.top)) +
           "\\margbsxn" + Number(Twips(page.margins.bottom));
    // Only a two-column band gets column words, with the space between them taken from the gap
    // between the left column's right edge and the right column's left, never below 0.
    if (band.columns.size() == 2) {
      const ColumnFlow& left = band.columns[0];
      const ColumnFlow& right = band.columns[1];
      const int space = std::max(0, Twips(right.left) - Twips(left.left + left.width));
      rtf += "\\cols2\\colsx" + Number(space) + "\\colno1\\colw" + Number(Twips(left.width)) +
             "\\colsr" + Number(space) + "\\colno2\\colw" + Number(Twips(right.width));
    }
    return rtf + "\n";
  }

  int FontIndex(const std::string& name, bool chinese) {
    // A name keeps the Chinese flag it was first added with; a later lookup with the other flag
    // returns the same index unchanged.
    const auto found = std::find(m_fonts.begin(), m_fonts.end(), name);
    if (found != m_fonts.end()) return static_cast<int>(found - m_fonts.begin());
    m_fonts.push_back(name);
    m_fontChinese.push_back(chinese);
    return static_cast<int>(m_fonts.size() - 1);
  }

  int ColorIndex(uint32_t color) {
    const auto found = std::find(m_colors.begin(), m_colors.end(), color);
    // Indexes are one-based because entry 0 of the colour table is the automatic colour.
    if (found != m_colors.end()) return static_cast<int>(found - m_colors.begin()) + 1;
    m_colors.push_back(color);
    return static_cast<int>(m_colors.size());
  }

  std::string RunProperties(const PageLayout& page, const Run& run) {
    // A run whose style index lies outside the page's list is written in plain default formatting.
    if (run.style < 0 || static_cast<size_t>(run.style) >= page.styles.size()) return "\\plain ";
    const TextStyle& style = page.styles[static_cast<size_t>(run.style)];
    const FontFace face = FaceOfPdfFont(style.font);
    // A run with any CJK character uses the face's East Asian name, and marks that font as Chinese
    // if it is new.
    const bool chinese = HasCjk(run.text);
    std::string rtf = "\\plain\\f" + Number(FontIndex(chinese ? face.eastAsian : face.family, chinese));
    const double size = run.script == Script::kNormal ? style.size : style.size / kScriptShrink;
    // \fs is in half points, e.g. 10.5 pt gives 21; the clamp keeps it between 2 and 3276.
    rtf += "\\fs" + Number(std::clamp(std::llround(size * 2), 2LL, 3276LL));
    if (run.script == Script::kSuper) rtf += "\\super";
    if (run.script == Script::kSub) rtf += "\\sub";
    if (style.bold) rtf += "\\b";
    if (style.italic) rtf += "\\i";
    // The colour is masked to 24 bits first, so colours that differ only in the high byte share
    // one table entry.
    rtf += "\\cf" + Number(ColorIndex(style.color & 0xFFFFFF));
    return rtf + " ";
  }

  void WriteParagraph(const PageLayout& page, const Paragraph& paragraph, bool inTable,
                      const char* end) {
    // Indexed by the alignment's value, so that value must lie from 0 to 3, in this order.
    static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    m_body += inTable ? "\\pard\\plain\\intbl" : "\\pard\\plain";
    m_body += "\\sb" + Number(Twips(paragraph.spaceBefore)) + "\\sa0\\sl-" +
              Number(std::max(20, Twips(paragraph.lineHeight))) + "\\slmult0\\li" +
              Number(Twips(paragraph.indent)) + "\\fi" +
              Number(paragraph.firstLine < 0 ? -Twips(-paragraph.firstLine)
                                             : Twips(paragraph.firstLine)) +
              kAlign[static_cast<int>(paragraph.alignment)];
    if (paragraph.heading) m_body += "\\outlinelevel0";
    m_body += " ";
    for (const Run& run : paragraph.runs)
      m_body += "{" + RunProperties(page, run) + RtfText(run.text) + "}";
    m_body += end;
  }

  void WriteTable(const PageLayout& page, const Table& table) {
    if (table.spaceBefore > 1)
      m_body += "\\pard\\plain\\sb0\\sa0\\sl-" + Number(Twips(table.spaceBefore)) +
                "\\slmult0\\fs2\\par\n";
    for (size_t r = 0; r < table.rows.size(); ++r) {
      // rowHeights is indexed by row, so it needs an entry for each row.
      m_body += "\\trowd\\trgaph40\\trleft" + Number(Twips(table.indent)) + "\\trrh" +
                Number(Twips(table.rowHeights[r]));
      // \cellx takes each cell's right edge, so edges add up from the indent, e.g. indent 10 and
      // widths 100 and 50 give 110 and 160.
      double edge = table.indent;
      for (double width : table.columnWidths) {
        edge += width;
        m_body += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                  "\\clbrdrr\\brdrs\\brdrw10\\cellx" + Number(Twips(edge));
      }
      m_body += "\n";
      for (const TableCell& cell : table.rows[r]) {
        // A cell with no paragraphs still needs an in-table paragraph before \cell.
        if (cell.paragraphs.empty()) m_body += "\\pard\\plain\\intbl ";
        for (size_t p = 0; p < cell.paragraphs.size(); ++p) {
          // The last paragraph of a cell ends with nothing, because \cell closes it.
          WriteParagraph(page, cell.paragraphs[p], true, p + 1 < cell.paragraphs.size() ? "\\par\n" : "");
        }
        m_body += "\\cell\n";
      }
      m_body += "\\row\n";
    }
    // A plain \pard after the last row ends the table, so the next paragraph is not part of it.
    m_body += "\\pard\n";
  }

  void WritePicture(const PageLayout& page, const Picture& picture) {
    // A picture whose image index lies outside the page's list is skipped.
    if (picture.image < 0 || static_cast<size_t>(picture.image) >= page.images.size()) return;
    const SourceImage& image = page.images[static_cast<size_t>(picture.image)];
    // The pixel size and the wanted size in twips, from the picture's box, go with the data; any
    // format other than JPEG is marked as PNG.
    m_body += "\\pard\\plain\\sb" + Number(Twips(picture.spaceBefore)) + "\\sa0\\li" +
              Number(Twips(picture.indent)) + " {\\pict" +
              (image.format == ImageFormat::kJpeg ? "\\jpegblip" : "\\pngblip") + "\\picw" +
              Number(image.pixelWidth) + "\\pich" + Number(image.pixelHeight) + "\\picwgoal" +
              Number(Twips(picture.box.width())) + "\\pichgoal" +
              Number(Twips(picture.box.height())) + "\n" + HexBytes(image.data) + "}\\par\n";
  }

  FILE* m_file;
  std::string m_body;
  std::vector<std::string> m_fonts;
  std::vector<bool> m_fontChinese;
  std::vector<uint32_t> m_colors;
  int m_sections = 0;
};

}  // namespace

std::unique_ptr<DocumentWriter> NewRtfWriter(FILE* file) {
  return std::make_unique<RtfWriter>(file);
}
