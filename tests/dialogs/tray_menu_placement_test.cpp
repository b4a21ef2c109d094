// Where the tray menu opens for a click on the tray icon, wherever the tray is.
#include <gtest/gtest.h>

#include "dialogs/TrayMenuPlacement.h"

TEST(TrayMenuPlacement, OpensAboveTheCursorWhereThereIsRoomAndBelowItOtherwise) {
  const UiSize menu{110, 62};
  // A screen of 1600 x 960 with a 40-pixel task bar at the bottom: the work area ends at 920.
  const UiRect bottomBar{0, 0, 1600, 920};
  // The same with the task bar at the top: the work area starts at 40.
  const UiRect topBar{0, 40, 1600, 960};
  const struct {
    const char* what;
    UiPoint cursor;
    UiRect area;
    UiPoint corner;
  } cases[] = {
      {"the middle of the screen: 5 right and 55 up", {400, 400}, bottomBar, {405, 345}},
      {"a tray at the bottom: above the cursor, inside the work area", {1500, 940}, bottomBar, {1490, 858}},
      {"a tray at the top: below the cursor, under the task bar", {1500, 20}, topBar, {1490, 40}},
      {"the top edge of a screen without a bar: below the cursor", {300, 10}, {0, 0, 1600, 960}, {305, 10}},
      {"just room above", {300, 95}, topBar, {305, 40}},
      {"one pixel short of room above", {300, 94}, topBar, {305, 94}},
      {"a second monitor left of the first", {-300, 5}, {-1280, 0, 0, 1024}, {-295, 5}},
      {"the right edge: moved left to end there", {1598, 500}, bottomBar, {1490, 445}},
  };
  for (const auto& c : cases) {
    const UiPoint corner = TrayMenuCorner(c.cursor, menu, c.area);
    EXPECT_EQ(corner.x, c.corner.x) << c.what;
    EXPECT_EQ(corner.y, c.corner.y) << c.what;
    // Wherever it opens, the whole menu is in the work area.
    EXPECT_GE(corner.y, c.area.top) << c.what;
    EXPECT_LE(corner.y + menu.cy, c.area.bottom) << c.what;
  }
}
