// PowerPoint 97-2003 presentations: a compound file with the "PowerPoint Document" stream (the
// document's records, one main master, a slide a page, and the directory that finds them), the
// "Pictures" stream (one JPEG a slide) and the "Current User" stream that points at the last
// edit. Each slide shows its page as one picture over the whole slide: the old format's text
// needs style sheets, font tables and text rulers of its own, and a picture keeps the page as
// it looks. The pictures are held until the end, when the streams are written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "converter/office/CompoundFileWriter.h"
#include "converter/office/SlideWriter.h"

namespace {

// Record types.
constexpr uint16_t kDocument = 0x03E8, kDocumentAtom = 0x03E9, kEndDocument = 0x03EA,
                   kSlide = 0x03EE, kSlideAtom = 0x03EF, kMainMaster = 0x03F8,
                   kPersistAtom = 0x03F3, kEnvironment = 0x03F2, kDrawingGroup = 0x040B,
                   kDrawing = 0x040C, kColorScheme = 0x07F0, kFontCollection = 0x07D5,
                   kFontEntity = 0x0FB7, kSlideList = 0x0FF0, kUserEdit = 0x0FF5,
                   kCurrentUser = 0x0FF6, kPersistDirectory = 0x1772;
// Drawing record types.
constexpr uint16_t kDggContainer = 0xF000, kBStore = 0xF001, kDgContainer = 0xF002,
                   kSpgrContainer = 0xF003, kSpContainer = 0xF004, kDgg = 0xF006, kBse = 0xF007,
                   kDg = 0xF008, kSpgr = 0xF009, kSp = 0xF00A, kOpt = 0xF00B,
                   kClientAnchor = 0xF010, kBlipJpeg = 0xF01D;

constexpr uint32_t kMasterId = 0x80000000, kFirstSlideId = 0x100;
constexpr int kMasterPersist = 2, kFirstSlidePersist = 3;  // the document is 1
constexpr double kUnitsPerPoint = 8;  // the format measures in 576ths of an inch
constexpr int kJpegType = 5;
constexpr int kPictureFrame = 75;

std::string Le16(uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Le32(uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

std::string Record(int version, int instance, uint16_t type, const std::string& body) {
  return Le16(static_cast<uint32_t>(version | (instance << 4))) + Le16(type) +
         Le32(static_cast<uint32_t>(body.size())) + body;
}

std::string Container(uint16_t type, const std::string& body, int instance = 0) {
  return Record(0xF, instance, type, body);
}

uint32_t Units(double points) {
  return static_cast<uint32_t>(
      std::lround(std::clamp(points, 0.0, kMaxSlideSide) * kUnitsPerPoint));
}

// White background, black text and lines: the slide's own colours come from its picture.
std::string ColorScheme() {
  const uint32_t colors[] = {0xFFFFFF, 0x000000, 0x808080, 0x000000,
                             0xBBE0E3, 0x333399, 0x009999, 0x99CC00};
  std::string body;
  for (uint32_t rgb : colors)
    body += Le32(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  return Record(0, 1, kColorScheme, body);
}

// The slide's layout (blank), the master it follows (none for the master) and whether it takes
// the master's objects, colours and background.
std::string SlideAtom(uint32_t layout, uint32_t master, uint16_t flags) {
  return Record(
      2, 0, kSlideAtom,
      Le32(layout) + std::string(8, '\0') + Le32(master) + Le32(0) + Le16(flags) + Le16(0));
}

// A drawing of its number: the group all shapes belong to and the shapes given, `shapes` of
// them with the group.
std::string Drawing(int number, int shapes, const std::string& shapeRecords) {
  const uint32_t firstShape = static_cast<uint32_t>(number) * 1024;
  const std::string group =
      Container(kSpContainer, Record(1, 0, kSpgr, std::string(16, '\0')) +
                                  Record(2, 0, kSp, Le32(firstShape) + Le32(0x5)));  // patriarch
  return Container(
      kDrawing,
      Container(kDgContainer, Record(0, number, kDg,
                                     Le32(static_cast<uint32_t>(shapes)) +
                                         Le32(firstShape + static_cast<uint32_t>(shapes) - 1)) +
                                  Container(kSpgrContainer, group + shapeRecords)));
}

// A picture frame over the whole slide, showing the picture of that number in the store.
std::string PictureShape(int drawing, int picture, uint32_t width, uint32_t height) {
  const uint32_t id = static_cast<uint32_t>(drawing) * 1024 + 1;
  const std::string properties = Le16(0x4104) + Le32(static_cast<uint32_t>(picture)) +  // blip
                                 Le16(0x01FF) + Le32(0x00080000);                       // no line
  const std::string anchor =
      Le16(0) + Le16(0) + Le16(width) + Le16(height);  // top left right bottom
  return Container(kSpContainer, Record(2, kPictureFrame, kSp, Le32(id) + Le32(0xA00)) +
                                     Record(3, 2, kOpt, properties) +
                                     Record(0, 0, kClientAnchor, anchor));
}

std::string FontCollection() {
  std::string face(64, '\0');
  const char name[] = "Arial";
  for (size_t i = 0; i + 1 < sizeof name; ++i) face[i * 2] = name[i];
  return Container(kEnvironment, Container(kFontCollection,
                                           Record(0, 0, kFontEntity, face + std::string(4, '\0'))));
}

class PptWriter : public SlideWriter {
 public:
  explicit PptWriter(FILE* file) : m_file(file) {}

  bool EditsText() const override { return false; }

  bool AddSlide(const Slide& slide, const std::string& jpeg) override {
    if (m_slides == 0) m_width = Units(slide.width), m_height = Units(slide.height);
    // The picture's identifier: readers tell pictures apart by it.
    std::string uid(16, '\0');
    uid.replace(0, 4, Le32(static_cast<uint32_t>(++m_slides)));
    const std::string blip = Record(0, 0x46A, kBlipJpeg, uid + '\xFF' + jpeg);
    m_pictureEntries +=
        Record(2, kJpegType, kBse,
               std::string(1, kJpegType) + std::string(1, kJpegType) + uid + Le16(0xFF) +
                   Le32(static_cast<uint32_t>(blip.size())) + Le32(1) +
                   Le32(static_cast<uint32_t>(m_pictures.size())) + std::string(4, '\0'));
    m_pictures += blip;
    return true;
  }

  bool Finish() override {
    std::string document;
    // Where each persisted object starts, by its number (from 1; the document is first).
    std::vector<uint32_t> offsets = {0, 0};
    document += DocumentContainer();
    offsets.push_back(static_cast<uint32_t>(document.size()));
    document += Container(kMainMaster, SlideAtom(1, 0, 0) + Drawing(1, 1, "") + ColorScheme());
    for (int n = 1; n <= m_slides; ++n) {
      offsets.push_back(static_cast<uint32_t>(document.size()));
      document += Container(
          kSlide, SlideAtom(0x10, kMasterId, 0x7) +
                      Drawing(n + 1, 2, PictureShape(n + 1, n, m_width, m_height)) + ColorScheme());
    }
    const uint32_t directory = static_cast<uint32_t>(document.size());
    document += PersistDirectory(offsets);
    const uint32_t lastEdit = static_cast<uint32_t>(document.size());
    document += Record(0, 0, kUserEdit,
                       Le32(kFirstSlideId) + Le16(0) + std::string(1, '\0') + std::string(1, '\3') +
                           Le32(0) + Le32(directory) + Le32(1) +
                           Le32(static_cast<uint32_t>(offsets.size() - 1)) + Le16(1) + Le16(0));
    return WriteCompoundFile(m_file, {{"Current User", CurrentUser(lastEdit)},
                                      {"PowerPoint Document", document},
                                      {"Pictures", m_pictures}});
  }

 private:
  std::string DocumentContainer() const {
    const std::string atom = Le32(m_width) + Le32(m_height) + Le32(4320) + Le32(5760) +  // notes
                             Le32(1) + Le32(2) + Le32(0) + Le32(0) + Le16(1) + Le16(6) +
                             std::string(1, '\0') + std::string(1, '\0') + std::string(1, '\0') +
                             std::string(1, '\1');
    std::string slides;
    for (int n = 1; n <= m_slides; ++n)
      slides += Record(0, 0, kPersistAtom,
                       Le32(static_cast<uint32_t>(kFirstSlidePersist + n - 1)) + Le32(0x4) +
                           Le32(0) + Le32(kFirstSlideId + static_cast<uint32_t>(n) - 1) + Le32(0));
    const std::string masters = Record(
        0, 0, kPersistAtom, Le32(kMasterPersist) + Le32(0) + Le32(0) + Le32(kMasterId) + Le32(0));
    return Container(kDocument, Record(1, 0, kDocumentAtom, atom) + FontCollection() +
                                    DrawingGroup() + Container(kSlideList, masters, 1) +
                                    Container(kSlideList, slides, 0) +
                                    Record(0, 0, kEndDocument, ""));
  }

  // The drawings' numbering (the master's is 1, each slide's the next) and the pictures' store.
  std::string DrawingGroup() const {
    const uint32_t drawings = static_cast<uint32_t>(m_slides) + 1;
    std::string clusters;
    for (uint32_t d = 1; d <= drawings; ++d) clusters += Le32(d) + Le32(d == 1 ? 1 : 2);
    const std::string dgg = Record(0, 0, kDgg,
                                   Le32(drawings * 1024 + 1024) + Le32(drawings + 1) +
                                       Le32(drawings * 2 - 1) + Le32(drawings) + clusters);
    return Container(
        kDrawingGroup,
        Container(kDggContainer, dgg + Container(kBStore, m_pictureEntries, m_slides)));
  }

  // Every object by the number the records refer to it with, in runs of up to 4095.
  static std::string PersistDirectory(const std::vector<uint32_t>& offsets) {
    std::string body;
    for (size_t first = 1; first < offsets.size(); first += 4095) {
      const size_t count = std::min<size_t>(4095, offsets.size() - first);
      body += Le32(static_cast<uint32_t>(first) | static_cast<uint32_t>(count << 20));
      for (size_t n = first; n < first + count; ++n) body += Le32(offsets[n]);
    }
    return Record(0, 0, kPersistDirectory, body);
  }

  static std::string CurrentUser(uint32_t lastEdit) {
    const std::string user = "Tarnel";
    std::string unicode;
    for (char c : user) unicode += std::string(1, c) + '\0';
    return Record(0, 0, kCurrentUser,
                  Le32(0x14) + Le32(0xE391C05F) + Le32(lastEdit) +
                      Le16(static_cast<uint32_t>(user.size())) + Le16(0x03F4) +
                      std::string(1, '\3') + std::string(1, '\0') + Le16(0) + user + Le32(8) +
                      unicode);
  }

  FILE* m_file;
  uint32_t m_width = 0, m_height = 0;  // of the first slide, which all take
  int m_slides = 0;
  std::string m_pictures;        // the Pictures stream
  std::string m_pictureEntries;  // the store's entries that point into it
};

}  // namespace

std::unique_ptr<SlideWriter> NewPptWriter(FILE* file) { return std::make_unique<PptWriter>(file); }
