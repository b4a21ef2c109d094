// PowerPoint 97-2003 presentations: a compound file with the "PowerPoint Document" stream (the
// document's records, one main master, a slide a page, and the directory that finds them), the
// "Pictures" stream (the slides' JPEGs) and the "Current User" stream that points at the last
// edit. Each slide shows its page drawn without its text as a picture over the whole slide, and
// every line of text as a text box at its place, in its font, size, style and colour. Slides
// whose pictures are the same share one. The slides' records and the pictures are held until
// the end, when the font table they name is known and the streams are written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "converter/office/CompoundFileWriter.h"
#include "converter/office/PptRecords.h"
#include "converter/office/PptTextBox.h"
#include "converter/office/SlideWriter.h"

namespace {

// Record types.
constexpr uint16_t kDocument = 0x03E8, kDocumentAtom = 0x03E9, kEndDocument = 0x03EA,
                   kSlide = 0x03EE, kSlideAtom = 0x03EF, kMainMaster = 0x03F8,
                   kPersistAtom = 0x03F3, kEnvironment = 0x03F2, kDrawingGroup = 0x040B,
                   kDrawing = 0x040C, kColorScheme = 0x07F0, kSlideList = 0x0FF0,
                   kUserEdit = 0x0FF5, kCurrentUser = 0x0FF6, kPersistDirectory = 0x1772;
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

constexpr uint32_t kIdsPerCluster = 1024;  // shape ids come in clusters, each of one drawing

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
    body += PptLe32(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  return PptRecord(0, 1, kColorScheme, body);
}

// The slide's layout (blank), the master it follows (none for the master) and whether it takes
// the master's objects, colours and background.
std::string SlideAtom(uint32_t layout, uint32_t master, uint16_t flags) {
  return PptRecord(2, 0, kSlideAtom,
                   PptLe32(layout) + std::string(8, '\0') + PptLe32(master) + PptLe32(0) +
                       PptLe16(flags) + PptLe16(0));
}

// The shape ids a drawing takes: `shapes` of them from the first id of its first cluster on.
struct DrawingIds {
  uint32_t firstCluster = 0;
  uint32_t shapes = 0;
  uint32_t first() const { return firstCluster * kIdsPerCluster; }
  uint32_t clusters() const { return (shapes + kIdsPerCluster - 1) / kIdsPerCluster; }
};

// A drawing of its number: the group all shapes belong to (the first id) and the shapes given.
std::string Drawing(int number, const DrawingIds& ids, const std::string& shapeRecords) {
  const std::string group = PptContainer(
      kSpContainer, PptRecord(1, 0, kSpgr, std::string(16, '\0')) +
                        PptRecord(2, 0, kSp, PptLe32(ids.first()) + PptLe32(0x5)));  // patriarch
  return PptContainer(
      kDrawing, PptContainer(kDgContainer, PptRecord(0, number, kDg,
                                                     PptLe32(ids.shapes) +
                                                         PptLe32(ids.first() + ids.shapes - 1)) +
                                               PptContainer(kSpgrContainer, group + shapeRecords)));
}

// A picture frame over the whole slide, showing the picture of that number in the store.
std::string PictureShape(uint32_t id, int picture, uint32_t width, uint32_t height) {
  const std::string properties = PptLe16(0x4104) + PptLe32(static_cast<uint32_t>(picture)) +
                                 PptLe16(0x01FF) + PptLe32(0x00080000);  // the picture, no line
  const std::string anchor =
      PptLe16(0) + PptLe16(0) + PptLe16(width) + PptLe16(height);  // top left right bottom
  return PptContainer(kSpContainer, PptRecord(2, kPictureFrame, kSp, PptLe32(id) + PptLe32(0xA00)) +
                                        PptRecord(3, 2, kOpt, properties) +
                                        PptRecord(0, 0, kClientAnchor, anchor));
}

// A picture in the store: where its JPEG lies in the pictures stream and how many slides show
// it.
struct StoredPicture {
  size_t blip = 0, jpegAt = 0, jpegSize = 0;
  uint32_t uses = 0;
};

class PptWriter : public SlideWriter {
 public:
  explicit PptWriter(FILE* file) : m_file(file) {
    m_fonts.Index("Arial", false);           // the document's default font
    m_drawings.push_back(DrawingIds{1, 1});  // the master's, its group alone
  }

