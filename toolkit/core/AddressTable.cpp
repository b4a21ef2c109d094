#include "toolkit/core/AddressTable.h"

namespace {

constexpr int kSmallestBits = 6;
// Fibonacci hashing: the product's top bits mix every bit of the address, the low ones included,
// which allocation alignment leaves at zero.
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

}  // namespace

size_t CAddressTable::Home(const void* key) const {
  const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * kMultiplier;
  return static_cast<size_t>(mixed >> (64 - m_bits));
}

size_t CAddressTable::Probe(const void* key) const {
  const size_t mask = m_slots.size() - 1;
  size_t i = Home(key);
  while (m_slots[i].key && m_slots[i].key != key) i = (i + 1) & mask;
  return i;
}

uint64_t CAddressTable::Find(const void* key) const {
  if (m_count == 0) return 0;
  return m_slots[Probe(key)].value;
}

void CAddressTable::Set(const void* key, uint64_t value) {
  if (m_slots.empty()) Resize(kSmallestBits);
  size_t i = Probe(key);
  if (!m_slots[i].key) {
    if ((m_count + 1) * 2 > m_slots.size()) {
      Resize(m_bits + 1);
      i = Probe(key);
    }
    m_slots[i].key = key;
    ++m_count;
  }
  m_slots[i].value = value;
}

void CAddressTable::Erase(const void* key) {
  if (m_count == 0) return;
  const size_t mask = m_slots.size() - 1;
  size_t hole = Probe(key);
  if (!m_slots[hole].key) return;
  // Backward shift: every later entry of the run whose probing passes the hole moves into it, so
  // no look-up stops early at an empty slot that used to hold its way on.
  for (size_t j = (hole + 1) & mask; m_slots[j].key; j = (j + 1) & mask) {
    const size_t travelled = (j - Home(m_slots[j].key)) & mask;
    if (travelled >= ((j - hole) & mask)) {
      m_slots[hole] = m_slots[j];
      hole = j;
    }
  }
  m_slots[hole] = Slot{};
  --m_count;
  if (m_bits > kSmallestBits && m_count * 8 < m_slots.size()) Resize(m_bits - 1);
}

void CAddressTable::Resize(int bits) {
  std::vector<Slot> old(size_t{1} << bits);
  old.swap(m_slots);
  m_bits = bits;
  // Every key is new to the fresh array, so its probing ends at the empty slot it takes.
  for (const Slot& slot : old) {
    if (slot.key) m_slots[Probe(slot.key)] = slot;
  }
}
