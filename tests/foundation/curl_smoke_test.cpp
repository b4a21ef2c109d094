/*
 * Checks that the linked HTTP library works at two levels: a form POST to a loopback HTTP server,
 * and an HTTPS GET to a one-shot TLS server built here on mbed TLS. Perform runs one whole
 * transfer, from global init to cleanup, and returns the result code, status and collected body.
 * The TLS server binds port 0 so that the system picks a free port, reads that port back, and
 * serves a single connection on its own thread, recording the request head for the test to check.
 */
#include <winsock2.h>

#include <curl/curl.h>
#include <mbedtls/certs.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "tests/support/LoopbackHttpServer.h"

namespace {

// curl's write callback: it appends each chunk to the string passed as CURLOPT_WRITEDATA and
// returns the full byte count, since any other count makes curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One HTTPS exchange on 127.0.0.1 with mbed TLS's self-signed test certificate: reads a request
// head and answers "200 secret".
class LoopbackTlsServer {
 public:
  LoopbackTlsServer() {
    mbedtls_net_init(&m_listen);
    mbedtls_ssl_config_init(&m_config);
    mbedtls_x509_crt_init(&m_cert);
    mbedtls_pk_init(&m_key);
    mbedtls_entropy_init(&m_entropy);
    mbedtls_ctr_drbg_init(&m_random);
    // The && chain stops at the first failing step, leaving m_ok false and the port 0, so no
    // serving thread starts and the test fails on port() instead of hanging.
    m_ok = mbedtls_ctr_drbg_seed(&m_random, mbedtls_entropy_func, &m_entropy, nullptr, 0) == 0 &&
           mbedtls_x509_crt_parse(&m_cert, reinterpret_cast<const unsigned char*>(mbedtls_test_srv_crt),
                                  mbedtls_test_srv_crt_len) == 0 &&
           mbedtls_pk_parse_key(&m_key, reinterpret_cast<const unsigned char*>(mbedtls_test_srv_key),
                                mbedtls_test_srv_key_len, nullptr, 0) == 0 &&
           mbedtls_ssl_config_defaults(&m_config, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                       MBEDTLS_SSL_PRESET_DEFAULT) == 0 &&
           mbedtls_ssl_conf_own_cert(&m_config, &m_cert, &m_key) == 0 &&
           mbedtls_net_bind(&m_listen, "127.0.0.1", "0", MBEDTLS_NET_PROTO_TCP) == 0;
    mbedtls_ssl_conf_rng(&m_config, mbedtls_ctr_drbg_random, &m_random);
    sockaddr_in address = {};
    int length = sizeof address;
    // getsockname gives the port the system chose for port "0"; ntohs turns it from network byte
    // order.
    if (m_ok && getsockname(m_listen.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      m_port = ntohs(address.sin_port);
    if (m_port) m_thread = std::thread([this] { Serve(); });
  }
  ~LoopbackTlsServer() {
    mbedtls_net_free(&m_listen);  // ends a pending accept
    // Joined before the rest is freed because Serve uses m_config, and through it the certificate,
    // key and random generator.
    if (m_thread.joinable()) m_thread.join();
    mbedtls_ctr_drbg_free(&m_random);
    mbedtls_entropy_free(&m_entropy);
    mbedtls_pk_free(&m_key);
    mbedtls_x509_crt_free(&m_cert);
    mbedtls_ssl_config_free(&m_config);
  }
  int port() const { return m_port; }
  std::string request() const { return m_request; }

 private:
  // Handles exactly one connection: it reads until the blank line ending the request head, or
  // until a read returns zero or an error, and then sends the same answer whatever arrived.
  void Serve() {
    mbedtls_net_context client;
    mbedtls_net_init(&client);
    mbedtls_ssl_context ssl;
    mbedtls_ssl_init(&ssl);
    if (mbedtls_net_accept(&m_listen, &client, nullptr, 0, nullptr) == 0 && mbedtls_ssl_setup(&ssl, &m_config) == 0) {
      mbedtls_ssl_set_bio(&ssl, &client, mbedtls_net_send, mbedtls_net_recv, nullptr);
      unsigned char buffer[1024];
      int got = 0;
      while (m_request.find("\r\n\r\n") == std::string::npos &&
             (got = mbedtls_ssl_read(&ssl, buffer, sizeof buffer)) > 0)
        m_request.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(got));
      // Content-Length 6 is the length of "secret"; sizeof answer - 1 leaves out the terminating
      // NUL.
      const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecret";
      mbedtls_ssl_write(&ssl, reinterpret_cast<const unsigned char*>(answer), sizeof answer - 1);
      mbedtls_ssl_close_notify(&ssl);
    }
    mbedtls_ssl_free(&ssl);
    mbedtls_net_free(&client);
  }

  mbedtls_net_context m_listen;
  mbedtls_ssl_config m_config;
  mbedtls_x509_crt m_cert;
  mbedtls_pk_context m_key;
  mbedtls_entropy_context m_entropy;
  mbedtls_ctr_drbg_context m_random;
  bool m_ok = false;
  int m_port = 0;
  std::string m_request;
  std::thread m_thread;
};

// One transfer to `url` with `configure`'s options on top of the collecting ones.
struct Transfer {
  // rc starts as CURLE_FAILED_INIT, so a failed global or handle init shows as a failure; status
  // stays 0 when no response arrives.
  CURLcode rc = CURLE_FAILED_INIT;
  long status = 0;
  std::string body;
};

// configure runs after the collecting options and may add to or override them; the 20-second
// timeout keeps a silent server from hanging the test.
Transfer Perform(const std::string& url, const std::function<void(CURL*)>& configure) {
  Transfer transfer;
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return transfer;
  if (CURL* curl = curl_easy_init()) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    configure(curl);
    transfer.rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.status);
    curl_easy_cleanup(curl);
  }
  curl_global_cleanup();
  return transfer;
}

}  // namespace

