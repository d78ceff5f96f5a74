#include "printer_io/TextCommands.h"

#include "core/CurrentLanguage.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/PrinterIoTexts.h"

namespace {

constexpr int kEthClosePauseMs = 1000;
constexpr int kDrainChunk = 512;
constexpr int kDrainMaxBytes = 64 * 1024;
constexpr std::uint32_t kDrainMaxMs = 2000;
constexpr int kArgReplyBytes = 5;

bool OpenWithBox() {
  QString ignored;
  return OpenCurrentPortText(ignored, true);
}

// A refused line is reported without touching the port; otherwise the port is
// opened (its box on failure, then OpenFailed) and the line written.
int OpenThenWrite(const QByteArray& line, int openFailed) {
  if (line.isEmpty()) return WriteCommandLine(line);
  if (!OpenCurrentPort2()) return openFailed;
  return WriteCommandLine(line);
}

QByteArray SetLine(const QByteArray& name, const QByteArray& value) {
  return BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(value)});
}

QByteArray DoLine(const QByteArray& name) { return BuildCommandLine(CmdVerbDo, name); }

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

int WriteThenReadOnce(const QByteArray& line, std::uint8_t* buf, int len) {
  if (WriteCommandLine(line) != 0) return -1;
  WaitBeforeReply(QString());
  std::int32_t read = 0;
  LastErrorCode = PrtLibReadData(buf, len, read);
  return read > 0 ? read : 0;
}

}  // namespace

int WriteCommandLine(const QByteArray& line) {
  if (line.isEmpty()) {
    LastErrorCode = CmdRefusedUnsafeText;
    return -1;
  }
  LastErrorCode = PrtLibWriteData(line.constData(), static_cast<std::int32_t>(line.size()));
  return LastErrorCode == 0 ? 0 : -1;
}

bool OpenCurrentPort() { return OpenWithBox(); }
bool OpenCurrentPort2() { return OpenWithBox(); }
bool OpenCurrentPort3() { return OpenWithBox(); }

bool OpenCurrentPortText(QString& errText, bool showMsg) {
  errText.clear();
  LastErrorCode = PrtLibOpenPort(CurrentPortString);
  if (LastErrorCode == 0) return true;
  errText = core::Language().errOpenPort;
  if (showMsg) ShowPrinterIoError(core::Language().msgTitleError, core::Language().errOpenPort);
  return false;
}

void ReopenCurrentPort() {
  PrtLibClosePort();
  LastErrorCode = PrtLibOpenPort(CurrentPortString);
}

void CloseCurrentPort() { LastErrorCode = PrtLibClosePort(); }
void CloseCurrentPort2() { LastErrorCode = PrtLibClosePort(); }

std::int32_t CloseCurrentPortEth() {
  if (CurrentPortString.startsWith(QStringLiteral("NET"))) platform::Clock().Sleep(kEthClosePauseMs);
  return PrtLibClosePort();
}

void DrainPortInput() {
  QByteArray scratch(kDrainChunk, '\0');
  const std::uint32_t start = platform::Clock().TickCount();
  int reads = 0;
  for (int drained = 0; drained < kDrainMaxBytes && platform::Clock().TickCount() - start < kDrainMaxMs;) {
    std::int32_t got = 0;
    const std::int32_t status = PrtLibReadDataExist(scratch.data(), 0, kDrainChunk, 0, 0, got);
    ++reads;
    if (status != 0 || (got <= 0 && reads >= 2)) return;
    drained += got > 0 ? got : 0;
  }
}

int OpenSendDoCmd(const QByteArray& name) { return OpenThenWrite(DoLine(name), -1); }

int OpenSendDoCmd2(const QByteArray& name) { return OpenThenWrite(DoLine(name), 0); }

int SendDoCmd(const QByteArray& name) { return WriteCommandLine(DoLine(name)); }

int OpenSendDoCmdValue(const QByteArray& name, const QByteArray& value) {
  return OpenThenWrite(BuildCommandLine(CmdVerbDo, name, {QuoteValue(value)}), 0);
}

int SendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return WriteCommandLine(BuildDoCmdArgValue(name, arg, value));
}

int OpenSendDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return OpenThenWrite(BuildDoCmdArgValue(name, arg, value), 0);
}

int SendDoCmdArgBytes(const QByteArray& name, const QByteArray& arg, const QString& text) {
  return WriteCommandLine(BuildDoCmdArgValue(name, arg, platform::ToAnsi(text)));
}

int SendSetVal(const QByteArray& name, const QByteArray& value) { return WriteCommandLine(SetLine(name, value)); }
int SendSetVal2(const QByteArray& name, const QByteArray& value) { return WriteCommandLine(SetLine(name, value)); }
int SendSetVal3(const QByteArray& name, const QByteArray& value) { return WriteCommandLine(SetLine(name, value)); }

int SendSetValLower(const QByteArray& name, const QByteArray& value) {
  return WriteCommandLine(ThroughUtf16(SetLine(name, LowerAscii(value))));
}

int SendSetValBytesReply(const QByteArray& name, const QString& value, std::uint8_t* buf, int len) {
  return WriteThenReadOnce(SetLine(name, platform::ToAnsi(value)), buf, len);
}

int SendSetValLowerReply(const QByteArray& name, const QByteArray& value, std::uint8_t* buf, int len) {
  return WriteThenReadOnce(ThroughUtf16(SetLine(name, LowerAscii(value))), buf, len);
}

int GetValArgReply(const QByteArray& name, const QByteArray& arg, std::uint8_t* buf) {
  const QByteArray line = BuildCommandLine(CmdVerbGetVal, name, {QuoteValue(arg)});
  if (line.isEmpty()) return WriteCommandLine(line);
  if (!OpenCurrentPort2()) return 0;
  int result = -1;
  if (WriteCommandLine(line) == 0) {
    WaitBeforeReply(QString());
    std::int32_t read = 0;
    LastErrorCode = PrtLibReadData(buf, kArgReplyBytes, read);
    result = LastErrorCode != 0 ? -1 : (read > 0 ? read : 0);
  }
  CloseCurrentPortEth();
  return result;
}

void SendRawLine(const QString& text, QString& reply) {
  reply.clear();
  if (text.isEmpty()) return;
  WriteCommandLine(platform::ToAnsi(text) + CmdLineEnd);
}

QByteArray BuildGetValCmd(const QByteArray& name) { return BuildCommandLine(CmdVerbGetVal, name); }

QByteArray BuildDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return BuildCommandLine(CmdVerbDo, name, {arg, QuoteValue(value)});
}

QByteArray BuildDoCmdTriple(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
  if (!IsSafeListItem(a) || !IsSafeListItem(b) || !IsSafeListItem(c)) return {};
  return CmdPrefix + CmdVerbDo + a + ',' + b + ',' + c + ',' + CmdLineEnd;
}
