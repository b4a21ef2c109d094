// The files that went into each job over a list file (a PDF merge, images into one PDF), kept
// under the list file's path from the job's start until its result. The converter's replies to
// such a job name the list file, not a row; through this the result still reaches every row the
// job was made of.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/CriticalSection.h"

class ListJobMembers {
 public:
  // A list file is new for every job, so a path is never recorded twice while its job is out.
  void Add(const std::string& listFile, std::vector<std::string> paths) {
    std::lock_guard<CriticalSection> hold(m_lock);
    m_jobs[listFile] = std::move(paths);
  }

  // The input paths of the job over `listFile`, which is forgotten then; empty for a path that
  // names no such job.
  std::vector<std::string> Take(const std::string& listFile) {
    std::lock_guard<CriticalSection> hold(m_lock);
    const auto it = m_jobs.find(listFile);
    if (it == m_jobs.end()) return {};
    std::vector<std::string> paths = std::move(it->second);
    m_jobs.erase(it);
    return paths;
  }

 private:
  CriticalSection m_lock;
  std::map<std::string, std::vector<std::string>> m_jobs;
};
