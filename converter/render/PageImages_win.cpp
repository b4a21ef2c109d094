/*
 * Turns RGB page pixels into the bytes of a BMP, a GIF or an enhanced metafile. BMP and metafile
 * draw from ToBgr's padded BGR rows; the GIF draws from the 8-bit palette that ToIndexedColours
 * makes. BMP and GIF bitmaps are saved by the GDI+ encoder for a MIME type into a memory stream,
 * which is read back; the metafile is recorded through GDI and its bits copied out. GDI+ is
 * started before any bitmap is made.
 */
#include "converter/render/PageImages.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "converter/pdf/Gdiplus_win.h"
#include "converter/render/Palette.h"

namespace {

// Rows of blue, green and red bytes padded to four bytes, as GDI and GDI+ take 24-bit pixels.
struct BgrRows {
  int stride = 0;
  std::vector<BYTE> bytes;
};

BgrRows ToBgr(const PixelView& rgb) {
  BgrRows rows;
  // Each row is rounded up to a multiple of four bytes: a width of 5 gives 15 bytes, stored in 16.
  rows.stride = (rgb.width * 3 + 3) & ~3;
  // Zero-filled, so the padding bytes are defined.
  rows.bytes.assign(static_cast<size_t>(rows.stride) * rgb.height, 0);
  for (int y = 0; y < rgb.height; ++y) {
    // Reads three bytes a pixel, so the view must be RGB; its stride may differ from the output's.
    const unsigned char* in = rgb.data + y * rgb.stride;
    BYTE* out = rows.bytes.data() + static_cast<size_t>(y) * rows.stride;
    for (int x = 0; x < rgb.width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  return rows;
}

CLSID EncoderFor(const wchar_t* mime) {
  UINT count = 0, bytes = 0;
  // A first call gives the encoder count and the bytes their descriptions need; a second fills
  // them in.
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) == Gdiplus::Ok && bytes > 0) {
    std::vector<char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) == Gdiplus::Ok)
      for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, mime) == 0) return codecs[i].Clsid;
  }
  throw std::runtime_error("the system has no image encoder for this format");
}

struct StreamRelease {
  void operator()(IStream* stream) const { stream->Release(); }
};

// The file the encoder for the MIME type makes of the bitmap.
std::string Encode(Gdiplus::Bitmap& bitmap, const wchar_t* mime) {
  const CLSID encoder = EncoderFor(mime);
  IStream* raw = nullptr;
  // TRUE lets the stream free its memory when released, which the unique_ptr below does on every
  // path, throws included.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &raw)))
    throw std::runtime_error("no memory stream for an image");
  const std::unique_ptr<IStream, StreamRelease> stream(raw);
  if (bitmap.Save(stream.get(), &encoder, nullptr) != Gdiplus::Ok)
    throw std::runtime_error("the image encoder failed");
  STATSTG status = {};
  LARGE_INTEGER start = {};
  // Saving leaves the stream at its end, so it is rewound before reading; sizes above 0x7FFFFFFF
  // are refused so that the size fits the ULONG count of the read.
  if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) ||
      FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) || status.cbSize.QuadPart > 0x7FFFFFFF)
    throw std::runtime_error("the encoded image cannot be read");
  std::string bytes(static_cast<size_t>(status.cbSize.QuadPart), '\0');
  ULONG read = 0;
  if (!bytes.empty() && (FAILED(stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read)) ||
                         read != bytes.size()))
    throw std::runtime_error("the encoded image cannot be read");
  return bytes;
}

}  // namespace

std::string EncodeBmp(const PixelView& rgb) {
  StartGdiplus();
  BgrRows rows = ToBgr(rgb);
  // The bitmap draws from rows.bytes without copying them, so the rows stay alive until Encode is
  // done.
  Gdiplus::Bitmap bitmap(rgb.width, rgb.height, rows.stride, PixelFormat24bppRGB,
                         rows.bytes.data());
  return Encode(bitmap, L"image/bmp");
}

// The system's GIF encoder is given colour-indexed pixels: some encoders (Wine's among them)
// write a GIF without picture data when handed full colour.
std::string EncodeGif(const PixelView& rgb) {
  StartGdiplus();
  const IndexedImage image = ToIndexedColours(rgb);
  Gdiplus::Bitmap bitmap(image.width, image.height, PixelFormat8bppIndexed);
  // Room for the palette header and 256 entries, the most an 8-bit index can reach.
  std::vector<char> table(sizeof(Gdiplus::ColorPalette) + 256 * sizeof(Gdiplus::ARGB));
  auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(table.data());
  palette->Flags = 0;
  palette->Count = static_cast<UINT>(image.palette.size());
  for (size_t i = 0; i < image.palette.size(); ++i)
    palette->Entries[i] = 0xFF000000u | image.palette[i];
  Gdiplus::Rect all(0, 0, image.width, image.height);
  Gdiplus::BitmapData data;
  if (bitmap.SetPalette(palette) != Gdiplus::Ok ||
      bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat8bppIndexed, &data) !=
          Gdiplus::Ok)
    throw std::runtime_error("no colour-indexed bitmap for a GIF");
  // The indices are packed width bytes a row, while the locked bitmap's rows are Stride apart.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride,
                image.indices.data() + static_cast<size_t>(y) * image.width, image.width);
  // Unlocking writes the copied indices into the bitmap before it is encoded.
  bitmap.UnlockBits(&data);
  return Encode(bitmap, L"image/gif");
}

// The metafile's frame is the page's size (in hundredths of a millimetre); the picture is
// stretched over it in the reference device's units, so a reader shows it at the page's size.
std::string EncodeMetafile(const PixelView& rgb, double widthPoints, double heightPoints) {
  // Points become hundredths of a millimetre, rounded: a width of 595 points gives 595 × 2540 / 72
  // ≈ 20990.3, so 20990.
  RECT frame = {0, 0, static_cast<LONG>(widthPoints * 2540 / 72 + 0.5),
                static_cast<LONG>(heightPoints * 2540 / 72 + 0.5)};
  const BgrRows rows = ToBgr(rgb);
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, L"Tarnel\0page\0");
  if (!dc) throw std::runtime_error("no metafile can be made");
  // The frame in the reference device's pixels; HORZSIZE is in millimetres, hence the factor 100:
  // on a device of 1920 pixels over 480 mm, 20990 becomes 840.
  const int width =
      MulDiv(frame.right, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, HORZSIZE) * 100);
  const int height =
      MulDiv(frame.bottom, GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, VERTSIZE) * 100);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = rgb.width;
  info.bmiHeader.biHeight = -rgb.height;  // rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // HALFTONE averages pixels when the picture is scaled, instead of dropping rows and columns.
  SetStretchBltMode(dc, HALFTONE);
  const int drawn = StretchDIBits(dc, 0, 0, width, height, 0, 0, rgb.width, rgb.height,
                                  rows.bytes.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  // The recording is closed whether or not the drawing worked; the draw result is checked only
  // after the metafile is deleted, so no handle is left behind.
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (!metafile) throw std::runtime_error("the metafile cannot be finished");
  // A first call gives the size, a second copies that many bytes.
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  std::string bytes(size, '\0');
  const bool copied =
      size > 0 && GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(&bytes[0])) == size;
  DeleteEnhMetaFile(metafile);
  if (drawn == 0 || !copied) throw std::runtime_error("the page cannot be drawn into a metafile");
  return bytes;
}
