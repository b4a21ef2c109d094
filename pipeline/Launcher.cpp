#include "pipeline/Launcher.h"

#include "pipeline/Protocol.h"

namespace {

constexpr char kPageServiceRoute = '0';
constexpr size_t kShortestCommand = 2;

}  // namespace

LaunchStep LauncherPass(LockedQueue<std::string>& sendQueue, LockedQueue<int>& freeSlots, ConverterOutlet& outlet) {
  std::string command;
  if (!sendQueue.CopyFront(command)) return LaunchStep::Nothing;
  // The program forms no shorter command; one that came about anyway would block the queue.
  if (command.size() < kShortestCommand) {
    sendQueue.PopFront();
    return LaunchStep::Dropped;
  }
  if (command[0] == kPageServiceRoute) {
    // A query longer than the mailbox could never be placed and would hold the queue for ever.
    if (!FitsMailbox(command)) {
      sendQueue.PopFront();
      return LaunchStep::Dropped;
    }
    if (!outlet.SendToPageService(command)) return LaunchStep::Waiting;
    sendQueue.PopFront();
    return LaunchStep::Delivered;
  }
  int slot = 0;
  if (!freeSlots.TakeFront(slot)) return LaunchStep::Waiting;
  sendQueue.PopFront();
  outlet.StartJob(slot, command);
  return LaunchStep::Started;
}
