/*
 * Shows wrapped text clipped to the padded area and shifted up by the scroll position, with an
 * owned scroll bar along the right edge. Layout measures the text, decides whether the bar is
 * needed and hands the bar the content height, view height and position. The bar's drag and page
 * requests come back through onScroll into SetScrollPos, which clamps and stores the position and
 * reports it back to the bar.
 */
#include "toolkit/controls/RichEdit.h"

#include <algorithm>

#include "toolkit/core/AttributeText.h"
#include "toolkit/drawing/Render_win.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/ScrollMath.h"
#include "toolkit/drawing/TextCodec_win.h"

CRichEdit::CRichEdit() : m_bar(std::make_unique<CScrollBar>()) {
  // The bar is owned through m_bar, so it never outlives the object this lambda captures.
  m_bar->onScroll = [this](int pos) { SetScrollPos(pos); };
  SetTextPadding({4, 4, 4, 4});
}

CRichEdit::~CRichEdit() = default;

void CRichEdit::SetText(const std::string& text) {
  CLabel::SetText(text);
  m_scroll = 0;
  NeedUpdate();  // the text is measured again at the next layout
}

UINT CRichEdit::Format() const { return DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS; }

int CRichEdit::MeasureText(int width) {
  if (width <= 0 || GetText().empty()) return 0;
  // Measures in a memory device context with the control's font, and also refreshes the line
  // height used for wheel steps. Empty text or no width gives 0 and keeps the old line height.
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  HGDIOBJ old = CurrentFont() ? SelectObject(dc, CurrentFont()) : nullptr;
  TEXTMETRICW tm;
  if (GetTextMetricsW(dc, &tm)) m_lineHeight = std::max<int>(tm.tmHeight, 1);
  const std::wstring wide = AnsiToWideText(GetText());
  RECT r{0, 0, width, 0};
  // With DT_CALCRECT the width stays fixed and only the bottom grows to the wrapped height.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, Format() | DT_CALCRECT);
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return r.bottom - r.top;
}

void CRichEdit::SetPos(const UiRect& pos) {
  CLabel::SetPos(pos);
  const UiRect padding = Scaled(GetTextPadding());
  const int barWidth = Scaled(m_barWidth);
  m_textArea = pos.Deflated(padding);
  m_content = MeasureText(m_textArea.Width());
  const bool bar = m_showBar && m_content > m_textArea.Height();
  if (bar) {
    // The bar takes its width from the text, which then wraps narrower.
    m_textArea.right = std::max(m_textArea.left, pos.right - barWidth - padding.right);
    // Narrower text may wrap into more lines, so it is measured again at the new width.
    m_content = MeasureText(m_textArea.Width());
  }
  m_bar->SetPos(bar ? UiRect{pos.right - barWidth, pos.top, pos.right, pos.bottom} : UiRect{});
  // The content or the area may have shrunk, so the old position is clamped before the bar hears
  // it.
  m_scroll = ClampScroll(m_scroll, m_content, m_textArea.Height());
  m_bar->SetState(m_content, m_textArea.Height(), m_scroll);
}

void CRichEdit::SetScrollPos(int pos) {
  pos = ClampScroll(pos, m_content, m_textArea.Height());
  if (pos == m_scroll) return;
  m_scroll = pos;
  m_bar->SetState(m_content, m_textArea.Height(), m_scroll);
  Invalidate();
}

bool CRichEdit::IsScrollBarShown() const { return !m_bar->GetPos().IsEmpty(); }

void CRichEdit::SetManager(CPaintManager* manager, CControl* parent) {
  CLabel::SetManager(manager, parent);
  m_bar->SetManager(manager, this);
}

CControl* CRichEdit::FindAt(int x, int y) {
  if (!IsVisible() || !m_pos.Contains(x, y)) return nullptr;
  if (m_bar->GetPos().Contains(x, y)) return m_bar.get();
  return this;
}

void CRichEdit::DoEvent(ControlEvent& event) {
  if (event.type != UiEvent::ScrollWheel) return;
  const int delta = static_cast<int>(static_cast<intptr_t>(event.wParam));
  // One notch, a delta of 120, moves three lines: with 16-pixel lines, a forward notch scrolls up
  // 48 pixels.
  SetScrollPos(m_scroll - delta * 3 * m_lineHeight / WHEEL_DELTA);
  event.handled = true;
}

// The text rectangle is as tall as the whole content and starts m_scroll above the area; the clip
// hides what falls outside.
void CRichEdit::PaintText(CRenderContext& rc) {
  CClipScope clip(rc, m_textArea);
  const UiRect r{m_textArea.left, m_textArea.top - m_scroll, m_textArea.right, m_textArea.top - m_scroll + m_content};
  rc.DrawText(r, GetText(), CurrentTextColor(), CurrentFont(), Format());
}

void CRichEdit::PaintChildren(CRenderContext& rc) { m_bar->DoPaint(rc); }

bool CRichEdit::SetAttribute(const std::string& name, const std::string& value) {
  bool b = false;
  if (name == "vscrollbar") {
    if (ParseBool(value, b)) m_showBar = b;
    NeedUpdate();
  } else if (name == "readonly" || name == "multiline") {
    // Always so.
  } else {
    return CLabel::SetAttribute(name, value);
  }
  return true;
}
