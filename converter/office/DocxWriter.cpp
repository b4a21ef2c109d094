// Word documents (Office Open XML): the pages' bands become sections (a new page for each PDF
// page, continuous within it, with two columns where the page has them), paragraphs with their
// spacing, indents and runs, tables with the drawing's column widths and single borders, and
// pictures inline in the flow, stored as the PNG or JPEG files they are. The document's body is
// kept as text until the end, when the package's other parts are known; pictures go into the
// archive as they come.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "converter/layout/FontFace.h"
#include "converter/layout/Scripts.h"
#include "converter/office/DocumentWriter.h"
#include "converter/office/XmlText.h"
#include "converter/office/ZipFile.h"

namespace {

constexpr size_t kScripts = 3;  // a run's place against its line: on it, raised or lowered

const char kXmlHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMainType[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml";
const char kRelationType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Points to English Metric Units, in which drawings are measured.
long long Emu(double points) { return std::llround(std::max(points, 1.0) * 12700); }

// Only the low 24 bits are printed, as six upper-case digits: 0x1234 gives "001234", and any
// higher byte is dropped.
std::string Hex(uint32_t color) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", color & 0xFFFFFF);
  return text;
}

std::string Number(long long value) { return std::to_string(value); }

// Writes one document into a ZIP archive. AddPage may be called any number of times, then Finish
// once. Body XML is built up in m_body, while each picture is stored in the archive as soon as it
// first appears on a page.
class DocxWriter : public DocumentWriter {
 public:
  explicit DocxWriter(FILE* file) : m_zip(file) {}

  bool AddPage(const PageLayout& page) override {
    ++m_pages;
    // Styles are indexed per page, so the cached run properties are reset to one empty slot per
    // style and script.
    m_runProperties.assign(page.styles.size() * kScripts, std::string());
    // Archive ids for this page's images. A picture repeated within a page reuses its entry, but
    // the same image on a later page is stored again, since this vector is local.
    std::vector<std::string> imageIds(page.images.size());
    for (size_t b = 0; b < page.bands.size(); ++b) {
      const Band& band = page.bands[b];
      // Only a page's first band starts a new page; later bands continue on it, changing only
      // their column layout.
      const std::string section = SectionXml(page, band, b == 0);
      // The gap above the next stripe of columns closes this section (see Band::spaceBefore).
      const double gap = b + 1 < page.bands.size() ? page.bands[b + 1].spaceBefore : 0;
      bool placed = false;
      for (size_t c = 0; c < band.columns.size(); ++c) {
        // The next column starts after a paragraph of a point's height that holds the break:
        // a break inside a paragraph of text would carry its spacing into the next column.
        if (c > 0) WriteSpacer(0, "<w:r><w:br w:type=\"column\"/></w:r>", std::string());
        const std::vector<LayoutItem>& items = band.columns[c].items;
        for (size_t i = 0; i < items.size(); ++i) {
          const bool last = c + 1 == band.columns.size() && i + 1 == items.size();
          // The section's properties ride on the band's last paragraph or picture, but only when
          // no gap follows. Otherwise a spacer after the gap carries them.
          const std::string end = last && gap <= 0 ? section : std::string();
          if (const auto* paragraph = std::get_if<Paragraph>(&items[i])) {
            WriteParagraph(page, *paragraph, end);
            placed = placed || !end.empty();
          } else if (const auto* picture = std::get_if<Picture>(&items[i])) {
            if (!WritePicture(page, *picture, imageIds, end)) return false;
            placed = placed || !end.empty();
          } else {
            const Table& table = std::get<Table>(items[i]);
            // The gap above a table is written as its own spacer paragraph, since the table's XML
            // has no spacing before it.
            WriteSpacer(table.spaceBefore, std::string(), std::string());
            WriteTable(page, table);
          }
        }
      }
      // LibreOffice drops an empty paragraph that ends a section, so the gap has one of its own.
      if (gap > 0) WriteSpacer(gap, std::string(), std::string());
      // A band ending in a table, an empty band, or one followed by a gap still needs a paragraph
      // to close its section: a spacer one point high.
      if (!placed) WriteSpacer(0, std::string(), section);
    }
    return true;
  }

