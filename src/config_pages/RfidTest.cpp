#include "config_pages/RfidTest.h"

#include <exception>

#include "config_pages/FrameIo.h"
#include "config_pages/LangTexts.h"
#include "core/CurrentLanguage.h"
#include "core/MessageBoxes.h"
#include "core/TextEdits.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"

namespace config {
namespace {

const QByteArray& KeyOf(RfidSetting setting) {
  switch (setting) {
    case RfidSetting::ReadPower: return printer::CmdName_rfid_read_power;
    case RfidSetting::WritePower: return printer::CmdName_rfid_write_power;
    case RfidSetting::PosOffset: return printer::CmdName_rfid_pos_offset;
  }
  return printer::CmdName_rfid_pos_offset;
}

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? std::optional(n) : std::nullopt;
}

void RangeBox(const char* key, int min, int max) {
  core::InfoBox(core::FormatPercent(LangText(QString::fromLatin1(key)), {QString::number(min), QString::number(max)}));
}

}  // namespace

std::optional<QString> GetRfidSetting(printer::PrinterDevice& device, RfidSetting setting,
                                      const core::CurrentLanguage& language) {
  DevicePort port(device);
  if (!port.IsOpen()) return std::nullopt;
  printer::DrainPortInput();
  const QString reply = AskedValue(KeyOf(setting));
  if (reply.isEmpty()) core::InfoBox(language.errReadData);
  return reply;
}

void SetRfidSetting(printer::PrinterDevice& device, RfidSetting setting, const QString& text,
                    const core::CurrentLanguage& language) {
  if (setting != RfidSetting::PosOffset) {
    const auto power = WholeNumber(text);
    if (!power || *power < 0 || *power > kRfidPowerMax) {
      RangeBox("Lang_All_00210216_19", 0, kRfidPowerMax);
      return;
    }
  }
  bool taken = false;
  {
    DevicePort port(device);
    if (!port.IsOpen()) return;
    const bool written = printer::SendSetVal3(KeyOf(setting), platform::ToAnsi(text)) == 0;
    const auto back = WholeNumber(AskedValue(KeyOf(setting)));
    taken = written && back && back == WholeNumber(text);
  }
  ShowSetOutcome(taken, language);
}

void CalibrateRfid(printer::PrinterDevice& device, const core::CurrentLanguage& language) {
  bool written = false;
  {
    DevicePort port(device);
    if (!port.IsOpen()) return;
    written = printer::SendDoCmd(printer::CmdName_rfid_calibrate) == 0;
  }
  ShowSetOutcome(written, language);
}

std::optional<QString> ReadRfidTag(printer::PrinterDevice& device, bool firstMode, const QString& lengthText,
                                   const std::function<void()>& portOpened) {
  const auto length = WholeNumber(lengthText);
  if (!length || *length < kRfidReadLengthMin || *length > kRfidReadLengthMax || *length % 2 != 0) {
    RangeBox("Lang_All_00210216_20", kRfidReadLengthMin, kRfidReadLengthMax);
    return std::nullopt;
  }
  try {
    DevicePort port(device);
    if (!port.IsOpen()) return std::nullopt;
    if (portOpened) portOpened();
    printer::DrainPortInput();
    const QString request = (firstMode ? QStringLiteral("r,h,2,1,") : QStringLiteral("r,h,0,2,")) + QString::number(*length);
    device.SetVal(printer::CmdName_rfid_wr, request.toLatin1());
    QString reply;
    printer::ReadReplyTextExist(reply);
    return reply;
  } catch (const std::exception& e) {
    core::InfoBox(LangText(QStringLiteral("Lang_Word_BreakDown")) + u' ' + QString::fromLocal8Bit(e.what()) +
                  QStringLiteral(" (TfraRfidTest.btnRfid_GetClick)"));
    return QString();
  }
}

QString RfidDataLengthText(const QString& hex) {
  return hex.size() % 2 == 0 ? QString::number(hex.size() / 2) : QString();
}

}  // namespace config
