/*
 * Plays a skin GIF frame by frame. LoadImage loads the image lazily, on the first paint or Play,
 * and a timer on the paint manager moves m_frame on; each tick re-arms the timer with the next
 * frame's own delay. A new file or a new density drops the image so that it is loaded again.
 * Leaving a window clears the playing flag, and joining one with autoplay starts playback.
 */
#include "toolkit/controls/GifAnim.h"

#include "toolkit/core/AttributeText.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/drawing/Render_win.h"
#include "toolkit/drawing/Skin_win.h"

namespace {
const UINT kFrameTimer = 1;
}

// It stops first so that no tick arrives for the old image, and it restarts at frame 0; the new
// file is read only when it is next painted or played.
void CGifAnim::SetFile(const std::string& path) {
  Stop();
  m_file = path;
  m_image.reset();
  m_frame = 0;
  Invalidate();
}

bool CGifAnim::LoadImage() {
  // The animation made for the window's density when the skin has one, else the plain one.
  const int tenths = ImageFactorTenthsFor(Scale().Dpi());
  // A factor of 10 tenths means the plain file, so only other densities try the density-specific
  // name first, and they fall back to the plain file when that one is absent.
  if (!m_image && !m_file.empty() && tenths != 10) m_image = skin::Image(ImageFileAtFactor(m_file, tenths));
  if (!m_image && !m_file.empty()) m_image = skin::Image(m_file);
  return m_image != nullptr;
}

void CGifAnim::OnScaleChanged() {
  m_image.reset();
  if (!LoadImage()) return;
  m_frame %= m_image->FrameCount();
}

size_t CGifAnim::GetFrameCount() const { return m_image ? m_image->FrameCount() : 0; }

void CGifAnim::Play() {
  if (m_playing || !LoadImage()) return;
  m_playing = true;
  // A single-frame image counts as playing but never arms the timer.
  if (m_image->FrameCount() > 1) ArmTimer();
  Invalidate();
}

void CGifAnim::Stop() {
  if (!m_playing) return;
  m_playing = false;
  if (m_manager) m_manager->KillTimer(this, kFrameTimer);
}

void CGifAnim::ArmTimer() {
  if (m_manager) m_manager->SetTimer(this, kFrameTimer, static_cast<UINT>(m_image->FrameDelay(m_frame)));
}

void CGifAnim::SetManager(CPaintManager* manager, CControl* parent) {
  const bool joining = manager && manager != m_manager;
  // Only the flag is cleared here; no KillTimer is sent to the old manager.
  if (manager != m_manager) m_playing = false;  // timers belong to the window being left
  CControl::SetManager(manager, parent);
  if (joining && m_autoPlay) Play();
}

void CGifAnim::DoEvent(ControlEvent& event) {
  if (event.type != UiEvent::Timer || event.wParam != kFrameTimer || !m_playing || !m_image) return;
  m_frame = (m_frame + 1) % m_image->FrameCount();
  Invalidate();
  ArmTimer();
}

void CGifAnim::PaintStatusImage(CRenderContext& rc) {
  if (LoadImage()) rc.DrawFrame(*m_image, m_frame, m_pos);
}

bool CGifAnim::SetAttribute(const std::string& name, const std::string& value) {
  bool b = false;
  if (name == "file") {
    SetFile(value);
  } else if (name == "autoplay") {
    if (ParseBool(value, b)) m_autoPlay = b;
  } else {
    return CControl::SetAttribute(name, value);
  }
  return true;
}