  bool Finish() override {
    // The last section is the body's own: its properties move from its last paragraph.
    if (m_lastSection != std::string::npos) {
      m_finalSection = m_body.substr(m_lastSection, m_lastSectionLength);
      m_body.erase(m_lastSection, m_lastSectionLength);
    }
    std::string document = std::string(kXmlHeader) +
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
        " xmlns:r=\"" + kRelationType + "\""
        " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
        " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
        " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";
    // The header is inserted only after the erase above, so the recorded offset still points into
    // the unprefixed body.
    m_body.insert(0, document);
    m_body += m_finalSection + "</w:body></w:document>";
    // Parts are added in order, stopping at the first failure. Close runs before the && so the
    // archive is closed even after a failure.
    const bool written = m_zip.Add("[Content_Types].xml", ContentTypes()) &&
                         m_zip.Add("_rels/.rels", PackageRelations()) &&
                         m_zip.Add("docProps/app.xml", AppProperties()) &&
                         m_zip.Add("word/styles.xml", Styles()) &&
                         m_zip.Add("word/settings.xml", Settings()) &&
                         m_zip.Add("word/_rels/document.xml.rels", DocumentRelations()) &&
                         m_zip.Add("word/document.xml", m_body);
    return m_zip.Close() && written;
  }

 private:
  std::string SectionXml(const PageLayout& page, const Band& band, bool newPage) {
    // Twips clamps to 1584 points, so sizes are compared after clamping. A 792 × 612 point page
    // gives 15840 × 12240 and is marked landscape.
    const int width = Twips(page.width), height = Twips(page.height);
    std::string xml = "<w:sectPr><w:type w:val=\"";
    xml += newPage ? "nextPage" : "continuous";
    xml += "\"/><w:pgSz w:w=\"" + Number(width) + "\" w:h=\"" + Number(height) + "\"";
    if (width > height) xml += " w:orient=\"landscape\"";
    xml += "/><w:pgMar w:top=\"" + Number(Twips(page.margins.top)) + "\" w:right=\"" +
           Number(Twips(page.margins.right)) + "\" w:bottom=\"" +
           Number(Twips(page.margins.bottom)) + "\" w:left=\"" +
           Number(Twips(page.margins.left)) +
           "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/>";
    if (band.columns.size() == 2) {
      const ColumnFlow& left = band.columns[0];
      const ColumnFlow& right = band.columns[1];
      // The gap between the columns' edges becomes their spacing: a left column at 72 with width
      // 200 and a right one at 290 give 5800 − 5440 = 360 twips. Overlapping columns give 0.
      const int space = std::max(0, Twips(right.left) - Twips(left.left + left.width));
      xml += "<w:cols w:num=\"2\" w:space=\"" + Number(space) +
             "\" w:equalWidth=\"0\"><w:col w:w=\"" + Number(Twips(left.width)) +
             "\" w:space=\"" + Number(space) + "\"/><w:col w:w=\"" +
             Number(Twips(right.width)) + "\"/></w:cols>";
    } else {
      // Bands of one column, or of more than two, get a single column.
      xml += "<w:cols w:space=\"720\"/>";
    }
    return xml + "</w:sectPr>";
  }

  // Paragraph properties end with the section's, when the paragraph closes a section.
  void OpenParagraph(const std::string& properties, const std::string& section) {
    m_body += "<w:p><w:pPr>" + properties;
    if (!section.empty()) {
      // Offsets are recorded only for the latest section-carrying paragraph. Since m_body is only
      // appended to until Finish, the offset stays valid.
      m_lastSection = m_body.size();
      m_lastSectionLength = section.size();
      m_body += section;
    }
    m_body += "</w:pPr>";
  }

