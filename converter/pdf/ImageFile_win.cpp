/*
 * Reads image files through GDI+. ProbeImage loads a bitmap and walks its pages, recording each
 * frame's size, resolution and alpha. DecodeImageFrame loads the file again, selects one page and
 * converts its pixels to 32-bit ARGB, repacking them as RGB or alpha bytes. Both start GDI+ on
 * first use and refuse frames over kMaxRasterPixels.
 */
#include "converter/pdf/ImageFile.h"

#include <memory>

#include "converter/job/Files_win.h"
#include "converter/pdf/Gdiplus_win.h"
#include "converter/pdf/ImageSamples.h"

namespace {

// A TIFF with more pages than this is refused outright.
constexpr UINT kMaxFrames = 1000;

std::unique_ptr<Gdiplus::Bitmap> LoadBitmap(const std::string& path) {
  StartGdiplus();
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(WidePath(path).c_str());
  // A load that fails or yields zero width or height gives null.
  if (bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)
    return nullptr;
  return bitmap;
}

// Pages count only for TIFF; the frames of an animated GIF are moments of one picture.
UINT PageCount(Gdiplus::Bitmap& bitmap) {
  GUID format;
  if (bitmap.GetRawFormat(&format) != Gdiplus::Ok || format != Gdiplus::ImageFormatTIFF) return 1;
  const UINT count = bitmap.GetFrameCount(&Gdiplus::FrameDimensionPage);
  // A frame count of 0 is taken as a single page.
  return count == 0 ? 1 : count;
}

bool SelectPage(Gdiplus::Bitmap& bitmap, int frame) {
  // Page 0 is used without selecting it.
  return frame == 0 || bitmap.SelectActiveFrame(&Gdiplus::FrameDimensionPage,
                                                static_cast<UINT>(frame)) == Gdiplus::Ok;
}

}  // namespace

std::optional<ImageInfo> ProbeImage(const std::string& path) {
  const auto bitmap = LoadBitmap(path);
  if (!bitmap) return std::nullopt;
  ImageInfo info;
  GUID format;
  info.isJpeg = bitmap->GetRawFormat(&format) == Gdiplus::Ok && format == Gdiplus::ImageFormatJPEG;
  const UINT pages = PageCount(*bitmap);
  if (pages > kMaxFrames) return std::nullopt;
  for (UINT page = 0; page < pages; ++page) {
    if (!SelectPage(*bitmap, static_cast<int>(page))) return std::nullopt;
    ImageFrame frame;
    frame.width = static_cast<int>(bitmap->GetWidth());
    frame.height = static_cast<int>(bitmap->GetHeight());
    frame.dpiX = bitmap->GetHorizontalResolution();
    frame.dpiY = bitmap->GetVerticalResolution();
    // Alpha is judged from the pixel format alone, so an opaque picture stored with an alpha
    // channel still counts.
    frame.hasAlpha = Gdiplus::IsAlphaPixelFormat(bitmap->GetPixelFormat());
    if (frame.width <= 0 || frame.height <= 0 ||
        static_cast<long long>(frame.width) * frame.height > kMaxRasterPixels)
      return std::nullopt;
    info.frames.push_back(frame);
  }
  return info;
}

bool DecodeImageFrame(const std::string& path, int frame, bool alpha, std::string& bytes) {
  const auto bitmap = LoadBitmap(path);
  if (!bitmap || !SelectPage(*bitmap, frame)) return false;
  const int width = static_cast<int>(bitmap->GetWidth());
  const int height = static_cast<int>(bitmap->GetHeight());
  // The same pixel limit as ProbeImage, applied again before the buffer is sized.
  if (static_cast<long long>(width) * height > kMaxRasterPixels) return false;
  Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData data;
  // Locking as PixelFormat32bppARGB converts any source format to 4 bytes a pixel.
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
      Gdiplus::Ok)
    return false;
  const int channels = alpha ? 1 : 3;
  bytes.resize(static_cast<size_t>(width) * height * channels);
  auto* out = reinterpret_cast<unsigned char*>(&bytes[0]);
  for (int y = 0; y < height; ++y) {
    // Each pixel is B, G, R, A in memory.
    const auto* row =
        static_cast<const unsigned char*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
    for (int x = 0; x < width; ++x, row += 4) {
      if (alpha) {
        *out++ = row[3];
      } else {
        *out++ = row[2];
        *out++ = row[1];
        *out++ = row[0];
      }
    }
  }
  bitmap->UnlockBits(&data);
  return true;
}
