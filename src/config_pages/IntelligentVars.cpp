/*
 * Reads and sets one variable per call, each within its own DevicePort scope. A set is proved by
 * asking for the value again, since the return code alone does not count as success.
 */
#include "config_pages/IntelligentVars.h"

#include "config_pages/FrameIo.h"
#include "platform/TextCodec.h"
#include "printer_io/PrinterDevice.h"

namespace config {
QByteArray IntelligentVarKey(printer::PrinterDevice& device, int index) {
  QString name;
  // The device counts from 0, so variable 1 asks for name 0.
  device.VarKeyName(index - 1, name);
  return name.toLatin1();
}

std::optional<QString> GetIntelligentVar(printer::PrinterDevice& device, int index, core::Prompts& prompts) {
  DevicePort port(device);
  if (!port.IsOpen()) return std::nullopt;
  const printer::Reply<std::optional<QString>> reply = AskedValue(IntelligentVarKey(device, index));
  if (reply.status.LineFailed()) return std::nullopt;  // said where it was asked
  if (!reply.value)
    prompts.Show(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_Err_ReadData")));
  return reply.value;
}

core::Outcome SetIntelligentVar(printer::PrinterDevice& device, int index, const QString& text) {
  // Declared outside the block so that the port is closed before the outcome is built.
  bool taken = false;
  {
    DevicePort port(device);
    if (!port.IsOpen()) return core::Outcome::Quiet();
    const QByteArray key = IntelligentVarKey(device, index);
    if (device.SetVal(key, platform::ToAnsi(text)) == 0) {
      const printer::Reply<std::optional<QString>> back = AskedValue(key);
      if (back.status.LineFailed()) return core::Outcome::Quiet();  // said where it was asked
      // A missing reply never equals the text, so it counts as not taken.
      taken = back.value == text;
    }
  }
  return SetOutcome(taken);
}

}  // namespace config