  // An empty paragraph of the given height (at least a point): the gap above a table, or the
  // carrier of a section's end or of a column break.
  void WriteSpacer(double height, const std::string& runs, const std::string& section) {
    // An exact line of at least 20 twips (one point) and a one-point font keep the spacer from
    // growing with the default font size. A height of 0 gives exactly one point.
    OpenParagraph("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" +
                      Number(std::max(20, Twips(height))) +
                      "\" w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr>",
                  section);
    m_body += runs + "</w:p>";
  }

  // Builds a style's run properties on first use and caches them per style and script at style × 3
  // + script: style 2 as superscript goes to slot 7 if kSuper is 1. A built string never ends up
  // empty, so an empty slot means not built yet.
  const std::string& RunProperties(const PageLayout& page, int style, Script script) {
    static const std::string none;
    // An unknown style gets no properties at all, so the run falls back to the defaults in
    // styles.xml.
    if (style < 0 || static_cast<size_t>(style) >= page.styles.size()) return none;
    std::string& xml =
        m_runProperties[static_cast<size_t>(style) * kScripts + static_cast<size_t>(script)];
    if (!xml.empty()) return xml;
    const TextStyle& text = page.styles[static_cast<size_t>(style)];
    const FontFace face = FaceOfPdfFont(text.font);
    const std::string family = XmlEscaped(face.family), eastAsian = XmlEscaped(face.eastAsian);
    xml = "<w:rPr><w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family + "\" w:cs=\"" +
          family + "\" w:eastAsia=\"" + eastAsian + "\"/>";
    if (text.bold) xml += "<w:b/><w:bCs/>";
    if (text.italic) xml += "<w:i/><w:iCs/>";
    // Black (all low 24 bits zero) writes no color and is left to the default.
    if ((text.color & 0xFFFFFF) != 0) xml += "<w:color w:val=\"" + Hex(text.color) + "\"/>";
    const double size = script == Script::kNormal ? text.size : text.size / kScriptShrink;
    // Word sizes are in half-points: 10.5 points give 21, and the result is kept between 2 and
    // 3276. Raised and lowered runs are shrunk by kScriptShrink before rounding.
    const long long halfPoints = std::clamp(std::llround(size * 2), 2LL, 3276LL);
    xml += "<w:sz w:val=\"" + Number(halfPoints) + "\"/><w:szCs w:val=\"" + Number(halfPoints) +
           "\"/>";
    if (script != Script::kNormal)
      xml += std::string("<w:vertAlign w:val=\"") +
             (script == Script::kSuper ? "superscript" : "subscript") + "\"/>";
    return xml += "</w:rPr>";
  }

  // Writes spacing before the paragraph, no spacing after, and an exact line height of at least a
  // point. Then come the indents and alignment, the runs, each with its cached properties, and the
  // text escaped and with its spaces kept.
  void WriteParagraph(const PageLayout& page, const Paragraph& paragraph,
                      const std::string& section) {
    static const char* const kJustify[] = {"left", "center", "right", "both"};
    std::string properties = "<w:spacing w:before=\"" + Number(Twips(paragraph.spaceBefore)) +
                             "\" w:after=\"0\" w:line=\"" +
                             Number(std::max(20, Twips(paragraph.lineHeight))) +
                             "\" w:lineRule=\"exact\"/><w:ind w:left=\"" +
                             Number(Twips(paragraph.indent)) + "\"";
    // Twips clamps negatives to 0, so the magnitude is taken first and the sign then picks the
    // attribute: −18 points become a hanging indent of 360.
    const int firstLine = Twips(std::fabs(paragraph.firstLine));
    if (firstLine > 0)
      properties += (paragraph.firstLine > 0 ? " w:firstLine=\"" : " w:hanging=\"") +
                    Number(firstLine) + "\"";
    properties += "/><w:jc w:val=\"";
    // The alignment's value indexes the four names in this order, so it must stay between 0 and 3.
    properties += kJustify[static_cast<int>(paragraph.alignment)];
    properties += "\"/>";
    // Headings are marked at outline level 0 so they show in the navigation, without a heading
    // style.
    if (paragraph.heading) properties += "<w:outlineLvl w:val=\"0\"/>";
    OpenParagraph(properties, section);
    for (const Run& run : paragraph.runs)
      m_body += "<w:r>" + RunProperties(page, run.style, run.script) + "<w:t xml:space=\"preserve\">" +
                XmlEscaped(run.text) + "</w:t></w:r>";
    m_body += "</w:p>";
  }

