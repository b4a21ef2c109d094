// The record framing of PowerPoint 97-2003 files and of the drawings inside them: a header of
// version and instance, type and length, then the body; a container's version is 0xF.
#pragma once

#include <cstdint>
#include <string>

inline std::string PptLe16(uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string PptLe32(uint32_t value) {
  return PptLe16(value & 0xFFFF) + PptLe16(value >> 16);
}

inline std::string PptRecord(int version, int instance, uint16_t type, const std::string& body) {
  return PptLe16(static_cast<uint32_t>(version | (instance << 4))) + PptLe16(type) +
         PptLe32(static_cast<uint32_t>(body.size())) + body;
}

inline std::string PptContainer(uint16_t type, const std::string& body, int instance = 0) {
  return PptRecord(0xF, instance, type, body);
}
