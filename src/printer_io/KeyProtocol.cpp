#include "printer_io/KeyProtocol.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

#include "catalog/SelectedModel.h"
#include "core/StartSwitches.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace printer {

namespace {

enum Selector { kSelByte = 1, kSelWord = 2, kSelDword = 3, kSelText = 4, kSelBuf = 5 };

constexpr int kMaxKeyPolls = 15;
constexpr int kKeySlowFromPoll = 12;
constexpr int kFastWaitMs = 20;
constexpr int kSlowWaitMs = 100;
constexpr int kRestWaitMs = 20;  // after part of a value came, while the rest is awaited
constexpr int kMaxValueSize = 255;

bool UsableSize(qsizetype size) { return size >= 1 && size <= kMaxValueSize; }

// A number's value bytes, little-endian.
template <typename T>
QByteArray KeyNumberValue(T value) {
  QByteArray bytes(sizeof(T), '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A text field's value bytes: the text in the ANSI code page (ASCII letters
// lower-cased first when Lower), cut or padded with zero bytes to Size.
QByteArray KeyTextValue(const QString& text, bool lower, int size) {
  if (size < 1) return {};
  QString source = text;
  if (lower) {
    for (QChar& c : source) {
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() - u'A' + u'a');
    }
  }
  QByteArray value = platform::ToAnsi(source).left(size);
  value.append(size - value.size(), '\0');
  return value;
}

// Polls for a reply of `size` bytes, stored from buf[0]. Waits 20 ms before
// polls 1 to 11 and 100 ms from the twelfth until the first byte; once part of
// the value came, the rest is awaited 20 ms a poll while polls keep bringing
// bytes. A pause ends once the whole value has come. Answers the number of
// bytes received; the last poll's status is the session's last status.
int PollKeyReply(Session& session, std::uint8_t* buf, int size) {
  int total = 0;
  for (int poll = 1; poll <= kMaxKeyPolls && total < size; ++poll) {
    WaitForReply(session, total > 0 ? kRestWaitMs : (poll < kKeySlowFromPoll ? kFastWaitMs : kSlowWaitMs),
                 ReplyEnd{.bytes = size - total});
    std::int32_t got = 0;
    session.SetLastStatus(PrtLibReadDataExist(session, buf, total, size - total, 0, 0, got));
    got = std::clamp(got, 0, size - total);
    if (got == 0 && total > 0) break;
    total += got;
  }
  return total;
}

// What a reply that took `received` of `size` bytes says: Ok when all came,
// else the last poll's failure, else how much is missing.
Status KeyReplyStatus(const Session& session, int received, int size) {
  if (received == size) return Status();
  if (session.LastStatus() != 0) return Status(session.LastStatus());
  return Status(received == 0 ? NoReply : IncompleteReply);
}

// GetKey on the current session, on the port opened (and closed again) for it
// when OpenClose; a failed open is its status, reported with the status.
Reply<QByteArray> AskKeyOnCurrentPort(bool openClose, std::uint8_t zone, std::uint16_t key, int size) {
  Session& session = CurrentSession();
  if (!openClose || !UsableSize(size)) return GetKey(session, zone, key, size);
  const Connection port(session, KeyProtocolOpen, KeyProtocolClose);
  if (!port.IsOpen()) return {.status = port.OpenStatus()};
  return GetKey(session, zone, key, size);
}

// Copies the bytes that came to Buf and sets Ok when all of the value came;
// the bytes received.
int TakeKeyReply(const Reply<QByteArray>& reply, std::uint8_t* buf, bool& ok) {
  std::copy(reply.value.cbegin(), reply.value.cend(), buf);
  ok = reply.Ok();
  return reply.received;
}

template <typename T>
int GetNumber(bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, T& value) {
  const Reply<QByteArray> reply = AskKeyOnCurrentPort(openClose, zone, key, sizeof(T));
  if (reply.received == 0) return 0;
  std::uint8_t bytes[sizeof(T)] = {};
  const int received = TakeKeyReply(reply, bytes, ok);
  value = qFromLittleEndian<T>(bytes);
  return received;
}

int GetIntoBuffer(bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf, int size) {
  if (buf == nullptr) return 0;
  const Reply<QByteArray> reply = AskKeyOnCurrentPort(openClose, zone, key, size);
  return reply.received == 0 ? 0 : TakeKeyReply(reply, buf, ok);
}

// A setter's result: the packet written on the current session (Ok set when
// it was), or nothing sent when the selector is not the setter's.
int SetOnCurrentPort(bool& ok, bool selectorMatches, std::uint8_t zone, std::uint16_t key, const QByteArray& value) {
  const Status status = selectorMatches ? SetKey(CurrentSession(), zone, key, value) : Status(NotSent);
  ok = status.Ok();
  return status.Result();
}

}  // namespace

Reply<QByteArray> GetKey(Session& session, std::uint8_t zone, std::uint16_t key, int size) {
  Reply<QByteArray> reply;
  if (!UsableSize(size)) {
    reply.status = Status(NotSent);
    return reply;
  }
  if (!ClearStaleInput(session)) {
    session.SetLastStatus(ReplyOverrun);
    reply.status = Status(ReplyOverrun);
    return reply;
  }
  const QByteArray header = BuildKeyHeader(KeyVerbGet, zone, key, static_cast<std::uint8_t>(size));
  const Status written(PrtLibWriteData(session, header.constData(), KeyHeaderSize));
  session.SetLastStatus(written.Code());
  reply.value.resize(size);
  reply.received = PollKeyReply(session, reinterpret_cast<std::uint8_t*>(reply.value.data()), size);
  reply.value.truncate(reply.received);
  // A value that stopped short may be on its way in a second piece: what comes
  // within a quiet gap completes it, and the rest is dropped, so a late tail
  // never passes for the next key's value.
  if (reply.received > 0 && reply.received < size) {
    const QByteArray rest = TakeWhatFollowsShortReply(session).left(size - reply.received);
    reply.value += rest;
    reply.received += static_cast<int>(rest.size());
  }
  // A header that never reached the printer asked nothing: no value is its
  // silence, and the write's failure is what the reply says.
  reply.status = written.Ok() || reply.received == size ? KeyReplyStatus(session, reply.received, size) : written;
  return reply;
}

Status SetKey(Session& session, std::uint8_t zone, std::uint16_t key, const QByteArray& value) {
  if (!UsableSize(value.size())) return Status(NotSent);
  const QByteArray packet = BuildKeyHeader(KeyVerbSet, zone, key, static_cast<std::uint8_t>(value.size())) + value;
  const std::int32_t status =
      PrtLibWriteData(session, packet.constData(), static_cast<std::int32_t>(packet.size()));
  session.SetLastStatus(status);
  return Status(status);
}

bool UseKeyProtocol() {
  return catalog::SelectedProfile()->UsesKeyProtocol(CurrentSession().ProtocolMode(),
                                                    core::Switches().legacyDialectPermission == 1);
}

QByteArray BuildKeyHeader(const QByteArray& verb, std::uint8_t zone, std::uint16_t key, std::uint8_t size) {
  QByteArray header = CmdPrefix + verb + CmdLineEnd;
  header += static_cast<char>(zone);
  header += KeyNumberValue<std::uint16_t>(key);
  header += static_cast<char>(size);
  return header;
}

int NumKeyGetByte(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t& value) {
  ok = false;
  return sel == kSelByte ? GetNumber(ok, openClose, zone, key, value) : 0;
}

int NumKeyGetWord(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint16_t& value) {
  ok = false;
  return sel == kSelWord ? GetNumber(ok, openClose, zone, key, value) : 0;
}

int NumKeyGetWord2(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint16_t& value) {
  ok = false;
  return sel == kSelWord ? GetNumber(ok, false, zone, key, value) : 0;
}

int NumKeyGetDword(int /*sel*/, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint32_t& value) {
  ok = false;
  return GetNumber(ok, openClose, zone, key, value);
}

int NumKeyGetDwordBuf(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf) {
  ok = false;
  return sel == kSelDword ? GetIntoBuffer(ok, openClose, zone, key, buf, 4) : 0;
}

void NumKeyGetText(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, int size, QString& text) {
  ok = false;
  if (sel != kSelText) return;
  const Reply<QByteArray> reply = GetKey(CurrentSession(), zone, key, size);
  text = BytesToTextSkipNul(reply.value);
  ok = reply.Ok();
}

int NumKeyGetBuf(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf, int size) {
  ok = false;
  return sel == kSelBuf ? GetIntoBuffer(ok, openClose, zone, key, buf, size) : 0;
}

int NumKeySetByte(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint8_t value) {
  return SetOnCurrentPort(ok, sel == kSelByte, zone, key, KeyNumberValue(value));
}

int NumKeySetWord(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint16_t value) {
  return SetOnCurrentPort(ok, sel == kSelWord, zone, key, KeyNumberValue(value));
}

int NumKeySetDword(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint32_t value) {
  return SetOnCurrentPort(ok, sel == kSelDword, zone, key, KeyNumberValue(value));
}

int NumKeySetDwordBytes(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key,
                        const QByteArray& bytes) {
  QByteArray value = bytes.left(4);
  value.append(4 - value.size(), '\0');
  return SetOnCurrentPort(ok, sel == kSelDword, zone, key, value);
}

int NumKeySetText(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, const QString& text,
                  bool lower, int size) {
  return SetOnCurrentPort(ok, sel == kSelText, zone, key, KeyTextValue(text, lower, size));
}

int NumKeySetBuf(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, const std::uint8_t* buf,
                 int size) {
  const QByteArray value =
      buf == nullptr || size < 1 ? QByteArray() : QByteArray(reinterpret_cast<const char*>(buf), size);
  return SetOnCurrentPort(ok, sel == kSelBuf, zone, key, value);
}

int NumKeySendDoCmd(int sel, bool& ok, bool openClose, const QByteArray& name) {
  ok = false;
  if (sel != kSelWord) return Status(NotSent).Result();
  Session& session = CurrentSession();
  const QByteArray line = BuildCommandLine(CmdVerbDo, name);
  std::optional<Connection> port;
  if (!line.isEmpty() && openClose && !port.emplace(session, KeyProtocolOpen, KeyProtocolClose).IsOpen()) return -1;
  const Status written = WriteCommandLine(session, line);
  ok = written.Ok();
  return written.Result();
}

bool NumKeyOpenPort() { return OpenPort(CurrentSession(), KeyProtocolOpen).open; }

void NumKeyClosePort() { ClosePort(CurrentSession(), KeyProtocolClose); }

}  // namespace printer
