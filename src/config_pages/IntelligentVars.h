#pragma once
// The ten intelligent variables of the printers that keep them ("V00" to
// "V09"), read and set one at a time through the device object, on the GUI
// thread. A value counts as set only when the printer reads it back.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/Notice.h"
#include "core/Prompts.h"

namespace printer {
class PrinterDevice;
}

namespace config {

inline constexpr int kIntelligentVarCount = 10;
inline constexpr int kIntelligentVarMaxLength = 16;

// The text key of variable Index (1 to 10): "V00" for 1 ... "V09" for 10, quoted.
QByteArray IntelligentVarKey(printer::PrinterDevice& device, int index);
// The printer's value, empty when it holds none; nothing when the port did not
// open, the line failed under the question or no answer came (each told once).
std::optional<QString> GetIntelligentVar(printer::PrinterDevice& device, int index, core::Prompts& prompts);
// Sends the text as it is and reads it back; done, saying so, only when the
// printer holds it, else failed with the write error. Quiet when the port did
// not open (the port has reported it).
core::Outcome SetIntelligentVar(printer::PrinterDevice& device, int index, const QString& text);

}  // namespace config
