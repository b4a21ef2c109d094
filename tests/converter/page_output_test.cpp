// The rules of PDF to page images and text: formats, page sizes, colour tables, the faces of
// font collections and blank pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "converter/render/BlankPage.h"
#include "converter/render/FontCollection.h"
#include "converter/render/Palette.h"
#include "converter/render/PdfToFormat.h"

TEST(PdfToFormats, TheImageHtmlTextWordExcelAndPowerPointEntriesAreWrittenAndNothingElse) {
  struct Case {
    const char* option;
    const char* extension;  // null: not written
    bool perPage;
  } const cases[] = {
      {"Image(.png)", ".png", true},    {"Image(.jpg)", ".jpg", true},
      {"Image(.gif)", ".gif", true},    {"Image(.bmp)", ".bmp", true},
      {"Image(.emf)", ".emf", true},    {"Html(.html)", ".html", false},
      {"Txt(.txt)", ".txt", false},     {"Word(.doc)", ".doc", false},
      {"Word(.docx)", ".docx", false},  {"Excel(.xlsx)", ".xlsx", false},
      {"Excel(.xls)", ".xls", false},   {"Ppt(.pptx)", ".pptx", false},
      {"Ppt(.ppt)", ".ppt", false},
      {"image(.png)", nullptr, false},
      {"Image(.png) ", nullptr, false}, {"", nullptr, false},
  };
  for (const Case& c : cases) {
    const PdfToFormat* format = FindPdfToFormat(c.option);
    if (!c.extension) {
      EXPECT_EQ(format, nullptr) << c.option;
      continue;
    }
    ASSERT_NE(format, nullptr) << c.option;
    EXPECT_STREQ(format->extension, c.extension);
    EXPECT_EQ(IsPageImage(format->output), c.perPage) << c.option;
  }
}

TEST(PdfToFormats, PagesAreDrawnAt150DpiUnlessTheyWouldBeTooLarge) {
  EXPECT_DOUBLE_EQ(PageZoom(612, 792), 150.0 / 72);
  EXPECT_DOUBLE_EQ(PageZoom(0, 0), 150.0 / 72);
  // A0 at 150 dpi is about 35 million pixels: still whole.
  EXPECT_DOUBLE_EQ(PageZoom(2384, 3370), 150.0 / 72);
  // 200 inches square would be 900 million pixels: cut down to the pixel budget.
  const double big = PageZoom(14400, 14400);
  EXPECT_NEAR(14400 * big * 14400 * big, kMaxPagePixels, 1e3);
  // A long strip keeps its pixels but not its length.
  const double strip = PageZoom(100000, 20);
  EXPECT_NEAR(100000 * strip, kMaxPageSide, 1e-6);
}

namespace {

PixelView View(const std::string& rgb, int width, int height) {
  PixelView view;
  view.width = width;
  view.height = height;
  view.channels = 3;
  view.stride = static_cast<size_t>(width) * 3;
  view.data = reinterpret_cast<const unsigned char*>(rgb.data());
  return view;
}

std::string Pixel(int r, int g, int b) {
  return {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
}

}  // namespace

TEST(Palettes, FewColoursStayExactAndManyMapToTheNearestOfTheFixedTable) {
  // Gray text edges on white: 256 colours at most, kept as they are.
  std::string text;
  for (int v = 0; v < 256; ++v) text += Pixel(v, v, v);
  const IndexedImage exact = ToIndexedColours(View(text, 16, 16));
  ASSERT_EQ(exact.palette.size(), 256u);
  ASSERT_EQ(exact.indices.size(), 256u);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(exact.palette[static_cast<unsigned char>(exact.indices[i])], 0x010101u * i) << i;

  // One colour more: every pixel gets the nearest fixed entry; black, white and pure colours
  // are in the table.
  std::string many =
      text + Pixel(255, 0, 0) + Pixel(0, 0, 255) + Pixel(250, 3, 2) + Pixel(128, 128, 129);
  const IndexedImage mapped = ToIndexedColours(View(many, 260, 1));
  ASSERT_EQ(mapped.palette.size(), 256u);
  const auto colourAt = [&](int x) {
    return mapped.palette[static_cast<unsigned char>(mapped.indices[x])];
  };
  EXPECT_EQ(colourAt(0), 0x000000u);
  EXPECT_EQ(colourAt(255), 0xFFFFFFu);
  EXPECT_EQ(colourAt(256), 0xFF0000u);
  EXPECT_EQ(colourAt(257), 0x0000FFu);
  EXPECT_EQ(colourAt(258), 0xFF0000u);
  EXPECT_EQ(colourAt(259), 0x828282u);  // the nearest of the 40 grays, nearer than the cube's
}

TEST(FontCollections, TheFaceIsTheOneWhoseTableDirectoryMatches) {
  // A collection of two faces at offsets 20 and 48, each directory one table long.
  const std::string directoryA =
      std::string("\0\1\0\0\0\1", 6) + "aaaaaa" + "cmap" + "AAAAAAAAAAAA";
  const std::string directoryB =
      std::string("\0\1\0\0\0\1", 6) + "bbbbbb" + "cmap" + "BBBBBBBBBBBB";
  const std::string header = std::string("ttcf\0\1\0\0\0\0\0\2\0\0\0\x14\0\0\0\x30", 20);
  const std::string collection = header + directoryA + directoryB;
  EXPECT_EQ(TableDirectorySize(directoryA.substr(0, 12)), 28u);
  EXPECT_EQ(TableDirectorySize("short"), 0u);
  EXPECT_EQ(FaceInCollection(collection, directoryA), 0);
  EXPECT_EQ(FaceInCollection(collection, directoryB), 1);
  EXPECT_EQ(FaceInCollection(collection, directoryB.substr(0, 27) + "x"), -1);
  EXPECT_EQ(FaceInCollection("true" + collection.substr(4), directoryA), -1);
  // Offsets past the end, or a face count larger than the header holds, find nothing.
  EXPECT_EQ(FaceInCollection(collection.substr(0, 50), directoryB), -1);
  EXPECT_EQ(FaceInCollection(std::string("ttcf\0\1\0\0\xFF\xFF\xFF\xFF", 12), directoryA), -1);
}

// A page is blank only when every pixel of it is white; what lies in a row's padding is not
// part of the page.
TEST(BlankPages, OneMarkedPixelAnywhereMakesAPageThatIsNotBlank) {
  constexpr int kWidth = 5, kHeight = 3;
  constexpr size_t kStride = 16;  // three bytes a pixel, then padding
  for (int channels : {1, 3}) {
    std::vector<unsigned char> bytes(kStride * kHeight, 0x00);
    for (int y = 0; y < kHeight; ++y)
      std::fill_n(bytes.begin() + static_cast<long>(y * kStride), kWidth * channels, 0xFF);
    const PixelView page{kWidth, kHeight, channels, kStride, bytes.data()};
    EXPECT_TRUE(IsBlankPage(page)) << channels;
    for (const size_t at : {size_t{0}, kStride + 2, 2 * kStride + kWidth * channels - 1}) {
      bytes[at] = 0xFE;
      EXPECT_FALSE(IsBlankPage(page)) << channels << " " << at;
      bytes[at] = 0xFF;
    }
  }
}