TEST(CurlSmoke, PostsAFormToALoopbackServerAndReadsTheAnswer) {
  LoopbackHttpServer server([](const HttpRequest& req) {
    return HttpResponse{200, "application/json", "{\"echo\":\"" + req.body + "\"}"};
  });
  ASSERT_TRUE(server.ok());
  const Transfer transfer = Perform(server.Url("/Interface/Test"), [](CURL* curl) {
    // Setting POSTFIELDS makes curl send a POST with a form-encoded body, which the server echoes
    // back inside its JSON.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "data=abc");
  });

  ASSERT_EQ(transfer.rc, CURLE_OK) << curl_easy_strerror(transfer.rc);
  EXPECT_EQ(transfer.status, 200);
  EXPECT_EQ(transfer.body, "{\"echo\":\"data=abc\"}");
  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].target, "/Interface/Test");
  EXPECT_EQ(reqs[0].headers.at("content-type"), "application/x-www-form-urlencoded");
}

// The program fetches HTTPS addresses (downloads the service names) without checking the
// server's certificate, through the TLS library built into the HTTP library.
TEST(CurlSmoke, FetchesOverHttpsWithoutCheckingTheCertificate) {
  LoopbackTlsServer server;
  ASSERT_NE(server.port(), 0);
  const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/file.bin";
  const Transfer transfer = Perform(url, [](CURL* curl) {
    // Both checks are turned off, since the test certificate is self-signed and would fail peer
    // verification.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  });

  ASSERT_EQ(transfer.rc, CURLE_OK) << curl_easy_strerror(transfer.rc);
  EXPECT_EQ(transfer.status, 200);
  EXPECT_EQ(transfer.body, "secret");
  // rfind with position 0 only matches at the start, so this checks that the request begins with
  // that exact request line.
  EXPECT_EQ(server.request().rfind("GET /file.bin HTTP/1.1\r\n", 0), 0u) << server.request();
}
