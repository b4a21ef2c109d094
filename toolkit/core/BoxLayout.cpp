/*
 * Computes where each child of a container goes, for the four container layouts. The vertical and
 * horizontal stacks share one routine, LayoutStack, which reads sizes and margins through Axis, so
 * one body serves both directions. The tile and overlay layouts place each child in a cell with
 * PlaceInCell. Positions are summed in 64-bit and pass through Coordinate before they reach a
 * UiRect. Every function returns one rectangle per input item, in input order, hidden items
 * included.
 */
#include "toolkit/core/BoxLayout.h"

#include <algorithm>

namespace {

// The stacking axis is written once; `vertical` selects which fields play "main" and "cross".
struct Axis {
  bool vertical;
  int MainFixed(const BoxItem& i) const { return vertical ? i.fixedHeight : i.fixedWidth; }
  int CrossFixed(const BoxItem& i) const { return vertical ? i.fixedWidth : i.fixedHeight; }
  int MainBefore(const UiRect& p) const { return vertical ? p.top : p.left; }
  int MainAfter(const UiRect& p) const { return vertical ? p.bottom : p.right; }
  int CrossBefore(const UiRect& p) const { return vertical ? p.left : p.top; }
  int CrossAfter(const UiRect& p) const { return vertical ? p.right : p.bottom; }
  UiRect Make(int main0, int main1, int cross0, int cross1) const {
    // UiRect is left, top, right, bottom, so in vertical mode the cross values become left and
    // right and the main values become top and bottom.
    return vertical ? UiRect{cross0, main0, cross1, main1} : UiRect{main0, cross0, main1, cross1};
  }
};

// Sums over many children can pass the range of int, so the running positions are 64-bit and
// every coordinate handed out is held within kMaxCoordinate.
constexpr long long kMaxCoordinate = 1 << 29;

// Clamping before the narrowing cast stops an overlong stack from wrapping round into wrong
// coordinates.
int Coordinate(long long v) { return static_cast<int>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate)); }

std::vector<UiRect> LayoutStack(const UiRect& area, int gap, const std::vector<BoxItem>& items, Axis axis) {
  const int mainStart = axis.vertical ? area.top : area.left;
  const int mainLength = axis.vertical ? area.Height() : area.Width();
  const int crossStart = axis.vertical ? area.left : area.top;
  const int crossLength = axis.vertical ? area.Width() : area.Height();

  // The first pass adds up the space that visible children claim along the main axis (their
  // margins and fixed sizes) and counts the flexible children, whose main size is 0 or below.
  long long fixedTotal = 0;
  int flexible = 0, visible = 0;
  for (const BoxItem& item : items) {
    if (!item.visible) continue;
    ++visible;
    fixedTotal += static_cast<long long>(axis.MainBefore(item.padding)) + axis.MainAfter(item.padding);
    if (axis.MainFixed(item) > 0) fixedTotal += axis.MainFixed(item);
    else ++flexible;
  }
  if (visible > 1) fixedTotal += static_cast<long long>(gap) * (visible - 1);
  // When fixed sizes, margins and gaps exceed the area, spare is 0: flexible children get no
  // length and the stack runs past the area's end. Example: length 100 with 39 claimed and 2
  // flexible children gives spare 61, share 30 and remainder 1.
  const long long spare = std::max(mainLength - fixedTotal, 0LL);
  const long long share = flexible ? spare / flexible : 0;
  const long long remainder = flexible ? spare - share * flexible : 0;

  std::vector<UiRect> out;
  out.reserve(items.size());
  long long cursor = mainStart;
  int flexSeen = 0;
  bool first = true;
  for (const BoxItem& item : items) {
    if (!item.visible) {
      // A hidden child is placed at the cursor, before any gap, and is not counted, so it takes no
      // gap and moves no other child.
      out.push_back(axis.Make(Coordinate(cursor), Coordinate(cursor), crossStart, crossStart));
      continue;
    }
    if (!first) cursor += gap;
    first = false;
    cursor += axis.MainBefore(item.padding);
    long long length = axis.MainFixed(item);
    if (length <= 0) {
      // The pre-increment counts the flexible children seen so far, so only the last one adds the
      // remainder. In the example the first gets 30 and the last 31, which fills the 61 exactly.
      length = share + (++flexSeen == flexible ? remainder : 0);
    }
    const long long cross0 = static_cast<long long>(crossStart) + axis.CrossBefore(item.padding);
    long long crossLen = axis.CrossFixed(item);
    // A fixed cross size is used as given, even beyond the area. Otherwise the child spans the
    // area less its cross margins, never below 0.
    if (crossLen <= 0) {
      crossLen = std::max(static_cast<long long>(crossLength) - axis.CrossBefore(item.padding) -
                              axis.CrossAfter(item.padding),
                          0LL);
    }
    out.push_back(axis.Make(Coordinate(cursor), Coordinate(cursor + length), Coordinate(cross0),
                            Coordinate(cross0 + crossLen)));
    cursor += length + axis.MainAfter(item.padding);
  }
  return out;
}

