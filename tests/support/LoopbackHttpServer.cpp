#include "tests/support/LoopbackHttpServer.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace {

std::string Lower(std::string s) {
  // Each byte goes through unsigned char because tolower is undefined for the negative values that
  // bytes above 127 give as char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads until the blank line that ends the headers. The target is the text between the first and
// the last space of the request line, so the version is dropped. Header names are lowered and
// leading spaces are trimmed from values. Then the body is read until Content-Length bytes have
// arrived; a closed or failed connection at either stage gives false.
bool ReadRequest(SOCKET s, HttpRequest& req) {
  std::string data;
  char buf[4096];
  size_t headerEnd;
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = recv(s, buf, sizeof buf, 0);
    if (n <= 0) return false;
    data.append(buf, static_cast<size_t>(n));
  }
  size_t lineEnd = data.find("\r\n");
  const std::string first = data.substr(0, lineEnd);
  const size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
  // A request line needs two separate spaces: "GET /" has one, so sp1 equals sp2 and the request
  // is refused.
  if (sp1 == std::string::npos || sp2 <= sp1) return false;
  req.method = first.substr(0, sp1);
  req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
  size_t pos = lineEnd + 2;
  while (pos < headerEnd) {
    const size_t end = data.find("\r\n", pos);
    const std::string line = data.substr(pos, end - pos);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      // A repeated header name keeps only its last value.
      req.headers[Lower(line.substr(0, colon))] = line.substr(v);
    }
    pos = end + 2;
  }
  // Body bytes that arrived in the same reads as the headers are already in data, so they start
  // the body.
  req.body = data.substr(headerEnd + 4);
  const auto len = req.headers.find("content-length");
  // Without the header, or with a non-numeric value, want is 0 and nothing more is read.
  const size_t want = len == req.headers.end() ? 0 : std::strtoul(len->second.c_str(), nullptr, 10);
  while (req.body.size() < want) {
    const int n = recv(s, buf, sizeof buf, 0);
    if (n <= 0) return false;
    req.body.append(buf, static_cast<size_t>(n));
  }
  return true;
}

void SendAll(SOCKET s, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, so the loop continues from the count already sent and
    // stops quietly on an error.
    const int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, int port)
    : m_handler(std::move(handler)), m_listener(INVALID_SOCKET) {
  WSADATA wsa;
  // Paired with the WSACleanup in the destructor, one per server, including servers whose socket
  // fails.
  WSAStartup(MAKEWORD(2, 2), &wsa);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return;
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<u_short>(port));
  if (port != 0) {
    // A fixed port is bound again by the next test run while the last one's connections linger.
    const BOOL reuse = TRUE;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof reuse);
  }
  int len = sizeof addr;
  // getsockname reads back the port actually bound, which is how port 0 learns the port the system
  // chose.
  if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 16) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    closesocket(s);
    // On failure m_port stays 0, so ok() is false and no thread starts.
    return;
  }
  m_listener = s;
  m_port = ntohs(addr.sin_port);
  // Started last, once m_listener and m_port are set, because Serve uses the listener straight
  // away.
  m_thread = std::thread(&LoopbackHttpServer::Serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The flag is set before the listener is closed, so the accept that fails because of the close
  // ends the loop rather than being retried.
  m_stopping = true;
  if (m_listener != INVALID_SOCKET) closesocket(static_cast<SOCKET>(m_listener));
  if (m_thread.joinable()) m_thread.join();
  WSACleanup();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_requests;
}

void LoopbackHttpServer::Serve() {
  while (!m_stopping) {
    SOCKET client = accept(static_cast<SOCKET>(m_listener), nullptr, nullptr);
    if (client == INVALID_SOCKET) break;  // the listener was closed
    Answer(client);
    closesocket(client);
  }
}

void LoopbackHttpServer::Answer(uintptr_t client) {
  const SOCKET s = static_cast<SOCKET>(client);
  HttpRequest req;
  if (!ReadRequest(s, req)) return;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // Recorded before the handler runs, so requests() also includes requests that get no reply.
    m_requests.push_back(req);
  }
  const HttpResponse resp = m_handler(req);
  // The delay applies even when answer is false, so a test can make the server hold a connection
  // and then drop it.
  std::this_thread::sleep_for(std::chrono::milliseconds(resp.delayMs));
  if (!resp.answer) return;
  // The reason phrase is always "X"; only the status number varies.
  std::string head = "HTTP/1.1 " + std::to_string(resp.status) + " X\r\nContent-Type: " +
                     resp.contentType + "\r\n";
  if (resp.contentLength) head += "Content-Length: " + std::to_string(resp.body.size()) + "\r\n";
  for (const auto& header : resp.headers) head += header.first + ": " + header.second + "\r\n";
  head += "Connection: close\r\n\r\n";
  // With pauseMs set, the head and the first pauseAfter body bytes go out, then the rest after the
  // pause: a 10-byte body with pauseAfter 4 sends 4 bytes, pauses, then sends 6. pauseAfter is
  // clamped to the body size, so a larger value sends everything at once with no pause.
  const size_t first =
      resp.pauseMs > 0 ? std::min(resp.pauseAfter, resp.body.size()) : resp.body.size();
  SendAll(s, head + resp.body.substr(0, first));
  if (first < resp.body.size()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(resp.pauseMs));
    SendAll(s, resp.body.substr(first));
  }
  // Shutting down the send side marks the end of the reply, which is how a reply without
  // Content-Length ends its body, before Serve closes the socket.
  shutdown(s, SD_SEND);
}
