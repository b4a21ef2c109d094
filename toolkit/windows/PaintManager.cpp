/*
 * Runs one window's controls. It owns the root control tree, the fonts made at the window's
 * density, the optional shadow, control timers, option groups and a hand-off queue of work for the
 * window's thread. Layout is lazy: NeedUpdate marks it pending and invalidates the window, and a
 * paint or a hit test lays out before use; a paint renders the damaged rectangle into a back
 * buffer copied to the screen. Init must follow the window's creation: it registers the manager,
 * picks the density and makes a shadow the layout asked for earlier. A density change remakes
 * fonts and shadow and tells every control. Queued work is signalled by posting WorkMessage, one
 * at a time until RunHandOff clears the flag.
 */
#include "toolkit/windows/PaintManager.h"

#include <algorithm>

#include "toolkit/controls/Control.h"
#include "toolkit/drawing/Render_win.h"
#include "toolkit/controls/TabLayout.h"
#include "toolkit/drawing/TextCodec_win.h"
#include "toolkit/drawing/WindowShadow_win.h"
#include "toolkit/windows/WindowDpi_win.h"

namespace {

// `size` is already in device pixels. A negative height asks for the character height rather than
// the cell height, and sizes below 1 become 1, so a size of 0 gives lfHeight -1.
HFONT MakeFont(const std::string& face, int size, bool bold, bool underline, bool italic) {
  LOGFONTW lf = {};
  lf.lfHeight = -std::max(size, 1);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline;
  lf.lfItalic = italic;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  const std::wstring wide = AnsiToWideText(face);
  // At most LF_FACESIZE-1 characters are copied; longer faces are cut, and the zeroed struct keeps
  // the terminator.
  wcsncpy(lf.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

}  // namespace

// A font as the layout declares it (size in 96-dpi pixels) and the font made of it at the
// window's density.
struct CPaintManager::FontEntry {
  // -1 marks the default font's entry.
  int id;
  std::string face;
  int size;
  bool bold, underline, italic;
  // Owned by the entry and deleted with it, so an entry is never copied: RemakeFonts builds new
  // ones.
  HFONT font = nullptr;

  void Make(const DpiScale& scale) { font = MakeFont(face, scale.Scale(size), bold, underline, italic); }
  ~FontEntry() {
    if (font) DeleteObject(font);
  }
};

CPaintManager::CPaintManager() {
  // Made at the initial scale, so GetFont has a font before Init or any AddFont.
  m_defaultFont.reset(new FontEntry{-1, "微软雅黑", 14, false, false, false});
  m_defaultFont->Make(m_scale);
}

CPaintManager::~CPaintManager() {
  // Controls forget themselves here while the manager is still whole; queued work is dropped.
  m_handOff.Clear();
  m_root.reset();
  m_graveyard.clear();
  m_shadow.reset();
  if (m_toolTip && IsWindow(m_toolTip)) DestroyWindow(m_toolTip);
  UnregisterManager(this);
}

void CPaintManager::Init(HWND wnd) {
  m_wnd = wnd;
  RegisterManager(this);
  // A window opens at the density of the window that owns it (a dialog over the main window),
  // wherever the system first put it; a move to another monitor later says so itself.
  const HWND owner = wnd ? GetWindow(wnd, GW_OWNER) : nullptr;
  // A window with an owner takes the owner's density, otherwise its own.
  const DpiScale scale(WindowDpi(owner ? owner : wnd));
  if (scale != m_scale) {
    m_scale = scale;
    RemakeFonts();
  }
  // A shadow set by the layout before the window existed made nothing, since MakeShadow needs a
  // window; it is made here.
  if (!m_shadow) MakeShadow();
}

void CPaintManager::SetDpi(int dpi, bool keepWindowSize) {
  const DpiScale scale(dpi);
  // An unchanged density does nothing, so repeated messages cost no rebuild.
  if (scale == m_scale) return;
  m_scale = scale;
  RemakeFonts();
  MakeShadow();
  // OnDpiChanged passes true because it moves and sizes the window to the system's suggested
  // rectangle right after.
  if (!keepWindowSize) ApplyWindowSize();
  ApplyRoundCorner();
  NeedUpdate();
}

void CPaintManager::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
  // WM_DPICHANGED carries the new density in the low word of wParam and the suggested window
  // rectangle in lParam.
  SetDpi(LOWORD(wParam), true);
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  if (m_wnd && suggested) {
    SetWindowPos(m_wnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CPaintManager::RemakeFonts() {
  // The old fonts stay until every control has let go of them (an open edit box holds its font).
  std::vector<std::unique_ptr<FontEntry>> old;
  // The old entries and their fonts are held in `old` and `oldDefault` until after every control
  // has been told through OnScaleChanged; they are deleted when this function returns.
  old.swap(m_fonts);
  std::unique_ptr<FontEntry> oldDefault = std::move(m_defaultFont);
  for (const auto& f : old) {
    // Copies the declaration without its font and makes it at the new scale, keeping ids and
    // order.
    m_fonts.emplace_back(new FontEntry{f->id, f->face, f->size, f->bold, f->underline, f->italic});
    m_fonts.back()->Make(m_scale);
  }
  const FontEntry& d = *oldDefault;
  m_defaultFont.reset(new FontEntry{-1, d.face, d.size, d.bold, d.underline, d.italic});
  m_defaultFont->Make(m_scale);
  if (m_root) m_root->Visit([](CControl& c) { c.OnScaleChanged(); });
}

void CPaintManager::MakeShadow() {
  // The old shadow's windows are destroyed before new ones are made; without a window or a size
  // nothing is made.
  m_shadow.reset();
  if (m_wnd && m_shadowSize > 0) {
    // The shadow width is stored in 96-dpi units and scaled here.
    m_shadow = std::make_unique<CWindowShadow>(m_wnd, m_shadowImage, m_scale.Scale(m_shadowSize), m_scale);
  }
}

void CPaintManager::AttachRoot(std::unique_ptr<CControl> root) {
  if (m_root) {
    m_root->SetManager(nullptr, nullptr);
    // The old root is detached at once but destroyed only when the posted cleanup runs, or
    // immediately when there is no window.
    DeleteLater(std::move(m_root));
  }
  m_root = std::move(root);
  if (m_root) m_root->SetManager(this, nullptr);
  if (!m_root) return;
  ApplyWindowSize();
  NeedUpdate();
  // Receivers learn that the window is built once the message that built it has been handled.
  SendNotify(m_root.get(), "windowinit", 0, 0, true);
}

CControl* CPaintManager::FindControl(const std::string& name) const {
  // An empty name never matches anything.
  return m_root && !name.empty() ? m_root->FindByName(name) : nullptr;
}

CControl* CPaintManager::FindSubControl(CControl* parent, const std::string& name) const {
  return parent && !name.empty() ? parent->FindByName(name) : nullptr;
}

CControl* CPaintManager::FindControlAt(int x, int y) {
  if (m_layoutPending) UpdateLayout();  // hit tests may come before the first paint
  return m_root ? m_root->FindAt(x, y) : nullptr;
}

void CPaintManager::SetShadow(const std::string& descriptor, int size) {
  m_shadowImage = ParseImageDescriptor(descriptor);
  // The width is clamped to 0..200, so 500 becomes 200; an empty descriptor turns the shadow off.
  m_shadowSize = m_shadowImage.IsEmpty() ? 0 : std::clamp(size, 0, 200);
  MakeShadow();
}

void CPaintManager::AddFont(int id, const std::string& face, int size, bool bold, bool underline, bool italic,
                            bool isDefault) {
  std::unique_ptr<FontEntry> entry(new FontEntry{id, face, size, bold, underline, italic});
  entry->Make(m_scale);
  // A font that cannot be created is dropped: an earlier entry with the same id and the default
  // font stay as they were.
  if (!entry->font) return;
  if (isDefault) {
    // The default gets its own copy and font, with id -1, independent of the id-keyed entry.
    m_defaultFont.reset(new FontEntry{-1, face, size, bold, underline, italic});
    m_defaultFont->Make(m_scale);
  }
  // A later font with the same id replaces the earlier one.
  m_fonts.erase(std::remove_if(m_fonts.begin(), m_fonts.end(), [id](const auto& f) { return f->id == id; }),
                m_fonts.end());
  m_fonts.push_back(std::move(entry));
  if (m_root) NeedUpdate();
}

HFONT CPaintManager::GetFont(int id) const {
  for (const auto& f : m_fonts) {
    if (f->id == id) return f->font;
  }
  // An unknown id falls back to the default font.
  return m_defaultFont->font;
}

void CPaintManager::AddNotifier(INotifyUI* notifier) {
  // Null and duplicate receivers are ignored; the filter list follows the same rule.
  if (notifier && std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end()) {
    m_notifiers.push_back(notifier);
  }
}

void CPaintManager::RemoveNotifier(INotifyUI* notifier) {
  m_notifiers.erase(std::remove(m_notifiers.begin(), m_notifiers.end(), notifier), m_notifiers.end());
}

void CPaintManager::AddMessageFilter(IMessageFilterUI* filter) {
  if (filter && std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end()) m_filters.push_back(filter);
}

void CPaintManager::RemoveMessageFilter(IMessageFilterUI* filter) {
  m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), filter), m_filters.end());
}

void CPaintManager::SendNotify(CControl* sender, const std::string& type, WPARAM wParam, LPARAM lParam, bool async) {
  UiNotification msg{type, sender, wParam, lParam};
  if (async) {
    // The message is copied into a task keyed by the sender; running it sends synchronously. Wake
    // is posted only when Push accepts the task.
    if (m_handOff.Push(sender, [this, msg]() mutable { SendNotify(msg.sender, msg.type, msg.wParam, msg.lParam); })) {
      Wake();
    }
    return;
  }
  // A receiver may remove itself or others while handling: deliver to a snapshot, skipping any
  // receiver that has left meanwhile.
  const std::vector<INotifyUI*> receivers = m_notifiers;
  for (INotifyUI* r : receivers) {
    if (std::find(m_notifiers.begin(), m_notifiers.end(), r) != m_notifiers.end()) r->Notify(msg);
  }
}

bool CPaintManager::PostToControl(CControl* control, std::function<void(CControl&)> task) {
  if (!control) return false;
  // A control taken out of the window but not yet destroyed has no manager: its work is dropped too.
  auto run = [this, control, task]() {
    // Checked when the task runs, not when it is posted.
    if (control->GetManager() == this) task(*control);
  };
  if (!m_handOff.Push(control, run)) return false;
  Wake();
  return true;
}

void CPaintManager::PostTask(std::function<void()> task) {
  // Keyed by no control.
  m_handOff.Push(nullptr, std::move(task));
  Wake();
}

bool CPaintManager::SetTimer(CControl* control, UINT id, UINT elapse) {
  if (!m_wnd || !control) return false;
  auto it = std::find_if(m_timers.begin(), m_timers.end(),
                         [&](const TimerEntry& t) { return t.control == control && t.id == id; });
  // An existing control and id pair keeps its native id, so calling again restarts it with the new
  // interval; a new pair takes the next counter value, so two controls can both use id 1.
  const UINT_PTR native = it != m_timers.end() ? it->native : m_nextTimer++;
  if (!::SetTimer(m_wnd, native, elapse, nullptr)) return false;
  // Recorded only once the system has accepted the timer.
  if (it == m_timers.end()) m_timers.push_back({control, id, native});
  return true;
}

bool CPaintManager::KillTimer(CControl* control, UINT id) {
  auto it = std::find_if(m_timers.begin(), m_timers.end(),
                         [&](const TimerEntry& t) { return t.control == control && t.id == id; });
  if (it == m_timers.end()) return false;
  if (m_wnd) ::KillTimer(m_wnd, it->native);
  m_timers.erase(it);
  return true;
}

void CPaintManager::SetFocus(CControl* control) {
  if (control == m_focus) return;
  CControl* old = m_focus;
  m_focus = control;
  // m_focus already names the new control when the old one gets KillFocus.
  if (old) SendEvent(old, UiEvent::KillFocus);
  if (control) SendEvent(control, UiEvent::SetFocus);
}

void CPaintManager::AddOptionToGroup(const std::string& group, COption* option) {
  // The group is created on its first member.
  auto& members = m_groups[group];
  if (std::find(members.begin(), members.end(), option) == members.end()) members.push_back(option);
}

void CPaintManager::RemoveOptionFromGroup(const std::string& group, COption* option) {
  auto it = m_groups.find(group);
  if (it == m_groups.end()) return;
  it->second.erase(std::remove(it->second.begin(), it->second.end(), option), it->second.end());
  // A group left empty is removed.
  if (it->second.empty()) m_groups.erase(it);
}

std::vector<COption*> CPaintManager::GetOptionGroup(const std::string& group) const {
  auto it = m_groups.find(group);
  return it == m_groups.end() ? std::vector<COption*>{} : it->second;
}

void CPaintManager::NeedUpdate() {
  // While a layout is pending the whole window is already invalid: filling a list row by row
  // asks again for every row, and each asking of the system costs more than the row itself.
  if (m_layoutPending && m_wnd) return;
  m_layoutPending = true;
  if (m_wnd && !m_inLayout) InvalidateRect(m_wnd, nullptr, FALSE);
}

void CPaintManager::UpdateLayout() {
  // Cleared before SetPos: a NeedUpdate from a control during the layout sets it again without
  // invalidating, and the next paint lays out once more.
  m_layoutPending = false;
  if (!m_root) return;
  // Without a window the layout's initial size stands in for the client area.
  UiRect client{0, 0, GetInitSize().cx, GetInitSize().cy};
  if (m_wnd) {
    RECT r;
    GetClientRect(m_wnd, &r);
    client = {r.left, r.top, r.right, r.bottom};
  }
  // Controls ask for repaints as they move; one repaint of the window covers them all.
  m_inLayout = true;
  m_root->SetPos(client);
  m_inLayout = false;
  if (m_wnd) InvalidateRect(m_wnd, nullptr, FALSE);
}

void CPaintManager::Invalidate(const UiRect& r) {
  // During layout the single invalidation at its end covers every control's request.
  if (!m_wnd || m_inLayout || r.IsEmpty()) return;
  RECT rc{r.left, r.top, r.right, r.bottom};
  InvalidateRect(m_wnd, &rc, FALSE);
}

void CPaintManager::Render(CDibSurface& surface, const UiRect& clip) {
  CRenderContext rc(surface, clip, &m_images, m_scale);
  rc.FillColor(clip, m_bkColor);
  if (m_root) m_root->DoPaint(rc);
}

void CPaintManager::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_wnd, &ps);
  if (m_layoutPending) UpdateLayout();
  RECT client;
  GetClientRect(m_wnd, &client);
  const int width = client.right, height = client.bottom;
  // The damaged rectangle is cut to the client area: rcPaint {-5,0,900,600} on an 800x600 client
  // becomes {0,0,800,600}.
  const UiRect clip{std::max<int>(ps.rcPaint.left, 0), std::max<int>(ps.rcPaint.top, 0),
                    std::min<int>(ps.rcPaint.right, width), std::min<int>(ps.rcPaint.bottom, height)};
  // The back buffer is reallocated only when the client size changed; if that fails nothing is
  // drawn, though EndPaint still validates the area.
  const bool sized = m_backBuffer.Width() == width && m_backBuffer.Height() == height;
  if (!clip.IsEmpty() && (sized || m_backBuffer.Resize(width, height))) {
    Render(m_backBuffer, clip);
    BitBlt(dc, clip.left, clip.top, clip.Width(), clip.Height(), m_backBuffer.Dc(), clip.left, clip.top, SRCCOPY);
    ::SetTimer(m_wnd, kFrameReleaseTimer, kFrameKeepMs, nullptr);  // restarted by every paint
  }
  EndPaint(m_wnd, &ps);
  ++m_paintCount;
}

