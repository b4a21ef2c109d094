/*
 * Derives the client identifier by hashing a fixed prefix joined to the machine identity.
 */
#include "service/ClientId.h"

#include "platform/TextHelpers.h"

std::string ClientIdFromIdentity(const std::string& machineIdentity) {
  return Md5Hex("LumvexClient|" + machineIdentity);
}

std::string ClientId() { return ClientIdFromIdentity(MachineIdentity()); }
