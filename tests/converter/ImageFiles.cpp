/*
 * Writes and reads image files through GDI+ and plays enhanced metafiles through plain GDI.
 * WriteImageFile draws a gradient bitmap per page and saves it with the encoder found by MIME
 * type; TIFF pages are chained through one reused parameter block. ImageFileSize and ReadPicture
 * decode with GDI+, while PlayMetafile and MetafileFrame open metafiles. Every GDI+ entry calls
 * StartGdiplus first, which starts the library once per process.
 */
#include "tests/converter/ImageFiles.h"

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <vector>

namespace {

std::wstring Wide(const std::string& text) {
  // The first call measures the length including the terminator and the second converts; the
  // resize drops the terminator from the string's length.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  wide.resize(wcslen(wide.c_str()));
  return wide;
}

void StartGdiplus() {
  static ULONG_PTR token = 0;
  if (token) return;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

bool EncoderFor(const wchar_t* mime, CLSID& clsid) {
  UINT count = 0, bytes = 0;
  // The encoder list comes in two calls: sizes first, then one buffer holding the codec array and
  // the strings it points to.
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<char> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, bytes, codecs);
  for (UINT i = 0; i < count; ++i)
    if (wcscmp(codecs[i].MimeType, mime) == 0) {
      clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}

std::unique_ptr<Gdiplus::Bitmap> Gradient(int width, int height, bool alpha, int shade) {
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With alpha, columns left of width / 2 get alpha 0. Red grows with x and green with y from
      // 0 towards 255, so at width 4, x = 3 gives 3 * 255 / 4 = 191; blue is the page's shade.
      const BYTE a = alpha && x < width / 2 ? 0 : 255;
      bitmap->SetPixel(
          x, y,
          Gdiplus::Color(a, static_cast<BYTE>(x * 255 / width), static_cast<BYTE>(y * 255 / height),
                         static_cast<BYTE>(shade)));
    }
  return bitmap;
}

}  // namespace

bool WriteImageFile(const std::string& path, const wchar_t* mime, int width, int height, bool alpha,
                    int pages) {
  StartGdiplus();
  CLSID clsid;
  if (!EncoderFor(mime, clsid)) return false;
  const auto first = Gradient(width, height, alpha, 40);
  if (pages <= 1) return first->Save(Wide(path).c_str(), &clsid, nullptr) == Gdiplus::Ok;

  // parameters.Value points at flag, so each change of flag below changes what the next call
  // passes: multi-frame for the first Save, page for every added frame, flush to finish the file.
  ULONG flag = Gdiplus::EncoderValueMultiFrame;
  Gdiplus::EncoderParameters parameters;
  parameters.Count = 1;
  parameters.Parameter[0].Guid = Gdiplus::EncoderSaveFlag;
  parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  parameters.Parameter[0].NumberOfValues = 1;
  parameters.Parameter[0].Value = &flag;
  if (first->Save(Wide(path).c_str(), &clsid, &parameters) != Gdiplus::Ok) return false;
  flag = Gdiplus::EncoderValueFrameDimensionPage;
  for (int page = 1; page < pages; ++page) {
    // Later pages differ only in blue: 100, 160 and 220 for pages 1 to 3.
    const auto next = Gradient(width, height, alpha, 40 + 60 * page);
    if (first->SaveAdd(next.get(), &parameters) != Gdiplus::Ok) return false;
  }
  flag = Gdiplus::EncoderValueFlush;
  return first->SaveAdd(&parameters) == Gdiplus::Ok;
}

std::pair<int, int> ImageFileSize(const std::string& path) {
  StartGdiplus();
  Gdiplus::Bitmap bitmap(Wide(path).c_str());
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return {0, 0};
  return {static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight())};
}

Picture ReadPicture(const std::string& path) {
  StartGdiplus();
  Picture picture;
  Gdiplus::Bitmap bitmap(Wide(path).c_str());
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return picture;
  Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()),
                    static_cast<INT>(bitmap.GetHeight()));
  Gdiplus::BitmapData data;
  // Locking as 32bpp RGB gives four bytes per pixel from any source format, and the unused top
  // byte is masked off below.
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok)
    return picture;
  picture.width = all.Width;
  picture.height = all.Height;
  for (int y = 0; y < all.Height; ++y) {
    // Rows start Stride bytes apart, which need not equal width times four.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) +
                                                        static_cast<ptrdiff_t>(y) * data.Stride);
    for (int x = 0; x < all.Width; ++x) picture.pixels.push_back(row[x] & 0xFFFFFF);
  }
  bitmap.UnlockBits(&data);
  return picture;
}

Picture PlayMetafile(const std::string& path, int width, int height) {
  Picture picture;
  HENHMETAFILE metafile = GetEnhMetaFileW(Wide(path).c_str());
  if (!metafile) return picture;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so pixel i is row i / width, column i % width,
  // as Picture expects.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(dc, target);
  RECT all = {0, 0, width, height};
  // White goes in first, so areas the metafile leaves undrawn come out white.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (PlayEnhMetaFile(dc, metafile, &all)) {
    // GdiFlush makes queued drawing reach the bits before they are read.
    GdiFlush();
    picture.width = width;
    picture.height = height;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) picture.pixels.push_back(pixels[i] & 0xFFFFFF);
  }
  SelectObject(dc, previous);
  DeleteObject(target);
  DeleteDC(dc);
  DeleteEnhMetaFile(metafile);
  return picture;
}

std::pair<int, int> MetafileFrame(const std::string& path) {
  HENHMETAFILE metafile = GetEnhMetaFileW(Wide(path).c_str());
  if (!metafile) return {0, 0};
  ENHMETAHEADER header = {};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  DeleteEnhMetaFile(metafile);
  const RECTL& frame = header.rclFrame;
  return {frame.right - frame.left, frame.bottom - frame.top};
}
