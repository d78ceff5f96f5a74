#include "printer_io/KeyProtocol.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

#include "catalog/SelectedModel.h"
#include "core/StartSwitches.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace printer {

namespace {

enum Selector { kSelByte = 1, kSelWord = 2, kSelDword = 3, kSelText = 4, kSelBuf = 5 };

constexpr int kMaxPolls = 15;
constexpr int kSlowFromPoll = 12;
constexpr int kFastWaitMs = 20;
constexpr int kSlowWaitMs = 100;
constexpr int kRestWaitMs = 20;  // after part of a value came, while the rest is awaited
constexpr int kMaxValueSize = 255;

// Polls for a reply of `size` bytes, stored from buf[0]. Waits 20 ms before
// polls 1 to 11 and 100 ms from the twelfth until the first byte; once part of
// the value came, the rest is awaited 20 ms a poll while polls keep bringing
// bytes. A pause ends once the whole value has come. Answers the number of
// bytes received.
int PollKeyReply(std::uint8_t* buf, int size) {
  int total = 0;
  for (int poll = 1; poll <= kMaxPolls && total < size; ++poll) {
    WaitForReply(total > 0 ? kRestWaitMs : (poll < kSlowFromPoll ? kFastWaitMs : kSlowWaitMs),
                 ReplyEnd{.bytes = size - total});
    std::int32_t got = 0;
    CurrentSession().SetLastStatus(PrtLibReadDataExist(buf, total, size - total, 0, 0, got));
    got = std::clamp(got, 0, size - total);
    if (got == 0 && total > 0) break;
    total += got;
  }
  return total;
}

// The getkey header once the stale input is gone, and the value bytes that
// came (the value is its first `size` bytes; more belong to no question and
// the next one drops them); false when the printer would not stop sending.
bool AskKey(std::uint8_t zone, std::uint16_t key, QByteArray& reply) {
  if (!ClearStaleInput()) {
    CurrentSession().SetLastStatus(ReplyOverrun);
    return false;
  }
  const QByteArray header = BuildKeyHeader(KeyVerbGet, zone, key, static_cast<std::uint8_t>(reply.size()));
  CurrentSession().SetLastStatus(PrtLibWriteData(header.constData(), KeyHeaderSize));
  reply.truncate(PollKeyReply(reinterpret_cast<std::uint8_t*>(reply.data()), static_cast<int>(reply.size())));
  return true;
}

// Sends the getkey header and collects the reply of `size` bytes; what came,
// nullopt when nothing can answer this key (the port could not be opened, or
// the printer would not stop sending).
std::optional<QByteArray> KeyQuery(bool openClose, std::uint8_t zone, std::uint16_t key, int size) {
  if (size < 1 || size > kMaxValueSize) return std::nullopt;
  if (openClose && !NumKeyOpenPort()) return std::nullopt;
  QByteArray reply(size, '\0');
  const bool answered = AskKey(zone, key, reply);
  if (openClose) NumKeyClosePort();
  return answered ? std::optional<QByteArray>(reply) : std::nullopt;
}

template <typename T>
int GetNumber(bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, T& value) {
  const auto reply = KeyQuery(openClose, zone, key, sizeof(T));
  if (!reply || reply->isEmpty()) return 1;
  std::uint8_t bytes[sizeof(T)] = {};
  std::copy(reply->cbegin(), reply->cend(), bytes);
  value = qFromLittleEndian<T>(bytes);
  ok = reply->size() == static_cast<qsizetype>(sizeof(T));
  return static_cast<int>(reply->size());
}

int GetIntoBuffer(bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf, int size) {
  if (buf == nullptr) return 1;
  const auto reply = KeyQuery(openClose, zone, key, size);
  if (!reply || reply->isEmpty()) return 1;
  std::copy(reply->cbegin(), reply->cend(), buf);
  ok = reply->size() == size;
  return static_cast<int>(reply->size());
}

int SendKeyPacket(bool& ok, std::uint8_t zone, std::uint16_t key, const QByteArray& value, int preset) {
  if (value.isEmpty() || value.size() > kMaxValueSize) return preset;
  const QByteArray packet = BuildKeyHeader(KeyVerbSet, zone, key, static_cast<std::uint8_t>(value.size())) + value;
  const std::int32_t status = PrtLibWriteData(packet.constData(), static_cast<std::int32_t>(packet.size()));
  CurrentSession().SetLastStatus(status);
  if (status != 0) return -1;
  ok = true;
  return preset;
}

template <typename T>
QByteArray LittleEndian(T value) {
  QByteArray bytes(sizeof(T), '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

}  // namespace

bool UseKeyProtocol() {
  return catalog::SelectedProfile()->UsesKeyProtocol(CurrentSession().ProtocolMode(),
                                                    core::Switches().legacyDialectPermission == 1);
}

QByteArray BuildKeyHeader(const QByteArray& verb, std::uint8_t zone, std::uint16_t key, std::uint8_t size) {
  QByteArray header = CmdPrefix + verb + CmdLineEnd;
  header += static_cast<char>(zone);
  header += LittleEndian<std::uint16_t>(key);
  header += static_cast<char>(size);
  return header;
}

int NumKeyGetByte(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t& value) {
  ok = false;
  return sel == kSelByte ? GetNumber(ok, openClose, zone, key, value) : 1;
}

int NumKeyGetWord(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint16_t& value) {
  ok = false;
  return sel == kSelWord ? GetNumber(ok, openClose, zone, key, value) : 1;
}

int NumKeyGetWord2(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint16_t& value) {
  ok = false;
  return sel == kSelWord ? GetNumber(ok, false, zone, key, value) : 1;
}

int NumKeyGetDword(int /*sel*/, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint32_t& value) {
  ok = false;
  return GetNumber(ok, openClose, zone, key, value);
}

int NumKeyGetDwordBuf(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf) {
  ok = false;
  return sel == kSelDword ? GetIntoBuffer(ok, openClose, zone, key, buf, 4) : 1;
}

void NumKeyGetText(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, int size, QString& text) {
  ok = false;
  if (sel != kSelText) return;
  text.clear();
  const auto reply = KeyQuery(false, zone, key, size);
  if (!reply) return;
  text = BytesToTextSkipNul(*reply);
  ok = reply->size() == size;
}

int NumKeyGetBuf(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf, int size) {
  ok = false;
  return sel == kSelBuf ? GetIntoBuffer(ok, openClose, zone, key, buf, size) : 1;
}

int NumKeySetByte(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint8_t value) {
  ok = false;
  return sel == kSelByte ? SendKeyPacket(ok, zone, key, LittleEndian(value), 0) : 0;
}

int NumKeySetWord(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint16_t value) {
  ok = false;
  return sel == kSelWord ? SendKeyPacket(ok, zone, key, LittleEndian(value), 0) : 0;
}

int NumKeySetDword(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, std::uint32_t value) {
  ok = false;
  return sel == kSelDword ? SendKeyPacket(ok, zone, key, LittleEndian(value), 1) : 1;
}

int NumKeySetDwordBytes(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key,
                        const QByteArray& bytes) {
  ok = false;
  if (sel != kSelDword) return 0;
  QByteArray value = bytes.left(4);
  value.append(4 - value.size(), '\0');
  return SendKeyPacket(ok, zone, key, value, 0);
}

int NumKeySetText(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, const QString& text,
                  bool lower, int size) {
  ok = false;
  if (sel != kSelText || size < 1) return 0;
  QString source = text;
  if (lower) {
    for (QChar& c : source) {
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() - u'A' + u'a');
    }
  }
  QByteArray value = platform::ToAnsi(source).left(size);
  value.append(size - value.size(), '\0');
  return SendKeyPacket(ok, zone, key, value, 0);
}

int NumKeySetBuf(int sel, bool& ok, bool /*ignored*/, std::uint8_t zone, std::uint16_t key, const std::uint8_t* buf,
                 int size) {
  ok = false;
  if (sel != kSelBuf || buf == nullptr || size < 1) return 0;
  return SendKeyPacket(ok, zone, key, QByteArray(reinterpret_cast<const char*>(buf), size), 0);
}

int NumKeySendDoCmd(int sel, bool& ok, bool openClose, const QByteArray& name) {
  ok = false;
  if (sel != kSelWord) return 0;
  const QByteArray line = BuildCommandLine(CmdVerbDo, name);
  if (line.isEmpty()) return WriteCommandLine(line);
  if (openClose && !NumKeyOpenPort()) return 0;
  const int result = WriteCommandLine(line);
  ok = result == 0;
  if (openClose) NumKeyClosePort();
  return result;
}

bool NumKeyOpenPort() { return OpenPort({.statusInText = true, .fiveIsOpen = true}); }

void NumKeyClosePort() { ClosePort({.keepStatus = false}); }

}  // namespace printer
