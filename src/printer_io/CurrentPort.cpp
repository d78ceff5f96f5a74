/*
 * Wraps the device calls for opening, closing, writing and draining a port, and records their
 * results in the session. Opening settles the session's state first and then, on failure, gives
 * back the lock, builds the text and reports it. The named routines at the end pass the current
 * session and fixed options to the general ones.
 */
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

PortOpening OpenPort(Session& session, const OpenOptions& options) {
  if (options.closeFirst) PrtLibClosePort(session);
  PortOpening opening;
  opening.status = PrtLibOpenPort(session, session.PortDescriptor());
  session.SetLastStatus(opening.status);
  // When status 5 is accepted, open becomes true while status stays 5. Callers must therefore test
  // open, not compare the status with 0.
  opening.open = opening.status == 0 || (options.fiveIsOpen && opening.status == kOpenAlsoOk);
  if (opening.open) {
    session.SetPortLost(false);
    return opening;
  }
  GiveBackTaskLockAfterFailedOpen(session, opening.status);
  const core::CurrentLanguage& language = core::Language();
  const QString plain = options.statusInText
                            ? language.errOpenPort + QStringLiteral(":") + QString::number(opening.status)
                            : language.errOpenPort;
  opening.errorText = WithOpenFailureReason(session, plain, opening.status);
  if (options.report) ReportOpenFailure(session, opening.status, opening.errorText);
  return opening;
}

std::int32_t ClosePort(Session& session, const CloseOptions& options) {
  if (options.pauseOnNetwork && session.PortDescriptor().startsWith(QStringLiteral("NET"))) {
    platform::Clock().Sleep(kNetworkClosePauseMs);
  }
  const std::int32_t status = PrtLibClosePort(session);
  if (options.keepStatus) session.SetLastStatus(status);
  return status;
}

Status WriteCommandLine(Session& session, const QByteArray& line) {
  const std::int32_t status = line.isEmpty() ? CmdRefusedUnsafeText
                                             : PrtLibWriteData(session, line.constData(),
                                                               static_cast<std::int32_t>(line.size()));
  session.SetLastStatus(status);
  return Status(status);
}

void DrainInput(const Session& session, const DrainOptions& options) {
  QByteArray scratch(options.chunk, '\0');
  const std::uint32_t start = platform::Clock().TickCount();
  int reads = 0;
  // Both limits are tested before a read, so the last read may run past them. With chunks of 512
  // bytes, 128 full reads reach the byte limit.
  for (int drained = 0; drained < kDrainMaxBytes && platform::Clock().TickCount() - start < kDrainMaxMs;) {
    std::int32_t got = 0;
    const std::int32_t status = options.waitingReads
                                    ? PrtLibReadData(session, scratch.data(), options.chunk, got)
                                    : PrtLibReadDataExist(session, scratch.data(), 0, options.chunk, 0, 0, got);
    ++reads;
    // With minReads at 2, an empty first read gives the printer a second chance, and an empty
    // second one ends the drain. After a read that brought data, the next empty read is enough.
    if (status != 0 || (got <= 0 && reads >= options.minReads)) return;
    drained += got > 0 ? got : 0;
  }
}

bool OpenCurrentPort() { return OpenPort(CurrentSession(), {}).open; }
bool OpenCurrentPort2() { return OpenPort(CurrentSession(), {}).open; }
bool OpenCurrentPort3() { return OpenPort(CurrentSession(), {}).open; }

bool OpenCurrentPortText(QString& errText, bool report) {
  PortOpening opening = OpenPort(CurrentSession(), {.report = report});
  errText = std::move(opening.errorText);
  return opening.open;
}

// The result is dropped, but OpenPort has already stored the status in the session, so a caller
// can still learn there whether the port came back.
void ReopenCurrentPort() { OpenPort(CurrentSession(), {.report = false, .closeFirst = true}); }

void CloseCurrentPort() { ClosePort(CurrentSession(), {}); }
std::int32_t CloseCurrentPortEth() { return ClosePort(CurrentSession(), CloseEth); }

void DrainPortInput() { DrainInput(CurrentSession(), {}); }

}  // namespace printer
