// PowerPoint presentations (Office Open XML): one slide a page, each with the page drawn
// without its text as the slide's background picture and every line of text as a text box at
// its place, in its font, size, style and colour. One slide master and one blank layout serve
// all slides; the master's theme is the plainest one the format allows. Slides and pictures go
// into the archive as they come, the parts that list them at the end.
#include <algorithm>
#include <cmath>

#include "converter/layout/FontFace.h"
#include "converter/layout/Scripts.h"
#include "converter/office/SlideWriter.h"
#include "converter/office/XmlText.h"
#include "converter/office/ZipFile.h"

namespace {

// Relation and part types are built from these prefixes by appending a name, so "slide" becomes
// kPartType + "slide+xml" in ContentTypes and kRelationType + "/slide" in a relationship.
const char kXmlHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kRelationType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPartType[] = "application/vnd.openxmlformats-officedocument.presentationml.";
const char kNamespaces[] =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// The group every slide's shapes sit in, at the slide's origin.
const char kShapeTreeStart[] =
    "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
    "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
    "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";

std::string Number(long long value) { return std::to_string(value); }

// Points to English Metric Units.
std::string Emu(double points) { return Number(std::llround(std::max(points, 0.0) * 12700)); }

// Only the low 24 bits are printed, so any higher byte is dropped, e.g. 0xFF336699 gives "336699";
// the buffer holds the six digits and the terminator.
std::string Hex(uint32_t color) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", color & 0xFFFFFF);
  return text;
}

// The id and target go in as given, without escaping; every caller here passes fixed names or
// numbered paths.
std::string Relation(const std::string& id, const char* type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationType + "/" + type + "\" Target=\"" +
         target + "\"/>";
}

// Wraps a run of Relationship elements into a complete relationships part, header included.
std::string Relations(const std::string& list) {
  return std::string(kXmlHeader) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
         list + "</Relationships>";
}

// A run's properties: size in hundredths of a point within what the format takes; a raised or
// lowered run's shift in thousandths of a percent of its size.
std::string RunProperties(const TextStyle& style, Script script, double stretch) {
  // A raised or lowered run is drawn at the shrunken size, so the base size is divided by
  // kScriptShrink before the slide's stretch is applied.
  const double points = script == Script::kNormal ? style.size : style.size / kScriptShrink;
  // Example: 12 pt at a stretch of 0.5 gives 600; the clamp keeps the value between 100 and
  // 400000.
  const long long size = std::clamp(std::llround(points * stretch * 100), 100LL, 400000LL);
  // Each non-empty choice starts with a quote that closes the italic value before it, and leaves
  // its own value open for the quote that begins the next literal; when empty, that next quote
  // closes the italic value instead.
  const char* const baseline = script == Script::kSuper ? "\" baseline=\"30000"
                               : script == Script::kSub ? "\" baseline=\"-25000"
                                                        : "";
  // The Latin and complex-script slots take the face's family, the East Asian slot its own name;
  // both are escaped because they come from the PDF's font.
  const FontFace face = FaceOfPdfFont(style.font);
  const std::string latin = XmlEscaped(face.family), eastAsian = XmlEscaped(face.eastAsian);
  return "<a:rPr lang=\"en-US\" altLang=\"zh-CN\" sz=\"" + Number(size) + "\" b=\"" +
         (style.bold ? "1" : "0") + "\" i=\"" + (style.italic ? "1" : "0") + baseline +
         "\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"" + Hex(style.color) +
         "\"/></a:solidFill><a:latin typeface=\"" + latin + "\"/><a:ea typeface=\"" + eastAsian +
         "\"/><a:cs typeface=\"" + latin + "\"/></a:rPr>";
}

// A presentation has one slide size, the first page's: a page of another size is stretched
// to it, its picture and the places of its text boxes alike, and its text scaled by the lesser
// of the two stretches.
struct Stretch {
  // Factors from this page's size to the first page's, 1 when the two match.
  double x = 1, y = 1;
  // Example: a page twice as wide as the first and as tall gives x = 0.5, y = 1, so its text is
  // set at half size.
  double size() const { return std::min(x, y); }
};

// A box of one line that neither wraps nor grows, without margins, so that its text starts
// where the page's did.
std::string TextBoxXml(const Slide& slide, const SlideTextBox& text, const Stretch& stretch,
                       int id) {
  // The shape's id and name share the number; the offset and extent are the page box stretched per
  // axis, and Emu turns any negative value into 0.
  std::string xml =
      "<p:sp><p:nvSpPr><p:cNvPr id=\"" + Number(id) + "\" name=\"TextBox " + Number(id) +
      "\"/><p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr><p:spPr>"
      "<a:xfrm><a:off x=\"" +
      Emu(text.box.x0 * stretch.x) + "\" y=\"" + Emu(text.box.y0 * stretch.y) + "\"/><a:ext cx=\"" +
      Emu(text.box.width() * stretch.x) + "\" cy=\"" + Emu(text.box.height() * stretch.y) +
      "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
      "</a:prstGeom><a:noFill/></p:spPr><p:txBody><a:bodyPr wrap=\"none\" "
      "lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" anchor=\"t\"><a:noAutofit/>"
      "</a:bodyPr><a:lstStyle/><a:p>";
  for (const Run& run : text.runs) {
    // A run whose style index lies outside the page's style list is left out, text and all.
    if (run.style < 0 || static_cast<size_t>(run.style) >= slide.styles.size()) continue;
    const TextStyle& style = slide.styles[static_cast<size_t>(run.style)];
    // All runs of a box go into one paragraph, so the box holds exactly one line.
    xml += "<a:r>" + RunProperties(style, run.script, stretch.size()) + "<a:t>" +
           XmlEscaped(run.text) + "</a:t></a:r>";
  }
  return xml + "</a:p></p:txBody></p:sp>";
}

