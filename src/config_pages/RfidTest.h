#pragma once
// The RFID test frame's work with the printer, on the GUI thread, through the
// device object (its open and close report their own failures): the read
// power, write power and position offset, the calibration and reading a tag.
// A setting counts as set only when the printer reads it back.
#include <QString>
#include <functional>
#include <optional>

namespace core {
struct CurrentLanguage;
}
namespace printer {
class PrinterDevice;
}

namespace config {

enum class RfidSetting { ReadPower, WritePower, PosOffset };

inline constexpr int kRfidPowerMax = 27;
inline constexpr int kRfidReadLengthMin = 2;
inline constexpr int kRfidReadLengthMax = 12;

// The printer's value of the setting: nothing when the port did not open (the
// edit stays); else the reply, empty after the language's "_Err_ReadData" box.
std::optional<QString> GetRfidSetting(printer::PrinterDevice& device, RfidSetting setting,
                                      const core::CurrentLanguage& language);
// Checks a power (0 to 27), sends the text as it is and reads it back; the
// success box only when the printer holds it, else the write-error box.
void SetRfidSetting(printer::PrinterDevice& device, RfidSetting setting, const QString& text,
                    const core::CurrentLanguage& language);
// Sends "rfid_calibrate"; the success box when it was written.
void CalibrateRfid(printer::PrinterDevice& device, const core::CurrentLanguage& language);
// Reads LengthText bytes (even, 2 to 12) of the tag by the first or the second
// read mode; nothing when refused or the port did not open, else the reply
// (empty when the exchange broke down). PortOpened runs once the port is open,
// before anything is sent.
std::optional<QString> ReadRfidTag(printer::PrinterDevice& device, bool firstMode, const QString& lengthText,
                                   const std::function<void()>& portOpened = {});
// The length in bytes of a hexadecimal text; empty for an odd count of digits.
QString RfidDataLengthText(const QString& hex);

}  // namespace config
