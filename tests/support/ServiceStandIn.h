// Stands in for the web service: takes the posted "s=" + hexadecimal cipher text, deciphers it
// with code of its own, checks the sign, records the envelope and answers as the test scripted
// for the request's type.
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

struct RecordedEnvelope {
  bool deciphered = false;  // the body was "s=" + hex of a well padded cipher text of JSON
  bool signOk = false;      // "sign" is the MD5 of "type" and the data text as sent
  std::string text;         // the deciphered envelope
  std::string type;
  Json::Value data;
};

class ServiceStandIn {
 public:
  // Port 0 takes any free port; see ConfiguredPort().
  explicit ServiceStandIn(int port = 0);

  // The loopback port the build's service address names, 0 when it names another host.
  static int ConfiguredPort();

  bool ok() const { return m_server.ok(); }
  std::string InterfaceUrl() const { return m_server.Url("/Interface/MorvaneApi"); }

  // The reply to every later request of `type`; unscripted types get a 404 with no body.
  void Script(const std::string& type, const HttpResponse& reply);
  // GET of `target` answers `bytes`: the download host on the same port.
  void Serve(const std::string& target, const std::string& bytes);
  // A JSON reply; `utf8Text` as it goes on the wire.
  static HttpResponse Json(const std::string& utf8Text, int status = 200);

  std::vector<RecordedEnvelope> envelopes() const;

 private:
  HttpResponse Answer(const HttpRequest& request);

  mutable std::mutex m_lock;
  std::map<std::string, HttpResponse> m_script;
  std::map<std::string, std::string> m_files;
  std::vector<RecordedEnvelope> m_envelopes;
  LoopbackHttpServer m_server;  // last: it serves from its own thread once constructed
};
