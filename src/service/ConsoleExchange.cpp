#include "service/ConsoleExchange.h"

#include <algorithm>

#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace service {

namespace {

constexpr int kTimedReadTries = 2;
constexpr int kTimedReadIntervalMs = 100;

QByteArray ReadUntilReplyEnds(int length) {
  if (length <= 0) return {};
  QByteArray buffer(length, '\0');
  int read = 0;
  printer::ReadExact(reinterpret_cast<std::uint8_t*>(buffer.data()), length, &read);
  return buffer.left(read);
}

QByteArray ReadOnce(int length) {
  if (length <= 0) return {};
  QByteArray buffer(length, '\0');
  std::int32_t read = 0;
  printer::CurrentSession().SetLastStatus(printer::PrtLibReadData(buffer.data(), length, read));
  return buffer.left(std::max(0, read));
}

QByteArray ReadTimed(int length) {
  if (length <= 0) return {};
  QByteArray buffer(length, '\0');
  std::int32_t read = 0;
  printer::CurrentSession().SetLastStatus(
      printer::PrtLibReadDataTimed(buffer.data(), length, read, kTimedReadTries, kTimedReadIntervalMs));
  return buffer.left(std::max(0, read));
}

QByteArray ReadReply(int length, ReplyRead how) {
  if (how == ReplyRead::Collect) {
    printer::WaitBeforeReply(QStringLiteral("DL"));
    return ReadUntilReplyEnds(length);
  }
  printer::WaitBeforeReply(QString());
  return ReadOnce(length);
}

// Bytes whose reply is read: what waits from before is nobody's answer to them,
// so it goes first, and a printer that will not stop sending is not asked.
std::int32_t AskConsoleQuestion(const QByteArray& bytes) {
  if (printer::ClearStaleInput()) return WriteConsoleBytes(bytes);
  printer::CurrentSession().SetLastStatus(printer::ReplyOverrun);
  return printer::ReplyOverrun;
}

}  // namespace

std::int32_t WriteConsoleBytes(const QByteArray& bytes) {
  const std::int32_t status = printer::PrtLibWriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
  printer::CurrentSession().SetLastStatus(status);
  return status;
}

ExchangeOutcome RunExchange(const QByteArray& bytes, const ExchangeOptions& options) {
  ExchangeOutcome outcome;
  if (options.openAndClose) {
    outcome.opened = printer::OpenPort({.statusInText = options.openStatusInText});
    if (!outcome.opened) return outcome;
  }
  outcome.writeStatus = options.replyLength ? AskConsoleQuestion(bytes) : WriteConsoleBytes(bytes);
  if (outcome.writeStatus == 0 && options.replyLength)
    outcome.reply = ReadReply(*options.replyLength, options.replyRead);
  if (options.openAndClose) printer::CloseCurrentPort();
  return outcome;
}

std::optional<QByteArray> ReadPendingReply(int length, const PendingReadOptions& options) {
  if (!printer::OpenPort({.report = options.reportOpen}) && options.reportOpen) return std::nullopt;
  const QByteArray reply = options.timedReads ? ReadTimed(length) : ReadUntilReplyEnds(length);
  printer::CloseCurrentPort();
  return reply;
}

bool ReopenCurrentPortQuietly() {
  printer::CloseCurrentPortEth();
  QString error;
  return printer::OpenCurrentPortText(error, false);
}

}  // namespace service
