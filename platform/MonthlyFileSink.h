// A log sink that keeps each month's records in a folder of their own, "<folder>\YYYY_MM\<file>",
// and rolls a file over to numbered ones once it reaches its size limit.
#pragma once

#include <spdlog/details/null_mutex.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

template <class Mutex>
class MonthlyFileSink : public spdlog::sinks::base_sink<Mutex> {
 public:
  // Files kept per month beside the one being written.
  static constexpr std::size_t kKeptFiles = 9;

  MonthlyFileSink(spdlog::filename_t folder, spdlog::filename_t fileName, std::size_t maxSize)
      : m_folder(std::move(folder)), m_fileName(std::move(fileName)), m_maxSize(maxSize) {
    // The month's folder and file exist from the start, records or not.
    Open(MonthOf(spdlog::log_clock::now()));
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const int month = MonthOf(msg.time);
    if (!m_file || month != m_month) Open(month);
    m_file->log(msg);
  }

  void flush_() override {
    if (m_file) m_file->flush();
  }

  void set_pattern_(const std::string& pattern) override {
    m_pattern = pattern;
    if (m_file) m_file->set_pattern(pattern);
  }

 private:
  using FileSink = spdlog::sinks::rotating_file_sink<spdlog::details::null_mutex>;

  static int MonthOf(spdlog::log_clock::time_point when) {
    const std::tm time = spdlog::details::os::localtime(spdlog::log_clock::to_time_t(when));
    return (time.tm_year + 1900) * 100 + time.tm_mon + 1;
  }

  void Open(int month) {
    m_month = month;
    wchar_t monthFolder[16];
    std::swprintf(monthFolder, 16, L"%04d_%02d", month / 100, month % 100);
    m_file = std::make_unique<FileSink>(m_folder + L"\\" + monthFolder + L"\\" + m_fileName, m_maxSize,
                                        kKeptFiles);
    if (!m_pattern.empty()) m_file->set_pattern(m_pattern);
  }

  const spdlog::filename_t m_folder;
  const spdlog::filename_t m_fileName;
  const std::size_t m_maxSize;
  std::string m_pattern;
  int m_month = 0;
  std::unique_ptr<FileSink> m_file;
};
