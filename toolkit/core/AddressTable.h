// A map from addresses to numbers, for the live-control registry: every control enters it when
// it is made and leaves when it is destroyed, so a list of ten thousand rows puts some 150,000
// addresses in it. The slots sit in one array (open addressing, linear probing), so a look-up
// usually reads one cache line instead of a bucket and then a node elsewhere in memory. The
// array grows at half full and shrinks again when most addresses have left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CAddressTable {
 public:
  // The number stored for `key`, or 0 when it holds none.
  uint64_t Find(const void* key) const;
  // Stores `value` (not 0) for `key` (not null), replacing any number it held.
  void Set(const void* key, uint64_t value);
  void Erase(const void* key);
  size_t Size() const { return m_count; }

 private:
  struct Slot {
    const void* key = nullptr;
    uint64_t value = 0;
  };

  // The slot the key's probing starts at.
  size_t Home(const void* key) const;
  // The slot that holds the key, or the empty slot where its probing ends.
  size_t Probe(const void* key) const;
  void Resize(int bits);

  std::vector<Slot> m_slots;
  size_t m_count = 0;
  int m_bits = 0;
};
