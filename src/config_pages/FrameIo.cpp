/*
 * Gives the frames a port that is open for one scope, a getval question on the current session,
 * and the outcome of a set.
 */
#include "config_pages/FrameIo.h"

#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"

namespace config {
DevicePort::DevicePort(printer::PrinterDevice& device) : device_(device), open_(device.OpenIfClosed(true)) {}

DevicePort::~DevicePort() {
  // Only a port this object got open is closed, so a failed open leaves nothing to undo.
  if (open_) device_.CloseIfOpen(true);
}

printer::Reply<std::optional<QString>> AskedValue(const QByteArray& key) {
  printer::Session& session = printer::CurrentSession();
  printer::Reply<std::optional<QString>> reply = printer::AskValueAnswer(session, key);
  // Reported here, so callers that see a failed line return without a second message.
  printer::ReportIfLineFailed(session, reply.status);
  return reply;
}

core::Outcome SetOutcome(bool taken) {
  if (!taken) return core::Outcome::Failed(core::Notice::Error(QStringLiteral("_Err_WriteData")));
  core::Notice done = core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("Lang_Word_Set"));
  done.Then(QStringLiteral("Lang_Word_Success")).Then(QStringLiteral("Lang_Word_Exclamation"));
  return core::Outcome::Done(std::move(done));
}

}  // namespace config
