#include "printer_io/PrinterDevice.h"

#include <algorithm>

#include "core/AppContext.h"
#include "core/HexText.h"
#include "core/ProgramEnvironment.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace printer {

namespace {

// The device object's drain: small waiting reads, the first empty one ends it.
constexpr DrainOptions kDeviceDrain{.chunk = 128, .waitingReads = true, .minReads = 1};
constexpr int kReplyBuffer = 256;
constexpr int kReplyCapacity = 128;

void Report(const QString& key) {
  CurrentSession().ReportError(PrinterIoText(QStringLiteral("_MSG_Title_Error")), PrinterIoText(key));
}

}  // namespace

std::int32_t PrinterDevice::PortOpen(const QString& port) { return PrtLibOpenPort(port); }

std::int32_t PrinterDevice::PortClose() { return PrtLibClosePort(); }

bool PrinterDevice::OpenIfClosed(bool report) {
  QString ignored;
  return OpenIfClosedText(ignored, report);
}

bool PrinterDevice::OpenIfClosedText(QString& errText, bool report) {
  errText.clear();
  // The flag says the holder's open, not this caller's: other work is refused
  // as any open of a held port is.
  if (CurrentSession().PortInUseElsewhere()) {
    LastResult = PortHeldByTransfer;
    errText = WithOpenFailureReason(CurrentSession(), PrinterIoText(QStringLiteral("_Err_OpenPort")), LastResult);
    if (report) ReportOpenFailure(CurrentSession(), LastResult, errText);
    return false;
  }
  const QString descriptor = CurrentSession().PortDescriptor();
  if (PortIsOpen != 0) {
    if (PortOpenOn(CurrentSession(), descriptor)) return true;
    // What this object opened is gone (other work closed it, or the link broke)
    // or is no longer the chosen port: let it go and open the one chosen now,
    // so nothing reaches the printer of an earlier choice.
    PortClose();
    PortIsOpen = 0;
  }
  LastResult = PortOpen(descriptor);
  if (LastResult == 0) {
    PortIsOpen = -1;
    return true;
  }
  GiveBackTaskLockAfterFailedOpen(CurrentSession(), LastResult);
  errText = WithOpenFailureReason(CurrentSession(), PrinterIoText(QStringLiteral("_Err_OpenPort")), LastResult);
  if (report) ReportOpenFailure(CurrentSession(), LastResult, errText);
  return false;
}

void PrinterDevice::CloseIfOpen(bool report) {
  QString ignored;
  CloseIfOpenText(ignored, report);
}

void PrinterDevice::CloseIfOpenText(QString& errText, bool report) {
  errText.clear();
  // A close by other work does nothing to a held port, and must not clear the
  // holder's flag: its own close would then be skipped and the port left open.
  if (PortIsOpen == 0 || CurrentSession().PortInUseElsewhere()) return;
  LastResult = PortClose();
  if (LastResult == 0) {
    PortIsOpen = 0;
    return;
  }
  errText = PrinterIoText(QStringLiteral("Lang_Word_ClosePortFail"));
  if (report) Report(QStringLiteral("Lang_Word_ClosePortFail"));
}

std::int32_t PrinterDevice::WriteData(const void* buf, std::int32_t len, bool logIt) {
  const std::int32_t status = PrtLibWriteData(buf, len);
  core::ProgramEnvironment* environment = core::Context().Find<core::ProgramEnvironment>();
  if (logIt && environment != nullptr && buf != nullptr && len > 0) {
    const QByteArray bytes(static_cast<const char*>(buf), len);
    environment->WriteLog(QStringLiteral("  Action:下发请求指令 ([...]请求指令):,Res:") + QString::number(status) +
                          QStringLiteral(",Data:") + core::DumpBytesHex(bytes, 0, len));
  }
  return status;
}

std::int32_t PrinterDevice::ReadData(void* buf, std::int32_t len, std::int32_t& read) {
  return PrtLibReadData(buf, len, read);
}

std::int32_t PrinterDevice::ReadDataEOF(void* buf, std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d,
                                        std::int32_t& read) {
  return PrtLibReadDataEOF(buf, a, b, c, d, read);
}

