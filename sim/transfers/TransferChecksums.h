#pragma once
// The sums the simulated printer checks transfers with, computed by its own
// code (it shares none with the program).
#include <QByteArrayView>
#include <cstdint>

namespace sim {

// The CRC of the framed chunks (register from 0, result inverted) and the
// standard CRC-32, as the simulated printer computes them.
std::uint32_t SimChunkCrc(QByteArrayView data);
std::uint32_t SimStandardCrc(QByteArrayView data);

}  // namespace sim
