/*
 * Tracks one process handle per slot until a result for that slot arrives or the process is seen
 * to have ended. The launcher thread registers and polls, the receiver thread clears, and all of
 * it goes through one mutex over the slot map.
 */
#include "pipeline/engine/JobWatch_win.h"

namespace {

constexpr DWORD kResultGraceMs = 2000;

}  // namespace

CJobWatch::~CJobWatch() {
  for (auto& entry : m_jobs) CloseHandle(entry.second.process);
}

void CJobWatch::Watch(int slot, HANDLE process, const std::string& failure) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_jobs.find(slot);
  if (it != m_jobs.end()) {
    CloseHandle(it->second.process);
    m_jobs.erase(it);
  }
  m_jobs.emplace(slot, Job{process, failure});
}

void CJobWatch::ResultArrived(int slot) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_jobs.find(slot);
  if (it == m_jobs.end()) return;
  CloseHandle(it->second.process);
  m_jobs.erase(it);
}

std::vector<std::string> CJobWatch::TakeAbandoned() {
  std::vector<std::string> failures;
  const DWORD now = GetTickCount();
  std::lock_guard<std::mutex> hold(m_lock);
  for (auto it = m_jobs.begin(); it != m_jobs.end();) {
    Job& job = it->second;
    if (!job.ended && WaitForSingleObject(job.process, 0) == WAIT_OBJECT_0) {
      job.ended = true;
      job.endedAt = now;
    }
    // DWORD subtraction wraps, so an end recorded at 4294967000 ticks and a poll at 1704 after the
    // counter rolls over still differ by exactly 2000.
    if (job.ended && now - job.endedAt >= kResultGraceMs) {
      failures.push_back(job.failure);
      CloseHandle(job.process);
      it = m_jobs.erase(it);
    } else {
      ++it;
    }
  }
  return failures;
}
