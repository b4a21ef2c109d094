// The program's one way onto the network: a form POST whose answer comes back as text, and a
// download of one URL into a file. Every call makes, configures and ends its own transfer and
// blocks until it is done, so callers are worker threads, never the UI thread.
#pragma once

#include <atomic>
#include <string>

namespace UtilsCurl {

// Cleared by a download window to abort the running download; every Download sets it again.
extern std::atomic<bool> g_bAllowDownload;

// Receives the percentage of a running download, on the downloading thread.
class IProgressCallback {
 public:
  virtual ~IProgressCallback() = default;
  virtual bool OnProgress(int percent) = 0;
};

// Process-wide set-up of the HTTP library, made by the first transfer: it loads the system's
// network and security libraries, which a program that has sent nothing yet need not hold. True
// once it is set up; a later call does nothing. The clean-up ends it, at the program's end.
bool InitHttpLibrary();
void CleanupHttpLibrary();

class CHttpClient {
 public:
  enum DownloadResult { kDownloadFailed = 0, kDownloadComplete = 1, kDownloadNoHandle = 2 };

  // Posts `body` as a form and returns the library's result code (0 for a finished exchange,
  // whatever the HTTP status); `response` gets every byte of the answer, converted from UTF-8
  // to the ANSI code page. When no transfer could be made: 2, with `response` untouched.
  int Post(const std::string& url, const std::string& body, std::string& response) const;
  // Writes the URL's body to `path`; kDownloadComplete only for a 200 answer whose announced
  // length was received exactly. An empty body creates no file.
  int Download(const std::string& url, const std::string& path) const;

  bool m_bDebug = false;                     // traces every transfer on standard output
  IProgressCallback* m_pProgress = nullptr;  // not owned
  // When set, a Post in progress gives up as soon as this reads false (the program is ending).
  const std::atomic<bool>* m_pKeepPosting = nullptr;  // not owned
};

}  // namespace UtilsCurl
