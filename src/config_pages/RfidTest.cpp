/*
 * Exchanges RFID settings, calibration and tag data with the printer, each call opening its own
 * DevicePort for the length of the exchange. Input is checked before the port is opened, so a
 * refused value sends nothing. Setting a value is a write followed by a read of the same key, and
 * the two are compared as numbers. Callers must tell an empty optional, where no exchange was
 * completed, from an empty string, where a failure or an empty reply has ended it.
 */
#include "config_pages/RfidTest.h"

#include <exception>

#include "config_pages/FrameIo.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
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

const QString kMessageTitle = QStringLiteral("_MSG_Title_Message");

core::Notice RangeNotice(const char* key, int min, int max) {
  return core::Notice::Info(kMessageTitle, QString::fromLatin1(key), {QString::number(min), QString::number(max)});
}

}  // namespace

std::optional<QString> GetRfidSetting(printer::PrinterDevice& device, RfidSetting setting, core::Prompts& prompts) {
  DevicePort port(device);
  if (!port.IsOpen()) return std::nullopt;
  // Drained before the question so that bytes left from earlier traffic are not taken for its
  // answer.
  printer::DrainPortInput();
  const printer::Reply<std::optional<QString>> asked = AskedValue(KeyOf(setting));
  if (asked.status.LineFailed()) return std::nullopt;  // said where it was asked
  // A missing value and an empty one are treated alike: both show the read error and return an
  // empty string.
  const QString reply = asked.value.value_or(QString());
  if (reply.isEmpty()) prompts.Show(core::Notice::Info(kMessageTitle, QStringLiteral("_Err_ReadData")));
  return reply;
}

core::Outcome SetRfidSetting(printer::PrinterDevice& device, RfidSetting setting, const QString& text) {
  // Only the two powers are range checked; a position offset goes to the printer as typed.
  if (setting != RfidSetting::PosOffset) {
    const auto power = WholeNumber(text);
    if (!power || *power < 0 || *power > kRfidPowerMax)
      return core::Outcome::Failed(RangeNotice("Lang_All_00210216_19", 0, kRfidPowerMax));
  }
  bool taken = false;
  {
    DevicePort port(device);
    if (!port.IsOpen()) return core::Outcome::Quiet();
    if (printer::SendSetVal3(KeyOf(setting), platform::ToAnsi(text)) == 0) {
      const printer::Reply<std::optional<QString>> asked = AskedValue(KeyOf(setting));
      if (asked.status.LineFailed()) return core::Outcome::Quiet();  // said where it was asked
      const auto back = WholeNumber(asked.value.value_or(QString()));
      // Comparing numbers lets a typed "07" match a reply of "7". The test of back comes first
      // because two empty optionals compare equal, which would pass an unreadable reply to an
      // unreadable text as taken.
      taken = back && back == WholeNumber(text);
    }
  }
  return SetOutcome(taken);
}

core::Outcome CalibrateRfid(printer::PrinterDevice& device) {
  bool written = false;
  {
    DevicePort port(device);
    if (!port.IsOpen()) return core::Outcome::Quiet();
    written = printer::SendDoCmd(printer::CmdName_rfid_calibrate) == 0;
  }
  return SetOutcome(written);
}

std::optional<QString> ReadRfidTag(printer::PrinterDevice& device, bool firstMode, const QString& lengthText,
                                   core::Prompts& prompts, const std::function<void()>& portOpened) {
  const auto length = WholeNumber(lengthText);
  // The length must be even as well as in range: 8 passes, while 7 and 14 are refused with the
  // same notice.
  if (!length || *length < kRfidReadLengthMin || *length > kRfidReadLengthMax || *length % 2 != 0) {
    prompts.Show(RangeNotice("Lang_All_00210216_20", kRfidReadLengthMin, kRfidReadLengthMax));
    return std::nullopt;
  }
  try {
    DevicePort port(device);
    if (!port.IsOpen()) return std::nullopt;
    if (portOpened) portOpened();
    printer::DrainPortInput();
    // A length of 8 gives "r,h,2,1,8" in the first mode and "r,h,0,2,8" in the second.
    const QString request =
        (firstMode ? QStringLiteral("r,h,2,1,") : QStringLiteral("r,h,0,2,")) + QString::number(*length);
    if (device.SetVal(printer::CmdName_rfid_wr, request.toLatin1()) != 0) {
      prompts.Show(core::Notice::Error(QStringLiteral("_Err_WriteData")));
      return QString();
    }
    printer::Session& session = printer::CurrentSession();
    const printer::Reply<QString> reply = printer::ReadReplyTextExistReply(session);
    // A reply the line failed is no empty tag: it is said.
    if (printer::ReportIfLineFailed(session, reply.status)) return QString();
    return reply.value;
  } catch (const std::exception& e) {
    core::Notice broke = core::Notice::Info(kMessageTitle, QStringLiteral("Lang_Word_BreakDown"));
    broke.ThenLiteral(u' ' + QString::fromLocal8Bit(e.what()) + QStringLiteral(" (TfraRfidTest.btnRfid_GetClick)"));
    prompts.Show(broke);
    return QString();
  }
}

QString RfidDataLengthText(const QString& hex) {
  // Two digits make a byte: "E200" gives "2", "E20" gives an empty text, and an empty input gives
  // "0".
  return hex.size() % 2 == 0 ? QString::number(hex.size() / 2) : QString();
}

}  // namespace config
