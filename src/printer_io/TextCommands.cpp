#include "printer_io/TextCommands.h"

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

}  // namespace

int SendDo(const QByteArray& name, const QList<QByteArray>& parts, const DoOptions& options) {
  const QByteArray line = BuildCommandLine(CmdVerbDo, name, parts);
  // A refused line is reported without touching the port.
  if (!line.isEmpty() && options.openFirst && !OpenPort({})) return options.openFailedResult;
  return WriteCommandLine(line);
}

int OpenSendDoCmd(const QByteArray& name) { return SendDo(name, {}, {.openFirst = true, .openFailedResult = -1}); }
int OpenSendDoCmd2(const QByteArray& name) { return SendDo(name, {}, {.openFirst = true}); }
int SendDoCmd(const QByteArray& name) { return SendDo(name, {}, {}); }

int OpenSendDoCmdValue(const QByteArray& name, const QByteArray& value) {
  return SendDo(name, {QuoteValue(value)}, {.openFirst = true});
}

int SendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return SendDo(name, {arg, QuoteValue(value)}, {});
}

int OpenSendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return SendDo(name, {arg, QuoteValue(value)}, {.openFirst = true});
}

int SendDoCmdArgBytes(const QByteArray& name, const QByteArray& arg, const QString& text) {
  return SendDoCmdArgValue(name, arg, platform::ToAnsi(text));
}

int SendSetValue(const QByteArray& name, const QByteArray& value, const SetValOptions& options) {
  const bool secret = IsSecretKey(name);
  const QByteArray line =
      options.lowerAscii ? ThroughUtf16(BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(LowerAscii(value), secret)}))
                         : BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(value, secret)});
  const bool readsReply = options.replyBuf != nullptr && !line.isEmpty();
  // The answer must not start with what an earlier reply left behind.
  if (readsReply && !ClearStaleInput()) {
    CurrentSession().SetLastStatus(ReplyOverrun);
    return -1;
  }
  const int written = WriteCommandLine(line);
  if (!readsReply || written != 0) return written;
  WaitBeforeReply(QString(), ReplyEnd{.bytes = options.replyLen});
  std::int32_t read = 0;
  CurrentSession().SetLastStatus(PrtLibReadData(options.replyBuf, options.replyLen, read));
  return read > 0 ? read : 0;
}

int SendSetVal(const QByteArray& name, const QByteArray& value) { return SendSetValue(name, value, {}); }
int SendSetVal2(const QByteArray& name, const QByteArray& value) { return SendSetValue(name, value, {}); }
int SendSetVal3(const QByteArray& name, const QByteArray& value) { return SendSetValue(name, value, {}); }

int SendSetValLower(const QByteArray& name, const QByteArray& value) {
  return SendSetValue(name, value, {.lowerAscii = true});
}

int SendSetValBytesReply(const QByteArray& name, const QString& value, std::uint8_t* buf, int len) {
  return SendSetValue(name, platform::ToAnsi(value), {.replyBuf = buf, .replyLen = len});
}

int SendSetValLowerReply(const QByteArray& name, const QByteArray& value, std::uint8_t* buf, int len) {
  return SendSetValue(name, value, {.lowerAscii = true, .replyBuf = buf, .replyLen = len});
}

void SendRawLine(const QString& text, QString& reply) {
  reply.clear();
  if (text.isEmpty()) return;
  WriteCommandLine(platform::ToAnsi(text) + CmdLineEnd);
}

}  // namespace printer
