// The printer's install reports after a two-stage download, as polls the
// printer answers with anything at any time. Properties: the stage never
// outlives its limits (a report that does not advance the install never moves
// them), text of any kind (such as "OK" answers) never reads as a complete
// install, the counts shown never go backwards nor past the text total, a
// complete install ends on a count that reaches the total, a failed read ends
// the stage, and a stage once over stays over.
//
// Input: byte 0 bit 0 the protocol (0 text, 1 binary); bytes 1-3 a 24-bit
// little-endian size, times 2, at most 30,000,000 (the file's bytes). Then
// polls: a gap byte (units of 250 ms), a length byte and that many bytes the
// poll brought; the length 255 is a failed read.
#include <QByteArray>
#include <algorithm>
#include <cstdint>

#include "FuzzCheck.h"
#include "downloads/InstallWatch.h"

namespace {

using namespace downloads;

constexpr std::int64_t kLargestFile = 30000000;
constexpr std::uint32_t kGapUnitMs = 250;
constexpr std::uint8_t kFailedRead = 255;

bool Printable(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// What the events shown so far say.
struct Shown {
  bool started = false;
  std::int64_t total = -1;
  std::int64_t highest = -1;
  int progresses = 0;
  std::int64_t last = -1;
  std::uint32_t lastRaiseMs = 0;
};

void Follow(Shown& shown, const QList<InstallEvent>& events, ReportForm form, std::uint32_t nowMs) {
  for (const InstallEvent& e : events) {
    if (e.kind == InstallEvent::Kind::Started) {
      FUZZ_CHECK(!shown.started && shown.progresses == 0);
      shown.started = true;
      shown.total = e.total;
      shown.lastRaiseMs = nowMs;
      continue;
    }
    FUZZ_CHECK(shown.started);
    FUZZ_CHECK(e.value >= shown.last);
    FUZZ_CHECK(e.total == shown.total);
    if (form == ReportForm::Text) FUZZ_CHECK(e.value <= e.total);
    if (e.value > shown.highest) {
      shown.highest = e.value;
      shown.lastRaiseMs = nowMs;
    }
    shown.last = e.value;
    ++shown.progresses;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const ReportForm form = (data[0] & 1) != 0 ? ReportForm::Binary : ReportForm::Text;
  const std::int64_t fileBytes =
      std::min<std::int64_t>(kLargestFile, 2 * (data[1] | (data[2] << 8) | (static_cast<std::int64_t>(data[3]) << 16)));
  InstallWatch watch(form, fileBytes, 0);
  Shown shown;
  bool allPrintable = true;
  std::uint32_t now = 0;
  for (std::size_t at = 4; at + 2 <= size;) {
    now += data[at] * kGapUnitMs;
    const std::uint8_t length = data[at + 1];
    at += 2;
    const InstallEnd before = watch.End();
    if (length == kFailedRead) {
      watch.ReadFailed(7009);
      if (before == InstallEnd::Running) FUZZ_CHECK(watch.End() == InstallEnd::ReadFailed);
    } else {
      const auto taken = static_cast<qsizetype>(std::min<std::size_t>(length, size - at));
      const QByteArray bytes(reinterpret_cast<const char*>(data + at), taken);
      at += static_cast<std::size_t>(bytes.size());
      allPrintable = allPrintable && Printable(bytes);
      watch.Heard(bytes, now);
    }
    if (before != InstallEnd::Running) FUZZ_CHECK(watch.End() == before);
    Follow(shown, watch.TakeEvents(), form, now);
    if (watch.End() == InstallEnd::Running) {
      FUZZ_CHECK(static_cast<std::int64_t>(now) <= watch.OverallLimitMs());
      FUZZ_CHECK(now - shown.lastRaiseMs <= static_cast<std::uint32_t>(kInstallStallMs));
    }
  }
  if (watch.End() == InstallEnd::Installed) {
    FUZZ_CHECK(!allPrintable);
    FUZZ_CHECK(shown.last >= shown.total);
    if (form == ReportForm::Text) FUZZ_CHECK(shown.last == shown.total && shown.total >= 1);
    if (form == ReportForm::Binary) FUZZ_CHECK(shown.progresses >= 2);
  }
  return 0;
}
