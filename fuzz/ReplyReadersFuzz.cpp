// The reply readers over a scripted printer on virtual time. Whatever the
// printer sends and whenever it sends it, every reader ends within its bounds,
// keeps at most its cap, takes only bytes the printer sent and in their order,
// and bytes that waited before a question never show in its answer.
//
// Input: byte 0 picks the reader; then two fields (FuzzInput.h): the bytes
// waiting before the question (their high bit set), and the printer's answer
// as pieces separated by FE, each a delay byte (x 7 ms after the question)
// and its bytes (their high bit cleared).
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "support/FakeDevice.h"
#include "support/RunContext.h"

namespace {

using namespace printer;
using testenv::FakeDevice;

struct Reader {
  bool asks;                        // it sends a question of its own
  bool perByte;                     // its result holds the printer's bytes themselves
  std::uint32_t boundMs;            // it ends within this much virtual time
  std::function<QByteArray()> run;  // the result as bytes (a text as Latin-1)
};

QByteArray Latin1(const QString& text) { return text.toLatin1(); }

QByteArray Count(const std::uint8_t* buf, int got) {
  return got > 0 ? QByteArray(reinterpret_cast<const char*>(buf), got) : QByteArray();
}

template <typename T>
QByteArray KeyValue(int (*get)(int, bool&, bool, std::uint8_t, std::uint16_t, T&), int selector) {
  bool ok = false;
  T value{};
  get(selector, ok, false, 1, KeyNo_speed, value);
  return ok ? QByteArray(reinterpret_cast<const char*>(&value), sizeof value) : QByteArray();
}

constexpr std::uint32_t kReaderBoundMs = 7000;  // the readers' five seconds, a second of stale input, the gaps

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers{
      {true, true, kReaderBoundMs,
       [] {
         int n = 0;
         QString t;
         GetVal(CmdName_speed, n, t);
         return Latin1(t);
       }},
      {true, true, kReaderBoundMs,
       [] {
         int n = 0;
         QString t;
         GetVal2(CmdName_speed, n, t);
         return Latin1(t);
       }},
      {true, false, kReaderBoundMs,
       [] {
         QString t;
         GetValText(CmdName_speed, t);
         return Latin1(t);
       }},
      {true, false, kReaderBoundMs,
       [] {
         QString t;
         GetValTextAnsi(CmdName_labels, t);
         return Latin1(t);
       }},
      {true, true, kReaderBoundMs,
       [] {
         QString t;
         GetValText3Reads(CmdName_version, t);
         return Latin1(t);
       }},
      {true, true, 183000,
       [] {
         int n = 0;
         QString t;
         GetBadDotsVal(CmdName_bad_dots, n, t);
         return Latin1(t);
       }},
      {true, true, kReaderBoundMs,
       [] {
         std::uint8_t b[5] = {};
         return Count(b, GetValReply(CmdName_printer_status, b, 5));
       }},
      {true, true, kReaderBoundMs,
       [] {
         QByteArray r;
         SendBytesReadReply("\xA1\xA2", r);
         return r;
       }},
      {true, false, kReaderBoundMs,
       [] {
         QString r;
         SendRawReadText(QStringLiteral("~!F"), r);
         return Latin1(r);
       }},
      {true, true, kReaderBoundMs, [] { return KeyValue<std::uint8_t>(&NumKeyGetByte, 1); }},
      {true, true, kReaderBoundMs, [] { return KeyValue<std::uint16_t>(&NumKeyGetWord, 2); }},
      {true, true, kReaderBoundMs, [] { return KeyValue<std::uint32_t>(&NumKeyGetDword, 3); }},
      {true, true, kReaderBoundMs,
       [] {
         bool ok = false;
         QString t;
         NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, t);
         return Latin1(t);
       }},
      {true, true, kReaderBoundMs,
       [] {
         PrinterDevice device;
         std::int32_t n = 0;
         QString t;
         device.GetVal(CmdName_bt_switch, n, t);
         return Latin1(t);
       }},
      {false, false, kReaderBoundMs,
       [] {
         QString t;
         ReadReplyText(t);
         return Latin1(t);
       }},
      {false, false, kReaderBoundMs,
       [] {
         QString t;
         ReadReplyTextExist(t);
         return Latin1(t);
       }},
      {false, true, kReaderBoundMs,
       [] {
         std::uint8_t b[12] = {};
         int n = 0;
         ReadExact(b, 12, &n);
         return Count(b, n);
       }},
  };
  return readers;
}

struct Script {
  QByteArray stale;
  QList<FakeDevice::Chunk> answer;
  QByteArray answerBytes;  // joined, in the order they arrive
};

Script Parse(const QByteArray& staleField, const QByteArray& answerField) {
  Script s;
  for (char c : staleField) s.stale += static_cast<char>(c | '\x80');
  int delay = 0;
  for (const QByteArray& piece : answerField.split('\xFE')) {
    if (piece.isEmpty()) continue;
    delay += static_cast<unsigned char>(piece[0]) * 7;  // pieces come in order
    QByteArray bytes = piece.mid(1);
    for (char& c : bytes) c = static_cast<char>(c & '\x7F');
    s.answer << FakeDevice::Chunk{delay, bytes};
    s.answerBytes += bytes;
  }
  return s;
}

bool IsSubsequence(const QByteArray& part, const QByteArray& whole) {
  qsizetype at = 0;
  for (char c : part) {
    at = whole.indexOf(c, at);
    if (at < 0) return false;
    ++at;
  }
  return true;
}

void Check(const Reader& reader, const Script& script, const QByteArray& result, std::uint64_t elapsed) {
  FUZZ_CHECK(elapsed <= reader.boundMs);
  FUZZ_CHECK(result.size() <= 64 * 1024);
  if (reader.asks) {
    for (char c : result) FUZZ_CHECK((c & '\x80') == 0);  // nothing of what waited before the question
  }
  if (reader.perByte) {
    QByteArray sent = reader.asks ? script.answerBytes : script.stale + script.answerBytes;
    QByteArray taken = result;
    sent.replace('\0', QByteArray());
    taken.replace('\0', QByteArray());
    FUZZ_CHECK(IsSubsequence(taken, sent));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Reader& reader = Readers()[data[0] % Readers().size()];
  const QList<QByteArray> fields = fuzz::Fields(data + 1, size - 1, 2);
  const Script script = Parse(fields[0], fields[1]);

  testenv::RunContext run;
  core::Switches().debugModeDecided = true;  // no debug log: the harness writes no files
  core::Switches().debugModeChoice = false;
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock(clock);
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs(dialogs);
  FakeDevice device;
  platform::device::ScopedTransportFactory factory(device.Factory());
  FUZZ_CHECK(PrtLibCreate() == 0);
  FUZZ_CHECK(PrtLibOpenPort(CurrentSession().PortDescriptor()) == 0);

  if (!script.stale.isEmpty()) device.Deliver(0, script.stale);
  if (reader.asks) {
    device.ReplyToNextWrite(script.answer);
  } else {
    for (const FakeDevice::Chunk& chunk : script.answer) device.Deliver(chunk.delayMs, chunk.bytes);
  }
  const QByteArray result = reader.run();
  Check(reader, script, result, clock.ElapsedMs());
  PrtLibClosePort();
  PrtLibDestroy();
  return 0;
}
