/*
 * Turns skin XML into control trees with pugixml. BuildLayout and CLayoutTemplate read the bytes
 * through the skin, and every path ends in BuildDocument. BuildDocument applies a top <Window>
 * element's attributes and fonts to the paint manager, when there is one, and roots the tree at
 * its first child that builds. BuildNode recurses depth-first: it makes each element from the
 * built-in names first and the custom factory second, and sets all its attributes, as ANSI text,
 * before adding children.
 */
#include "toolkit/windows/LayoutBuilder.h"

#include <pugixml.hpp>

#include <cstring>
#include <vector>

#include "toolkit/controls/AnimationTabLayout.h"
#include "toolkit/core/AttributeText.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/Combo.h"
#include "toolkit/controls/Container.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/controls/GifAnim.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Layouts.h"
#include "toolkit/controls/List.h"
#include "toolkit/controls/ListElements.h"
#include "toolkit/controls/ListHeader.h"
#include "toolkit/controls/Option.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/controls/Progress.h"
#include "toolkit/controls/RichEdit.h"
#include "toolkit/drawing/Skin_win.h"
#include "toolkit/controls/TabLayout.h"
#include "toolkit/drawing/TextCodec_win.h"
#include "toolkit/browser/WebBrowser.h"

namespace {

// Deeper nesting than any window needs is refused, so a hostile layout cannot exhaust the stack.
const int kMaxDepth = 64;

// Every attribute value passes through here, so controls and the manager only ever see text in the
// ANSI code page.
std::string AttrText(const pugi::xml_attribute& a) { return Utf8ToAnsiText(a.value()); }

void ApplyWindowAttributes(const pugi::xml_node& window, CPaintManager& pm) {
  for (const pugi::xml_attribute& a : window.attributes()) {
    const std::string name = a.name(), value = AttrText(a);
    UiSize size;
    UiRect rect;
    uint32_t color = 0;
    // Each setting is applied only when its value parses; a malformed value leaves the manager's
    // current setting untouched.
    if (name == "size" && ParseSize(value, size)) pm.SetInitSize(size);
    else if (name == "mininfo" && ParseSize(value, size)) pm.SetMinInfo(size);
    else if (name == "caption" && ParseRect(value, rect)) pm.SetCaptionRect(rect);
    else if (name == "sizebox" && ParseRect(value, rect)) pm.SetSizeBox(rect);
    else if (name == "roundcorner" && ParseSize(value, size)) pm.SetRoundCorner(size);
    else if (name == "bkcolor" && ParseColor(value, color)) pm.SetBkColor(color);
  }
  // The shadow is set only when shadowimage is present and shadowsize parses as an integer;
  // SetShadow then clamps the size and turns it off for an empty descriptor.
  int shadowSize = 0;
  if (window.attribute("shadowimage") && ParseInt(window.attribute("shadowsize").value(), shadowSize)) {
    pm.SetShadow(AttrText(window.attribute("shadowimage")), shadowSize);
  }
}

void ApplyFont(const pugi::xml_node& font, CPaintManager& pm) {
  // An element whose id does not parse adds no font. Size starts at 14 and is changed only through
  // ParseInt, whose result is not checked, so a font is still added when size does not parse.
  int id = 0, size = 14;
  if (!ParseInt(font.attribute("id").value(), id)) return;
  ParseInt(font.attribute("size").value(), size);
  bool bold = false, underline = false, italic = false, isDefault = false;
  ParseBool(font.attribute("bold").value(), bold);
  ParseBool(font.attribute("underline").value(), underline);
  ParseBool(font.attribute("italic").value(), italic);
  ParseBool(font.attribute("default").value(), isDefault);
  std::string face = AttrText(font.attribute("name"));
  // A nameless font gets the same face the manager's built-in default font uses.
  if (face.empty()) face = "微软雅黑";
  pm.AddFont(id, face, size, bold, underline, italic, isDefault);
}

std::unique_ptr<CControl> BuildNode(const pugi::xml_node& node, ICustomControlFactory* factory, int depth) {
  // Depth is 0 at the root. An element past kMaxDepth yields null, which its parent skips, so only
  // that subtree is dropped and the rest of the layout still builds.
  if (depth > kMaxDepth) return nullptr;
  std::unique_ptr<CControl> control = CreateBuiltinControl(node.name());
  // Built-in names are tried first, so a factory only ever sees names the toolkit does not know
  // and cannot replace a "Label".
  if (!control && factory) control = factory->CreateControl(node.name());
  // An unknown element is dropped with all its children, even children the toolkit knows.
  if (!control) return nullptr;
  for (const pugi::xml_attribute& a : node.attributes()) control->SetAttribute(a.name(), AttrText(a));
  // Only containers take children; child elements of any other control are ignored, and text or
  // comment nodes are skipped below.
  if (auto* container = dynamic_cast<CContainer*>(control.get())) {
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (auto built = BuildNode(child, factory, depth + 1)) container->Add(std::move(built));
    }
  }
  return control;
}

