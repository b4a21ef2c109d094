// Where the workers' decisions about rows and families reach the controls: on the UI thread,
// through the toolkit's hand-off, and never for a row that has gone in the meantime.
#include "MorvaneWnd.h"

#include "GifAnim.h"
#include "HistoryStore.h"
#include "JobRow.h"
#include "PaintManager.h"
#include "ProgramLog.h"

bool CMorvaneWnd::PostRowChange(CControl* row, const RowChange& change) {
  return m_pm.PostToControl(row, [change](CControl& control) { JobRow(&control).Apply(change); });
}

void CMorvaneWnd::ShowFamilyBusy(int family, bool busy) {
  if (family < 0 || family >= kFamilyCount) return;
  if (m_startButtons[family]) m_startButtons[family]->SetVisible(!busy);
  auto* animation = dynamic_cast<CGifAnim*>(m_busyAnimations[family]);
  if (!animation) return;
  animation->SetVisible(busy);
  if (busy) animation->Play();
  else animation->Stop();
}

void CMorvaneWnd::ChangeRow(CControl* row, const RowChange& change) { PostRowChange(row, change); }

void CMorvaneWnd::ResultArrived(const ConverterReply& reply) {
  MainLog()->info("result on slot {}: {} {} {} {}", reply.slotText, reply.key, reply.field1, reply.field2,
                  reply.field3.value_or(""));
}

// The history store opens its own connection, so this runs on the response worker.
void CMorvaneWnd::RecordSuccess(const HistoryUpdate& update) { MarkHistoryDone(update); }

void CMorvaneWnd::FamilyIdle(ConversionFamily family) {
  m_pm.PostTask([this, family] { ShowFamilyBusy(FamilyNumber(family), false); });
}
