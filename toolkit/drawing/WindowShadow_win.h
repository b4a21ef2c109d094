// A drawn shadow around a window, `size` pixels wide on every side, painted from a nine-grid image
// with per-pixel alpha. It is four layered, click-through tool windows, one along each edge of
// the host and just below it: a layered window keeps a copy of its whole picture, and the part
// of the shadow under the host is never seen (shadowed windows have square corners). It hides
// while the host is hidden, minimised or maximised.
#pragma once

#include <windows.h>

#include "toolkit/core/DpiScale.h"
#include "toolkit/core/ImageDescriptor.h"

class CWindowShadow {
 public:
  // `size` in pixels; the image's corners are drawn at the host's density `scale`.
  CWindowShadow(HWND host, const ImageDescriptor& image, int size, DpiScale scale = {});
  ~CWindowShadow();
  CWindowShadow(const CWindowShadow&) = delete;
  CWindowShadow& operator=(const CWindowShadow&) = delete;

  // Follows the host's position, size and visibility; repaints when the size changed.
  void Update();
  void Hide();

 private:
  enum Edge { kTop, kBottom, kLeft, kRight, kEdges };

  // Where each edge's window goes around the host rectangle `host`, in screen coordinates.
  void EdgeRects(const RECT& host, RECT (&edges)[kEdges]) const;
  // Paints each edge window with its part of the shadow the edges make up together.
  void Paint(const RECT (&edges)[kEdges]);

  HWND m_host;
  HWND m_edges[kEdges] = {};
  ImageDescriptor m_image;
  int m_size;
  DpiScale m_scale;
  SIZE m_painted = {0, 0};
};
