#include "printer_io/PrinterDevice.h"

#include <algorithm>

#include "core/AppContext.h"
#include "core/HexText.h"
#include "core/ProgramEnvironment.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/CommandLine.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/PortAccess.h"

namespace dev = platform::device;

namespace {

constexpr int kDrainChunk = 128;
constexpr int kDrainMaxBytes = 64 * 1024;
constexpr std::uint32_t kDrainMaxMs = 2000;
constexpr int kReplyBuffer = 256;
constexpr int kReplyCapacity = 128;

std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

void ShowBox(const QString& key) {
  ShowPrinterIoError(PrinterIoText(QStringLiteral("_MSG_Title_Error")), PrinterIoText(key));
}

}  // namespace

PrinterDevice::PrinterDevice() : Crc32Table(MakeCrc32Table()), CmdPrefix(::CmdPrefix), CmdLineEnd(::CmdLineEnd) {}

std::int32_t PrinterDevice::PortOpen(const QString& port) { return PrtLibOpenPortOn(Handle, port); }

std::int32_t PrinterDevice::PortClose() { return PrtLibClosePortOn(Handle); }

bool PrinterDevice::OpenIfClosed(bool showMsg) {
  QString ignored;
  return OpenIfClosedText(ignored, showMsg);
}

bool PrinterDevice::OpenIfClosedText(QString& errText, bool showMsg) {
  errText.clear();
  if (PortIsOpen != 0) return true;
  LastResult = PortOpen(PortName);
  if (LastResult == 0) {
    PortIsOpen = -1;
    return true;
  }
  errText = PrinterIoText(QStringLiteral("_Err_OpenPort"));
  if (showMsg) ShowBox(QStringLiteral("_Err_OpenPort"));
  return false;
}

void PrinterDevice::CloseIfOpen(bool showMsg) {
  QString ignored;
  CloseIfOpenText(ignored, showMsg);
}

void PrinterDevice::CloseIfOpenText(QString& errText, bool showMsg) {
  errText.clear();
  if (PortIsOpen == 0) return;
  LastResult = PortClose();
  if (LastResult == 0) {
    PortIsOpen = 0;
    return;
  }
  errText = PrinterIoText(QStringLiteral("Lang_Word_ClosePortFail"));
  if (showMsg) ShowBox(QStringLiteral("Lang_Word_ClosePortFail"));
}

std::int32_t PrinterDevice::WriteData(const void* buf, std::int32_t len, bool logIt) {
  const std::int32_t status = dev::WriteData(Handle, buf, len);
  core::ProgramEnvironment* environment = core::Context().Find<core::ProgramEnvironment>();
  if (logIt && environment != nullptr && buf != nullptr && len > 0) {
    const QByteArray bytes(static_cast<const char*>(buf), len);
    environment->WriteLog(QStringLiteral("  Action:下发请求指令 ([...]请求指令):,Res:") + QString::number(status) +
                          QStringLiteral(",Data:") + core::DumpBytesHex(bytes, 0, len));
  }
  return status;
}

std::int32_t PrinterDevice::ReadData(void* buf, std::int32_t len, std::int32_t& read) {
  return dev::ReadData(Handle, buf, len, &read);
}

std::int32_t PrinterDevice::ReadDataEOF(void* buf, std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d,
                                  std::int32_t& read) {
  return dev::ReadDataEOF(Handle, buf, a, b, c, d, &read);
}

void PrinterDevice::DrainInput(int /*intervalMs*/) {
  QByteArray scratch(kDrainChunk, '\0');
  const std::uint32_t start = platform::Clock().TickCount();
  for (int drained = 0; drained < kDrainMaxBytes && platform::Clock().TickCount() - start < kDrainMaxMs;) {
    std::int32_t got = 0;
    if (ReadData(scratch.data(), kDrainChunk, got) != 0 || got <= 0) return;
    drained += got;
  }
}

void PrinterDevice::WaitBeforeReply(const QString& tag) { platform::Clock().Sleep(ReplyWaitMs(PortName, tag)); }

void PrinterDevice::GetVal(const QString& name, std::int32_t& readCount, QString& text) {
  GetVal(platform::ToAnsi(name), readCount, text);
}

void PrinterDevice::GetVal(const QByteArray& name, std::int32_t& readCount, QString& text) {
  text.clear();
  readCount = 0;
  const QByteArray line = BuildCommandLine(QueryVerb, name);
  if (line.isEmpty()) return;
  WriteData(line.constData(), static_cast<std::int32_t>(line.size()), false);
  WaitBeforeReply(QString());
  QByteArray buf(kReplyBuffer, '\0');
  std::int32_t count = 0;
  const std::int32_t status = ReadDataEOF(buf.data(), 0, kReplyCapacity, 0, 0, count);
  readCount = count;
  if (status != 0) return;
  text = BytesToTextSkipNul(buf.left(std::clamp(count, 0, kReplyCapacity)));
}

int PrinterDevice::SetVal(const QByteArray& name, const QByteArray& value) {
  const QByteArray line = BuildCommandLine(CmdVerbSetVal, name, {QuoteValue(value)});
  if (line.isEmpty()) return -1;
  return WriteData(line.constData(), static_cast<std::int32_t>(line.size()), false) == 0 ? 0 : -1;
}

bool PrinterDevice::DoCmd(const QByteArray& name, bool logIt) {
  const QByteArray line = BuildCommandLine(ActionVerb, name);
  LastResult = line.isEmpty() ? CmdRefusedUnsafeText
                              : WriteData(line.constData(), static_cast<std::int32_t>(line.size()), logIt);
  return LastResult == 0;
}

void PrinterDevice::BuildOtaNotifyCmd(QByteArray& cmd) const { cmd = CmdPrefix + ActionVerb + Word_ota + CmdLineEnd; }

void PrinterDevice::BuildPackLengthQuery(QByteArray& cmd) const {
  cmd = CmdPrefix + QueryVerb + Word_pack_length + CmdLineEnd;
}

void PrinterDevice::VarKeyName(int index, QString& name) const {
  if (index == 0 || index == 1) {
    name = QString::fromLatin1(index == 0 ? Word_V00 : Word_V01);
    return;
  }
  name = QStringLiteral("\"V%1\"").arg(index, 2, 10, QLatin1Char('0'));
}

bool PrinterDevice::DoDfu(bool logIt) { return DoCmd(Word_dfu, logIt); }

void PrinterDevice::DoWithPort(const QByteArray& word, bool openClose) {
  if (openClose) OpenIfClosed(true);
  DoCmd(word, false);
  if (openClose) CloseIfOpen(true);
}

void PrinterDevice::DoBtEnterOta(bool openClose) { DoWithPort(Word_bt_enter_ota, openClose); }
void PrinterDevice::DoBtParamReset(bool openClose) { DoWithPort(Word_bt_para_reset, openClose); }
void PrinterDevice::DoFormatDisk(bool openClose) { DoWithPort(Word_fs_fatfs_format_disk, openClose); }
void PrinterDevice::DoResetPrinter(bool openClose) { DoWithPort(Word_reset_printer, openClose); }

std::uint32_t PrinterDevice::Crc32(std::uint32_t seed, const void* buf, std::uint32_t len) const {
  const auto* bytes = static_cast<const std::uint8_t*>(buf);
  std::uint32_t c = seed ^ 0xFFFFFFFFu;
  for (std::uint32_t i = 0; i < len; ++i) c = Crc32Table[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
