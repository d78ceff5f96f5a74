#include "config_pages/IntelligentVars.h"

#include "config_pages/FrameIo.h"
#include "core/AppContext.h"
#include "platform/TextCodec.h"
#include "printer_io/PrinterDevice.h"

namespace config {
namespace {

printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }

}  // namespace

QByteArray IntelligentVarKey(int index) {
  QString name;
  Device().VarKeyName(index - 1, name);
  return name.toLatin1();
}

std::optional<QString> GetIntelligentVar(int index) {
  DevicePort port;
  if (!port.IsOpen()) return std::nullopt;
  const QString reply = AskedValue(IntelligentVarKey(index));
  if (reply.isEmpty()) return std::nullopt;
  return reply;
}

void SetIntelligentVar(int index, const QString& text) {
  bool taken = false;
  {
    DevicePort port;
    if (!port.IsOpen()) return;
    const QByteArray key = IntelligentVarKey(index);
    taken = Device().SetVal(key, platform::ToAnsi(text)) == 0 && AskedValue(key) == text;
  }
  ShowSetOutcome(taken);
}

}  // namespace config
