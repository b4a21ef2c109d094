// Any page content a PDF could yield (characters of any code and place, overlapping and
// degenerate boxes, rules forming odd grids, pictures anywhere), rebuilt as a page and written as
// a Word document and as RTF, and laid out as a worksheet and written as an Excel 97-2003 file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "converter/office/DocumentWriter.h"
#include "converter/office/WorkbookWriter.h"

namespace {

Box AnyBox(FuzzedDataProvider& in) {
  const double x = in.ConsumeIntegralInRange<int>(-50, 700), y = in.ConsumeIntegralInRange<int>(-50, 850);
  return Box{x, y, x + in.ConsumeIntegralInRange<int>(-5, 300) / 2.0,
             y + in.ConsumeIntegralInRange<int>(-5, 60) / 2.0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  PageContent page;
  page.width = in.ConsumeIntegralInRange<int>(0, 2000);
  page.height = in.ConsumeIntegralInRange<int>(0, 2000);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
      case 0: {  // a new line
        SourceLine line;
        line.block = in.ConsumeIntegralInRange<int>(0, 8);
        line.box = AnyBox(in);
        line.baseline = line.box.y1 - in.ConsumeIntegralInRange<int>(0, 20);
        page.lines.push_back(line);
        break;
      }
      case 1:
      case 2: {  // a character on the last line
        if (page.lines.empty()) break;
        TextStyle style{in.ConsumeRandomLengthString(12), in.ConsumeIntegralInRange<int>(0, 80) / 2.0,
                        in.ConsumeBool(), in.ConsumeBool(), in.ConsumeIntegral<uint32_t>()};
        const int index = page.StyleIndex(style);
        page.lines.back().chars.push_back(
            SourceChar{in.PickValueInArray<char32_t>({'a', ' ', '-', 'Z', 0x4E2D, 0x3000, 0, 0xD800, 0x1F600,
                                                      0xFFFE, '<', '&', '{', '\\'}),
                       AnyBox(in), in.ConsumeBool() ? index : in.ConsumeIntegralInRange<int>(-2, 40)});
        break;
      }
      case 3:
      case 4:
        page.rules.push_back(AnyBox(in));
        break;
      default: {
        SourceImage image;
        image.box = AnyBox(in);
        image.format = in.ConsumeBool() ? ImageFormat::kPng : ImageFormat::kJpeg;
        image.data = in.ConsumeRandomLengthString(16);
        page.images.push_back(image);
      }
    }
  }
  const PageLayout layout = AnalysePage(page);
  for (bool docx : {true, false}) {
    FILE* file = std::tmpfile();
    if (!file) return 0;
    {
      const auto writer = docx ? NewDocxWriter(file) : NewRtfWriter(file);
      (void)(writer->AddPage(layout) && writer->Finish());
    }
    std::fclose(file);
  }
  FILE* file = std::tmpfile();
  if (!file) return 0;
  {
    const auto writer = NewXlsWriter(file);
    (void)(writer->AddSheet(SheetName(1), LayOutSheet(page)) && writer->Finish());
  }
  std::fclose(file);
  return 0;
}
