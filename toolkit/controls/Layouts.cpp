/*
 * Layout containers supply only the children's rectangles. ArrangeChildren hands the area, the gap
 * and the children's size requests to LayoutVertical, LayoutHorizontal or LayoutTile.
 */
#include "toolkit/controls/Layouts.h"

#include "toolkit/core/AttributeText.h"

std::vector<UiRect> CVerticalLayout::ArrangeChildren(const UiRect& area) {
  return LayoutVertical(area, ChildGap(), ChildRequests());
}

std::vector<UiRect> CHorizontalLayout::ArrangeChildren(const UiRect& area) {
  return LayoutHorizontal(area, ChildGap(), ChildRequests());
}

void CTileLayout::SetColumns(int columns) {
  // A negative column count is stored as 0.
  m_columns = columns < 0 ? 0 : columns;
  NeedUpdate();
}

void CTileLayout::SetItemSize(UiSize size) {
  m_itemSize = size;
  NeedUpdate();
}

bool CTileLayout::SetAttribute(const std::string& name, const std::string& value) {
  int n = 0;
  UiSize size;
  if (name == "columns") {
    if (ParseInt(value, n)) SetColumns(n);
  } else if (name == "itemsize") {
    if (ParseSize(value, size)) SetItemSize(size);
  } else {
    return CContainer::SetAttribute(name, value);
  }
  return true;
}

std::vector<UiRect> CTileLayout::ArrangeChildren(const UiRect& area) {
  // The cell size is kept in unscaled units and is scaled to the window's density on every layout.
  return LayoutTile(area, m_columns, Scale().Scale(m_itemSize), ChildRequests());
}
