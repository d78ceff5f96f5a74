#pragma once
// The sums the simulated printer checks transfers with, computed apart from
// the program's framing code (it shares none with the program).
#include <QByteArrayView>
#include <cstdint>

namespace sim {

// The reflected CRC-32 register (polynomial EDB88320) after data, from the
// register value crc, not inverted: a long body can be taken piece by piece.
std::uint32_t SimCrcRegister(std::uint32_t crc, QByteArrayView data);

// The CRC of the framed chunks (register from 0, result inverted) and the
// standard CRC-32, as the simulated printer computes them.
inline std::uint32_t SimChunkCrc(QByteArrayView data) { return ~SimCrcRegister(0, data); }
inline std::uint32_t SimStandardCrc(QByteArrayView data) { return ~SimCrcRegister(0xFFFFFFFFu, data); }

}  // namespace sim
