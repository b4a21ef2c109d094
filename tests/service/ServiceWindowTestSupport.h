// Helpers of the service windows' tests: an owner window that stands in for the main window's
// part in a login (it queues what its dialogs hand it, and a request worker sends that to a
// service stand-in; it shows the toasts it is asked for), the toasts on the screen, and a
// profile folder of the test's own.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/dialogs/DialogTestSupport.h"
#include "service/HttpClient.h"
#include "service/ServiceRequest.h"
#include "service/ServiceWorker.h"
#include "tests/support/TempFolder.h"

class CRequestOwner : public COwnerWindow {
 public:
  explicit CRequestOwner(const std::string& interfaceUrl);
  // Stops the worker; messages are pumped meanwhile, as it may be telling a window of ours.
  ~CRequestOwner() override;

 protected:
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  ServiceRequestQueue m_queue;
  std::atomic<bool> m_running{true};
  std::atomic<bool> m_workerDone{false};
  UtilsCurl::CHttpClient m_client;
  ServiceContext m_context;
  std::thread m_worker;
};

// The texts of the toasts on the screen now.
std::vector<std::string> ToastTexts();
// Waits until a toast with `text` shows; false after `ms`.
bool WaitForToast(const std::string& text, int ms = 10000);

// The user profile folder points into a temporary folder while the object lives, so that the
// data folder and its "temp" folder are the test's own.
class TestProfile {
 public:
  TestProfile();
  ~TestProfile();
  // "<profile>\LumvexConverter\temp"
  std::string DownloadFolder() const;

 private:
  TempFolder m_folder;
  std::string m_previous;
};

// The names of the files in a folder.
std::vector<std::string> FilesIn(const std::string& folder);
// The installer stand-in built beside the tests, as bytes: signed with the test build's signer (the
// certificate built into the program), with another key ("installer_standin_other.exe"), as
// built, unsigned ("installer_standin.exe"), or for the runtime rule as the runtime's maker under
// the throwaway test root ("installer_standin_runtime.exe"), as another organisation under that
// root ("…_runtime_stranger.exe") or self-signed in the maker's name ("…_runtime_forger.exe").
std::string InstallerStandInBytes(const std::string& file = "installer_standin_signed.exe");
