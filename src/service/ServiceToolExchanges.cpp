#include "service/ServiceToolExchanges.h"

#include <QFile>
#include <algorithm>
#include <initializer_list>

#include "core/AppContext.h"
#include "platform/Clock.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "service/ServiceToolValues.h"

namespace service {

namespace {

using namespace printer;

constexpr int kKeyReplyWaitMs = 2000;
constexpr int kKeyReplyPollMs = 20;
constexpr int kKeyReplySize = 128;

// The current port held for one exchange, closed as CloseCurrentPortEth closes.
Connection ConnectForExchange() { return ConnectCurrentPort({}, CloseEth); }

SendOutcome Outcome(bool written) { return written ? SendOutcome::Written : SendOutcome::WriteFailed; }

QByteArray Ascii(const QString& text) { return text.toLatin1(); }

// Each text fits inside the quotes of its setval line; a line that cannot
// carry one would be dropped at the send, after the others went out.
bool Sendable(std::initializer_list<QString> texts) {
  return std::all_of(texts.begin(), texts.end(), [](const QString& text) { return IsSafeCommandValue(Ascii(text)); });
}

// Reads the reply of the key download: it ends as soon as two bytes came, the
// wait of the exchange being its upper bound.
QByteArray ReadKeyReply() {
  QByteArray reply;
  QByteArray buf(kKeyReplySize, '\0');
  const std::uint32_t start = platform::Clock().TickCount();
  while (reply.size() < 2 && platform::Clock().TickCount() - start < kKeyReplyWaitMs) {
    platform::Clock().Sleep(kKeyReplyPollMs);
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadData(buf.data(), kKeyReplySize - reply.size(), got));
    if (got > 0) reply += buf.left(got);
  }
  return reply;
}

}  // namespace

SendOutcome SendAdvancedCalibration(const QString& paperLength, const QString& gapLength) {
  if (!Sendable({paperLength, gapLength})) return SendOutcome::Unsendable;
  const Connection port = ConnectForExchange();
  if (!port.IsOpen()) return SendOutcome::NotOpened;
  // A value the line did not take ends the setting: the other goes out with it or not at all.
  return Outcome(SendSetValLower(CmdName_calibration_paper_len, Ascii(paperLength)) == 0 &&
                 SendSetValLower(CmdName_calibration_gap_len, Ascii(gapLength)) == 0);
}

SendOutcome SendPressureCalibration(const QString& x, const QString& y, const QString& z) {
  if (!Sendable({x, y, z})) return SendOutcome::Unsendable;
  const Connection port = ConnectForExchange();
  if (!port.IsOpen()) return SendOutcome::NotOpened;
  return Outcome(SendSetValLower(CmdName_pressure_calibration, Ascii(x + u',' + y + u',' + z)) == 0);
}

ArmModeOutcome SendArmMode(const core::CurrentLanguage& language, const QString& armModeCaption,
                           const QString& blowTime) {
  ArmModeOutcome outcome;
  outcome.unsendable = !Sendable({blowTime});
  if (outcome.unsendable) return outcome;
  const Connection port = ConnectForExchange();
  if (!port.IsOpen()) return outcome;
  outcome.opened = true;
  const valuelists::ValueList modes = BuildArmModeList(language);
  int found = 0;
  QString value;
  valuelists::CaptionToValue(armModeCaption, &modes, found, value);
  if (found == 1) outcome.armModeWritten = SendSetValLower(CmdName_arm_mode, Ascii(value)) == 0;
  // An arm mode the line did not take ends the setting.
  if (outcome.armModeWritten == false) return outcome;
  outcome.blowTimeWritten = SendSetValLower(CmdName_blow_time, Ascii(blowTime)) == 0;
  return outcome;
}

CodePageStep RunCodePageStep(std::uint8_t zone, const QString& caption, const QString& listValue) {
  const int mode = CurrentSession().ProtocolMode();
  // The first write the line refuses ends the step: nothing more is sent on it.
  bool ok = true;
  if (mode == 2) {
    const std::optional<QString> value = CodePageStepValue(caption, listValue);
    if (!value) return CodePageStep::NothingSent;
    ok = SendSetVal2(CmdName_code_page, value->toLatin1()) == 0;
  } else if (mode == 1) {
    if (zone == 0) NumKeySendDoCmd(2, ok, false, CmdName_unlock_para);
    // The printer keeps the page number in 16 bits, as the configuration page
    // writes it: the pages past 255 (UTF-8 is 10000) would lose their high byte.
    if (ok && !listValue.isEmpty())
      NumKeySetWord(2, ok, false, zone, KeyNo_code_page, static_cast<std::uint16_t>(listValue.toUInt()));
    if (ok) NumKeySendDoCmd(2, ok, false, CmdName_save_param_zone);
  }
  if (ok) ok = OpenSendDoCmd2(CmdName_configguration_page) == 0;
  return ok ? CodePageStep::Sent : CodePageStep::WriteFailed;
}

std::optional<QString> ReadConfigurationText() {
  const Connection port = ConnectForExchange();
  if (!port.IsOpen()) return std::nullopt;
  Session& session = CurrentSession();
  // A question the line fails is no answer: it is said, and what shows stays.
  const Status asked = SendDo(session, CmdName_disp_configuration);
  const Reply<QString> reply = asked.Ok() ? ReadReplyTextReply(session) : Reply<QString>{{}, asked};
  if (ReportIfLineFailed(session, reply.status)) return std::nullopt;
  return reply.value;
}

KeyDownload DownloadKeyFile(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return KeyDownload::Unreadable;
  // One byte past the largest key is enough to refuse a longer file, or a
  // device that never ends.
  const std::optional<QByteArray> packet = BuildKeyPacket(file.read(kMaxKeyBytes + 1));
  if (!packet) return KeyDownload::TooLarge;
  const Connection port = ConnectForExchange();
  if (!port.IsOpen()) return KeyDownload::NotOpened;
  const bool written = SendDoCmd(CmdName_rsa_key_download) == 0 &&
                       PrtLibWriteData(packet->constData(), static_cast<std::int32_t>(packet->size())) == 0;
  const QByteArray reply = written ? ReadKeyReply() : QByteArray();
  if (!written) return KeyDownload::WriteFailed;
  return reply.startsWith("OK") ? KeyDownload::Taken : KeyDownload::Refused;
}

BadDotsReply ReadBadDots(const std::atomic<bool>* cancel) {
  BadDotsReply reply;
  const Connection port = ConnectCurrentPort();
  if (!port.IsOpen()) return reply;
  reply.opened = true;
  DrainPortInput();
  // Closed before the question: the printer is not set measuring its head.
  if (cancel != nullptr && cancel->load()) return reply;
  int count = 0;
  GetBadDotsVal(CmdName_bad_dots, count, reply.text, cancel);
  return reply;
}

}  // namespace service
