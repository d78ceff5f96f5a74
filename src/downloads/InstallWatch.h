#pragma once
// The judge of the second stage of the two-stage downloads: after the
// finishing command the printer installs the file and reports its progress.
// The watch takes the bytes each poll brought and says whether the install
// goes on, is complete, or has failed, and why.
//
// Reports have no framing and arrive as the line delivers them (half of one,
// or two in one read); the watch keeps the bytes and judges whole reports:
// - text protocol, 4 bytes, a 32-bit little-endian number: the first report
//   is the total (1 up to the larger of the file's bytes and 65536), each later
//   one the count done (never above the total); the install is complete when
//   the count reaches the total;
// - binary protocol, 12 bytes: the answer mark 1B 1C 26, bytes 4-7 the KiB
//   installed, byte 8 the status (0 done, 1 busy, above 1 failed); the first
//   report opens the stage, a later one with status 0 and at least the file's
//   KiB completes it.
// Anything else (text such as "OK", a total of nothing or beyond reason, a
// count above the total, a binary report without its mark) is no report: the
// stage fails rather than read a success into it. So does a count that goes
// backwards.
//
// Only a report that advances the install keeps the stage alive: the printer
// must advance it within the stall limit (reports that repeat their count, a
// printer busy for good, bytes that dribble in, or silence all run into it),
// and finish within an overall limit from the file's size. A failed read ends
// the stage at once. No coroutine here: the fuzz target builds this alone.
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace downloads {

enum class ReportForm { Text, Binary };

inline constexpr int kTextReportSize = 4;
inline constexpr int kBinaryReportSize = 12;
inline constexpr int ReportSize(ReportForm form) {
  return form == ReportForm::Text ? kTextReportSize : kBinaryReportSize;
}

// No report advanced the install for this long: the printer is stuck or gone.
inline constexpr int kInstallStallMs = 60000;
// The overall limit: two minutes, and 20 ms for each KiB of the file (an
// install slower than 50 KiB a second is not getting on).
inline constexpr std::int64_t kInstallBaseMs = 120000;
inline constexpr std::int64_t kInstallMsPerKiB = 20;
// The text protocol's total is at most the larger of the file's bytes and this.
inline constexpr std::int64_t kMinTotalBound = 65536;

enum class InstallEnd {
  Running,
  Installed,
  Silent,         // nothing at all came within the stall limit
  Stalled,        // reports came, but none advanced the install within the stall limit
  TooLong,        // past the overall limit
  BadReport,      // bytes that are no report of the form, or a count that went backwards
  PrinterFailed,  // a binary report with a status above 1
  ReadFailed,     // the port failed a read
};

// What the stage shows, in order: the total once known, then each count.
struct InstallEvent {
  enum class Kind { Started, Progress };
  Kind kind = Kind::Progress;
  std::int64_t value = 0;
  std::int64_t total = 0;
  bool operator==(const InstallEvent&) const = default;
};

class InstallWatch {
 public:
  // The stage of a file of FileBytes, begun at StartMs (the clock's ticks).
  InstallWatch(ReportForm form, std::int64_t fileBytes, std::uint32_t startMs, int stallMs = kInstallStallMs);

  // The bytes one poll brought at NowMs (none: an empty array), then the limits.
  void Heard(const QByteArray& bytes, std::uint32_t nowMs);
  // A read that failed with Status ends the stage.
  void ReadFailed(std::int32_t status);

  InstallEnd End() const { return end_; }
  std::int32_t ReadStatus() const { return readStatus_; }
  // The events of the reports judged since the last call.
  QList<InstallEvent> TakeEvents();

  std::int64_t OverallLimitMs() const { return overallMs_; }
  static std::int64_t OverallLimitMs(std::int64_t fileBytes);

 private:
  void Judge(const QByteArray& report, std::uint32_t nowMs);
  void JudgeText(std::uint32_t value, std::uint32_t nowMs);
  void JudgeBinary(const QByteArray& report, std::uint32_t nowMs);
  void Advanced(std::uint32_t nowMs);
  void CheckLimits(std::uint32_t nowMs);
  void Finish(InstallEnd end);

  ReportForm form_;
  std::int64_t fileBytes_;
  std::int64_t fileKiB_;
  std::uint32_t startMs_;
  std::uint32_t lastAdvanceMs_;
  int stallMs_;
  std::int64_t overallMs_;
  bool heardSinceAdvance_ = false;
  QByteArray pending_;
  bool started_ = false;  // the first report was judged
  std::int64_t total_ = 0;
  std::int64_t last_ = -1;  // the last count (text) or value (binary); -1 before the first
  InstallEnd end_ = InstallEnd::Running;
  std::int32_t readStatus_ = 0;
  QList<InstallEvent> events_;
};

}  // namespace downloads
