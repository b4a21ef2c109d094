/*
 * Plays the web service for tests on a LoopbackHttpServer. A GET for a target registered with
 * Serve gets those bytes. Every other request body is opened as an "s=" hex envelope: it is
 * deciphered, parsed as JSON, checked against its MD5 signature and recorded. Only a POST to the
 * API path with a valid signature gets the reply scripted for its type; the rest get 400 when the
 * signature fails and 404 otherwise. Script, Serve and envelopes share their maps and list with
 * the server thread, so each takes the mutex that Answer holds.
 */
#include "tests/support/ServiceStandIn.h"

#include <mbedtls/des.h>
#include <mbedtls/md5.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "ServiceConfig.h"

namespace {

// The digest becomes 32 lower-case hex digits, the form the signature and the key are compared and
// cut from.
std::string Md5HexOf(const std::string& text) {
  unsigned char digest[16];
  mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

bool FromHex(const std::string& hex, std::string& bytes) {
  // Only lower-case digits are accepted, and an odd length fails at once.
  if (hex.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  return true;
}

// DES-CBC with the key and vector both the first 8 digits of the passphrase's MD5, then the
// PKCS #5 padding checked and removed.
bool Decipher(const std::string& hex, std::string& plain) {
  std::string cipher;
  // The cipher text must be non-empty and a whole number of 8-byte DES blocks.
  if (!FromHex(hex, cipher) || cipher.empty() || cipher.size() % 8) return false;
  unsigned char key[8], iv[8];
  // The key is the first 8 hex characters as text bytes, not the first 8 bytes of the binary
  // digest.
  std::memcpy(key, Md5HexOf(g_strCipherPass).data(), 8);
  // The vector is a separate copy because the CBC call updates it in place.
  std::memcpy(iv, key, 8);
  plain.assign(cipher.size(), '\0');
  mbedtls_des_context des;
  mbedtls_des_init(&des);
  mbedtls_des_setkey_dec(&des, key);
  mbedtls_des_crypt_cbc(&des, MBEDTLS_DES_DECRYPT, cipher.size(), iv,
                        reinterpret_cast<const unsigned char*>(cipher.data()),
                        reinterpret_cast<unsigned char*>(&plain[0]));
  mbedtls_des_free(&des);
  // The plain text is never empty here, since the cipher was not. The last byte n must be 1 to 8
  // and the last n bytes must all equal n; three bytes of 3, for example, are removed.
  const size_t pad = static_cast<unsigned char>(plain.back());
  if (pad < 1 || pad > 8) return false;
  for (size_t i = plain.size() - pad; i < plain.size(); ++i)
    if (static_cast<unsigned char>(plain[i]) != pad) return false;
  plain.resize(plain.size() - pad);
  return true;
}

// The data as signed: a text member's value, or an object member's text exactly as it was sent
// (the envelope's members are sorted, so "data" comes first and "sign" right after it).
std::string SignedData(const std::string& text, const Json::Value& data) {
  if (data.isString()) return data.asString();
  const std::string head = "{\"data\":";
  // rfind takes the last ",\"sign\":" so that similar text inside the data does not cut it short.
  const size_t end = text.rfind(",\"sign\":");
  // When the text does not start with the data member, or has no sign member, the signed data is
  // empty and the signature covers the type alone.
  if (text.compare(0, head.size(), head) != 0 || end == std::string::npos) return std::string();
  return text.substr(head.size(), end - head.size());
}

// Every failure returns the envelope with its default fields, and it is recorded anyway.
// deciphered becomes true only once the JSON has both text members.
RecordedEnvelope Open(const std::string& body) {
  RecordedEnvelope envelope;
  if (body.compare(0, 2, "s=") != 0 || !Decipher(body.substr(2), envelope.text)) return envelope;
  Json::Value root;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const char* begin = envelope.text.data();
  if (!reader->parse(begin, begin + envelope.text.size(), &root, nullptr) || !root.isObject() ||
      !root["type"].isString() || !root["sign"].isString())
    return envelope;
  envelope.deciphered = true;
  envelope.type = root["type"].asString();
  envelope.data = root["data"];
  // The expected signature is the MD5 hex of the type followed by the signed data text.
  envelope.signOk =
      Md5HexOf(envelope.type + SignedData(envelope.text, envelope.data)) == root["sign"].asString();
  return envelope;
}

}  // namespace

ServiceStandIn::ServiceStandIn(int port)
    : m_server([this](const HttpRequest& request) { return Answer(request); }, port) {}

// Gives 0 unless the configured service URL points at the loopback address. Otherwise it gives the
// digits after the loopback prefix, read by atoi up to the first non-digit such as a slash.
int ServiceStandIn::ConfiguredPort() {
  const std::string loopback = "http://127.0.0.1:";
  const std::string url = g_strServiceUrl;
  if (url.compare(0, loopback.size(), loopback) != 0) return 0;
  return std::atoi(url.c_str() + loopback.size());
}

void ServiceStandIn::Script(const std::string& type, const HttpResponse& reply) {
  std::lock_guard<std::mutex> hold(m_lock);
  // Scripting a type again replaces its earlier reply.
  m_script[type] = reply;
}

void ServiceStandIn::Serve(const std::string& target, const std::string& bytes) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_files[target] = bytes;
}

HttpResponse ServiceStandIn::Json(const std::string& utf8Text, int status) {
  HttpResponse reply;
  reply.status = status;
  reply.contentType = "application/json;charset=utf-8";
  reply.body = utf8Text;
  return reply;
}

std::vector<RecordedEnvelope> ServiceStandIn::envelopes() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_envelopes;
}

HttpResponse ServiceStandIn::Answer(const HttpRequest& request) {
  std::lock_guard<std::mutex> hold(m_lock);
  const auto file = m_files.find(request.target);
  // Registered files are served only to GET. A POST to the same target falls through to envelope
  // handling.
  if (request.method == "GET" && file != m_files.end()) {
    HttpResponse download;
    download.contentType = "application/octet-stream";
    download.body = file->second;
    return download;
  }
  const RecordedEnvelope envelope = Open(request.body);
  // Every request that is not a file download is recorded, including refused ones, so tests can
  // inspect bad envelopes too.
  m_envelopes.push_back(envelope);
  HttpResponse refused;
  // A failed signature is refused with 400. A good signature on the wrong method or path, or with
  // an unscripted type, gets 404.
  refused.status = envelope.signOk ? 404 : 400;
  if (request.method != "POST" || request.target != "/Interface/MorvaneApi" || !envelope.signOk)
    return refused;
  const auto scripted = m_script.find(envelope.type);
  return scripted == m_script.end() ? refused : scripted->second;
}