std::unique_ptr<CControl> BuildDocument(const pugi::xml_document& doc, CPaintManager* pm, ICustomControlFactory* factory) {
  pugi::xml_node top = doc.document_element();
  if (!top) return nullptr;
  // A document not topped by <Window> is built as one control tree, and the manager gets no
  // attributes or fonts even when one is given.
  if (std::strcmp(top.name(), "Window") != 0) return BuildNode(top, factory, 0);
  if (pm) {
    ApplyWindowAttributes(top, *pm);
    // Window attributes and fonts reach the manager before any control is built.
    for (const pugi::xml_node& font : top.children("Font")) ApplyFont(font, *pm);
  }
  for (const pugi::xml_node& child : top.children()) {
    if (child.type() != pugi::node_element || std::strcmp(child.name(), "Font") == 0) continue;
    // The first child that builds becomes the root and later siblings are ignored. With
    // <Window><Font/><Foo/><VerticalLayout/></Window> and no factory, Font is skipped, Foo yields
    // null, and the VerticalLayout is the root.
    if (auto root = BuildNode(child, factory, 0)) return root;
  }
  return nullptr;
}

}  // namespace

// Exact, case-sensitive names, compared one after another.
std::unique_ptr<CControl> CreateBuiltinControl(const std::string& name) {
  if (name == "Control") return std::make_unique<CControl>();
  if (name == "Container") return std::make_unique<CContainer>();
  if (name == "VerticalLayout") return std::make_unique<CVerticalLayout>();
  if (name == "HorizontalLayout") return std::make_unique<CHorizontalLayout>();
  if (name == "TileLayout") return std::make_unique<CTileLayout>();
  if (name == "TabLayout") return std::make_unique<CTabLayout>();
  if (name == "Label") return std::make_unique<CLabel>();
  if (name == "Text") return std::make_unique<CText>();
  if (name == "Button") return std::make_unique<CButton>();
  if (name == "Option") return std::make_unique<COption>();
  if (name == "Progress") return std::make_unique<CProgress>();
  if (name == "GifAnim") return std::make_unique<CGifAnim>();
  if (name == "AnimationTabLayout") return std::make_unique<CAnimationTabLayout>();
  if (name == "Edit") return std::make_unique<CEdit>();
  if (name == "RichEdit") return std::make_unique<CRichEdit>();
  if (name == "Combo") return std::make_unique<CCombo>();
  if (name == "List") return std::make_unique<CList>();
  if (name == "ListHeader") return std::make_unique<CListHeader>();
  if (name == "ListHeaderItem") return std::make_unique<CListHeaderItem>();
  if (name == "ListLabelElement") return std::make_unique<CListLabelElement>();
  if (name == "ListContainerElement") return std::make_unique<CListContainerElement>();
  if (name == "WebBrowser") return std::make_unique<CWebBrowser>();
  return nullptr;
}

std::unique_ptr<CControl> BuildLayout(const std::string& path, CPaintManager* manager, ICustomControlFactory* factory) {
  std::vector<unsigned char> bytes;
  if (!skin::ReadFile(path, bytes)) return nullptr;
  // The file's bytes are copied into a string and parsed as below.
  return BuildLayoutFromText(std::string(bytes.begin(), bytes.end()), manager, factory);
}

std::unique_ptr<CControl> BuildLayoutFromText(const std::string& xml, CPaintManager* manager,
                                              ICustomControlFactory* factory) {
  pugi::xml_document doc;
  // The buffer is parsed as UTF-8 whatever its XML declaration says; a parse error gives null.
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return nullptr;
  return BuildDocument(doc, manager, factory);
}

// Keeps the pugixml document type out of the header.
struct CLayoutTemplate::Parsed {
  pugi::xml_document doc;
};

// On a read or parse failure the parsed document is dropped, and every Build then returns null.
CLayoutTemplate::CLayoutTemplate(const std::string& path) : m_parsed(std::make_unique<Parsed>()) {
  std::vector<unsigned char> bytes;
  if (!skin::ReadFile(path, bytes) ||
      !m_parsed->doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
    m_parsed.reset();
}

// Defined here, where Parsed is complete, as a unique_ptr to it requires.
CLayoutTemplate::~CLayoutTemplate() = default;

std::unique_ptr<CControl> CLayoutTemplate::Build(ICustomControlFactory* factory) const {
  // Passing no manager means a template's <Window> attributes and fonts are ignored; each call
  // makes a fresh tree from the same parsed document.
  return m_parsed ? BuildDocument(m_parsed->doc, nullptr, factory) : nullptr;
}
