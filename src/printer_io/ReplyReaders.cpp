#include "printer_io/ReplyReaders.h"

#include <QList>
#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace printer {

namespace {

enum class Primitive { Exist, Read };

// One polled reader. The wait is the pause before each poll: firstWaitMs at
// first, slowWaitMs from the twelfth poll (0: the wait stays), afterDataMs once a
// poll brought data. Every reader stops at the first empty poll after data.
struct PollPlan {
  Primitive primitive;
  int size;
  int firstWaitMs;
  int slowWaitMs;
  int afterDataMs;
  bool nulEndsReply;    // a poll holding a NUL is the last one
  bool countEmptyOnly;  // the poll limit counts empty polls only
  bool zeroFill;        // the buffer is cleared before each poll
};

constexpr int kMaxPolls = 15;
constexpr int kSlowFromPoll = 12;
constexpr int kSlowAfterEmpty = 11;
// Bounds of every reader whatever the printer sends; a well-behaved reply
// ends long before either (the slowest schedule takes under a second).
constexpr int kReplyCapBytes = 64 * 1024;
constexpr std::uint32_t kReplyDeadlineMs = 5000;

constexpr PollPlan kQueryValue{Primitive::Exist, 128, 20, 100, 1, true, false, false};
constexpr PollPlan kQueryValueSteady{Primitive::Exist, 128, 20, 0, 1, true, false, false};
constexpr PollPlan kGetValText{Primitive::Exist, 128, 20, 100, 1, false, false, false};
constexpr PollPlan kGetValTextAnsi{Primitive::Exist, 512, 30, 0, 1, false, false, false};
constexpr PollPlan kReadReplyTextExist{Primitive::Exist, 512, 20, 100, 1, false, false, false};
constexpr PollPlan kSendBytesReadReply{Primitive::Exist, 128, 20, 100, 1, false, false, false};
constexpr PollPlan kSendRawReadText{Primitive::Read, 512, 20, 0, 1, false, false, false};
constexpr PollPlan kReadReplyText{Primitive::Read, 256, 1, 100, 1, false, true, true};

struct PollResult {
  QList<QByteArray> chunks;  // what each poll with data brought
  int lastCount = 0;
  bool overrun = false;  // more than one answer: past the reader's bounds, or bytes right after the reply
};

// Past the bounds of one reader: its bytes or its time.
bool PastBounds(int bytes, std::uint32_t start) {
  return bytes >= kReplyCapBytes || platform::Clock().TickCount() - start >= kReplyDeadlineMs;
}

// A reply that ran past its bounds or on past its end answers more than the
// question: the reader gives it up, with ReplyOverrun as the last status. True.
bool GiveUp() {
  CurrentSession().SetLastStatus(ReplyOverrun);
  return true;
}

std::int32_t PollOnce(const PollPlan& plan, QByteArray& buf, std::int32_t& got) {
  if (plan.zeroFill) buf.fill('\0');
  const std::int32_t status = plan.primitive == Primitive::Exist
                                  ? PrtLibReadDataExist(buf.data(), 0, plan.size, 0, 0, got)
                                  : PrtLibReadData(buf.data(), plan.size, got);
  got = std::clamp(got, 0, plan.size);
  return status;
}

PollResult PollReply(const PollPlan& plan) {
  PollResult result;
  QByteArray buf(plan.size, '\0');
  int wait = plan.firstWaitMs;
  bool gotData = false;
  int empty = 0;
  int total = 0;
  const std::uint32_t start = platform::Clock().TickCount();
  for (int poll = 1;; ++poll) {
    if (PastBounds(total, start)) {
      result.overrun = GiveUp();
      return result;
    }
    if (plan.countEmptyOnly) {
      if (empty >= kMaxPolls) break;
      if (empty >= kSlowAfterEmpty) wait = plan.slowWaitMs;
    } else {
      if (poll > kMaxPolls) break;
      if (poll == kSlowFromPoll && plan.slowWaitMs > 0) wait = plan.slowWaitMs;
    }
    // A NUL ends these replies, so the pause ends when it has come.
    WaitForReply(wait, ReplyEnd{.nul = plan.nulEndsReply});
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PollOnce(plan, buf, got));
    result.lastCount = got;
    if (got == 0) {
      if (gotData) break;
      ++empty;
      continue;
    }
    const QByteArray chunk = buf.left(got);
    result.chunks << chunk;
    total += got;
    gotData = true;
    wait = plan.afterDataMs;
    if (plan.nulEndsReply && chunk.contains('\0')) break;
  }
  result.overrun = gotData && ReplyRanOn(result.chunks.last()) && GiveUp();
  return result;
}

QString PerByteThroughCodePage(const QByteArray& bytes) {
  return platform::FromAnsi(platform::ToAnsi(BytesToTextSkipNul(bytes)));
}

