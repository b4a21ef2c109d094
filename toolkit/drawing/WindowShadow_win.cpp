#include "toolkit/drawing/WindowShadow_win.h"

#include "toolkit/drawing/DibSurface_win.h"
#include "toolkit/drawing/Render_win.h"
#include "toolkit/drawing/Skin_win.h"

namespace {

const char kShadowClass[] = "UIToolkitShadow";

ATOM RegisterShadowClass() {
  static ATOM atom = [] {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = skin::Instance();
    wc.lpszClassName = kShadowClass;
    return RegisterClassExA(&wc);
  }();
  return atom;
}

}  // namespace

CWindowShadow::CWindowShadow(HWND host, const ImageDescriptor& image, int size, DpiScale scale)
    : m_host(host), m_image(image), m_size(size), m_scale(scale) {
  if (!RegisterShadowClass()) return;
  // Not owned by the host: owned windows always stay above their owner, and the shadow must not.
  for (HWND& edge : m_edges) {
    edge = CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kShadowClass, "",
                           WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, skin::Instance(), nullptr);
  }
}

CWindowShadow::~CWindowShadow() {
  for (HWND edge : m_edges) {
    if (edge && IsWindow(edge)) DestroyWindow(edge);
  }
}

void CWindowShadow::Hide() {
  for (HWND edge : m_edges) {
    if (edge) ShowWindow(edge, SW_HIDE);
  }
}

void CWindowShadow::Update() {
  if (!IsWindow(m_host)) return;
  if (!IsWindowVisible(m_host) || IsIconic(m_host) || IsZoomed(m_host)) {
    Hide();
    return;
  }
  RECT host;
  GetWindowRect(m_host, &host);
  RECT edges[kEdges];
  EdgeRects(host, edges);
  const SIZE size = {host.right - host.left, host.bottom - host.top};
  if (size.cx != m_painted.cx || size.cy != m_painted.cy) Paint(edges);
  m_painted = size;
  for (int i = 0; i < kEdges; ++i) {
    if (!m_edges[i]) continue;
    const RECT& r = edges[i];
    // Just below the host in the z-order, so it never covers the window it belongs to.
    SetWindowPos(m_edges[i], m_host, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

void CWindowShadow::EdgeRects(const RECT& host, RECT (&edges)[kEdges]) const {
  const RECT outer = {host.left - m_size, host.top - m_size, host.right + m_size, host.bottom + m_size};
  edges[kTop] = {outer.left, outer.top, outer.right, host.top};
  edges[kBottom] = {outer.left, host.bottom, outer.right, outer.bottom};
  edges[kLeft] = {outer.left, host.top, host.left, host.bottom};
  edges[kRight] = {host.right, host.top, outer.right, host.bottom};
}

// Each edge draws the whole shadow shifted so that its own part lands on it; the drawing is
// clipped to the edge. The layered window keeps its own copy of what it was given, so the pixels
// drawn for it are let go as soon as they are handed over.
void CWindowShadow::Paint(const RECT (&edges)[kEdges]) {
  const RECT outer = {edges[kTop].left, edges[kTop].top, edges[kBottom].right, edges[kBottom].bottom};
  HDC screen = GetDC(nullptr);
  for (int i = 0; i < kEdges; ++i) {
    const RECT& r = edges[i];
    const int width = r.right - r.left, height = r.bottom - r.top;
    CDibSurface surface;
    if (!m_edges[i] || !surface.Resize(width, height)) continue;
    {
      CRenderContext rc(surface, {0, 0, width, height}, nullptr, m_scale);
      rc.DrawImage({outer.left - r.left, outer.top - r.top, outer.right - r.left, outer.bottom - r.top}, m_image);
    }
    POINT origin = {0, 0};
    SIZE size = {width, height};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(m_edges[i], screen, nullptr, &size, surface.Dc(), &origin, 0, &blend, ULW_ALPHA);
  }
  ReleaseDC(nullptr, screen);
}
