/*
 * Places the tray menu near the cursor.
 */
#include "dialogs/TrayMenuPlacement.h"

#include "toolkit/core/PopupPlacement.h"

UiPoint TrayMenuCorner(UiPoint cursor, UiSize size, const UiRect& area, const DpiScale& scale) {
  const int above = cursor.y - scale.Scale(kTrayMenuRise);
  // If the rise is 55 pixels, a cursor at y = 40 with the area's top at 0 gives above = -15, so
  // top becomes 40.
  const int top = above >= area.top ? above : cursor.y;
  const int left = cursor.x + scale.Scale(kTrayMenuRight);
  const UiRect placed = ClampIntoArea({left, top, left + size.cx, top + size.cy}, area, true, true);
  return {placed.left, placed.top};
}