QByteArray UpToNul(const QByteArray& bytes) {
  const qsizetype nul = bytes.indexOf('\0');
  return nul < 0 ? bytes : bytes.left(nul);
}

// Writes a question once the stale input is gone; false when there is no reply
// to wait for: the line was refused, or the printer would not stop sending
// (the last status says which). A failed write still polls, as the printer may
// answer.
bool AskQuestion(const QByteArray& line) {
  if (!line.isEmpty() && !ClearStaleInput()) {
    CurrentSession().SetLastStatus(ReplyOverrun);
    return false;
  }
  return WriteCommandLine(line) == 0 || CurrentSession().LastStatus() != CmdRefusedUnsafeText;
}

bool WriteQuery(const QByteArray& name) { return AskQuestion(BuildGetValCmd(name)); }

// WriteQuery, but when the write fails the port is opened again (a failure
// reported) and, when that succeeds, the line is written once more.
bool WriteQueryWithRetry(const QByteArray& name) {
  if (!WriteQuery(name)) return false;
  if (CurrentSession().LastStatus() != 0 && OpenPort({})) WriteCommandLine(BuildGetValCmd(name));
  return true;
}

void StandardQuery(const PollPlan& plan, const QByteArray& name, int& readCount, QString& text) {
  text.clear();
  readCount = 0;
  if (!WriteQueryWithRetry(name)) return;
  const PollResult r = PollReply(plan);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) text += BytesToTextSkipNul(chunk);
  readCount = r.lastCount;
}

// The question, the wait before its reply and one read of a reply of known
// size: the bytes read (0 when none), or -1 when the question or the read
// failed. Bytes past the size belong to no question; the next one drops them.
int AskAndReadOnce(const QByteArray& line, std::uint8_t* buf, int len, bool readAfterFailedWrite) {
  QByteArray waiting;
  if (!ClearStaleInput(&waiting)) {
    CurrentSession().SetLastStatus(ReplyOverrun);
    return -1;
  }
  const bool asked = WriteCommandLine(line) == 0;
  if (!asked && !readAfterFailedWrite) return -1;
  // A question that never went out asked nothing, so what waited before it
  // stays the input and is read first, as a read without a question reads it.
  const int kept = asked ? 0 : static_cast<int>(std::min<qsizetype>(waiting.size(), len));
  std::copy_n(waiting.constData(), kept, buf);
  WaitBeforeReply(QString(), ReplyEnd{.bytes = len - kept});
  std::int32_t read = 0;
  const std::int32_t status = PrtLibReadData(buf + kept, len - kept, read);
  CurrentSession().SetLastStatus(status);
  return status != 0 ? -1 : kept + std::max(read, 0);
}

}  // namespace

void QueryValue(const QByteArray& name, int& readCount, QString& text, const QueryOptions& options) {
  StandardQuery(options.slowPollsFromTwelfth ? kQueryValue : kQueryValueSteady, name, readCount, text);
}

void GetVal(const QByteArray& name, int& readCount, QString& text) { QueryValue(name, readCount, text, {}); }

void GetVal2(const QByteArray& name, int& readCount, QString& text) {
  QueryValue(name, readCount, text, {.slowPollsFromTwelfth = false});
}

QString GetValAsText(const QByteArray& name) {
  int count = 0;
  QString text;
  GetVal(name, count, text);
  return text;
}

void GetValText(const QByteArray& name, QString& text) {
  text.clear();
  if (!WriteQuery(name)) return;
  const PollResult r = PollReply(kGetValText);
  for (const QByteArray& chunk : r.chunks) text += PerByteThroughCodePage(chunk);
  if (CurrentSession().LastStatus() != 0) text.clear();  // also an overrun
}

void GetValTextAnsi(const QByteArray& name, QString& text) {
  text.clear();
  if (!WriteQuery(name)) return;
  const PollResult r = PollReply(kGetValTextAnsi);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) text += platform::FromAnsi(chunk);
}

void GetValText3Reads(const QByteArray& name, QString& text) {
  constexpr int kReads = 3;
  constexpr int kSize = 128;
  text.clear();
  if (!WriteQuery(name)) return;
  QByteArray buf(kSize, '\0');
  QString collected;
  QByteArray last;
  for (int i = 0; i < kReads; ++i) {
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadData(buf.data(), kSize, got));
    const QByteArray chunk = buf.left(std::clamp(got, 0, kSize));
    if (!chunk.isEmpty()) last = chunk;
    collected += BytesToTextSkipNul(UpToNul(chunk));
    if (chunk.contains('\0')) break;
  }
  const bool overrun = !last.isEmpty() && ReplyRanOn(last) && GiveUp();
  if (!overrun) text = collected;
}

