/*
 * Follows an installation by polling the port and feeding what arrives to an InstallWatch, which
 * decides when and how the stage ends. The coroutine passes the watch's events to the host's
 * callbacks and stores the outcome once the watch leaves Running. InstallFailureNotice then turns
 * such an outcome into the box to show.
 */
#include "downloads/InstallProgress.h"

#include "platform/Clock.h"

namespace downloads {

namespace {

constexpr int kReadCap = 256;

const char* FailureKey(InstallEnd end) {
  switch (end) {
    case InstallEnd::Silent: return "msgInstallNoReport";
    case InstallEnd::Stalled: return "msgInstallStalled";
    case InstallEnd::TooLong: return "msgInstallTooLong";
    case InstallEnd::BadReport: return "msgInstallBadReport";
    case InstallEnd::PrinterFailed: return "FormDownloadFont_ErrIO";
    case InstallEnd::ReadFailed: return "_Err_ReadData";
    // These ends are not failures: the null key makes InstallFailureNotice return no notice.
    case InstallEnd::Running:
    case InstallEnd::Installed: break;
  }
  return nullptr;
}

}  // namespace

std::optional<core::Notice> InstallFailureNotice(const InstallOutcome& outcome) {
  const char* key = FailureKey(outcome.end);
  if (key == nullptr) return std::nullopt;
  core::Notice notice = core::Notice::Error(QString::fromLatin1(key));
  // Only a failed read carries a port status worth showing; a status of 5 adds ":5" to the text.
  if (outcome.end == InstallEnd::ReadFailed) notice.ThenLiteral(u':' + QString::number(outcome.readStatus));
  return notice;
}

Steps AwaitInstall(ITransferPort& port, InstallStageOptions options, InstallStageHost host, InstallOutcome* outcome) {
  InstallWatch watch(options.form, options.fileBytes, platform::Clock().TickCount(), options.stallMs);
  while (watch.End() == InstallEnd::Running) {
    co_yield options.pollMs;
    host.trace.Tick();
    std::uint8_t buffer[kReadCap];
    int got = 0;
    const std::int32_t status = port.ReadAvailable(buffer, kReadCap, got);
    // A quiet poll still reaches Heard with no bytes, and its tick is how the watch learns that
    // time has passed.
    const QByteArray bytes = status == 0 ? QByteArray(reinterpret_cast<const char*>(buffer), got) : QByteArray();
    host.trace.Step(QStringLiteral("report"), bytes);
    // A dead connection is no silence: the stage ends with the port's error.
    if (status != 0)
      watch.ReadFailed(status);
    else
      watch.Heard(bytes, platform::Clock().TickCount());
    // Events are taken before the loop tests End again, so those raised by the last report still
    // reach the host.
    for (const InstallEvent& event : watch.TakeEvents()) {
      if (event.kind == InstallEvent::Kind::Started) {
        if (host.started) host.started(event.total);
      } else if (host.progress) {
        host.progress(event.value, event.total);
      }
    }
  }
  *outcome = {watch.End(), watch.ReadStatus()};
}

}  // namespace downloads
