/*
 * Keeps one process-wide table from control address to serial number. A single mutex guards both
 * the table and the serial counter, so registering, leaving and lookups may come from any thread.
 */
#include "toolkit/core/ControlRegistry.h"

#include <mutex>

#include "toolkit/core/AddressTable.h"

namespace {

struct Registry {
  std::mutex lock;
  CAddressTable serials;
  // The counter starts at 1 and only grows, so no registered control receives serial 0.
  uint64_t next = 1;
};

// Never destroyed: controls held by static objects may leave after other statics are gone.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

uint64_t RegisterLiveControl(const void* control) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  const uint64_t serial = r.next++;
  r.serials.Set(control, serial);
  return serial;
}

void UnregisterLiveControl(const void* control) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.serials.Erase(control);
}

uint64_t LiveControlSerial(const void* control) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  return r.serials.Find(control);
}
