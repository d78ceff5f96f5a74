#pragma once
// The ten intelligent variables of the printers that keep them ("V00" to
// "V09"), read and set one at a time through the device object, on the GUI
// thread. A value counts as set only when the printer reads it back.
#include <QByteArray>
#include <QString>
#include <optional>

namespace core {
struct CurrentLanguage;
}
namespace printer {
class PrinterDevice;
}

namespace config {

inline constexpr int kIntelligentVarCount = 10;
inline constexpr int kIntelligentVarMaxLength = 16;

// The text key of variable Index (1 to 10): "V00" for 1 ... "V09" for 10, quoted.
QByteArray IntelligentVarKey(printer::PrinterDevice& device, int index);
// The printer's value: nothing when the port did not open or the reply was empty.
std::optional<QString> GetIntelligentVar(printer::PrinterDevice& device, int index);
// Sends the text as it is and reads it back; the success box only when the
// printer holds it, else the write-error box. Nothing when the port did not open.
void SetIntelligentVar(printer::PrinterDevice& device, int index, const QString& text,
                       const core::CurrentLanguage& language);

}  // namespace config
