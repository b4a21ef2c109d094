/*
 * Implements ConverterLink with the shared-memory channel's server calls and the shell's start of
 * the converter. A job instance started with a failure text goes to CJobWatch, which holds it
 * until ResultArrived for its slot or reports it through TakeAbandoned.
 */
#include "pipeline/engine/ChannelLink_win.h"

#include <windows.h>

#include "pipeline/ConverterStart.h"
#include "pipeline/PipelineState.h"
#include "channel/VarlinkServer.h"

void CChannelLink::Open(int slots, Receive receive) {
  Icp_InitServer(IcpServerCallback([receive](int slot, const char* text, int length) {
    // A null text or a negative length is dropped; the copy goes by length, not by a terminator.
    if (text && length >= 0) receive(slot, std::string(text, static_cast<size_t>(length)));
  }));
  Icp_CreateServer(slots);
}

void CChannelLink::RunReceiver() { Icp_MultRecvServer(); }

void CChannelLink::Close() { Icp_ReleaseServer(); }

bool CChannelLink::SendToPageService(const std::string& command) {
  return Icp_SendServer(kPageServiceSlot, command.c_str());
}

void CChannelLink::StartConverter(const std::string& arguments) { ::StartConverter(arguments); }

bool CChannelLink::StartJob(int slot, const std::string& arguments, const std::string& failure) {
  const HANDLE process = StartWatchedConverter(arguments);
  if (!process) return false;
  // Without a failure text there is nothing to report, so the handle is closed and the instance
  // goes unwatched.
  if (failure.empty()) CloseHandle(process);
  else m_jobWatch.Watch(slot, process, failure);
  return true;
}
