#include "printer_io/CurrentPort.h"

#include "core/CurrentLanguage.h"
#include "platform/Clock.h"
#include "printer_io/CommandLine.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace printer {

namespace {

constexpr std::int32_t kOpenAlsoOk = 5;
constexpr int kNetworkClosePauseMs = 1000;
constexpr int kDrainMaxBytes = 64 * 1024;
constexpr std::uint32_t kDrainMaxMs = 2000;

}  // namespace

bool OpenPort(const OpenOptions& options) {
  Session& session = CurrentSession();
  if (options.errText != nullptr) options.errText->clear();
  if (options.closeFirst) PrtLibClosePort();
  const std::int32_t status = PrtLibOpenPort(session.PortDescriptor());
  session.SetLastStatus(status);
  if (status == 0 || (options.fiveIsOpen && status == kOpenAlsoOk)) return true;
  const core::CurrentLanguage& language = core::Language();
  const QString plain = options.statusInText
                            ? language.errOpenPort + QStringLiteral(":") + QString::number(status)
                            : language.errOpenPort;
  const QString text = WithOpenFailureReason(plain, status);
  if (options.errText != nullptr) *options.errText = text;
  if (options.report) session.ReportError(language.msgTitleError, text);
  return false;
}

bool OpenCurrentPort() { return OpenPort({}); }
bool OpenCurrentPort2() { return OpenPort({}); }
bool OpenCurrentPort3() { return OpenPort({}); }

bool OpenCurrentPortText(QString& errText, bool report) {
  return OpenPort({.report = report, .errText = &errText});
}

void ReopenCurrentPort() { OpenPort({.report = false, .closeFirst = true}); }

std::int32_t ClosePort(const CloseOptions& options) {
  Session& session = CurrentSession();
  if (options.pauseOnNetwork && session.PortDescriptor().startsWith(QStringLiteral("NET"))) {
    platform::Clock().Sleep(kNetworkClosePauseMs);
  }
  const std::int32_t status = PrtLibClosePort();
  if (options.keepStatus) session.SetLastStatus(status);
  return status;
}

void CloseCurrentPort() { ClosePort({}); }
void CloseCurrentPort2() { ClosePort({}); }
std::int32_t CloseCurrentPortEth() { return ClosePort({.keepStatus = false, .pauseOnNetwork = true}); }

int WriteCommandLine(const QByteArray& line) {
  Session& session = CurrentSession();
  if (line.isEmpty()) {
    session.SetLastStatus(CmdRefusedUnsafeText);
    return -1;
  }
  const std::int32_t status = PrtLibWriteData(line.constData(), static_cast<std::int32_t>(line.size()));
  session.SetLastStatus(status);
  return status == 0 ? 0 : -1;
}

void DrainInput(const DrainOptions& options) {
  QByteArray scratch(options.chunk, '\0');
  const std::uint32_t start = platform::Clock().TickCount();
  int reads = 0;
  for (int drained = 0; drained < kDrainMaxBytes && platform::Clock().TickCount() - start < kDrainMaxMs;) {
    std::int32_t got = 0;
    const std::int32_t status = options.waitingReads
                                    ? PrtLibReadData(scratch.data(), options.chunk, got)
                                    : PrtLibReadDataExist(scratch.data(), 0, options.chunk, 0, 0, got);
    ++reads;
    if (status != 0 || (got <= 0 && reads >= options.minReads)) return;
    drained += got > 0 ? got : 0;
  }
}

void DrainPortInput() { DrainInput({}); }

}  // namespace printer
