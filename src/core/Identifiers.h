#pragma once
// Fresh identifiers: a GUID as 32 hex digits and a time serial.
#include <QString>
#include <cstdint>

namespace core {

QString NewGuidHex32();
std::int64_t NewTimeSerial();

}  // namespace core
