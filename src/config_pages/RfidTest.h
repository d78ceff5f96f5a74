#pragma once
// The RFID test frame's work with the printer, on the GUI thread, through the
// device object (its open and close report their own failures): the read
// power, write power and position offset, the calibration and reading a tag.
// A setting counts as set only when the printer reads it back.
#include <QString>
#include <functional>
#include <optional>

#include "core/Notice.h"
#include "core/Prompts.h"

namespace printer {
class PrinterDevice;
}

namespace config {

enum class RfidSetting { ReadPower, WritePower, PosOffset };

inline constexpr int kRfidPowerMax = 27;
inline constexpr int kRfidReadLengthMin = 2;
inline constexpr int kRfidReadLengthMax = 12;

// The printer's value of the setting: nothing when the port did not open or
// the line failed under the question (said; the edit stays); else the reply,
// empty after the language's "_Err_ReadData" is told, the port still open.
std::optional<QString> GetRfidSetting(printer::PrinterDevice& device, RfidSetting setting, core::Prompts& prompts);
// Checks a power (0 to 27), sends the text as it is and reads it back; done,
// saying so, only when the printer holds it, else failed with the write error
// or the range. Quiet when the port did not open.
core::Outcome SetRfidSetting(printer::PrinterDevice& device, RfidSetting setting, const QString& text);
// Sends "rfid_calibrate"; done, saying so, when it was written.
core::Outcome CalibrateRfid(printer::PrinterDevice& device);
// Reads LengthText bytes (even, 2 to 12) of the tag by the first or the second
// read mode; nothing when refused (the range told) or the port did not open,
// else the reply (empty when the request could not be sent, the line failed
// under the reply or the exchange broke down, each told once).
// PortOpened runs once the port is open, before anything is sent.
std::optional<QString> ReadRfidTag(printer::PrinterDevice& device, bool firstMode, const QString& lengthText,
                                   core::Prompts& prompts, const std::function<void()>& portOpened = {});
// The length in bytes of a hexadecimal text; empty for an odd count of digits.
QString RfidDataLengthText(const QString& hex);

}  // namespace config
