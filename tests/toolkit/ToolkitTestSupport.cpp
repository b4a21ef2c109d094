/*
 * Builds test fixtures in memory. A ZIP is written through minizip into a temporary folder and
 * read back as bytes, which UseSkin installs as the skin archive; PNGs are encoded by GDI+ into a
 * memory stream. PumpUntil runs this thread's message loop, letting the paint manager see each
 * message first, until a condition holds or time runs out, and PumpFor builds on it. CTestWindow
 * records every notification and WM_CLOSE it receives.
 */
#include "tests/toolkit/ToolkitTestSupport.h"

#include <gdiplus.h>
#include <shlwapi.h>
#include <zip.h>

#include "toolkit/controls/Control.h"
#include "toolkit/drawing/Skin_win.h"
#include "toolkit/drawing/SkinImage_win.h"
#include "tests/support/TempFolder.h"

std::string MakeZipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The folder and its zip are removed when dir leaves scope, after the bytes are read back.
  TempFolder dir;
  const std::string path = dir / "skin.zip";
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return {};
  for (const auto& e : entries) {
    zipOpenNewFileInZip(zip, e.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, e.second.data(), static_cast<unsigned>(e.second.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return ReadFileBytes(path);
}

void UseSkin(const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string bytes = MakeZipBytes(entries);
  skin::SetArchive(bytes.data(), bytes.size());
}

std::string MakePng(int width, int height, const std::vector<uint32_t>& pixels) {
  EnsureGdiplus();
  // Pixel (x, y) is pixels[y * width + x], so the vector needs width * height values.
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(pixels[static_cast<size_t>(y) * width + x]));
  }
  UINT count = 0, size = 0;
  // Two calls: first the table's count and byte size, then the codec records themselves into a
  // buffer of that size.
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<unsigned char> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, encoders);
  IStream* stream = SHCreateMemStream(nullptr, 0);
  std::string out;
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(encoders[i].MimeType) != L"image/png") continue;
    if (bitmap.Save(stream, &encoders[i].Clsid, nullptr) == Gdiplus::Ok) {
      STATSTG stat = {};
      // After Save the stream sits at its end; its size is the PNG's length, and it is rewound
      // before reading.
      stream->Stat(&stat, STATFLAG_NONAME);
      out.resize(static_cast<size_t>(stat.cbSize.QuadPart));
      LARGE_INTEGER zero = {};
      stream->Seek(zero, STREAM_SEEK_SET, nullptr);
      ULONG got = 0;
      stream->Read(&out[0], static_cast<ULONG>(out.size()), &got);
    }
  }
  stream->Release();
  return out;
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  // A deadline in ticks; comparing the signed difference keeps working when the tick counter
  // wraps.
  const DWORD end = GetTickCount() + ms;
  while (!done()) {
    if (static_cast<int>(end - GetTickCount()) <= 0) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The paint manager gets each message first; only messages it does not take are translated
      // and dispatched normally.
      if (!CPaintManager::TranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    // Waits up to 10 ms but wakes on any new message; skipped when the messages just handled
    // already met the condition.
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// A condition that never holds, so this pumps for the whole time.
void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

// SendMessageA calls the window procedure directly, so the click is handled before this returns,
// even for a window that is not in front.
void ClickAt(HWND wnd, int x, int y) {
  SendMessageA(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

CTestWindow::~CTestWindow() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

bool CTestWindow::Open(HWND owner, DWORD style) {
  // A tool window, so it gets no taskbar button; it is placed at (100, 100) with zero width and
  // height.
  return Create(owner, "toolkit test", style, WS_EX_TOOLWINDOW, 100, 100, 0, 0) != nullptr;
}

// A notification without a sender is logged as "type:".
void CTestWindow::Notify(UiNotification& msg) { log.push_back(msg.type + ":" + (msg.sender ? msg.sender->GetName() : "")); }

LRESULT CTestWindow::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
  if (msg == WM_CLOSE) {
    closeRequests.push_back(wParam);
    if (onClose) onClose();
    // keepOpenOnClose decides whether WM_CLOSE counts as handled; the wParam is recorded and
    // onClose runs either way.
    handled = keepOpenOnClose;
  }
  return 0;
}