  bool AddSlide(const Slide& slide, const std::string& jpeg) override {
    if (m_slides.empty()) {
      m_width = Units(slide.width), m_height = Units(slide.height);
      m_widthPoints = slide.width, m_heightPoints = slide.height;
    }
    const int picture = StorePicture(jpeg);
    const int number = static_cast<int>(m_slides.size()) + 2;  // the master's drawing is 1
    DrawingIds ids{m_drawings.back().firstCluster + m_drawings.back().clusters(), 2};
    std::string shapes = PictureShape(ids.first() + 1, picture, m_width, m_height);
    // A page of another size is stretched to the first one's, its text by the lesser stretch.
    const double stretchX = m_widthPoints / slide.width, stretchY = m_heightPoints / slide.height;
    for (const SlideTextBox& text : slide.texts) {
      const PptPlacement place{Units(text.box.x0 * stretchX), Units(text.box.y0 * stretchY),
                               Units(text.box.x1 * stretchX), Units(text.box.y1 * stretchY),
                               std::min(stretchX, stretchY)};
      const std::string shape =
          PptTextBoxShape(ids.first() + ids.shapes, text, slide.styles, place, m_fonts);
      if (!shape.empty()) shapes += shape, ++ids.shapes;
    }
    m_drawings.push_back(ids);
    m_slides.push_back(PptContainer(
        kSlide, SlideAtom(0x10, kMasterId, 0x7) + Drawing(number, ids, shapes) + ColorScheme()));
    return true;
  }

  bool Finish() override {
    std::string document;
    // Where each persisted object starts, by its number (from 1; the document is first).
    std::vector<uint32_t> offsets = {0, 0};
    document += DocumentContainer();
    offsets.push_back(static_cast<uint32_t>(document.size()));
    document += PptContainer(kMainMaster,
                             SlideAtom(1, 0, 0) + Drawing(1, m_drawings[0], "") + ColorScheme());
    for (const std::string& slide : m_slides) {
      offsets.push_back(static_cast<uint32_t>(document.size()));
      document += slide;
    }
    const uint32_t directory = static_cast<uint32_t>(document.size());
    document += PersistDirectory(offsets);
    const uint32_t lastEdit = static_cast<uint32_t>(document.size());
    document +=
        PptRecord(0, 0, kUserEdit,
                  PptLe32(kFirstSlideId) + PptLe16(0) + std::string(1, '\0') +
                      std::string(1, '\3') + PptLe32(0) + PptLe32(directory) + PptLe32(1) +
                      PptLe32(static_cast<uint32_t>(offsets.size() - 1)) + PptLe16(1) + PptLe16(0));
    return WriteCompoundFile(m_file, {{"Current User", CurrentUser(lastEdit)},
                                      {"PowerPoint Document", document},
                                      {"Pictures", m_pictures}});
  }

 private:
  // The store's number (from 1) of a picture the same as the JPEG, stored now when new.
  int StorePicture(const std::string& jpeg) {
    std::vector<int>& same = m_picturesByHash[std::hash<std::string>{}(jpeg)];
    for (int n : same) {
      StoredPicture& stored = m_stored[static_cast<size_t>(n - 1)];
      if (m_pictures.compare(stored.jpegAt, stored.jpegSize, jpeg) == 0) {
        ++stored.uses;
        return n;
      }
    }
    // The picture's identifier: readers tell pictures apart by it.
    std::string uid(16, '\0');
    uid.replace(0, 4, PptLe32(static_cast<uint32_t>(m_stored.size() + 1)));
    const std::string header = PptRecord(0, 0x46A, kBlipJpeg, uid + '\xFF' + jpeg);
    m_stored.push_back(StoredPicture{m_pictures.size(), m_pictures.size() + 25, jpeg.size(), 1});
    m_pictures += header;
    same.push_back(static_cast<int>(m_stored.size()));
    return static_cast<int>(m_stored.size());
  }

