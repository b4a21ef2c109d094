// The HTTP library is set up once per test program, as the main window does at start-up.
#include <gtest/gtest.h>

#include "service/HttpClient.h"

namespace {

class HttpLibrary : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(UtilsCurl::InitHttpLibrary()); }
  void TearDown() override { UtilsCurl::CleanupHttpLibrary(); }
};

const ::testing::Environment* const kHttpLibrary =
    ::testing::AddGlobalTestEnvironment(new HttpLibrary);

}  // namespace