  // The table gets its width as the sum of its columns, an indent, single black borders on every
  // side and between cells, a fixed layout, and a 40-twip (two-point) cell margin left and right.
  // Row heights are minimums, so text may still grow a row.
  void WriteTable(const PageLayout& page, const Table& table) {
    double total = 0;
    for (double width : table.columnWidths) total += width;
    m_body += "<w:tbl><w:tblPr><w:tblW w:w=\"" + Number(Twips(total)) +
              "\" w:type=\"dxa\"/><w:tblInd w:w=\"" + Number(Twips(table.indent)) +
              "\" w:type=\"dxa\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
      m_body += std::string("<w:") + side +
                " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    m_body +=
        "</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
        "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"40\" w:type=\"dxa\"/>"
        "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"40\" w:type=\"dxa\"/>"
        "</w:tblCellMar></w:tblPr><w:tblGrid>";
    for (double width : table.columnWidths)
      m_body += "<w:gridCol w:w=\"" + Number(Twips(width)) + "\"/>";
    m_body += "</w:tblGrid>";
    for (size_t r = 0; r < table.rows.size(); ++r) {
      // rowHeights is indexed by row and columnWidths by cell, so each row needs a height and no
      // row may have more cells than there are widths.
      m_body += "<w:tr><w:trPr><w:trHeight w:val=\"" + Number(Twips(table.rowHeights[r])) +
                "\" w:hRule=\"atLeast\"/></w:trPr>";
      for (size_t c = 0; c < table.rows[r].size(); ++c) {
        m_body += "<w:tc><w:tcPr><w:tcW w:w=\"" + Number(Twips(table.columnWidths[c])) +
                  "\" w:type=\"dxa\"/></w:tcPr>";
        const TableCell& cell = table.rows[r][c];
        for (const Paragraph& paragraph : cell.paragraphs)
          WriteParagraph(page, paragraph, std::string());
        // A table cell must hold at least one paragraph, so an empty cell gets a bare one.
        if (cell.paragraphs.empty())
          m_body += "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:p>";
        m_body += "</w:tc>";
      }
      m_body += "</w:tr>";
    }
    m_body += "</w:tbl>";
  }

  // Stores the image on its first use in this page, then writes an inline drawing sized to the
  // picture's box in its own paragraph. False only when the archive rejects the image.
  bool WritePicture(const PageLayout& page, const Picture& picture,
                    std::vector<std::string>& imageIds, const std::string& section) {
    // A picture whose image index is out of range writes nothing and is not a failure.
    if (picture.image < 0 || static_cast<size_t>(picture.image) >= page.images.size()) return true;
    const SourceImage& image = page.images[static_cast<size_t>(picture.image)];
    std::string& id = imageIds[static_cast<size_t>(picture.image)];
    if (id.empty()) {
      ++m_images;
      const std::string name =
          "image" + Number(m_images) + (image.format == ImageFormat::kJpeg ? ".jpeg" : ".png");
      if (!m_zip.Add("word/media/" + name, image.data, false)) return false;
      id = "rIdImage" + Number(m_images);
      m_imageRelations += "<Relationship Id=\"" + id + "\" Type=\"" + kRelationType +
                          "/image\" Target=\"media/" + name + "\"/>";
    }
    // Sizes go into EMU, 12700 per point, and are at least one point: a 0.3-point box still gets
    // 12700.
    const std::string cx = Number(Emu(picture.box.width())), cy = Number(Emu(picture.box.height()));
    // Drawing ids count every placement in the document, so a repeated image still gets a new id.
    const std::string number = Number(++m_drawings);
    OpenParagraph("<w:spacing w:before=\"" + Number(Twips(picture.spaceBefore)) +
                      "\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:ind w:left=\"" +
                      Number(Twips(picture.indent)) + "\"/>",
                  section);
    m_body += "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
              "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + number +
              "\" name=\"Picture " + number + "\"/><wp:cNvGraphicFramePr>"
              "<a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr><a:graphic>"
              "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
              "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + number + "\" name=\"Picture " + number +
              "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + id +
              "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
              "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/></a:xfrm>"
              "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
              "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    return true;
  }

