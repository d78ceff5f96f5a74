#include "service/ConsoleExchange.h"

#include <algorithm>
#include <optional>

#include "printer_io/Connection.h"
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
  std::optional<printer::Connection> port;
  if (options.openAndClose) {
    outcome.opened = port.emplace(printer::ConnectCurrentPort({.statusInText = options.openStatusInText})).IsOpen();
    if (!outcome.opened) return outcome;
  }
  outcome.writeStatus = options.replyLength ? AskConsoleQuestion(bytes) : WriteConsoleBytes(bytes);
  if (outcome.writeStatus == 0 && options.replyLength)
    outcome.reply = ReadReply(*options.replyLength, options.replyRead);
  return outcome;
}

std::optional<QByteArray> ReadPendingReply(int length, const PendingReadOptions& options) {
  const printer::Connection port = printer::ConnectCurrentPort({.report = options.reportOpen});
  if (!port.IsOpen() && options.reportOpen) return std::nullopt;
  return options.timedReads ? ReadTimed(length) : ReadUntilReplyEnds(length);
}

bool ReopenCurrentPortQuietly(printer::Connection& port) {
  port.Close(printer::CloseEth);
  port = printer::ConnectCurrentPort({.report = false});
  return port.IsOpen();
}

}  // namespace service
