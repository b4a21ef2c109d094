// One pass of each pipeline worker, on that worker's thread: the launcher delivers the front of
// the send queue or starts a converter instance for it and watches the instances until they
// answer; the response worker hands one received text to the reply handling; the password worker
// asks for one password; the merge worker builds a requested merge job.
#include "MorvaneWnd.h"

#include "ConverterStart.h"
#include "PassWordWnd.h"
#include "ProgramLog.h"
#include "Protocol.h"
#include "Reply.h"
#include "VarlinkServer.h"

void CMorvaneWnd::MergePass() {
  if (!m_pipeline.MergeRequested) return;
  BuildMergeJob();
  m_pipeline.MergeRequested = false;
}

void CMorvaneWnd::ResponsePass() {
  std::string text;
  if (m_pipeline.ReceiveQueue.TakeFront(text) && !text.empty()) m_replies.Dispatch(text);
}

// Jobs whose instance ended without a result end with a failure, through the reply handling.
void CMorvaneWnd::LauncherPass() {
  for (const std::string& failure : m_jobWatch.TakeAbandoned()) {
    MainLog()->error("a converter instance ended without a result: {}", failure);
    m_pipeline.ReceiveQueue.Push(failure);
  }
  if (::LauncherPass(m_pipeline.SendQueue, m_pipeline.FreeSlots, *this) == LaunchStep::Dropped)
    MainLog()->error("a command that cannot be delivered to the converter was dropped");
}

// The dialog runs modally on this thread; its answer reaches the UI thread as WM_RESUBMIT.
void CMorvaneWnd::PasswordPass() {
  std::string body;
  if (!m_pipeline.PasswordQueue.TakeFront(body) || body.empty()) return;
  if (!AskPassword(m_hWnd, -1, nullptr, body)) MainLog()->warn("a password request that names no job was dropped: {}", body);
}

bool CMorvaneWnd::SendToPageService(const std::string& command) {
  return Icp_SendServer(kPageServiceSlot, command.c_str());
}

// A job that cannot start ends at once with a failure; one that starts is watched until its
// result arrives.
void CMorvaneWnd::StartJob(int slot, const std::string& command) {
  const std::string body = JobFailureBody(command);
  const std::string failure = body.empty() ? std::string() : FormatQueuedReply(slot, body);
  const HANDLE process = StartWatchedConverter(FormatJobArguments(slot, command));
  if (!process) {
    if (!failure.empty()) m_pipeline.ReceiveQueue.Push(failure);
    return;
  }
  if (failure.empty()) CloseHandle(process);
  else m_jobWatch.Watch(slot, process, failure);
}
