/*
 * Builds PDF pages from image files with qpdf, one page per frame, its one XObject scaled over the
 * whole MediaBox. A lone opaque JPEG may go in with its bytes under DCTDecode. Other frames get
 * streams filled by a callback only when the document is written, plus a grey soft mask when they
 * have alpha. WriteImages probes every input before building, so an unreadable file fails the job
 * before any page exists.
 */
#include "converter/pdf/ImagePdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "converter/job/Files.h"
#include "converter/job/OutputName.h"
#include "converter/pdf/ImageFile.h"
#include "converter/pdf/JpegHeader.h"
#include "converter/pdf/PagePlacement.h"
#include "converter/pdf/PdfOutput.h"

namespace {

// A JPEG larger than this is decoded rather than read whole to check its header.
constexpr size_t kMaxJpegBytes = 256 * 1024 * 1024;

struct SourceImage {
  std::string path;
  ImageInfo info;
};

// Every image is described as 8 bits per component, matching the bytes DecodeImageFrame produces.
QPDFObjectHandle ImageDictionary(int width, int height, const char* colourSpace) {
  QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
  dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
  dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(colourSpace));
  dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  return dict;
}

// A stream whose data is the decoded frame, made when the document is written, so that only
// one picture at a time is held in memory.
QPDFObjectHandle DecodedImageStream(QPDF& pdf, const std::string& path, int frame,
                                    const ImageFrame& size, bool alpha) {
  QPDFObjectHandle stream = pdf.newStream();
  stream.replaceDict(
      ImageDictionary(size.width, size.height, alpha ? "/DeviceGray" : "/DeviceRGB"));
  stream.replaceStreamData(
      [path, frame, alpha](Pipeline* pipeline) {
        std::string bytes;
        if (!DecodeImageFrame(path, frame, alpha, bytes))
          throw std::runtime_error(path + ": the picture cannot be decoded");
        pipeline->write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        pipeline->finish();
      },
      QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  return stream;
}

// A JPEG file that a PDF reader shows as it is goes in unchanged; its frame header decides.
QPDFObjectHandle JpegImageStream(QPDF& pdf, const std::string& path) {
  std::string bytes;
  // An empty handle tells AddImagePages to decode instead. This happens for files that cannot be
  // read within kMaxJpegBytes and for headers that ReadJpegFrame or CanEmbedAsIs reject.
  if (!ReadSmallFile(path, kMaxJpegBytes, bytes)) return QPDFObjectHandle();
  const auto frame = ReadJpegFrame(bytes);
  if (!frame || !CanEmbedAsIs(*frame)) return QPDFObjectHandle();
  QPDFObjectHandle stream = pdf.newStream();
  stream.replaceDict(ImageDictionary(frame->width, frame->height,
                                     frame->components == 1 ? "/DeviceGray" : "/DeviceRGB"));
  stream.replaceStreamData(bytes, QPDFObjectHandle::newName("/DCTDecode"),
                           QPDFObjectHandle::newNull());
  return stream;
}

// The cm operator scales the unit square to the page. A 200 × 100 point page draws "q 200.000 0 0
// 100.000 0 0 cm /Im0 Do Q".
void AddPage(QPDF& pdf, QPDFObjectHandle image, const ImageFrame& frame) {
  const PageSize size = ImagePageSize(frame.width, frame.height, frame.dpiX, frame.dpiY);
  char drawing[128];
  std::snprintf(drawing, sizeof drawing, "q %.3f 0 0 %.3f 0 0 cm /Im0 Do Q", size.width,
                size.height);
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
  xobjects.replaceKey("/Im0", image);
  resources.replaceKey("/XObject", xobjects);
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey(
      "/MediaBox",
      QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                  QPDFObjectHandle::newReal(size.width, 3),
                                  QPDFObjectHandle::newReal(size.height, 3)}));
  page.replaceKey("/Resources", resources);
  page.replaceKey("/Contents", pdf.newStream(drawing));
  // Passing false appends the page after the existing ones.
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
}

void AddImagePages(QPDF& pdf, const SourceImage& source) {
  const auto& frames = source.info.frames;
  QPDFObjectHandle jpeg;
  // Only a single-frame JPEG without alpha is tried as-is, so the shared handle below serves one
  // page only.
  if (source.info.isJpeg && frames.size() == 1 && !frames[0].hasAlpha)
    jpeg = JpegImageStream(pdf, source.path);
  for (size_t i = 0; i < frames.size(); ++i) {
    QPDFObjectHandle image =
        jpeg.isInitialized()
            ? jpeg
            : DecodedImageStream(pdf, source.path, static_cast<int>(i), frames[i], false);
    // A frame with alpha is decoded twice at write time: once for its colours, once for the mask.
    if (!jpeg.isInitialized() && frames[i].hasAlpha) {
      image.getDict().replaceKey(
          "/SMask", DecodedImageStream(pdf, source.path, static_cast<int>(i), frames[i], true));
    }
    AddPage(pdf, image, frames[i]);
  }
}

// Every path is probed, checking for cancellation before each, before any page is made. `paths`
// must not be empty, since its front names the output folder.
JobOutcome WriteImages(const std::vector<std::string>& paths, const JobCommand& job,
                       const std::string& base, Progress& progress) {
  std::vector<SourceImage> sources;
  for (const std::string& path : paths) {
    progress.CheckCancelled();
    auto info = ProbeImage(path);
    // Leaving a picture out would make a document that looks complete and is not.
    if (!info) return Failed(path + ": not an image that can be read");
    sources.push_back({path, std::move(*info)});
  }
  progress.Opened();
  QPDF pdf;
  pdf.emptyPDF();
  for (const SourceImage& source : sources) AddImagePages(pdf, source);
  const std::string output = WriteNewPdf(pdf, PrepareOutputFolder(paths.front(), job.outputFolder),
                                         base, nullptr, &progress);
  int pages = 0;
  // The page count is the sum of every file's frames.
  for (const SourceImage& source : sources) pages += static_cast<int>(source.info.frames.size());
  return DonePdfs(output, {{output, pages, std::string()}},
                  std::to_string(sources.size()) + " images into one PDF");
}

}  // namespace

// An unreadable file adds nothing and returns 0.
int AddImageFilePages(QPDF& pdf, const std::string& path) {
  auto info = ProbeImage(path);
  if (!info) return 0;
  const SourceImage source{path, std::move(*info)};
  AddImagePages(pdf, source);
  return static_cast<int>(source.info.frames.size());
}

JobOutcome ImageToPdf(const JobCommand& job, Progress& progress) {
  return WriteImages({job.input}, job, OutputStem(job.input), progress);
}

JobOutcome ImagesToOnePdf(const JobCommand& job, const JobList& list, Progress& progress) {
  std::vector<std::string> paths;
  for (const JobListEntry& entry : list.entries) paths.push_back(entry.path);
  // The list's entries must not be empty: the first path names the output.
  return WriteImages(paths, job, OutputStem(paths.front()) + "_combined", progress);
}
