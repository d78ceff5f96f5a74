#include "printer_io/ReplyReaders.h"

#include <QList>
#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/Connection.h"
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
  std::int32_t failedStatus = 0;  // the device status of the first poll that failed
};

// Past the bounds of one reader: its bytes or its time.
bool PastBounds(int bytes, std::uint32_t start) {
  return bytes >= kReplyCapBytes || platform::Clock().TickCount() - start >= kReplyDeadlineMs;
}

// A reply that ran past its bounds or on past its end answers more than the
// question: the reader gives it up, with ReplyOverrun as the last status. True.
bool GiveUp(Session& session) {
  session.SetLastStatus(ReplyOverrun);
  return true;
}

std::int32_t PollOnce(const Session& session, const PollPlan& plan, QByteArray& buf, std::int32_t& got) {
  if (plan.zeroFill) buf.fill('\0');
  const std::int32_t status = plan.primitive == Primitive::Exist
                                  ? PrtLibReadDataExist(session, buf.data(), 0, plan.size, 0, 0, got)
                                  : PrtLibReadData(session, buf.data(), plan.size, got);
  got = std::clamp(got, 0, plan.size);
  return status;
}

PollResult PollReply(Session& session, const PollPlan& plan) {
  PollResult result;
  QByteArray buf(plan.size, '\0');
  int wait = plan.firstWaitMs;
  bool gotData = false;
  int empty = 0;
  int total = 0;
  const std::uint32_t start = platform::Clock().TickCount();
  for (int poll = 1;; ++poll) {
    if (PastBounds(total, start)) {
      result.overrun = GiveUp(session);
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
    WaitForReply(session, wait, ReplyEnd{.nul = plan.nulEndsReply});
    std::int32_t got = 0;
    const std::int32_t status = PollOnce(session, plan, buf, got);
    session.SetLastStatus(status);
    if (result.failedStatus == 0) result.failedStatus = status;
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
  if (!gotData) return result;
  const bool replyHasNul = std::any_of(result.chunks.cbegin(), result.chunks.cend(),
                                       [](const QByteArray& chunk) { return chunk.contains('\0'); });
  const ReplyFollow follow = FollowTextReply(session, result.chunks.last(), replyHasNul);
  if (follow.ranOn) result.overrun = GiveUp(session);
  else if (!follow.rest.isEmpty()) result.chunks << follow.rest;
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
bool AskQuestion(Session& session, const QByteArray& line) {
  if (!line.isEmpty() && !ClearStaleInput(session)) {
    session.SetLastStatus(ReplyOverrun);
    return false;
  }
  return WriteCommandLine(session, line).Code() != CmdRefusedUnsafeText;
}

bool WriteQuery(Session& session, const QByteArray& name) { return AskQuestion(session, BuildGetValCmd(name)); }

// WriteQuery, but when the write fails the port is opened again (a failure
// reported) and, when that succeeds, the line is written once more. Sent
// receives whether the line reached the port, at the first or the second try.
bool WriteQueryWithRetry(Session& session, const QByteArray& name, Status& sent) {
  const bool asked = WriteQuery(session, name);
  sent = Status(session.LastStatus());
  if (!asked || sent.Ok()) return asked;
  if (session.PortLost()) {
    sent = Status(PortReopenFailed);
    return false;
  }
  const PortOpening reopened = OpenPort(session, {});
  if (!reopened.open) session.SetPortLost(true);
  sent = reopened.open ? WriteCommandLine(session, BuildGetValCmd(name)) : Status(PortReopenFailed);
  return true;
}

// The standard readers' exchange. Its status is that of the first step that
// failed: the question (after its retry), a poll, or a reply given up.
struct QueryResult {
  QString text;
  int readCount = 0;
  Status status;
};

QueryResult StandardQuery(Session& session, const PollPlan& plan, const QByteArray& name) {
  QueryResult result;
  Status sent;
  if (!WriteQueryWithRetry(session, name, sent)) {
    result.status = sent;
    return result;
  }
  const PollResult r = PollReply(session, plan);
  if (r.overrun) {
    result.status = Status(ReplyOverrun);
    return result;
  }
  for (const QByteArray& chunk : r.chunks) result.text += BytesToTextSkipNul(chunk);
  result.readCount = r.lastCount;
  result.status = sent.Ok() ? Status(r.failedStatus) : sent;
  return result;
}

const PollPlan& QueryPlan(const QueryOptions& options) {
  return options.slowPollsFromTwelfth ? kQueryValue : kQueryValueSteady;
}

// A single-shot reader's result: the reply copied to Buf and its size, or -1.
int ReplyOnceResult(const Reply<QByteArray>& reply, std::uint8_t* buf) {
  if (!reply.Ok()) return -1;
  std::copy(reply.value.cbegin(), reply.value.cend(), buf);
  return reply.received;
}

}  // namespace

void QueryValue(Session& session, const QByteArray& name, int& readCount, QString& text, const QueryOptions& options) {
  QueryResult result = StandardQuery(session, QueryPlan(options), name);
  text = std::move(result.text);
  readCount = result.readCount;
}

Reply<QString> AskValue(Session& session, const QByteArray& name, const QueryOptions& options) {
  QueryResult result = StandardQuery(session, QueryPlan(options), name);
  Reply<QString> reply;
  reply.status = result.status;
  reply.received = static_cast<int>(result.text.size());
  reply.value = std::move(result.text);
  return reply;
}

Reply<QByteArray> AskReplyOnce(Session& session, const QByteArray& line, int len, bool readAfterFailedWrite) {
  Reply<QByteArray> reply;
  if (line.isEmpty()) {
    reply.status = WriteCommandLine(session, line);
    return reply;
  }
  QByteArray waiting;
  if (!ClearStaleInput(session, &waiting)) {
    session.SetLastStatus(ReplyOverrun);
    reply.status = Status(ReplyOverrun);
    return reply;
  }
  const Status written = WriteCommandLine(session, line);
  if (!written.Ok() && !readAfterFailedWrite) {
    reply.status = written;
    return reply;
  }
  // A question that never went out asked nothing, so what waited before it
  // stays the input and is read first, as a read without a question reads it.
  const int kept = written.Ok() ? 0 : static_cast<int>(std::min<qsizetype>(waiting.size(), len));
  reply.value = waiting.left(kept);
  WaitBeforeReply(session, QString(), ReplyEnd{.bytes = len - kept});
  reply.value.resize(len);
  std::int32_t read = 0;
  const std::int32_t status = PrtLibReadData(session, reply.value.data() + kept, len - kept, read);
  session.SetLastStatus(status);
  reply.status = Status(status);
  reply.received = status != 0 ? 0 : kept + std::clamp(read, 0, len - kept);
  reply.value.truncate(reply.received);
  return reply;
}

void GetVal(const QByteArray& name, int& readCount, QString& text) {
  QueryValue(CurrentSession(), name, readCount, text, {});
}

void GetVal2(const QByteArray& name, int& readCount, QString& text) {
  QueryValue(CurrentSession(), name, readCount, text, {.slowPollsFromTwelfth = false});
}

QString GetValAsText(const QByteArray& name) {
  int count = 0;
  QString text;
  GetVal(name, count, text);
  return text;
}

std::optional<QString> GetValAnswer(const QByteArray& name) { return AskValueAnswer(CurrentSession(), name).value; }

Reply<std::optional<QString>> AskValueAnswer(Session& session, const QByteArray& name, const QueryOptions& options) {
  QueryResult result = StandardQuery(session, QueryPlan(options), name);
  Reply<std::optional<QString>> reply;
  reply.status = result.status;
  reply.received = static_cast<int>(result.text.size());
  if (!result.text.isEmpty() || result.readCount != 0) reply.value = std::move(result.text);
  return reply;
}

void GetValText(const QByteArray& name, QString& text) { text = AskValueText(CurrentSession(), name).value; }

Reply<QString> AskValueText(Session& session, const QByteArray& name) {
  Reply<QString> reply;
  if (!WriteQuery(session, name)) {
    reply.status = Status(session.LastStatus());
    return reply;
  }
  const Status written(session.LastStatus());
  const PollResult r = PollReply(session, kGetValText);
  for (const QByteArray& chunk : r.chunks) reply.value += PerByteThroughCodePage(chunk);
  if (session.LastStatus() != 0) reply.value.clear();  // also an overrun
  reply.received = static_cast<int>(reply.value.size());
  if (r.overrun)
    reply.status = Status(ReplyOverrun);
  else if (r.failedStatus != 0)
    reply.status = Status(r.failedStatus);
  else if (!written.Ok() && r.chunks.isEmpty())
    reply.status = written;
  return reply;
}

void GetValTextAnsi(const QByteArray& name, QString& text) {
  Session& session = CurrentSession();
  text.clear();
  if (!WriteQuery(session, name)) return;
  const PollResult r = PollReply(session, kGetValTextAnsi);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) text += platform::FromAnsi(chunk);
}

void GetValText3Reads(const QByteArray& name, QString& text) {
  constexpr int kReads = 3;
  constexpr int kSize = 128;
  Session& session = CurrentSession();
  text.clear();
  if (!WriteQuery(session, name)) return;
  QByteArray buf(kSize, '\0');
  QString collected;
  QByteArray last;
  for (int i = 0; i < kReads; ++i) {
    std::int32_t got = 0;
    session.SetLastStatus(PrtLibReadData(session, buf.data(), kSize, got));
    const QByteArray chunk = buf.left(std::clamp(got, 0, kSize));
    if (!chunk.isEmpty()) last = chunk;
    collected += BytesToTextSkipNul(UpToNul(chunk));
    if (chunk.contains('\0')) break;
  }
  const bool overrun = !last.isEmpty() && ReplyRanOn(session, last) && GiveUp(session);
  if (!overrun) text = collected;
}

void GetBadDotsVal(const QByteArray& name, int& readCount, QString& text, const std::atomic<bool>* cancel) {
  constexpr std::uint32_t kDeadlineMs = 180000;
  constexpr int kPauseMs = 50;
  constexpr int kSize = 128;
  Session& session = CurrentSession();
  text.clear();
  readCount = 0;
  // A question that did not go out, even on its retry, has no reply to wait for.
  if (Status sent; !WriteQueryWithRetry(session, name, sent) || !sent.Ok()) return;
  const std::uint32_t start = platform::Clock().TickCount();
  QString collected;
  QByteArray buf(kSize, '\0');
  while (platform::Clock().TickCount() - start < kDeadlineMs && !(cancel != nullptr && *cancel)) {
    if (collected.size() >= kReplyCapBytes) {
      GiveUp(session);
      return;
    }
    WaitForReply(session, kPauseMs, ReplyEnd{.nul = true});
    std::int32_t got = 0;
    session.SetLastStatus(PrtLibReadDataExist(session, buf.data(), 0, kSize, 0, 0, got));
    readCount = std::clamp(got, 0, kSize);
    // A line that failed brings no reply however long the wait: no text.
    if (session.LastStatus() != 0) return;
    if (readCount < 1) continue;
    const QByteArray chunk = buf.left(readCount);
    collected += BytesToTextSkipNul(UpToNul(chunk));
    if (chunk.contains('\0') || readCount < kSize) {
      if (!(ReplyRanOn(session, chunk) && GiveUp(session))) text = collected;
      return;
    }
  }
}

int GetValReply(const QByteArray& name, std::uint8_t* buf, int len) {
  return ReplyOnceResult(AskReplyOnce(CurrentSession(), BuildGetValCmd(name), len, true), buf);
}

int OpenGetValReply(const QByteArray& name, std::uint8_t* buf, int len) {
  Session& session = CurrentSession();
  // An unsafe key is refused as such, without the refusal's debug-log line.
  if (!IsSafeCommandKey(name)) return WriteCommandLine(session, {}).Result();
  if (!OpenPort(session, {}).open) return 0;  // the port stays open
  return ReplyOnceResult(AskReplyOnce(session, BuildGetValCmd(name), len, true), buf);
}

int GetValArgReply(const QByteArray& name, const QByteArray& arg, std::uint8_t* buf) {
  constexpr int kArgReplyBytes = 5;
  Session& session = CurrentSession();
  const QByteArray line = BuildCommandLine(CmdVerbGetVal, name, {QuoteValue(arg)});
  if (line.isEmpty()) return WriteCommandLine(session, line).Result();
  const Connection port(session, {}, CloseEth);
  if (!port.IsOpen()) return 0;
  return ReplyOnceResult(AskReplyOnce(session, line, kArgReplyBytes, false), buf);
}

namespace {

// A byte reader's text, each poll's bytes up to their NUL, with how its polls went.
Reply<QString> PolledText(Session& session, const PollPlan& plan) {
  Reply<QString> reply;
  const PollResult r = PollReply(session, plan);
  if (r.overrun) {
    reply.status = Status(ReplyOverrun);
    return reply;
  }
  for (const QByteArray& chunk : r.chunks) reply.value += PerByteThroughCodePage(UpToNul(chunk));
  reply.received = static_cast<int>(reply.value.size());
  reply.status = Status(r.failedStatus);
  return reply;
}

}  // namespace

void ReadReplyText(QString& text) { text += ReadReplyTextReply(CurrentSession()).value; }

Reply<QString> ReadReplyTextReply(Session& session) { return PolledText(session, kReadReplyText); }

void ReadReplyTextExist(QString& text) { text += ReadReplyTextExistReply(CurrentSession()).value; }

Reply<QString> ReadReplyTextExistReply(Session& session) { return PolledText(session, kReadReplyTextExist); }

void ReadShortReplyWithin(int ms, int bytes, QString& text) {
  Session& session = CurrentSession();
  WaitForReply(session, ms, ReplyEnd{.bytes = bytes});
  constexpr PollPlan kOneRead{Primitive::Exist, 128, 0, 0, 1, false, false, false};
  QByteArray buf(kOneRead.size, '\0');
  std::int32_t got = 0;
  session.SetLastStatus(PollOnce(session, kOneRead, buf, got));
  // The end of the previous answer (its NUL or line end) may come late, just
  // before this one: it does not start this word.
  QByteArray word = buf.left(got);
  qsizetype start = 0;
  while (start < word.size() && static_cast<unsigned char>(word[start]) <= ' ') ++start;
  text += PerByteThroughCodePage(UpToNul(word.mid(start)));
}

void SendBytesReadReply(const QByteArray& cmd, QByteArray& reply) {
  Session& session = CurrentSession();
  reply.clear();
  if (!ClearStaleInput(session)) {
    session.SetLastStatus(ReplyOverrun);
    return;
  }
  const std::int32_t status = PrtLibWriteData(session, cmd.constData(), static_cast<std::int32_t>(cmd.size()));
  session.SetLastStatus(status);
  if (status != 0) return;
  const PollResult r = PollReply(session, kSendBytesReadReply);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) reply += chunk;
}

void SendRawReadText(const QString& text, QString& reply) {
  Session& session = CurrentSession();
  reply.clear();
  if (!text.isEmpty() && !AskQuestion(session, platform::ToAnsi(text) + CmdLineEnd)) return;
  const PollResult r = PollReply(session, kSendRawReadText);
  if (r.overrun) return;
  for (const QByteArray& chunk : r.chunks) reply += platform::FromAnsi(chunk);
}

bool ReadExact(std::uint8_t* buf, int len, int* read) {
  if (buf == nullptr || len < 1 || read == nullptr) {
    if (read != nullptr) *read = 0;
    return false;
  }
  constexpr int kEmptyLimit = 15;
  Session& session = CurrentSession();
  int total = 0;
  int empty = 0;
  const std::uint32_t start = platform::Clock().TickCount();
  while (total < len && empty < kEmptyLimit && platform::Clock().TickCount() - start < kReplyDeadlineMs) {
    WaitForReply(session, empty <= 4 ? 20 : (empty <= 10 ? 100 : 200), ReplyEnd{.bytes = len - total});
    std::int32_t got = 0;
    session.SetLastStatus(PrtLibReadDataExist(session, buf, total, len - total, 0, 0, got));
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
