// The launcher's pass: the front of the send queue goes to the page-count service (route "0")
// or starts a converter instance on a free job slot. The queue is strictly first in, first out:
// a command that cannot go yet holds back everything behind it.
#pragma once

#include <string>

#include "platform/LockedQueue.h"

class ConverterOutlet {
 public:
  virtual ~ConverterOutlet() = default;
  // Places a page-count query in slot 0; false while the service has not taken the last one.
  virtual bool SendToPageService(const std::string& command) = 0;
  // Starts a converter instance for the job command on the slot.
  virtual void StartJob(int slot, const std::string& command) = 0;
};

enum class LaunchStep {
  Nothing,    // the queue is empty
  Waiting,    // the front waits: slot 0 is full, or every job slot is busy
  Delivered,  // the front went to the page-count service
  Started,    // the front started a job instance
  Dropped,    // the front could never be delivered and was removed
};

// At most one command per pass.
LaunchStep LauncherPass(LockedQueue<std::string>& sendQueue, LockedQueue<int>& freeSlots, ConverterOutlet& outlet);