UiRect PlaceInCell(const UiRect& cell, const BoxItem& item) {
  // Fixed sizes are measured from the deflated cell's top-left and may reach past the cell. The
  // clamps below turn margins wider than the cell into an empty rectangle instead of an inverted
  // one.
  UiRect r = cell.Deflated(item.padding);
  if (item.fixedWidth > 0) r.right = r.left + item.fixedWidth;
  if (item.fixedHeight > 0) r.bottom = r.top + item.fixedHeight;
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace

std::vector<UiRect> LayoutVertical(const UiRect& area, int gap, const std::vector<BoxItem>& items) {
  return LayoutStack(area, gap, items, Axis{true});
}

std::vector<UiRect> LayoutHorizontal(const UiRect& area, int gap, const std::vector<BoxItem>& items) {
  return LayoutStack(area, gap, items, Axis{false});
}

std::vector<UiRect> LayoutTile(const UiRect& area, int columns, UiSize cell, const std::vector<BoxItem>& items) {
  int cellWidth;
  if (columns > 0) {
    // This is integer division: width 250 with 3 columns gives cells 83 wide, and the last pixel
    // at the right stays unused.
    cellWidth = area.Width() / columns;
  } else {
    cellWidth = cell.cx > 0 ? cell.cx : area.Width();
    // Example: width 250 with cell.cx 80 gives 3 columns at x 0, 80 and 160. A zero-width area
    // with no cell.cx still gets one column.
    columns = cellWidth > 0 ? std::max(area.Width() / cellWidth, 1) : 1;
  }
  // Children that are never placed, which are the hidden ones, keep this empty rectangle at the
  // area's top-left.
  std::vector<UiRect> out(items.size(), UiRect{area.left, area.top, area.left, area.top});
  long long y = area.top;
  size_t i = 0;
  while (i < items.size()) {
    // Gather the visible children of one row, then size the row.
    std::vector<size_t> row;
    // Hidden children are skipped without taking a column, so the visible ones stay packed
    // together.
    while (i < items.size() && static_cast<int>(row.size()) < columns) {
      if (items[i].visible) row.push_back(i);
      ++i;
    }
    // This is reached only when every remaining child is hidden.
    if (row.empty()) break;
    int height = cell.cy;
    if (height <= 0) {
      for (size_t k : row) {
        if (items[k].fixedHeight > 0) {
          height = std::max(height, items[k].fixedHeight + items[k].padding.top + items[k].padding.bottom);
        }
      }
      // When no height is given anywhere, the cells are square.
      if (height <= 0) height = cellWidth;
    }
    for (size_t col = 0; col < row.size(); ++col) {
      const int x = area.left + static_cast<int>(col) * cellWidth;
      out[row[col]] = PlaceInCell({x, Coordinate(y), x + cellWidth, Coordinate(y + height)}, items[row[col]]);
    }
    y += height;
  }
  return out;
}

std::vector<UiRect> LayoutOverlay(const UiRect& area, const std::vector<BoxItem>& items) {
  std::vector<UiRect> out;
  out.reserve(items.size());
  for (const BoxItem& item : items) out.push_back(PlaceInCell(area, item));
  return out;
}
