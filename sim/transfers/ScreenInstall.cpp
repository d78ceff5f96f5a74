/*
 * Simulates how a printer installs a downloaded file and reports its progress. RecognizeStart puts
 * a raw header aside, OnBlockStart turns it into the expected size, and OnFinish or AfterChunk
 * leads to Install, which works on the state's current file. Install records the result and queues
 * either timed writes or one stream. The caller collects these through the Take methods, each of
 * which empties what it hands out.
 */
#include "transfers/ScreenInstall.h"

#include <QtEndian>
#include <algorithm>
#include <utility>

#include "transfers/TransferFrames.h"

namespace sim {

namespace {

// Starts "download" K whose raw "name,size," header follows the line.
const QList<QByteArray> kHeaderKinds = {"lcd_firmware", "lcd_resources", "labeller_firmware", "lcd_logo_download"};
// Text-protocol finishing commands by their one word; the labeller's installs without reports.
const QList<QByteArray> kTextFinishes = {"lcd_firmware", "lcd_resources", "labeller_firmware", "update_lcd_logo"};
// Once this many bytes follow the line without two commas, the wait for a header ends.
constexpr int kMaxHeader = 512;
constexpr int kBinaryReportSize = 12;

QByteArray LittleEndian32(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

}  // namespace

// With two words, "lcd_update" accepts any second word, while "rfid_update" needs exactly
// "rfid_firmware".
bool ScreenInstall::IsFinishCommand(const QList<QByteArray>& words) {
  if (words.size() == 1) return kTextFinishes.contains(words[0]);
  if (words.size() == 2) return words[0] == "lcd_update" || (words[0] == "rfid_update" && words[1] == "rfid_firmware");
  return false;
}

Match ScreenInstall::RecognizeStart(const QByteArray& buffer, const QByteArray& line, qsizetype lineEnd,
                                   SimFrame& frame, qsizetype& consumed) {
  QByteArray kind;
  for (const QByteArray& k : kHeaderKinds)
    if (line.startsWith("do \"download\" \"" + k + "\" ")) kind = k;
  if (kind.isEmpty()) return Match::No;
  const QByteArray tail = buffer.mid(lineEnd);
  const qsizetype first = tail.indexOf(',');
  const qsizetype second = first < 0 ? -1 : tail.indexOf(',', first + 1);
  // Returning NeedMore leaves the line unclaimed, so line and header are looked at again together
  // when more bytes arrive.
  if (second < 0 && tail.size() < kMaxHeader) return Match::NeedMore;
  QByteArray name = line.mid(line.lastIndexOf(' ') + 1);
  name = name.mid(1, name.size() - 2);
  // Without a header second is -1, so lineEnd + second + 1 is lineEnd and just the line is
  // claimed.
  frame = TextFrame(buffer.left(lineEnd + second + 1), {"download", kind, name});
  consumed = lineEnd + second + 1;
  pendingHeader_ = second < 0 ? QByteArray() : tail.left(second + 1);
  if (second < 0) state_.Error(QStringLiteral("start header without name and size"));
  return Match::Yes;
}

void ScreenInstall::OnBlockStart(const SimFrame& frame) {
  // Forgets the size of an earlier download, which would otherwise be checked against this file.
  headerSize_ = -1;
  // Emptied before the early return, so a header cannot carry over to a later start.
  const QByteArray header = std::exchange(pendingHeader_, {});
  if (state_.current < 0) return;
  ReceivedFile& file = state_.files[state_.current];
  if (frame.Key() == "lcd_logo_download") {
    file.kind = "lcd_logo";
    file.name = frame.words.value(1);
    headerSize_ = frame.words.value(2).toLongLong();
  }
  if (header.isEmpty()) return;
  const QList<QByteArray> parts = header.split(',');
  bool numeric = false;
  // "a.bin,1200," gives the name "a.bin" and the size 1200. This size replaces one taken from the
  // logo's start; text that is no number counts as 0.
  headerSize_ = parts.value(1).toLongLong(&numeric);
  if (!numeric) state_.Error(QStringLiteral("start header size is no number: %1").arg(QString::fromLatin1(header)));
  if (parts.value(0) != file.name)
    state_.Error(QStringLiteral("start header names %1").arg(QString::fromLatin1(parts.value(0))));
}

void ScreenInstall::OnFinish(const SimFrame& frame) {
  if (setup_.resetOnFinish) {
    // Leaves before Install, so the file stays uninstalled and the caller learns of the reset
    // through TakeReset.
    reset_ = true;
    return;
  }
  Install(frame.words.join(' '), frame.words != QList<QByteArray>{"labeller_firmware"});
}

void ScreenInstall::AfterChunk() {
  if (state_.current < 0) return;
  const ReceivedFile& file = state_.files[state_.current];
  // installedFile_ keeps a finished encryption file from being installed again when AfterChunk is
  // called once more for it.
  if (file.complete && file.kind == "encryption" && installedFile_ != state_.current) Install({}, true);
}

void ScreenInstall::Install(const QByteArray& command, bool reports) {
  if (state_.current < 0) {
    state_.Error(QStringLiteral("finishing command without a file: %1").arg(QString::fromLatin1(command)));
    return;
  }
  ReceivedFile& file = state_.files[state_.current];
  // An incomplete file or a wrong size is recorded as an error, yet the installation goes on and
  // is reported as usual.
  if (!file.complete) state_.Error(QStringLiteral("%1 before the file was complete").arg(QString::fromLatin1(command)));
  if (headerSize_ >= 0 && headerSize_ != file.data.size())
    state_.Error(QStringLiteral("announced %1 bytes, received %2").arg(headerSize_).arg(file.data.size()));
  installations_ << Installation{command, file, headerSize_};
  installedFile_ = state_.current;
  // The announced size serves one installation; a repeated finishing command is not checked
  // against it.
  headerSize_ = -1;
  if (!reports) return;
  // A script is sent unchanged. Otherwise the file's method picks the format: "file" gets the
  // 12-byte reports, the others the 4-byte ones.
  const QList<QByteArray> sent =
      setup_.script.isEmpty() ? Reports(file.method == "file", file.data.size()) : setup_.script;
  if (setup_.repeatLast || setup_.bytePeriodMs > 0)
    Stream(sent);
  else
    Plan(sent);
}

QList<QByteArray> ScreenInstall::Reports(bool binary, qint64 size) const {
  QList<QByteArray> reports;
  const int steps = std::max(setup_.steps, 1);
  // With 3 steps this makes four reports: the total 3, then 1, 2 and 3.
  if (!binary) {
    reports << LittleEndian32(static_cast<std::uint32_t>(steps));
    for (int i = 1; i <= steps; ++i) reports << LittleEndian32(static_cast<std::uint32_t>(i));
  } else {
    // Rounded up to whole KiB: 5000 bytes count as 5, and 3 steps then report 0, 1, 3 and 5, so
    // the last report always states the full size.
    const qint64 kib = (size + 1023) / 1024;
    for (int i = 0; i <= steps; ++i) {
      QByteArray report = QByteArray::fromHex("1B1C2600") + LittleEndian32(static_cast<std::uint32_t>(kib * i / steps));
      // failAt is tested first, so it also overrides the final 0. The reports after a failed one
      // are still built.
      report += static_cast<char>(i == setup_.failAt ? 2 : (i == steps ? 0 : 1));
      report += QByteArray(kBinaryReportSize - report.size(), '\0');
      reports << report;
    }
  }
  if (setup_.stopAfter >= 0 && reports.size() > setup_.stopAfter) reports.resize(setup_.stopAfter);
  return reports;
}

void ScreenInstall::Plan(const QList<QByteArray>& reports) {
  for (qsizetype i = 0; i < reports.size(); ++i) {
    // The default setup sends reports at 100, 300, 500 ms and so on.
    const int at = setup_.firstDelayMs + static_cast<int>(i) * setup_.periodMs;
    const QByteArray& report = reports[i];
    switch (setup_.shape) {
      case InstallSetup::Shape::Whole: planned_ << DelayedWrite{at, report}; break;
      case InstallSetup::Shape::Split:
        // The cut is one byte past the middle: 4 bytes split into 3 and 1, 12 bytes into 7 and 5,
        // which falls inside the KiB number.
        planned_ << DelayedWrite{at, report.left(report.size() / 2 + 1)}
                 << DelayedWrite{at + setup_.splitGapMs, report.mid(report.size() / 2 + 1)};
        break;
      case InstallSetup::Shape::Merged:
        // Two reports in one write: the even one waits for its successor.
        if (i % 2 == 1) planned_ << DelayedWrite{at, reports[i - 1] + report};
        else if (i + 1 == reports.size()) planned_ << DelayedWrite{at, report};
        break;
    }
  }
}

void ScreenInstall::Stream(const QList<QByteArray>& reports) {
  const QByteArray bytes = reports.join();
  const QByteArray last = setup_.repeatLast && !reports.isEmpty() ? reports.last() : QByteArray();
  if (setup_.bytePeriodMs > 0) {
    // The function holds its own copies, so later changes to the setup do not reach a running
    // stream. For "OK", "NO" with repeatLast, index 5 is past the 4 bytes and gives (5 - 4) % 2 =
    // 1, the "O" of "NO". The test for an empty last also prevents a division by zero.
    stream_ = SimStream{setup_.bytePeriodMs, [bytes, last](qint64 i) {
                          if (i < bytes.size()) return bytes.mid(i, 1);
                          return last.isEmpty() ? QByteArray() : last.mid((i - bytes.size()) % last.size(), 1);
                        }};
  } else {
    stream_ = SimStream{setup_.periodMs, [reports, last](qint64 i) { return i < reports.size() ? reports[i] : last; }};
  }
}

std::optional<SimStream> ScreenInstall::TakeStream() { return std::exchange(stream_, std::nullopt); }

bool ScreenInstall::TakeReset() { return std::exchange(reset_, false); }

QByteArray ScreenInstall::LogoCapacityAnswer() const {
  // Five bytes are built and then cut to the setup's count, which is clamped to 0 to 5; 0 gives an
  // empty answer.
  const QByteArray answer = LittleEndian32(setup_.logoCapacity) + QByteArray(1, '\0');
  return answer.left(std::clamp(setup_.logoCapacityReplyBytes, 0, 5));
}

QList<DelayedWrite> ScreenInstall::TakeReports() {
  QList<DelayedWrite> taken;
  taken.swap(planned_);
  return taken;
}

}  // namespace sim
