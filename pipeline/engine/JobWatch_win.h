// The job instances the launcher started, until their result arrives. An instance that ended
// without a result gets a failure result in its name, so that its row shows the failure, its
// slot comes back and its family can become idle again, through the one path every result takes.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class CJobWatch {
 public:
  CJobWatch() = default;
  ~CJobWatch();
  CJobWatch(const CJobWatch&) = delete;
  CJobWatch& operator=(const CJobWatch&) = delete;

  // Launcher thread: watches the instance on the slot; takes the process handle. `failure` is
  // the queued text ("slot?body") that ends the job should the instance leave without a result.
  void Watch(int slot, HANDLE process, const std::string& failure);
  // Channel receiver thread: a result arrived on the slot.
  void ResultArrived(int slot);
  // Launcher thread: the failures of instances that ended without a result. A result written
  // just before an instance ended may still be on its way, so an instance counts as ended
  // without one only after a grace time.
  std::vector<std::string> TakeAbandoned();

 private:
  struct Job {
    HANDLE process;
    std::string failure;
    bool ended = false;
    DWORD endedAt = 0;
  };

  std::mutex m_lock;
  std::map<int, Job> m_jobs;
};
