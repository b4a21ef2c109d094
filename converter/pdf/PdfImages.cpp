// Image extraction: every image the pages in range show, once, as a JPEG file. JPEG images are
// written exactly as the document holds them; the others are decoded and encoded as JPEG.
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "converter/job/OutputName.h"
#include "converter/job/Outputs.h"
#include "converter/job/PageRange.h"
#include "converter/pdf/ImageSamples.h"
#include "converter/pdf/JpegEncode.h"
#include "converter/pdf/JpegHeader.h"
#include "converter/pdf/PdfJobs.h"
#include "converter/pdf/PdfOutput.h"

namespace {

// Keeps the first `limit` bytes written to it and drops the rest, so that a stream whose data
// inflates far beyond its stated size cannot exhaust memory.
class CappedBuffer : public Pipeline {
 public:
  CappedBuffer(std::string& out, size_t limit)
      : Pipeline("capped", nullptr), m_out(out), m_limit(limit) {}
  // Only this method appends, so the string stays within the limit and room never goes below zero;
  // once the buffer is full, each write appends nothing.
  void write(unsigned char const* data, size_t length) override {
    const size_t room = m_limit - m_out.size();
    m_out.append(reinterpret_cast<const char*>(data), length < room ? length : room);
  }
  // Nothing to flush: the bytes are already in the string.
  void finish() override {}

