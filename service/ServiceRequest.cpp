/*
 * Builds a text-form request owned by the caller, who hands it to the main window with
 * WM_WEBREQUEST.
 */
#include "service/ServiceRequest.h"

std::unique_ptr<ServiceRequest> MakeTextRequest(const std::string& type, const std::string& data,
                                                HWND notifyWnd, HWND loadingWnd) {
  auto request = std::make_unique<ServiceRequest>();
  request->type = type;
  request->data = data;
  request->notifyWnd = notifyWnd;
  request->loadingWnd = loadingWnd;
  request->form = kTextForm;
  return request;
}