  std::string DocumentContainer() const {
    const std::string atom =
        PptLe32(m_width) + PptLe32(m_height) + PptLe32(4320) + PptLe32(5760) +  // notes
        PptLe32(1) + PptLe32(2) + PptLe32(0) + PptLe32(0) + PptLe16(1) + PptLe16(6) +
        std::string(1, '\0') + std::string(1, '\0') + std::string(1, '\0') + std::string(1, '\1');
    std::string slides;
    for (uint32_t n = 1; n <= m_slides.size(); ++n)
      slides += PptRecord(0, 0, kPersistAtom,
                          PptLe32(kFirstSlidePersist + n - 1) + PptLe32(0x4) + PptLe32(0) +
                              PptLe32(kFirstSlideId + n - 1) + PptLe32(0));
    const std::string masters = PptRecord(
        0, 0, kPersistAtom,
        PptLe32(kMasterPersist) + PptLe32(0) + PptLe32(0) + PptLe32(kMasterId) + PptLe32(0));
    return PptContainer(kDocument, PptRecord(1, 0, kDocumentAtom, atom) +
                                       PptContainer(kEnvironment, m_fonts.Collection()) +
                                       DrawingGroup() + PptContainer(kSlideList, masters, 1) +
                                       PptContainer(kSlideList, slides, 0) +
                                       PptRecord(0, 0, kEndDocument, ""));
  }

  // The drawings' shape id clusters and the pictures' store.
  std::string DrawingGroup() const {
    std::string clusters;
    uint32_t shapes = 0, used = 0;
    for (size_t d = 0; d < m_drawings.size(); ++d) {
      shapes += m_drawings[d].shapes;
      for (uint32_t c = 0; c < m_drawings[d].clusters(); ++c, ++used)
        clusters += PptLe32(static_cast<uint32_t>(d + 1)) +
                    PptLe32(std::min(kIdsPerCluster, m_drawings[d].shapes - c * kIdsPerCluster));
    }
    const uint32_t drawings = static_cast<uint32_t>(m_drawings.size());
    const std::string dgg = PptRecord(0, 0, kDgg,
                                      PptLe32((used + 1) * kIdsPerCluster) + PptLe32(used + 1) +
                                          PptLe32(shapes) + PptLe32(drawings) + clusters);
    std::string entries;
    for (size_t n = 0; n < m_stored.size(); ++n) {
      const StoredPicture& picture = m_stored[n];
      const size_t size =
          (n + 1 < m_stored.size() ? m_stored[n + 1].blip : m_pictures.size()) - picture.blip;
      entries += PptRecord(2, kJpegType, kBse,
                           std::string(1, kJpegType) + std::string(1, kJpegType) +
                               m_pictures.substr(picture.blip + 8, 16) + PptLe16(0xFF) +
                               PptLe32(static_cast<uint32_t>(size)) + PptLe32(picture.uses) +
                               PptLe32(static_cast<uint32_t>(picture.blip)) + std::string(4, '\0'));
    }
    return PptContainer(
        kDrawingGroup,
        PptContainer(kDggContainer,
                     dgg + PptContainer(kBStore, entries, static_cast<int>(m_stored.size()))));
  }

  // Every object by the number the records refer to it with, in runs of up to 4095.
  static std::string PersistDirectory(const std::vector<uint32_t>& offsets) {
    std::string body;
    for (size_t first = 1; first < offsets.size(); first += 4095) {
      const size_t count = std::min<size_t>(4095, offsets.size() - first);
      body += PptLe32(static_cast<uint32_t>(first) | static_cast<uint32_t>(count << 20));
      for (size_t n = first; n < first + count; ++n) body += PptLe32(offsets[n]);
    }
    return PptRecord(0, 0, kPersistDirectory, body);
  }

  static std::string CurrentUser(uint32_t lastEdit) {
    const std::string user = "Tarnel";
    std::string unicode;
    for (char c : user) unicode += std::string(1, c) + '\0';
    return PptRecord(0, 0, kCurrentUser,
                     PptLe32(0x14) + PptLe32(0xE391C05F) + PptLe32(lastEdit) +
                         PptLe16(static_cast<uint32_t>(user.size())) + PptLe16(0x03F4) +
                         std::string(1, '\3') + std::string(1, '\0') + PptLe16(0) + user +
                         PptLe32(8) + unicode);
  }

  FILE* m_file;
  uint32_t m_width = 0, m_height = 0;  // of the first slide, which all take
  double m_widthPoints = 0, m_heightPoints = 0;
  std::vector<std::string> m_slides;   // each slide's records
  std::vector<DrawingIds> m_drawings;  // the master's, then each slide's
  PptFontTable m_fonts;
  std::string m_pictures;  // the Pictures stream
  std::vector<StoredPicture> m_stored;
  std::unordered_map<size_t, std::vector<int>> m_picturesByHash;  // store numbers by JPEG hash
};

}  // namespace

std::unique_ptr<SlideWriter> NewPptWriter(FILE* file) { return std::make_unique<PptWriter>(file); }
