/*
 * The HTTP client's Post and Download are run against a loopback server that records each request
 * and scripts each reply. Post is checked for what it returns and leaves in the response text,
 * whatever the status or a refused connection; Download for its 0 or 1 result, the file it leaves
 * on disk, redirects, progress percentages and the global switch that aborts a transfer.
 */
#include "service/HttpClient.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using UtilsCurl::CHttpClient;

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Post returns 0 even for a 500 status, so callers must judge the body themselves; the body
// arrives converted from UTF-8 into the program's own text.
TEST(HttpClientPost, ReturnsTheBodyOfAnyStatusConvertedFromUtf8) {
  LoopbackHttpServer server([](const HttpRequest&) {
    return HttpResponse{500, "application/json", u8"{\"resultMsg\":\"服务器忙\"}"};
  });
  ASSERT_TRUE(server.ok());
  std::string response;
  EXPECT_EQ(CHttpClient().Post(server.Url("/Interface/MorvaneApi"), "s=0a1b", response), 0);
  EXPECT_EQ(response, "{\"resultMsg\":\"服务器忙\"}");
  const std::vector<HttpRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/Interface/MorvaneApi");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].body, "s=0a1b");
}

// On a refused connection the result is the nonzero library code and the response is cleared, so
// the earlier "stale" text does not survive.
TEST(HttpClientPost, ARefusedConnectionGivesTheLibraryCodeAndNoAnswer) {
  const std::string url = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/";
  std::string response = "stale";
  EXPECT_NE(CHttpClient().Post(url, "s=", response), 0);
  EXPECT_EQ(response, "");
}

TEST(HttpClientDownload, SucceedsOnlyForA200WhoseAnnouncedLengthArrived) {
  const std::string body(3000, 'x');
  LoopbackHttpServer server([&](const HttpRequest& request) {
    HttpResponse reply;
    reply.body = body;
    if (request.target == "/unannounced") reply.contentLength = false;
    if (request.target == "/empty") reply.body.clear();
    if (request.target == "/missing") reply = HttpResponse{404, "text/html", "<p>not here</p>"};
    // "/hop/N" redirects N times before it serves the body.
    if (request.target.rfind("/hop/", 0) == 0 && request.target != "/hop/0") {
      const int left = std::stoi(request.target.substr(5));
      reply = HttpResponse{302, "text/plain", ""};
      reply.headers = {{"Location", "/hop/" + std::to_string(left - 1)}};
    }
    return reply;
  });
  ASSERT_TRUE(server.ok());
  TempFolder temp;
  struct Case {
    std::string target;
    int result;
    bool file;
    std::string content;
  };
  // Download returns 1 only for a 200 whose announced length arrived, yet a file may be left with
  // 0: the unannounced body and the 404 page are both written out. An empty body succeeds without
  // creating a file; with a fourth redirect nothing is written.
  const Case cases[] = {
      {"/whole", 1, true, body},
      {"/unannounced", 0, true, body},  // the length is unknown, so never matched
      {"/empty", 1, false, ""},        // nothing delivered, nothing created
      {"/missing", 0, true, "<p>not here</p>"},
      {"/hop/3", 1, true, body},
      {"/hop/4", 0, false, ""},  // one redirect too many
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = temp / ("download" + std::to_string(++n) + ".bin");
    EXPECT_EQ(CHttpClient().Download(server.Url(c.target), path), c.result) << c.target;
    EXPECT_EQ(FileExists(path), c.file) << c.target;
    EXPECT_EQ(ReadFileBytes(path), c.content) << c.target;
  }
}

class RecordingProgress : public UtilsCurl::IProgressCallback {
 public:
  bool OnProgress(int percent) override {
    percents.push_back(percent);
    return true;
  }
  std::vector<int> percents;
};

// 999 of 1000 bytes is reported as 99, not rounded up to 100, so 100 appears only when the last
// byte is in.
TEST(HttpClientDownload, ReportsTruncatedPercentages) {
  LoopbackHttpServer server([](const HttpRequest&) {
    HttpResponse reply;
    reply.body = std::string(1000, 'x');
    // The pause holds the transfer at that point long enough for a progress report to see it.
    reply.pauseAfter = 999;  // 99.9 % arrived
    reply.pauseMs = 300;
    return reply;
  });
  TempFolder temp;
  RecordingProgress progress;
  CHttpClient client;
  client.m_pProgress = &progress;
  EXPECT_EQ(client.Download(server.Url("/p"), temp / "p.bin"), 1);
  const std::vector<int>& seen = progress.percents;
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 99), seen.end());
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));  // so 100 only once all had arrived
}

// UtilsCurl::g_bAllowDownload is shared by every download; clearing it from another thread stops
// the running transfer with 0, and a later Download sets it back to true before it starts.
TEST(HttpClientDownload, ClearingTheSwitchAbortsAndTheNextDownloadSetsItAgain) {
  const std::string body(256 * 1024, 'x');
  LoopbackHttpServer server([&](const HttpRequest& request) {
    HttpResponse reply;
    reply.body = body;
    if (request.target == "/slow") {
      reply.pauseAfter = 64 * 1024;
      reply.pauseMs = 1000;
    }
    return reply;
  });
  TempFolder temp;
  const std::string partial = temp / "a.bin";
  int result = -1;
  std::thread downloader([&] { result = CHttpClient().Download(server.Url("/slow"), partial); });
  // Like a download window's cancel button, from another thread while the body is on its way.
  for (int i = 0; i < 500 && ReadFileBytes(partial).empty(); ++i) Sleep(10);
  UtilsCurl::g_bAllowDownload = false;
  downloader.join();
  EXPECT_EQ(result, 0);
  const size_t written = ReadFileBytes(partial).size();
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, body.size());  // left on disk, partly written

  // "/whole" is not "/slow", so it is served in full without a pause.
  EXPECT_EQ(CHttpClient().Download(server.Url("/whole"), temp / "b.bin"), 1);
  EXPECT_TRUE(UtilsCurl::g_bAllowDownload);
  EXPECT_EQ(ReadFileBytes(temp / "b.bin"), body);
}

}  // namespace
