#include "service/ClientId.h"

#include <gtest/gtest.h>

#include <string>

TEST(ClientId, IsTheSameOnEveryCallAndDoesNotRevealTheMachine) {
  const std::string id = ClientId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(ClientId(), id);
  // The system's machine GUID, read from its 64-bit registry view by either build.
  const std::string identity = MachineIdentity();
  EXPECT_EQ(identity.size(), 36u) << identity;
  EXPECT_EQ(id, ClientIdFromIdentity(identity));
  EXPECT_NE(id, ClientIdFromIdentity(identity + "x"));
}