void GetBadDotsVal(const QByteArray& name, int& readCount, QString& text, const std::atomic<bool>* cancel) {
  constexpr std::uint32_t kDeadlineMs = 180000;
  constexpr int kPauseMs = 50;
  constexpr int kSize = 128;
  text.clear();
  readCount = 0;
  if (!WriteQueryWithRetry(name)) return;
  const std::uint32_t start = platform::Clock().TickCount();
  QString collected;
  QByteArray buf(kSize, '\0');
  while (platform::Clock().TickCount() - start < kDeadlineMs && !(cancel != nullptr && *cancel)) {
    if (collected.size() >= kReplyCapBytes) {
      GiveUp();
      return;
    }
    WaitForReply(kPauseMs, ReplyEnd{.nul = true});
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadDataExist(buf.data(), 0, kSize, 0, 0, got));
    readCount = std::clamp(got, 0, kSize);
    if (readCount < 1) continue;
    const QByteArray chunk = buf.left(readCount);
    collected += BytesToTextSkipNul(UpToNul(chunk));
    if (chunk.contains('\0') || readCount < kSize) {
      if (!(ReplyRanOn(chunk) && GiveUp())) text = collected;
      return;
    }
  }
}

int QueryReplyOnce(const QByteArray& line, std::uint8_t* buf, int len, const ReplyOnceOptions& options) {
  if (line.isEmpty()) return WriteCommandLine(line);
  if (options.openFirst && !OpenPort({})) return 0;
  const int result = AskAndReadOnce(line, buf, len, options.readAfterFailedWrite);
  if (options.closeAfter) CloseCurrentPortEth();
  return result;
}

int GetValReply(const QByteArray& name, std::uint8_t* buf, int len) {
  return QueryReplyOnce(BuildGetValCmd(name), buf, len, {});
}

int GetValReply5(const QByteArray& name, std::uint8_t* buf) { return GetValReply(name, buf, 5); }

int OpenGetValReply(const QByteArray& name, std::uint8_t* buf, int len) {
  // An unsafe key is refused as such, without the refusal's debug-log line.
  if (!IsSafeCommandKey(name)) return WriteCommandLine({});
  return QueryReplyOnce(BuildGetValCmd(name), buf, len, {.openFirst = true});
}

int GetValArgReply(const QByteArray& name, const QByteArray& arg, std::uint8_t* buf) {
  constexpr int kArgReplyBytes = 5;
  return QueryReplyOnce(BuildCommandLine(CmdVerbGetVal, name, {QuoteValue(arg)}), buf, kArgReplyBytes,
                        {.openFirst = true, .readAfterFailedWrite = false, .closeAfter = true});
}

void ReadReplyText(QString& text) {
  const PollResult r = PollReply(kReadReplyText);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) text += PerByteThroughCodePage(UpToNul(chunk));
}

void ReadReplyTextExist(QString& text) {
  const PollResult r = PollReply(kReadReplyTextExist);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) text += PerByteThroughCodePage(UpToNul(chunk));
}

void SendBytesReadReply(const QByteArray& cmd, QByteArray& reply) {
  reply.clear();
  if (!ClearStaleInput()) {
    CurrentSession().SetLastStatus(ReplyOverrun);
    return;
  }
  const std::int32_t status = PrtLibWriteData(cmd.constData(), static_cast<std::int32_t>(cmd.size()));
  CurrentSession().SetLastStatus(status);
  if (status != 0) return;
  const PollResult r = PollReply(kSendBytesReadReply);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) reply += chunk;
}

void SendRawReadText(const QString& text, QString& reply) {
  reply.clear();
  if (!text.isEmpty() && !AskQuestion(platform::ToAnsi(text) + CmdLineEnd)) return;
  const PollResult r = PollReply(kSendRawReadText);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) reply += platform::FromAnsi(chunk);
}

bool ReadExact(std::uint8_t* buf, int len, int* read) {
  if (buf == nullptr || len < 1 || read == nullptr) {
    if (read != nullptr) *read = 0;
    return false;
  }
  constexpr int kEmptyLimit = 15;
  int total = 0;
  int empty = 0;
  const std::uint32_t start = platform::Clock().TickCount();
  while (total < len && empty < kEmptyLimit && platform::Clock().TickCount() - start < kReplyDeadlineMs) {
    WaitForReply(empty <= 4 ? 20 : (empty <= 10 ? 100 : 200), ReplyEnd{.bytes = len - total});
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadDataExist(buf, total, len - total, 0, 0, got));
    got = std::clamp(got, 0, len - total);
    if (got == 0) {
      if (total > 0) break;
      ++empty;
      continue;
    }
    total += got;
    empty = 0;
  }
  *read = total;
  return total > 0;
}

QString BytesToTextSkipNul(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    if (c != '\0') text += QChar(static_cast<uchar>(c));
  }
  return text;
}

}  // namespace printer
