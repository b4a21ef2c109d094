/*
 * Each Post or Download makes its own libcurl easy handle, sets its options, performs the transfer
 * and cleans up. Before that, the library's global set-up is run lazily, once, under a lock. Post
 * collects the answer in memory and converts it to the ANSI code page, while Download streams into
 * a file and judges success by the status and the byte counts. Callbacks get their state through
 * the library's user pointers: the collected string, the download target, the client for progress,
 * or the keep-posting flag. A global flag lets another thread abort the running download.
 */
#include "service/HttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include "platform/CodePage.h"

namespace UtilsCurl {

std::atomic<bool> g_bAllowDownload{true};

namespace {

// Where a download's bytes go; the file is opened by the first delivery, so a transfer without
// a body leaves no file behind.
struct DownloadTarget {
  std::string path;
  FILE* file = nullptr;
};

size_t CollectText(char* data, size_t size, size_t count, void* response) {
  // Reporting every byte as taken keeps the transfer going; any smaller count ends it.
  static_cast<std::string*>(response)->append(data, size * count);
  return size * count;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
  // Consuming nothing makes the library end the transfer with a write error: the abort.
  if (!g_bAllowDownload) return 0;
  auto* out = static_cast<DownloadTarget*>(target);
  if (!out->file) out->file = std::fopen(out->path.c_str(), "wb");
  // A file that cannot be opened counts as a short write and ends the transfer.
  if (!out->file) return 0;
  return std::fwrite(data, size, count, out->file);
}

int ReportProgress(void* client, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  // Truncated, so 100 is reported only once every byte has arrived.
  const int percent = total > 0 ? static_cast<int>(now * 100 / total) : 0;
  if (IProgressCallback* progress = static_cast<const CHttpClient*>(client)->m_pProgress)
    progress->OnProgress(percent);
  return 0;
}

// A non-zero answer makes the library abort the transfer.
int CheckKeepPosting(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(flag)->load() ? 0 : 1;
}

int PrintTrace(CURL*, curl_infotype kind, char* data, size_t size, void*) {
  const char* format = nullptr;
  switch (kind) {
    case CURLINFO_TEXT: format = "[TEXT]%.*s\n"; break;
    case CURLINFO_HEADER_IN: format = "[HEADER_IN]%.*s\n"; break;
    case CURLINFO_HEADER_OUT: format = "[HEADER_OUT]%.*s\n"; break;
    case CURLINFO_DATA_IN: format = "[DATA_IN]%.*s\n"; break;
    case CURLINFO_DATA_OUT: format = "[DATA_OUT]%.*s\n"; break;
    default: return 0;
  }
  // %.*s prints exactly size bytes, because the library's data has no terminator.
  std::printf(format, static_cast<int>(size), data);
  return 0;
}

void TraceIfDebugging(CURL* curl, bool debug) {
  if (!debug) return;
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, PrintTrace);
}

}  // namespace

namespace {
std::mutex g_libraryLock;
bool g_libraryReady = false;  // under g_libraryLock
}  // namespace

bool InitHttpLibrary() {
  std::lock_guard<std::mutex> hold(g_libraryLock);
  // A failed set-up leaves the flag clear, so the next call tries again.
  if (!g_libraryReady) g_libraryReady = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
  return g_libraryReady;
}

void CleanupHttpLibrary() {
  std::lock_guard<std::mutex> hold(g_libraryLock);
  if (!g_libraryReady) return;
  curl_global_cleanup();
  // Clearing the flag lets a later transfer set the library up anew.
  g_libraryReady = false;
}

int CHttpClient::Post(const std::string& url, const std::string& body,
                      std::string& response) const {
  if (!InitHttpLibrary()) return CURLE_FAILED_INIT;
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  TraceIfDebugging(curl, m_bDebug);
  std::string received;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // The library does not copy the body; it stays valid because this call blocks until perform
  // returns.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  // An explicit size keeps the library from measuring the body with strlen.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectText);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  // The limits are 3 seconds to connect and 10 for the whole exchange; a slower answer returns a
  // timeout code along with whatever text had arrived.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 3L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  if (m_pKeepPosting) {
    // Progress callbacks run only when NOPROGRESS is cleared, so this is what makes the flag get
    // polled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckKeepPosting);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_pKeepPosting);
  }
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // The status is not looked at: the body of an error page is an answer like any other.
  response = Utf8ToAnsi(received);
  return result;
}

int CHttpClient::Download(const std::string& url, const std::string& path) const {
  // Re-armed first, so an abort of an earlier download does not end this one.
  g_bAllowDownload = true;
  if (!InitHttpLibrary()) return kDownloadNoHandle;
  CURL* curl = curl_easy_init();
  if (!curl) return kDownloadNoHandle;
  TraceIfDebugging(curl, m_bDebug);
  DownloadTarget target{path};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ReportProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_AUTOREFERER, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A rate under 1 byte per second for 5 seconds ends the transfer, long before the hour-long
  // overall limit.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 5L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 3L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 3600L);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  // The transfer's own result is not needed: the status and the byte counts decide.
  curl_easy_perform(curl);
  long status = 0;
  curl_off_t announced = 0, received = 0;
  const bool statusRead = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
  bool sizeRead = false;
  // Because redirects are followed, the status read here is that of the last answer.
  if (statusRead && status == 200) {
    // Without a Content-Length the announced length is -1 and never matches.
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    sizeRead = curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK;
  }
  curl_easy_cleanup(curl);
  // Closed after cleanup, when no more deliveries can come; a file that was never opened needs
  // nothing.
  if (target.file) std::fclose(target.file);
  // Example: a Content-Length of 1000 with 1000 bytes received is complete. 999 bytes after an
  // abort, a status other than 200, or a missing length is failed, and the bytes already written
  // stay on disk.
  return sizeRead && announced == received ? kDownloadComplete : kDownloadFailed;
}

}  // namespace UtilsCurl
