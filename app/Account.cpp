// The account and configuration refresh, and what the web service's answers change in the main
// window.
#include "MorvaneWnd.h"

#include "AccountRefresh.h"
#include "ClientId.h"
#include "ServiceAnswer.h"

void CMorvaneWnd::RefreshAccount() {
  ::KillTimer(m_hWnd, kAccountRefreshTimer);
  m_clientId = ClientId();
  QueueAccountRefresh(m_pipeline.RequestQueue, m_clientId, m_hWnd);
  ::SetTimer(m_hWnd, kAccountRefreshTimer, m_accountRefreshPeriodMs, nullptr);
}

// Runs on the request worker: the effects reach the UI thread by a sent message, so they are
// applied when this returns. A window already gone takes nothing.
void CMorvaneWnd::ApplyAnswer(const AnswerEffects& effects) {
  const HWND wnd = g_hMainWnd.load();
  if (wnd) ::SendMessageA(wnd, kApplyAnswerMessage, reinterpret_cast<WPARAM>(&effects), 0);
}

void CMorvaneWnd::OnAnswerEffects(const AnswerEffects& effects) {
  ApplyAnswerEffects(effects, m_account, m_config);
  // The title bar's account row (login button or account button) follows these records once
  // the login and account windows are part of the program.
}

// The runtime is offered once per run, half a second after start.
void CMorvaneWnd::OnRuntimeOfferTimer() {
  ::KillTimer(m_hWnd, kRuntimeOfferTimer);
  if (m_runtimeInstalled) return;
  // The window that downloads and installs the runtime opens here, with the toasts for its
  // outcome; until it is part of the program the converter stays unavailable for this run.
}
