// Any layout document of the skin: parsed by pugixml, its attribute values read by the toolkit's
// attribute and image-descriptor readers, and its containers arranged by the box layouts, from the
// window's size down through every nested container, as a window built from it would be.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/core/AttributeText.h"
#include "toolkit/core/BoxLayout.h"
#include "toolkit/core/ImageDescriptor.h"

namespace {

// The builder refuses deeper nesting.
const int kMaxDepth = 64;

bool EndsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && std::strcmp(text + n - m, tail) == 0;
}

// What a control asks of its container, from its attributes.
BoxItem RequestOf(const pugi::xml_node& node) {
  BoxItem item;
  ParseInt(node.attribute("width").value(), item.fixedWidth);
  ParseInt(node.attribute("height").value(), item.fixedHeight);
  ParseRect(node.attribute("padding").value(), item.padding);
  ParseBool(node.attribute("visible").value(), item.visible);
  return item;
}

// Every value through the readers a control may use on it; images are also drawn at `pos`.
void ReadAttributes(const pugi::xml_node& node, const UiRect& pos) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    const std::string value = a.value();
    UiRect rect;
    UiSize size;
    uint32_t color = 0;
    bool flag = false;
    (void)ParseIntList(value);
    (void)ParseRect(value, rect);
    (void)ParseSize(value, size);
    (void)ParseColor(value, color);
    (void)ParseBool(value, flag);
    if (!EndsWith(a.name(), "image")) continue;
    const ImageDescriptor d = ParseImageDescriptor(value);
    const UiRect source = d.hasSource ? d.source : UiRect{0, 0, 64, 64};
    (void)NineGridSlices(source, d.corner, DescriptorTarget(d, pos));
  }
}

std::vector<UiRect> Arrange(const pugi::xml_node& node, const UiRect& area, const std::vector<BoxItem>& items) {
  int gap = 0;
  ParseInt(node.attribute("childpadding").value(), gap);
  const std::string kind = node.name();
  if (kind == "VerticalLayout" || kind == "List") return LayoutVertical(area, gap, items);
  if (kind == "HorizontalLayout" || kind == "ListContainerElement") return LayoutHorizontal(area, gap, items);
  if (kind == "TileLayout") {
    int columns = 0;
    UiSize cell;
    ParseInt(node.attribute("columns").value(), columns);
    ParseSize(node.attribute("itemsize").value(), cell);
    return LayoutTile(area, columns, cell, items);
  }
  return LayoutOverlay(area, items);
}

void Place(const pugi::xml_node& node, const UiRect& pos, int depth) {
  if (depth > kMaxDepth) return;
  ReadAttributes(node, pos);
  std::vector<pugi::xml_node> children;
  std::vector<BoxItem> items;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    children.push_back(child);
    items.push_back(RequestOf(child));
  }
  if (children.empty()) return;
  UiRect inset;
  ParseRect(node.attribute("inset").value(), inset);
  const std::vector<UiRect> places = Arrange(node, pos.Deflated(inset), items);
  for (size_t i = 0; i < children.size() && i < places.size(); ++i) Place(children[i], places[i], depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8)) return 0;
  const pugi::xml_node window = doc.document_element();
  UiSize initial{800, 600};
  ParseSize(window.attribute("size").value(), initial);
  Place(window, {0, 0, initial.cx, initial.cy}, 0);
  return 0;
}
