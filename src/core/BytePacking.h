/*
 * Stores integers lowest byte first, whatever the machine's own byte order; buf must have room
 * from index on.
 */
#pragma once
// Little-endian numbers written into byte buffers.
#include <cstddef>
#include <cstdint>

namespace core {

inline void PutUInt32LE(std::uint32_t value, std::uint8_t* buf, std::size_t index) {
  for (int i = 0; i < 4; ++i) buf[index + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutUInt16LE(std::uint16_t value, std::uint8_t* buf, std::size_t index) {
  // 0x1234 is stored as 0x34, 0x12.
  buf[index] = static_cast<std::uint8_t>(value);
  buf[index + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace core