void CPaintManager::DeleteLater(std::unique_ptr<CControl> control) {
  if (!control) return;
  // Without a window there is no later message to wait for.
  if (!m_wnd || !IsWindow(m_wnd)) return;
  m_graveyard.push_back(std::move(control));
  // One posted task serves every deletion queued before it runs.
  if (m_cleanupQueued) return;
  m_cleanupQueued = true;
  PostTask([this] {
    m_cleanupQueued = false;
    std::vector<std::unique_ptr<CControl>> dead;
    // `dead` is destroyed as the task ends. The flag and the graveyard are reset first, so
    // deletions made by dying controls go to a fresh graveyard and post a new task.
    dead.swap(m_graveyard);
  });
}

void CPaintManager::ForgetControl(CControl* control) {
  // Clears every pointer the manager keeps to the control and kills its timers, so no later event
  // or timer reaches it.
  if (m_hot == control) m_hot = nullptr;
  if (m_captured == control) m_captured = nullptr;
  if (m_focus == control) m_focus = nullptr;
  if (m_toolTipOwner == control) HideToolTip();
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    if (it->control == control) {
      if (m_wnd) ::KillTimer(m_wnd, it->native);
      it = m_timers.erase(it);
    } else {
      ++it;
    }
  }
}

bool CPaintManager::IsShown(const CControl* control) const {
  // Walks up the parents: any hidden ancestor, or one that is not its tab layout's current page,
  // makes the control unseen.
  for (const CControl* c = control; c; c = c->GetParent()) {
    if (!c->IsVisible()) return false;
    const auto* tab = dynamic_cast<const CTabLayout*>(c->GetParent());
    if (tab && tab->GetItemAt(tab->GetCurSel()) != c) return false;
  }
  return true;
}

