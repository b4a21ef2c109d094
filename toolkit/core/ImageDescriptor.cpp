/*
 * Parses the key='value' text of an image descriptor and works out the target rectangle and the
 * nine-grid pieces used to draw it. ParseImageDescriptor reads one pair at a time with NextPair
 * and reads the numbers with the AttributeText readers. NineGridSlices fits the insets to each
 * rectangle with SplitAxis; SlicesBetween then cuts both rectangles into matching 3×3 pieces.
 */
#include "toolkit/core/ImageDescriptor.h"

#include <algorithm>

#include "toolkit/core/AttributeText.h"

namespace {

// Reads "key='value'" pairs; a value may also be double-quoted or, for the last key, unquoted.
bool NextPair(const std::string& text, size_t& pos, std::string& key, std::string& value) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  const size_t eq = text.find('=', pos);
  // Returns false once the text is used up or no '=' remains, which ends the caller's loop.
  if (pos >= text.size() || eq == std::string::npos) return false;
  key = text.substr(pos, eq - pos);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  pos = eq + 1;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && (text[pos] == '\'' || text[pos] == '"')) {
    const char quote = text[pos++];
    const size_t end = text.find(quote, pos);
    value = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
  } else {
    // An unquoted value runs to the next space or to the end of the text. An unclosed quote takes
    // the rest of the text.
    const size_t end = text.find(' ', pos);
    value = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end;
  }
  return true;
}

// Splits a length into the parts before, between and after two insets that may not fit.
void SplitAxis(int length, int a, int b, int& first, int& last) {
  a = std::max(a, 0);
  b = std::max(b, 0);
  // Insets that do not fit share the length in proportion: length 10 with insets 8 and 12 gives 4
  // and 6. The a + b > 0 test stops a negative length with zero insets from dividing by zero.
  if (a + b > length && a + b > 0) {
    first = static_cast<int>(static_cast<long long>(std::max(length, 0)) * a / (a + b));
    last = std::max(length, 0) - first;
  } else {
    first = a;
    last = b;
  }
}

}  // namespace

ImageDescriptor ParseImageDescriptor(const std::string& text) {
  ImageDescriptor d;
  // When the text has no '=' at all, the whole text is the file name.
  if (text.find('=') == std::string::npos) {
    d.file = text;
    return d;
  }
  size_t pos = 0;
  std::string key, value;
  while (NextPair(text, pos, key, value)) {
    if (key == "file") {
      d.file = value;
    } else if (key == "source") {
      // A repeated key overwrites the earlier value. An empty or unreadable source leaves
      // hasSource false.
      d.hasSource = ParseRect(value, d.source) && !d.source.IsEmpty();
    } else if (key == "corner") {
      // Resetting to zero stops a partly read corner from being used.
      if (!ParseRect(value, d.corner)) d.corner = {};
    } else if (key == "dest") {
      d.hasDest = ParseRect(value, d.dest) && !d.dest.IsEmpty();
    } else if (key == "alpha") {
      int a = 255;
      // An unreadable alpha keeps the previous value; a value of 300 is clamped to 255.
      if (ParseInt(value, a)) d.alpha = std::clamp(a, 0, 255);
    }
  }
  return d;
}

namespace {

std::vector<ImageSlice> SlicesBetween(const UiRect& source, int sl, int st, int sr, int sb, const UiRect& target,
                                      int tl, int tt, int tr, int tb) {
  std::vector<ImageSlice> slices;
  const int sx[4] = {source.left, source.left + sl, source.right - sr, source.right};
  const int sy[4] = {source.top, source.top + st, source.bottom - sb, source.bottom};
  const int tx[4] = {target.left, target.left + tl, target.right - tr, target.right};
  const int ty[4] = {target.top, target.top + tt, target.bottom - tb, target.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const UiRect from{sx[col], sy[row], sx[col + 1], sy[row + 1]};
      const UiRect to{tx[col], ty[row], tx[col + 1], ty[row + 1]};
      // Zero insets give empty border pieces, which are dropped here, so corners of 0 yield only
      // the middle slice.
      if (!from.IsEmpty() && !to.IsEmpty()) slices.push_back({from, to});
    }
  }
  return slices;
}

}  // namespace

std::vector<ImageSlice> NineGridSlices(const UiRect& source, const UiRect& corner, const UiRect& target) {
  if (source.IsEmpty() || target.IsEmpty()) return {};
  // Insets bigger than the source are cut down first, then the target's share is worked out.
  int sl, sr, st, sb, tl, tr, tt, tb;
  SplitAxis(source.Width(), corner.left, corner.right, sl, sr);
  SplitAxis(source.Height(), corner.top, corner.bottom, st, sb);
  // The target reuses the source insets after they were cut to fit. Example: source width 30 with
  // corners 10 and 10, drawn into a target 12 wide, gives 6 and 6, and the middle column vanishes.
  SplitAxis(target.Width(), sl, sr, tl, tr);
  SplitAxis(target.Height(), st, sb, tt, tb);
  return SlicesBetween(source, sl, st, sr, sb, target, tl, tt, tr, tb);
}

std::vector<ImageSlice> NineGridSlices(const UiRect& source, const UiRect& sourceCorner, const UiRect& target,
                                       const UiRect& targetCorner) {
  if (source.IsEmpty() || target.IsEmpty()) return {};
  int sl, sr, st, sb, tl, tr, tt, tb;
  SplitAxis(source.Width(), sourceCorner.left, sourceCorner.right, sl, sr);
  SplitAxis(source.Height(), sourceCorner.top, sourceCorner.bottom, st, sb);
  SplitAxis(target.Width(), targetCorner.left, targetCorner.right, tl, tr);
  SplitAxis(target.Height(), targetCorner.top, targetCorner.bottom, tt, tb);
  return SlicesBetween(source, sl, st, sr, sb, target, tl, tt, tr, tb);
}

UiRect DescriptorTarget(const ImageDescriptor& d, const UiRect& bounds, const DpiScale& scale) {
  if (!d.hasDest) return bounds;
  // All four dest numbers are scaled and then moved to the control's corner, with no clipping to
  // bounds. Example: dest {4,4,20,20} at 144 dpi becomes {6,6,30,30}, and for a control whose
  // top-left is (100,50) it becomes {106,56,130,80}.
  return scale.Scale(d.dest).Offset(bounds.left, bounds.top);
}