  // Images are typed by their extension, which must match the ".png" and ".jpeg" names used when
  // pictures are stored.
  std::string ContentTypes() const {
    return std::string(kXmlHeader) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
           "<Override PartName=\"/word/document.xml\" ContentType=\"" + kMainType +
           ".document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" +
           kMainType + ".styles+xml\"/><Override PartName=\"/word/settings.xml\" ContentType=\"" +
           kMainType + ".settings+xml\"/><Override PartName=\"/docProps/app.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
           "</Types>";
  }

  std::string PackageRelations() const {
    return std::string(kXmlHeader) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + kRelationType +
           "/officeDocument\" Target=\"word/document.xml\"/><Relationship Id=\"rId2\" Type=\"" +
           kRelationType + "/extended-properties\" Target=\"docProps/app.xml\"/></Relationships>";
  }

  // Fixed relations for styles and settings, plus one for each stored image, collected as pictures
  // were written.
  std::string DocumentRelations() const {
    return std::string(kXmlHeader) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rIdStyles\" Type=\"" + kRelationType +
           "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rIdSettings\" Type=\"" +
           kRelationType + "/settings\" Target=\"settings.xml\"/>" + m_imageRelations +
           "</Relationships>";
  }

  std::string AppProperties() const {
    return std::string(kXmlHeader) +
           "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/"
           "2006/docPropsVTypes\"><Application>Tarnel</Application><Pages>" + Number(m_pages) +
           "</Pages></Properties>";
  }

  // Paragraphs keep their lines together only as the page did: no widow control, no spacing
  // after, single lines unless a paragraph says otherwise.
  static std::string Styles() {
    // The defaults are 10-point Times New Roman with SimSun for East Asian text. Table cells
    // default to 108-twip side margins, which WriteTable replaces with its own.
    return std::string(kXmlHeader) +
           "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" "
           "w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\" w:eastAsia=\"SimSun\"/>"
           "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang w:val=\"en-US\" "
           "w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
           "<w:widowControl w:val=\"0\"/><w:spacing w:after=\"0\" w:line=\"240\" "
           "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
           "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
           "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
           "<w:name w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
           "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
           "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
           "</w:tblCellMar></w:tblPr></w:style></w:styles>";
  }

  static std::string Settings() {
    return std::string(kXmlHeader) +
           "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:defaultTabStop w:val=\"720\"/><w:compat><w:compatSetting "
           "w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
           "w:val=\"15\"/></w:compat></w:settings>";
  }

  ZipFile m_zip;
  std::string m_body;
  std::string m_imageRelations;
  std::string m_finalSection;
  size_t m_lastSection = std::string::npos, m_lastSectionLength = 0;
  // A slot's index is style × kScripts + script, and the slots are refilled on each AddPage.
  std::vector<std::string> m_runProperties;  // of the current page's styles, made when used
  // Counted by AddPage and reported in app.xml.
  int m_pages = 0;
  // Also used to number image files and relation ids.
  int m_images = 0;
  int m_drawings = 0;
};

}  // namespace

int Twips(double points) {
  // Negative points become 0 and large ones are capped at 1584 points: 12.5 points give 250 twips,
  // and 2000 points give 31680.
  return static_cast<int>(std::lround(std::clamp(points, 0.0, 1584.0) * 20));
}

std::unique_ptr<DocumentWriter> NewDocxWriter(FILE* file) {
  return std::make_unique<DocxWriter>(file);
}
