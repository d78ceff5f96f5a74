/*
 * Turns the bytes of successive polls into one verdict and a queue of events. Heard buffers the
 * input, cuts it into whole reports for the judge of the form, then tests the time limits. Both
 * judges share the last count, the total and the time of the last advance. The first verdict other
 * than Running is final, and later input is ignored.
 */
#include "downloads/InstallWatch.h"

#include <QtEndian>
#include <algorithm>

namespace downloads {

namespace {

const QByteArray kAnswerMark = QByteArrayLiteral("\x1B\x1C\x26");

// Rounds up, so 1 and 1024 bytes give 1 and 1025 gives 2; a negative size counts as 0.
std::int64_t KiB(std::int64_t bytes) { return (std::max<std::int64_t>(bytes, 0) + 1023) / 1024; }

}  // namespace

// A file of 1 MiB gets 120000 + 1024 * 20 = 140480 ms.
std::int64_t InstallWatch::OverallLimitMs(std::int64_t fileBytes) {
  return kInstallBaseMs + KiB(fileBytes) * kInstallMsPerKiB;
}

InstallWatch::InstallWatch(ReportForm form, std::int64_t fileBytes, std::uint32_t startMs, int stallMs)
    : form_(form),
      fileBytes_(std::max<std::int64_t>(fileBytes, 0)),
      fileKiB_(KiB(fileBytes)),
      startMs_(startMs),
      lastAdvanceMs_(startMs),
      stallMs_(stallMs),
      overallMs_(OverallLimitMs(fileBytes)) {}

void InstallWatch::Heard(const QByteArray& bytes, std::uint32_t nowMs) {
  if (end_ != InstallEnd::Running) return;
  pending_ += bytes;
  const int size = ReportSize(form_);
  qsizetype at = 0;
  // Ten pending bytes in text form make two reports and leave two bytes for the next poll. A
  // verdict stops the loop, so a report behind it cannot add events.
  for (; end_ == InstallEnd::Running && pending_.size() - at >= size; at += size) Judge(pending_.mid(at, size), nowMs);
  pending_.remove(0, at);
  // Part of a report came after the last advance.
  if (!pending_.isEmpty()) heardSinceAdvance_ = true;
  // Comes after the reports, so an advance in this poll restarts the stall time before it is
  // measured.
  if (end_ == InstallEnd::Running) CheckLimits(nowMs);
}

void InstallWatch::ReadFailed(std::int32_t status) {
  if (end_ != InstallEnd::Running) return;
  readStatus_ = status;
  Finish(InstallEnd::ReadFailed);
}

QList<InstallEvent> InstallWatch::TakeEvents() {
  QList<InstallEvent> taken;
  taken.swap(events_);
  return taken;
}

void InstallWatch::Judge(const QByteArray& report, std::uint32_t nowMs) {
  heardSinceAdvance_ = true;  // until the report turns out to advance the install
  if (form_ == ReportForm::Text)
    JudgeText(qFromLittleEndian<std::uint32_t>(report.constData()), nowMs);
  else
    JudgeBinary(report, nowMs);
}

void InstallWatch::JudgeText(std::uint32_t value, std::uint32_t nowMs) {
  const std::int64_t count = value;
  if (!started_) {
    if (count < 1 || count > std::max(fileBytes_, kMinTotalBound)) return Finish(InstallEnd::BadReport);
    started_ = true;
    // last_ stays -1 here, so a first count of 0 still passes as an advance.
    total_ = count;
    events_ << InstallEvent{InstallEvent::Kind::Started, 0, total_};
    return Advanced(nowMs);
  }
  if (count > total_ || count < last_) return Finish(InstallEnd::BadReport);
  events_ << InstallEvent{InstallEvent::Kind::Progress, count, total_};
  // A repeated count is shown again but does not restart the stall time.
  if (count > last_) Advanced(nowMs);
  last_ = count;
  if (count == total_) Finish(InstallEnd::Installed);
}

void InstallWatch::JudgeBinary(const QByteArray& report, std::uint32_t nowMs) {
  if (!report.startsWith(kAnswerMark)) return Finish(InstallEnd::BadReport);
  const std::int64_t value = qFromLittleEndian<std::uint32_t>(report.constData() + 4);
  const auto status = static_cast<std::uint8_t>(report[8]);
  if (status > 1) return Finish(InstallEnd::PrinterFailed);
  if (value < last_) return Finish(InstallEnd::BadReport);
  // The first report opens the stage and never ends it.
  const bool first = !started_;
  if (first) {
    started_ = true;
    total_ = fileKiB_;
    events_ << InstallEvent{InstallEvent::Kind::Started, 0, total_};
  }
  events_ << InstallEvent{InstallEvent::Kind::Progress, value, total_};
  if (value > last_) Advanced(nowMs);
  last_ = value;
  if (!first && status == 0 && value >= total_) Finish(InstallEnd::Installed);
}

void InstallWatch::Advanced(std::uint32_t nowMs) {
  lastAdvanceMs_ = nowMs;
  heardSinceAdvance_ = false;
}

void InstallWatch::CheckLimits(std::uint32_t nowMs) {
  // The unsigned difference survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 is 32 ms.
  // When both limits have passed, this one names the end.
  if (nowMs - lastAdvanceMs_ > static_cast<std::uint32_t>(stallMs_))
    Finish(heardSinceAdvance_ ? InstallEnd::Stalled : InstallEnd::Silent);
  else if (static_cast<std::int64_t>(nowMs - startMs_) > overallMs_)
    Finish(InstallEnd::TooLong);
}

void InstallWatch::Finish(InstallEnd end) {
  if (end_ == InstallEnd::Running) end_ = end;
}

}  // namespace downloads
