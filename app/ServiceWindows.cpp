// The windows the main window opens on its own: the update offer after each configuration answer
// and the runtime installation shortly after start.
#include "app/MorvaneWnd.h"

#include "service/ui/NetDownLoadWnd.h"
#include "platform/WindowMessages.h"
#include "platform/ProgramIdentity.h"
#include "service/RuntimeCheck.h"
#include "ServiceConfig.h"
#include "service/ui/UpdateWnd.h"

// Once the new version's installer has started, this program makes way for it.
void CMorvaneWnd::CheckForUpdate() {
  if (m_exited) return;
  if (OfferUpdate(m_hWnd, m_config, m_httpClient, ProgramVersion())) ExitSequence();
}

// The runtime is offered once per run, half a second after start; once it is installed the
// converter's page-count service starts as it would have at start-up.
void CMorvaneWnd::OnRuntimeOfferTimer() {
  ::KillTimer(m_hWnd, kRuntimeOfferTimer);
  if (m_runtimeInstalled) return;
  m_runtimeInstalled = OfferRuntimeInstall(m_hWnd, m_httpClient, RuntimeInstalled, g_strRuntimeUrl);
  if (m_runtimeInstalled) SendMessage(WM_STARTPAGESERVER, kPageServiceSlot, 0);
}
