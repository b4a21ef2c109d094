// Where the tray menu opens, apart from any window: near the cursor that right-clicked the tray
// icon, and wholly on the screen wherever the tray is.
#pragma once

#include "toolkit/core/DpiScale.h"
#include "toolkit/core/Geometry.h"

// The menu's left edge lies this far right of the cursor; opening upwards, its top lies this far
// above it (96-dpi pixels, drawn at the menu's density).
constexpr int kTrayMenuRight = 5;
constexpr int kTrayMenuRise = 55;

// The top-left corner of a menu of `size` opened for a click at `cursor`: above the cursor when
// the menu has room there, below it otherwise (a tray at the top of the screen), and then moved
// inside `area`, the work area of the cursor's monitor, on both axes.
UiPoint TrayMenuCorner(UiPoint cursor, UiSize size, const UiRect& area, const DpiScale& scale = DpiScale());