void CPaintManager::ApplyWindowSize() {
  const UiSize size = GetInitSize();
  // A maximised or minimised window keeps its size.
  if (m_wnd && size.cx > 0 && size.cy > 0 && !IsZoomed(m_wnd) && !IsIconic(m_wnd)) {
    SetWindowPos(m_wnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CPaintManager::ApplyRoundCorner() {
  const UiSize corner = GetRoundCorner();
  if (!m_wnd || corner.cx <= 0 || corner.cy <= 0 || IsIconic(m_wnd)) return;
  RECT r;
  GetWindowRect(m_wnd, &r);
  // One pixel wider and higher: the region's right and bottom edges are exclusive.
  HRGN region = CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, corner.cx, corner.cy);
  if (region && !SetWindowRgn(m_wnd, region, TRUE)) DeleteObject(region);  // on success the window owns it
}

void CPaintManager::UpdateShadow() {
  if (m_shadow) m_shadow->Update();
}

void CPaintManager::Wake() {
  if (m_wnd && !m_wakePosted.exchange(true)) {
    // The exchange lets only one WorkMessage be outstanding; a failed post clears the flag so a
    // later Wake tries again.
    if (!PostMessageA(m_wnd, WorkMessage(), 0, 0)) m_wakePosted = false;
  }
}

void CPaintManager::RunHandOff() {
  // Cleared before running, so work pushed by a running task posts a new WorkMessage.
  m_wakePosted = false;
  m_handOff.RunPending();
}