void PrinterDevice::DrainInput(int /*intervalMs*/) { printer::DrainInput(CurrentSession(), kDeviceDrain); }

void PrinterDevice::WaitBeforeReply(const QString& tag) { printer::WaitBeforeReply(tag); }

void PrinterDevice::GetVal(const QString& name, std::int32_t& readCount, QString& text) {
  GetVal(platform::ToAnsi(name), readCount, text);
}

void PrinterDevice::GetVal(const QByteArray& name, std::int32_t& readCount, QString& text) {
  Reply<QString> reply = AskVal(name);
  readCount = reply.received;
  text = std::move(reply.value);
}

Reply<QString> PrinterDevice::AskVal(const QByteArray& name) {
  Reply<QString> reply;
  const QByteArray line = BuildGetValCmd(name);
  const Session& session = CurrentSession();
  if (line.isEmpty()) {
    reply.status = Status(CmdRefusedUnsafeText);
    return reply;
  }
  // A printer that would not stop sending gets no question: its answer could not be told apart.
  if (!ClearStaleInput(session)) {
    reply.status = Status(ReplyOverrun);
    return reply;
  }
  // A failed write still reads, as the printer may answer; the failure is what the reply tells.
  reply.status = Status(WriteData(line.constData(), static_cast<std::int32_t>(line.size()), false));
  printer::WaitBeforeReply(session, QString(), ReplyEnd{.nul = true});
  QByteArray buf(kReplyBuffer, '\0');
  std::int32_t count = 0;
  const std::int32_t status = ReadDataEOF(buf.data(), 0, kReplyCapacity, 0, 0, count);
  reply.received = count;
  if (status != 0) {
    if (reply.Ok()) reply.status = Status(status);
    return reply;
  }
  // Bytes after the reply: it answered more than this question.
  if (count > 0 && ReplyRanOn(session, buf.left(std::clamp(count, 0, kReplyCapacity)), count >= kReplyCapacity)) {
    reply.received = 0;
    reply.status = Status(ReplyOverrun);
    return reply;
  }
  reply.value = BytesToTextSkipNul(buf.left(std::clamp(count, 0, kReplyCapacity)));
  return reply;
}

int PrinterDevice::SetVal(const QByteArray& name, const QByteArray& value) { return WriteSetVal(name, value).Result(); }

Status PrinterDevice::WriteSetVal(const QByteArray& name, const QByteArray& value) {
  const QByteArray line = BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(value, IsSecretKey(name))});
  if (line.isEmpty()) return Status(CmdRefusedUnsafeText);
  return Status(WriteData(line.constData(), static_cast<std::int32_t>(line.size()), false));
}

bool PrinterDevice::DoCmd(const QByteArray& name, bool logIt) {
  const QByteArray line = BuildCommandLine(CmdVerbDo, name);
  LastResult = line.isEmpty() ? CmdRefusedUnsafeText
                              : WriteData(line.constData(), static_cast<std::int32_t>(line.size()), logIt);
  return LastResult == 0;
}

void PrinterDevice::VarKeyName(int index, QString& name) const {
  if (index == 0 || index == 1) {
    name = QString::fromLatin1(index == 0 ? CmdName_V00 : CmdName_V01);
    return;
  }
  name = QStringLiteral("\"V%1\"").arg(index, 2, 10, QLatin1Char('0'));
}


void PrinterDevice::DoWithPort(const QByteArray& word, bool openClose) {
  if (openClose) OpenIfClosed(true);
  DoCmd(word, false);
  if (openClose) CloseIfOpen(true);
}

void PrinterDevice::DoBtEnterOta(bool openClose) { DoWithPort(CmdName_bt_enter_ota, openClose); }
void PrinterDevice::DoBtParamReset(bool openClose) { DoWithPort(CmdName_bt_para_reset, openClose); }
void PrinterDevice::DoFormatDisk(bool openClose) { DoWithPort(CmdName_fs_fatfs_format_disk, openClose); }
void PrinterDevice::DoResetPrinter(bool openClose) { DoWithPort(CmdName_reset_printer, openClose); }

}  // namespace printer
