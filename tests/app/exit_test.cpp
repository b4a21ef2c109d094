// The exit while the workers are busy: the web service holds a request open and a converter
// instance is still sending replies. The exit waits for the workers, within its bound, before it
// tears down the HTTP library and the channel, and nothing reaches the window afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "tests/app/MainWindowHarness.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

class ExitTest : public MainWindowTest {
 protected:
  ConverterRecord m_record{m_profile};
  RuntimeKey m_runtime{true};
};

TEST_F(ExitTest, WaitsWithinItsBoundForARequestHeldOpenAndRepliesStillArriving) {
  ServiceStandIn service(ServiceStandIn::ConfiguredPort());
  ASSERT_TRUE(service.ok());
  HttpResponse held = ServiceStandIn::Json("{\"code\":0}");
  held.delayMs = 4000;  // inside the request worker's exchange until the exit
  service.Script("GetUserInfo", held);
  service.Script("GetConfig", held);
  std::string steps;
  for (int percent = 1; percent < 100; ++percent) steps += (steps.empty() ? "" : ",") + std::to_string(percent);
  const std::string file = "C:\\文档\\report.pdf";
  ConverterScript script(m_profile, {"pages\t*\t3", "progress\t*\t" + steps, "delay\t*\t5000"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  wnd().RegisterPdfToFile(1, file);
  ClickStart(0);
  ASSERT_TRUE(PumpUntil([&] { return !service.envelopes().empty() && Row(0, 0).ProgressValue() > 0; }, 10000));

  const Clock::time_point began = Clock::now();
  CloseNow();
  const auto took = Clock::now() - began;
  EXPECT_LT(took, CMorvaneWnd::kWorkerExitBound);
  // Well before the held request would have been answered.
  EXPECT_LT(took, std::chrono::milliseconds(2000));
  // Replies still on their way and the held answer find nothing to touch.
  PumpFor(1000);
}

}  // namespace
