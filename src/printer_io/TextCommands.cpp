#include "printer_io/TextCommands.h"

#include <algorithm>

#include "platform/TextCodec.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace printer {

namespace {

QByteArray LowerAscii(QByteArray value) {
  for (char& c : value) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return value;
}

// The line as the ANSI code page sees it after a trip through UTF-16.
QByteArray ThroughUtf16(const QByteArray& line) {
  return line.isEmpty() ? line : platform::ToAnsi(platform::FromAnsi(line));
}

QByteArray SetValLine(const QByteArray& name, const QByteArray& value, const SetValOptions& options) {
  const bool secret = IsSecretKey(name);
  return options.lowerAscii
             ? ThroughUtf16(BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(LowerAscii(value), secret)}))
             : BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(value, secret)});
}

// The do line on the current port opened first; OpenFailedResult when that
// open fails (reported as Open says). A refused line is reported without
// touching the port.
int OpenThenSendDo(const QByteArray& name, const QList<QByteArray>& parts, int openFailedResult,
                   const OpenOptions& open = {}) {
  Session& session = CurrentSession();
  const QByteArray line = BuildCommandLine(CmdVerbDo, name, parts);
  if (!line.isEmpty() && !OpenPort(session, open).open) return openFailedResult;
  return WriteCommandLine(session, line).Result();
}

int SetValReplyResult(const QByteArray& name, const QByteArray& value, const SetValOptions& options,
                      std::uint8_t* buf, int len) {
  const Reply<QByteArray> reply = SendSetValueReadReply(CurrentSession(), name, value, options, len);
  if (!reply.Ok()) return -1;
  std::copy(reply.value.cbegin(), reply.value.cend(), buf);
  return reply.received;
}

}  // namespace

Status SendDo(Session& session, const QByteArray& name, const QList<QByteArray>& parts) {
  return WriteCommandLine(session, BuildCommandLine(CmdVerbDo, name, parts));
}

Status SendSetValue(Session& session, const QByteArray& name, const QByteArray& value, const SetValOptions& options) {
  return WriteCommandLine(session, SetValLine(name, value, options));
}

Reply<QByteArray> SendSetValueReadReply(Session& session, const QByteArray& name, const QByteArray& value,
                                        const SetValOptions& options, int replyLen) {
  Reply<QByteArray> reply;
  const QByteArray line = SetValLine(name, value, options);
  // The answer must not start with what an earlier reply left behind.
  if (!line.isEmpty() && !ClearStaleInput(session)) {
    session.SetLastStatus(ReplyOverrun);
    reply.status = Status(ReplyOverrun);
    return reply;
  }
  reply.status = WriteCommandLine(session, line);
  if (!reply.Ok() || replyLen < 1) return reply;
  WaitBeforeReply(session, QString(), ReplyEnd{.bytes = replyLen});
  reply.value.resize(replyLen);
  std::int32_t read = 0;
  session.SetLastStatus(PrtLibReadData(session, reply.value.data(), replyLen, read));
  reply.received = std::clamp(read, 0, replyLen);
  reply.value.truncate(reply.received);
  return reply;
}

int OpenSendDoCmd(const QByteArray& name) { return OpenThenSendDo(name, {}, -1); }
int OpenSendDoCmdUnreported(const QByteArray& name) { return OpenThenSendDo(name, {}, -1, {.report = false}); }
int OpenSendDoCmd2(const QByteArray& name) { return OpenThenSendDo(name, {}, 0); }
int SendDoCmd(const QByteArray& name) { return SendDo(CurrentSession(), name).Result(); }

int OpenSendDoCmdValue(const QByteArray& name, const QByteArray& value) {
  return OpenThenSendDo(name, {QuoteValue(value)}, 0);
}

int SendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return SendDo(CurrentSession(), name, {arg, QuoteValue(value)}).Result();
}

int OpenSendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return OpenThenSendDo(name, {arg, QuoteValue(value)}, 0);
}

int SendDoCmdArgBytes(const QByteArray& name, const QByteArray& arg, const QString& text) {
  return SendDoCmdArgValue(name, arg, platform::ToAnsi(text));
}

int SendSetVal(const QByteArray& name, const QByteArray& value) {
  return SendSetValue(CurrentSession(), name, value, {}).Result();
}
int SendSetVal2(const QByteArray& name, const QByteArray& value) { return SendSetVal(name, value); }
int SendSetVal3(const QByteArray& name, const QByteArray& value) { return SendSetVal(name, value); }

int SendSetValLower(const QByteArray& name, const QByteArray& value) {
  return SendSetValue(CurrentSession(), name, value, {.lowerAscii = true}).Result();
}

int SendSetValBytesReply(const QByteArray& name, const QString& value, std::uint8_t* buf, int len) {
  return SetValReplyResult(name, platform::ToAnsi(value), {}, buf, len);
}

int SendSetValLowerReply(const QByteArray& name, const QByteArray& value, std::uint8_t* buf, int len) {
  return SetValReplyResult(name, value, {.lowerAscii = true}, buf, len);
}

void SendRawLine(const QString& text, QString& reply) {
  reply.clear();
  if (text.isEmpty()) return;
  WriteCommandLine(CurrentSession(), platform::ToAnsi(text) + CmdLineEnd);
}

}  // namespace printer
