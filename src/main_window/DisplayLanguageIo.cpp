#include "main_window/DisplayLanguageIo.h"

#include "platform/Clock.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
#include "platform/TextCodec.h"
#include "printer_io/TextCommands.h"

namespace mainwindow {

namespace {

constexpr int kLanguageSelByte = 1;  // the key protocol's byte setter
constexpr int kLanguageSelWord = 2;  // the key protocol's do sender
constexpr int kAfterLanguageSaveMs = 1000;
constexpr int kKeyMode = 1;  // the binary key protocol

bool SendLanguageKeyDo(const QByteArray& name) {
  bool ok = false;
  printer::NumKeySendDoCmd(kLanguageSelWord, ok, false, name);
  return ok;
}

DisplayLanguageSet SetByKey(std::uint8_t value, const PanelRun& run) {
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return DisplayLanguageSet::PortNotOpened;
    bool sent = true;
    if (run.FactoryZone()) sent = SendLanguageKeyDo(printer::CmdName_unlock_para);
    bool ok = false;
    printer::NumKeySetByte(kLanguageSelByte, ok, false, run.zone, printer::KeyNo_display_language, value);
    sent = ok && sent;
    sent = SendLanguageKeyDo(printer::CmdName_save_param_zone) && sent;
    // A plain pause: a click served here would run a second Set inside this one.
    platform::Clock().Sleep(kAfterLanguageSaveMs);
    sent = printer::OpenSendDoCmdUnreported(printer::CmdName_reset_printer) == 0 && sent;
    if (!sent) return DisplayLanguageSet::Failed;
  }
  // What the printer sends while it restarts is not left for the next reader.
  const printer::Connection again = printer::ConnectCurrentPort();
  if (!again.IsOpen()) return DisplayLanguageSet::PortNotOpened;
  printer::DrainPortInput();
  return DisplayLanguageSet::Written;
}

}  // namespace

printer::Reply<std::optional<QString>> ReadDisplayLanguage(int protocolMode, const PanelRun& run) {
  if (protocolMode != kKeyMode) return {};
  const printer::Connection port = printer::ConnectCurrentPort(printer::KeyProtocolOpen, printer::KeyProtocolClose);
  if (!port.IsOpen()) return {};
  const printer::Reply<QByteArray> reply =
      printer::GetKey(port.WorkSession(), run.zone, printer::KeyNo_display_language, 1);
  if (reply.status.LineFailed()) return {.status = reply.status};
  if (!reply.Ok()) return {};
  return {.value = QString::number(static_cast<std::uint8_t>(reply.value.at(0))), .status = {}};
}

DisplayLanguageSet SetDisplayLanguage(const QString& token, int protocolMode, const PanelRun& run) {
  if (protocolMode == kKeyMode) return SetByKey(static_cast<std::uint8_t>(token.toInt()), run);
  // The device object's setter counts a text line as taken even when the port
  // did not open or the write failed; the same line goes out here on a port
  // whose open and write are both checked.
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return DisplayLanguageSet::PortNotOpened;
  return printer::SendSetVal(printer::CmdName_display_language, platform::ToAnsi(token)) == 0
             ? DisplayLanguageSet::Written
             : DisplayLanguageSet::Failed;
}

}  // namespace mainwindow