std::string SlideXml(const Slide& slide, const Stretch& stretch) {
  // The background is the page picture under rIdPicture, which AddSlide writes into this slide's
  // relationships; the stretch with fillRect makes it cover the whole slide.
  std::string xml = std::string(kXmlHeader) + "<p:sld" + kNamespaces +
                    "><p:cSld><p:bg><p:bgPr><a:blipFill dpi=\"0\" rotWithShape=\"1\">"
                    "<a:blip r:embed=\"rIdPicture\"/><a:srcRect/><a:stretch><a:fillRect/>"
                    "</a:stretch></a:blipFill><a:effectLst/></p:bgPr></p:bg>" +
                    kShapeTreeStart;
  // Id 1 is taken by the group in kShapeTreeStart, so the pre-increment numbers the text boxes
  // from 2.
  int id = 1;
  for (const SlideTextBox& text : slide.texts) xml += TextBoxXml(slide, text, stretch, ++id);
  // The slide uses the master's colour mapping unchanged.
  return xml + "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
}

std::string Theme() {
  // Names and values pair by index, and the loop's bound of 12 must match the length of both
  // arrays.
  std::string colors;
  const char* const names[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                               "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
  const char* const values[] = {"000000", "FFFFFF", "44546A", "E7E6E6", "4472C4", "ED7D31",
                                "A5A5A5", "FFC000", "5B9BD5", "70AD47", "0563C1", "954F72"};
  for (size_t i = 0; i < 12; ++i)
    colors += std::string("<a:") + names[i] + "><a:srgbClr val=\"" + values[i] +
              "\"/></a:" + names[i] + ">";
  // The same three faces serve as both the major and the minor font.
  const std::string fonts =
      "<a:latin typeface=\"Arial\"/><a:ea typeface=\"SimSun\"/>"
      "<a:cs typeface=\"Arial\"/>";
  // Every style below fills with the placeholder colour, so whatever uses a style picks the
  // colour.
  const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  const std::string line = "<a:ln w=\"9525\">" + fill + "</a:ln>";
  const std::string effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
  // Each of the four style lists gets three identical plain entries.
  return std::string(kXmlHeader) +
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "name=\"Plain\"><a:themeElements><a:clrScheme name=\"Plain\">" +
         colors + "</a:clrScheme><a:fontScheme name=\"Plain\"><a:majorFont>" + fonts +
         "</a:majorFont><a:minorFont>" + fonts +
         "</a:minorFont></a:fontScheme>"
         "<a:fmtScheme name=\"Plain\"><a:fillStyleLst>" +
         fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
         "</a:lnStyleLst>"
         "<a:effectStyleLst>" +
         effect + effect + effect +
         "</a:effectStyleLst>"
         "<a:bgFillStyleLst>" +
         fill + fill + fill +
         "</a:bgFillStyleLst></a:fmtScheme>"
         "</a:themeElements></a:theme>";
}

std::string SlideMaster() {
  // The one layout is listed under rIdLayout, which Finish writes into the master's relationships;
  // the colour map sends the background and text roles to the theme's light and dark slots.
  return std::string(kXmlHeader) + "<p:sldMaster" + kNamespaces +
         "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>" +
         kShapeTreeStart +
         "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" "
         "accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" "
         "accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
         "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rIdLayout\"/>"
         "</p:sldLayoutIdLst></p:sldMaster>";
}

std::string SlideLayout() {
  // A blank layout with an empty shape tree, so slides inherit nothing drawn from it.
  return std::string(kXmlHeader) + "<p:sldLayout" + kNamespaces +
         " type=\"blank\" preserve=\"1\"><p:cSld name=\"Blank\">" + kShapeTreeStart +
         "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

// AddSlide is called once per page, in order, and Finish once at the end; the parts that list
// slides are built from m_slides, so no slide may be added after Finish.
class PptxWriter : public SlideWriter {
 public:
  explicit PptxWriter(FILE* file) : m_zip(file) {}

  bool AddSlide(const Slide& slide, const std::string& jpeg) override {
    // The counter is raised first, so the first slide is number 1 and its files are slide1.xml and
    // image1.jpeg.
    const std::string number = Number(++m_slides);
    // Only the first slide sets the presentation's size; later pages are stretched to it.
    if (m_slides == 1) m_width = slide.width, m_height = slide.height;
    // Example: a first page of 612 × 792 and this page of 595 × 842 give x ≈ 1.029 and y ≈ 0.941.
    const Stretch stretch{m_width / slide.width, m_height / slide.height};
    const std::string picture = "image" + number + ".jpeg";
    // Each slide writes three parts, picture, slide and its relationships; the && stops at the
    // first failed Add, so the parts after it are never written and false is returned.
    return m_zip.Add("ppt/media/" + picture, jpeg, false) &&
           m_zip.Add("ppt/slides/slide" + number + ".xml", SlideXml(slide, stretch)) &&
           m_zip.Add(
               "ppt/slides/_rels/slide" + number + ".xml.rels",
               Relations(Relation("rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml") +
                         Relation("rIdPicture", "image", "../media/" + picture)));
  }

  bool Finish() override {
    // The parts that list slides or count them are written here, after every slide, since only now
    // is m_slides final.
    const bool written =
        m_zip.Add("[Content_Types].xml", ContentTypes()) &&
        m_zip.Add("_rels/.rels",
                  Relations(Relation("rId1", "officeDocument", "ppt/presentation.xml") +
                            Relation("rId2", "extended-properties", "docProps/app.xml"))) &&
        m_zip.Add("docProps/app.xml", AppProperties()) &&
        m_zip.Add("ppt/presentation.xml", Presentation()) &&
        m_zip.Add("ppt/_rels/presentation.xml.rels", PresentationRelations()) &&
        m_zip.Add("ppt/theme/theme1.xml", Theme()) &&
        m_zip.Add("ppt/slideMasters/slideMaster1.xml", SlideMaster()) &&
        m_zip.Add(
            "ppt/slideMasters/_rels/slideMaster1.xml.rels",
            Relations(Relation("rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml") +
                      Relation("rIdTheme", "theme", "../theme/theme1.xml"))) &&
        m_zip.Add("ppt/slideLayouts/slideLayout1.xml", SlideLayout()) &&
        m_zip.Add(
            "ppt/slideLayouts/_rels/slideLayout1.xml.rels",
            Relations(Relation("rIdMaster", "slideMaster", "../slideMasters/slideMaster1.xml")));
    // Close comes first in the expression, so the archive is closed even when some part failed;
    // success needs both.
    return m_zip.Close() && written;
  }

 private:
  std::string Presentation() const {
    std::string slides;
    // Slide ids start at 256, e.g. the third slide is 258; each rIdSlideN matches the relationship
    // PresentationRelations writes for slide N.
    for (int n = 1; n <= m_slides; ++n)
      slides += "<p:sldId id=\"" + Number(255 + n) + "\" r:id=\"rIdSlide" + Number(n) + "\"/>";
    // The slide size is the first slide's; with no slides it is 0 × 0.
    return std::string(kXmlHeader) + "<p:presentation" + kNamespaces +
           " saveSubsetFonts=\"1\"><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" "
           "r:id=\"rIdMaster\"/></p:sldMasterIdLst><p:sldIdLst>" +
           slides + "</p:sldIdLst><p:sldSz cx=\"" + Emu(m_width) + "\" cy=\"" + Emu(m_height) +
           "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
           "</p:presentation>";
  }

  std::string PresentationRelations() const {
    // These ids must match those Presentation uses: rIdMaster and one rIdSlideN per slide.
    std::string list = Relation("rIdMaster", "slideMaster", "slideMasters/slideMaster1.xml") +
                       Relation("rIdTheme", "theme", "theme/theme1.xml");
    for (int n = 1; n <= m_slides; ++n)
      list += Relation("rIdSlide" + Number(n), "slide", "slides/slide" + Number(n) + ".xml");
    return Relations(list);
  }

  std::string ContentTypes() const {
    // The Default entries cover parts by extension, rels, xml and jpeg; every other part needs an
    // Override giving its own type.
    std::string xml =
        std::string(kXmlHeader) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
        "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" +
        kPartType +
        "presentation.main+xml\"/><Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" "
        "ContentType=\"" +
        kPartType +
        "slideMaster+xml\"/><Override "
        "PartName=\"/ppt/slideLayouts/slideLayout1.xml\" ContentType=\"" +
        kPartType +
        "slideLayout+xml\"/><Override PartName=\"/ppt/theme/theme1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>";
    // One Override per slide written, numbered as AddSlide named them.
    for (int n = 1; n <= m_slides; ++n)
      xml += "<Override PartName=\"/ppt/slides/slide" + Number(n) + ".xml\" ContentType=\"" +
             kPartType + "slide+xml\"/>";
    return xml + "</Types>";
  }

  std::string AppProperties() const {
    // The slide count is the number of slides added so far.
    return std::string(kXmlHeader) +
           "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "extended-properties\"><Application>Tarnel</Application><Slides>" +
           Number(m_slides) + "</Slides></Properties>";
  }

  ZipFile m_zip;
  double m_width = 0, m_height = 0;  // of the first slide, which all take
  // Slides added so far, and so also the number of the last one.
  int m_slides = 0;
};

}  // namespace

std::unique_ptr<SlideWriter> NewPptxWriter(FILE* file) {
  // The writer takes the open file for its archive; Finish must be called for the archive to be
  // complete.
  return std::make_unique<PptxWriter>(file);
}
