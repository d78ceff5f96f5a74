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
};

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
  for (int poll = 1;; ++poll) {
    if (plan.countEmptyOnly) {
      if (empty >= kMaxPolls) break;
      if (empty >= kSlowAfterEmpty) wait = plan.slowWaitMs;
    } else {
      if (poll > kMaxPolls) break;
      if (poll == kSlowFromPoll && plan.slowWaitMs > 0) wait = plan.slowWaitMs;
    }
    platform::Clock().Sleep(wait);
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
    gotData = true;
    wait = plan.afterDataMs;
    if (plan.nulEndsReply && chunk.contains('\0')) break;
  }
  return result;
}

QString PerByteThroughCodePage(const QByteArray& bytes) {
  return platform::FromAnsi(platform::ToAnsi(BytesToTextSkipNul(bytes)));
}

QByteArray UpToNul(const QByteArray& bytes) {
  const qsizetype nul = bytes.indexOf('\0');
  return nul < 0 ? bytes : bytes.left(nul);
}

// Writes the getval line; false only when the line was refused, so there is
// no reply to wait for. A failed write still polls, as the printer may answer.
bool WriteQuery(const QByteArray& name) {
  return WriteCommandLine(BuildGetValCmd(name)) == 0 || CurrentSession().LastStatus() != CmdRefusedUnsafeText;
}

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
  for (const QByteArray& chunk : r.chunks) text += BytesToTextSkipNul(chunk);
  readCount = r.lastCount;
}

}  // namespace

void QueryValue(const QByteArray& name, int& readCount, QString& text, const QueryOptions& options) {
  StandardQuery(options.slowPollsFromTwelfth ? kQueryValue : kQueryValueSteady, name, readCount, text);
}

void GetVal(const QByteArray& name, int& readCount, QString& text) { QueryValue(name, readCount, text, {}); }

void GetVal2(const QByteArray& name, int& readCount, QString& text) {
  QueryValue(name, readCount, text, {.slowPollsFromTwelfth = false});
}

void GetValText(const QByteArray& name, QString& text) {
  text.clear();
  if (!WriteQuery(name)) return;
  const PollResult r = PollReply(kGetValText);
  for (const QByteArray& chunk : r.chunks) text += PerByteThroughCodePage(chunk);
  if (CurrentSession().LastStatus() != 0) text.clear();
}

void GetValTextAnsi(const QByteArray& name, QString& text) {
  text.clear();
  if (!WriteQuery(name)) return;
  const PollResult r = PollReply(kGetValTextAnsi);
  for (const QByteArray& chunk : r.chunks) text += platform::FromAnsi(chunk);
}

void GetValText3Reads(const QByteArray& name, QString& text) {
  constexpr int kReads = 3;
  constexpr int kSize = 128;
  text.clear();
  if (!WriteQuery(name)) return;
  QByteArray buf(kSize, '\0');
  for (int i = 0; i < kReads; ++i) {
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadData(buf.data(), kSize, got));
    const QByteArray chunk = buf.left(std::clamp(got, 0, kSize));
    text += BytesToTextSkipNul(UpToNul(chunk));
    if (chunk.contains('\0')) return;
  }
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
    platform::Clock().Sleep(kPauseMs);
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadDataExist(buf.data(), 0, kSize, 0, 0, got));
    readCount = std::clamp(got, 0, kSize);
    if (readCount < 1) continue;
    const QByteArray chunk = buf.left(readCount);
    collected += BytesToTextSkipNul(UpToNul(chunk));
    if (chunk.contains('\0') || readCount < kSize) {
      text = collected;
      return;
    }
  }
}

int QueryReplyOnce(const QByteArray& line, std::uint8_t* buf, int len, const ReplyOnceOptions& options) {
  if (line.isEmpty()) return WriteCommandLine(line);
  if (options.openFirst && !OpenPort({})) return 0;
  int result = -1;
  if (WriteCommandLine(line) == 0 || options.readAfterFailedWrite) {
    WaitBeforeReply(QString());
    std::int32_t read = 0;
    const std::int32_t status = PrtLibReadData(buf, len, read);
    CurrentSession().SetLastStatus(status);
    result = status != 0 ? -1 : (read > 0 ? read : 0);
  }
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
  for (const QByteArray& chunk : PollReply(kReadReplyText).chunks) text += PerByteThroughCodePage(UpToNul(chunk));
}

void ReadReplyTextExist(QString& text) {
  for (const QByteArray& chunk : PollReply(kReadReplyTextExist).chunks) {
    text += PerByteThroughCodePage(UpToNul(chunk));
  }
}

void SendBytesReadReply(const QByteArray& cmd, QByteArray& reply) {
  reply.clear();
  const std::int32_t status = PrtLibWriteData(cmd.constData(), static_cast<std::int32_t>(cmd.size()));
  CurrentSession().SetLastStatus(status);
  if (status != 0) return;
  for (const QByteArray& chunk : PollReply(kSendBytesReadReply).chunks) reply += chunk;
}

void SendRawReadText(const QString& text, QString& reply) {
  reply.clear();
  if (!text.isEmpty()) WriteCommandLine(platform::ToAnsi(text) + CmdLineEnd);
  for (const QByteArray& chunk : PollReply(kSendRawReadText).chunks) reply += platform::FromAnsi(chunk);
}

bool ReadExact(std::uint8_t* buf, int len, int* read) {
  if (buf == nullptr || len < 1 || read == nullptr) {
    if (read != nullptr) *read = 0;
    return false;
  }
  constexpr int kEmptyLimit = 15;
  int total = 0;
  int empty = 0;
  while (total < len && empty < kEmptyLimit) {
    platform::Clock().Sleep(empty <= 4 ? 20 : (empty <= 10 ? 100 : 200));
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
