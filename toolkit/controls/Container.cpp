/*
 * The container owns its children through m_items. Adding a child joins it to the container's
 * manager; removing one detaches it and hands it to the manager for deferred deletion. SetPos
 * cascades: the container takes its rectangle, then ArrangeChildren, which derived layouts
 * override, gives one rectangle per child. Hit testing, name search and visiting recurse through
 * the same list.
 */
#include "toolkit/controls/Container.h"

#include "toolkit/core/AttributeText.h"
#include "toolkit/windows/PaintManager.h"

bool CContainer::Add(std::unique_ptr<CControl> child) { return AddAt(std::move(child), GetCount()); }

bool CContainer::AddAt(std::unique_ptr<CControl> child, int index) {
  if (!child) return false;
  if (index < 0) index = 0;
  // With 3 children, index -5 becomes 0 and index 10 becomes 3, which appends.
  if (index > GetCount()) index = GetCount();
  // The child joins the window before it is inserted, with this container as its parent.
  child->SetManager(m_manager, this);
  m_items.insert(m_items.begin() + index, std::move(child));
  NeedUpdate();
  return true;
}

bool CContainer::Remove(CControl* child) {
  const int index = GetItemIndex(child);
  return index >= 0 && RemoveAt(index);
}

bool CContainer::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return false;
  // The child is moved out before the erase, so the erase does not destroy it.
  std::unique_ptr<CControl> child = std::move(m_items[index]);
  m_items.erase(m_items.begin() + index);
  Discard(std::move(child));
  NeedUpdate();
  return true;
}

void CContainer::RemoveAll() {
  std::vector<std::unique_ptr<CControl>> items;
  // m_items is already empty while each child is discarded.
  items.swap(m_items);
  for (auto& child : items) Discard(std::move(child));
  NeedUpdate();
}

void CContainer::Discard(std::unique_ptr<CControl> child) {
  CPaintManager* manager = m_manager;
  child->SetManager(nullptr, nullptr);
  // Without a manager, the unique_ptr ends with this call and the child is destroyed at once.
  if (manager) manager->DeleteLater(std::move(child));
}

CControl* CContainer::GetItemAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr;
}

// A linear search for the first match; -1 for null or a control that is not a direct child.
int CContainer::GetItemIndex(const CControl* child) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

void CContainer::SetInset(const UiRect& inset) {
  m_inset = inset;
  NeedUpdate();
}

void CContainer::SetChildPadding(int gap) {
  m_childPadding = gap;
  NeedUpdate();
}

void CContainer::SetManager(CPaintManager* manager, CControl* parent) {
  CControl::SetManager(manager, parent);
  for (auto& child : m_items) child->SetManager(manager, this);
}

CControl* CContainer::FindByName(const std::string& name) {
  // The search is depth-first in child order: the container itself, then each child's subtree.
  if (CControl* self = CControl::FindByName(name)) return self;
  for (auto& child : m_items) {
    if (CControl* found = child->FindByName(name)) return found;
  }
  return nullptr;
}

CControl* CContainer::FindAt(int x, int y) {
  if (!IsVisible() || !m_pos.Contains(x, y)) return nullptr;
  // Later children are drawn over earlier ones, so they are asked first.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if (CControl* found = (*it)->FindAt(x, y)) return found;
  }
  return this;
}

void CContainer::Visit(const std::function<void(CControl&)>& visit) {
  visit(*this);
  for (auto& child : m_items) child->Visit(visit);
}

void CContainer::SetPos(const UiRect& pos) {
  CControl::SetPos(pos);
  // The area is the position less the scaled inset. Places beyond the child count are ignored; if
  // there are fewer places, the remaining children keep their old positions.
  const std::vector<UiRect> places = ArrangeChildren(pos.Deflated(Scaled(m_inset)));
  for (size_t i = 0; i < m_items.size() && i < places.size(); ++i) m_items[i]->SetPos(places[i]);
}

std::vector<BoxItem> CContainer::ChildRequests() const {
  std::vector<BoxItem> items;
  items.reserve(m_items.size());
  const DpiScale& scale = Scale();
  for (const auto& child : m_items) {
    // Fixed sizes and paddings are converted from 96-dpi units to window pixels before the layout
    // sees them.
    items.push_back({child->IsVisible(), scale.Scale(child->GetFixedWidth()), scale.Scale(child->GetFixedHeight()),
                     scale.Scale(child->GetPadding())});
  }
  return items;
}

std::vector<UiRect> CContainer::ArrangeChildren(const UiRect& area) { return LayoutOverlay(area, ChildRequests()); }

void CContainer::PaintChildren(CRenderContext& rc) {
  for (auto& child : m_items) child->DoPaint(rc);
}

bool CContainer::SetAttribute(const std::string& name, const std::string& value) {
  UiRect rect;
  int n = 0;
  if (name == "inset") {
    if (ParseRect(value, rect)) SetInset(rect);
  } else if (name == "childpadding") {
    // The gap is stored as given, with no clamping.
    if (ParseInt(value, n)) SetChildPadding(n);
  } else {
    return CControl::SetAttribute(name, value);
  }
  // A value that fails to parse still counts as a known attribute.
  return true;
}
