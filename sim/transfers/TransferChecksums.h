#pragma once
// The sums the simulated printer checks transfers with, computed by its own
// code (it shares none with the program).
#include <QByteArray>
#include <cstdint>

namespace sim {

// The CRC of the framed chunks (register from 0, result inverted) and the
// standard CRC-32, as the simulated printer computes them.
std::uint32_t SimChunkCrc(const QByteArray& data);
std::uint32_t SimStandardCrc(const QByteArray& data);

}  // namespace sim
