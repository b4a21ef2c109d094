/*
 * Answers WM_NCHITTEST for windows without a system frame, from the paint manager's layout. The
 * screen point becomes a client point, which is checked first against the sizing border and then
 * against the caption band, where the control under the point decides between dragging and client
 * input.
 */
#include "toolkit/windows/FrameHitTest_win.h"

#include <windows.h>

#include <windowsx.h>

#include "toolkit/controls/Control.h"
#include "toolkit/windows/PaintManager.h"

namespace {

UiPoint ClientPoint(HWND wnd, LPARAM screenPoint) {
  POINT pt = {GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  ScreenToClient(wnd, &pt);
  return {pt.x, pt.y};
}

UiRect ClientRect(HWND wnd) {
  RECT r;
  GetClientRect(wnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

LRESULT CaptionHitTest(HWND wnd, CPaintManager& pm, LPARAM screenPoint, CaptionVariant variant) {
  const UiPoint pt = ClientPoint(wnd, screenPoint);
  if (!InCaptionBand(ClientRect(wnd), pm.GetCaptionRect(), pt)) return HTCLIENT;
  CControl* control = pm.FindControlAt(pt.x, pt.y);
  // A point in the band with no control under it answers HTCLIENT, as does a control whose class
  // the variant lets keep the mouse.
  return control && !BlocksCaptionDrag(variant, control->GetClass()) ? HTCAPTION : HTCLIENT;
}

LRESULT FrameHitTest(HWND wnd, CPaintManager& pm, LPARAM screenPoint, CaptionVariant variant) {
  if (!IsZoomed(wnd)) {
    // Indexed by the zone's value, so the entries must follow SizingZone's order; None is caught
    // before the look-up.
    static const LRESULT kAnswers[] = {HTCLIENT,  HTLEFT,    HTTOP,        HTRIGHT,      HTBOTTOM,
                                       HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
    const SizingZone zone = SizingZoneAt(ClientRect(wnd), pm.GetSizeBox(), ClientPoint(wnd, screenPoint));
    if (zone != SizingZone::None) return kAnswers[static_cast<int>(zone)];
  }
  return CaptionHitTest(wnd, pm, screenPoint, variant);
}