 private:
  std::string& m_out;
  size_t m_limit;
};

// A colour space reduced to what sample expansion needs: components per sample and, for an indexed
// space, its palette.
struct ColourSpace {
  int components = 0;
  std::string palette;
  int paletteComponents = 0;
};

ColourSpace Plain(int components) {
  ColourSpace space;
  space.components = components;
  return space;
}

// A name or an array names the family by its first name. Calibrated spaces and ICC profiles count
// as the device space with the same component count. Indexed is accepted only at the top level, so
// an indexed space inside another is refused.
std::optional<ColourSpace> ResolveColourSpace(QPDFObjectHandle space, bool allowIndexed) {
  std::string family = space.isName() ? space.getName() : std::string();
  if (space.isArray() && space.getArrayNItems() > 0 && space.getArrayItem(0).isName())
    family = space.getArrayItem(0).getName();
  if (family == "/DeviceGray" || family == "/CalGray" || family == "/G") return Plain(1);
  if (family == "/DeviceRGB" || family == "/CalRGB" || family == "/RGB") return Plain(3);
  if (family == "/DeviceCMYK" || family == "/CMYK") return Plain(4);
  // An ICC profile stream's /N gives its component count; a count other than 1, 3 or 4 is refused.
  if (family == "/ICCBased" && space.getArrayNItems() > 1 && space.getArrayItem(1).isStream()) {
    QPDFObjectHandle n = space.getArrayItem(1).getDict().getKey("/N");
    if (n.isInteger() && (n.getIntValue() == 1 || n.getIntValue() == 3 || n.getIntValue() == 4))
      return Plain(n.getIntValueAsInt());
    return std::nullopt;
  }
  if ((family == "/Indexed" || family == "/I") && allowIndexed && space.getArrayNItems() == 4) {
    const auto base = ResolveColourSpace(space.getArrayItem(1), false);
    QPDFObjectHandle high = space.getArrayItem(2);
    QPDFObjectHandle lookup = space.getArrayItem(3);
    // The highest index must lie in 0 to 255.
    if (!base || !high.isInteger() || high.getIntValue() < 0 || high.getIntValue() > 255)
      return std::nullopt;
    std::string table;
    if (lookup.isString()) {
      table = lookup.getStringValue();
    } else if (lookup.isStream()) {
      const std::shared_ptr<Buffer> data = lookup.getStreamData(qpdf_dl_specialized);
      table.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    // The table is cut to highest index + 1 entries: with 15 over RGB at most 48 bytes are kept. A
    // shorter table stays short, and a lookup that is neither string nor stream leaves it empty.
    table.resize(
        std::min(table.size(), static_cast<size_t>(high.getIntValue() + 1) * base->components));
    // The samples are then single indices into the palette.
    ColourSpace indexed = Plain(1);
    indexed.palette = table;
    indexed.paletteComponents = base->components;
    return indexed;
  }
  return std::nullopt;
}

// Nothing when width, height, depth or colour space is missing or not understood. A stencil mask
// is one bit of one component whatever its other keys say.
std::optional<SampleFormat> FormatOf(QPDFObjectHandle dict) {
  QPDFObjectHandle width = dict.getKey("/Width");
  QPDFObjectHandle height = dict.getKey("/Height");
  if (!width.isInteger() || !height.isInteger()) return std::nullopt;
  SampleFormat format;
  format.width = width.getIntValueAsInt();
  format.height = height.getIntValueAsInt();
  const bool mask = dict.getKey("/ImageMask").isBool() && dict.getKey("/ImageMask").getBoolValue();
  if (mask) {
    format.bitsPerComponent = 1;
  } else {
    QPDFObjectHandle bits = dict.getKey("/BitsPerComponent");
    const auto space = ResolveColourSpace(dict.getKey("/ColorSpace"), true);
    if (!bits.isInteger() || !space) return std::nullopt;
    format.bitsPerComponent = bits.getIntValueAsInt();
    format.components = space->components;
    format.palette = space->palette;
    format.paletteComponents = space->paletteComponents;
  }
  // A one-component image with a decode array from 1 to 0 shows its samples inverted.
  QPDFObjectHandle decode = dict.getKey("/Decode");
  // Inversion is read only for one component without a palette.
  if (format.components == 1 && format.paletteComponents == 0 && decode.isArray() &&
      decode.getArrayNItems() >= 2 && decode.getArrayItem(0).isNumber() &&
      decode.getArrayItem(1).isNumber())
    format.inverted =
        decode.getArrayItem(0).getNumericValue() > decode.getArrayItem(1).getNumericValue();
  return format;
}

// A single DCT filter, given as a name or in a one-item array; a chain of filters is decoded
// instead.
bool IsPlainJpeg(QPDFObjectHandle dict) {
  QPDFObjectHandle filter = dict.getKey("/Filter");
  if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
  return filter.isName() && (filter.getName() == "/DCTDecode" || filter.getName() == "/DCT");
}

// The JPEG form of one image; empty when the image is of a kind that cannot be decoded here.
std::string JpegOf(QPDFObjectHandle image) {
  QPDFObjectHandle dict = image.getDict();
  // The stream's raw bytes are the JPEG file itself. They are kept only when a frame header is
  // read from them; otherwise the image is decoded like any other.
  if (IsPlainJpeg(dict)) {
    const std::shared_ptr<Buffer> raw = image.getRawStreamData();
    std::string bytes(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
    if (ReadJpegFrame(bytes)) return bytes;
  }
  const auto format = FormatOf(dict);
  // The pixel count is multiplied in 64 bits and bounded before any buffer is sized from it.
  if (!format || format->width <= 0 || format->height <= 0 ||
      static_cast<long long>(format->width) * format->height > kMaxRasterPixels)
    return std::string();
  // Rows are padded to whole bytes: 10 pixels of 1-bit gray take (10 + 7) / 8 = 2 bytes, and 3
  // pixels of 8-bit RGB take 9.
  const size_t stride =
      (static_cast<size_t>(format->width) * format->components * format->bitsPerComponent + 7) / 8;
  std::string samples;
  // The cap is exactly the data the format needs: decoded bytes beyond it are dropped, and too few
  // are left for ExpandSamples to refuse.
  CappedBuffer sink(samples, stride * static_cast<size_t>(format->height));
  // Data the library cannot decode (JPEG 2000, JBIG2, fax) comes through undecoded: skip it.
  bool decoded = false;
  // All filters are asked to be decoded, and whether they were is reported; a failed pipe or
  // undecoded data gives an empty result.
  if (!image.pipeStreamData(&sink, &decoded, 0, qpdf_dl_all, true) || !decoded)
    return std::string();
  const auto raster = ExpandSamples(*format, samples);
  return raster ? EncodeJpeg(ViewOf(*raster)) : std::string();
}

}  // namespace

JobOutcome ExtractImages(const JobCommand& job, Progress& progress) {
  const OpenedPdf opened = OpenPdf(job.input, job.password);
  if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, job.input, job.option);
  const auto span = ResolvePageRange(job.range, opened.pageCount);
  if (!span) return Failed(job.input + ": the range \"" + job.range + "\" selects no page");
  progress.Opened();

  const std::string folder = CreateOutputFolder(PrepareOutputFolder(job.input, job.outputFolder),
                                                OutputStem(job.input) + "_images");
  if (folder.empty()) return Failed("no folder can be made for the images of " + job.input);
  const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*opened.pdf).getAllPages();
  // Images are keyed by object and generation, so one shared by several pages, or shown twice, is
  // written once, under the first page in range that shows it.
  std::set<QPDFObjGen> seen;
  int written = 0, skipped = 0;
  for (int page = span->first; page <= span->last; ++page) {
    int onPage = 0;
    QPDFPageObjectHelper helper = pages[static_cast<size_t>(page - 1)];
    // The true flag also takes in images inside the page's form XObjects.
    helper.forEachImage(true, [&](QPDFObjectHandle& image, QPDFObjectHandle&, const std::string&) {
      if (!seen.insert(image.getObjGen()).second) return;
      std::string jpeg;
      try {
        // A library exception while reading or decoding an image is counted as a skip, not a job
        // failure.
        jpeg = JpegOf(image);
      } catch (const std::exception&) {
        // A broken image is skipped like one of a kind that cannot be decoded.
      }
      if (jpeg.empty()) {
        ++skipped;
        return;
      }
      // Numbers count the images written on each page: the second image written for page 4 is
      // page4_2, and skipped images take no number.
      const std::string name = "page" + std::to_string(page) + "_" + std::to_string(++onPage);
      // A file that cannot be written is thrown, which ends the whole job as a failure rather than
      // a skip.
      if (WriteOutputFile(folder + "\\", name, ".jpg", jpeg).empty())
        throw std::runtime_error("the image file " + name + ".jpg cannot be written");
      ++written;
    });
    // Progress counts pages within the range: for pages 3-7, page 5 reports 3 of 5.
    progress.Step(page - span->first + 1, span->last - span->first + 1);
  }
  // Without a single image there is nothing to show for the job.
  if (written == 0) return Failed(job.input + ": no image that can be extracted in the range");
  return Done(folder, std::to_string(written) + " images extracted, " + std::to_string(skipped) +
                          " skipped");
}
