#include "ImageFiles.h"

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <vector>

namespace {

std::wstring Wide(const std::string& text) {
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
