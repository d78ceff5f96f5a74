#pragma once
// The largest firmware files the transfers can describe to the printer. A
// larger file is refused before the printer receives anything: its sizes and
// offsets would wrap and the transfer end in a success that sent nothing whole.
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <limits>

namespace downloads {

// The language key of the refusal.
inline const QString kFirmwareTooLargeKey = QStringLiteral("msgFirmwareTooLarge");
// The OTA chunks name their offset in 32 unsigned bits.
inline constexpr qint64 kMaxOtaFileBytes = std::numeric_limits<std::uint32_t>::max();
// The firmware button holds the whole file and counts it in 32-bit signed
// figures, the update_firmware header's size among them.
inline constexpr qint64 kMaxButtonFirmwareBytes = std::numeric_limits<std::int32_t>::max();

}  // namespace downloads
