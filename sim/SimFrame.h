#pragma once
// One frame the simulated printer received, as its own decoder understood it.
// The simulator shares no code with the program it tests, so a framing mistake
// cannot hide on both sides.
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace sim {

enum class FrameKind {
  TextCommand,  // prefix, verb, quoted key and arguments, CR LF
  KeyGet,       // prefix, "getkey", CR LF, zone, key, size
  KeySet,       // the same with "setkey", followed by size value bytes
  RawLine,      // bytes up to CR LF without the prefix
  Transfer,     // a piece of a file transfer: block packet, framed chunk, raw data, end marker
  Station,      // a production-line station request: tag, command code (key), data (value)
};

struct SimFrame {
  FrameKind kind = FrameKind::RawLine;
  QByteArray bytes;  // the frame as received
  // Text commands: the verb ("getval", "setval", "do"), then the words after
  // it with their quotes removed (a quoted word may hold blanks).
  QByteArray verb;
  QList<QByteArray> words;
  // Key packets.
  std::uint8_t zone = 0;
  std::uint16_t key = 0;
  std::uint8_t size = 0;
  QByteArray value;  // setkey only
  // The frame's length as received when bytes holds only its head (the event
  // log keeps no more of a long transfer piece); -1: bytes is whole.
  qsizetype wholeLength = -1;

  qsizetype Length() const { return wholeLength >= 0 ? wholeLength : bytes.size(); }
  QByteArray Key() const { return words.isEmpty() ? QByteArray() : words.front(); }
  // What a handler is registered under: the key word, or "#" and the key number.
  QByteArray HandlerKey() const {
    return kind == FrameKind::KeyGet || kind == FrameKind::KeySet ? KeyNumberSlot(key) : Key();
  }
  static QByteArray KeyNumberSlot(std::uint16_t number) { return '#' + QByteArray::number(number); }
};

// The seven bytes every command starts with.
inline const QByteArray kSimPrefix = QByteArrayLiteral("\x1B\x1C\x26\x20\x56\x31\x20");

}  // namespace sim

// Its members all move as plain bytes: a growing log moves frames without
// constructing them anew.
Q_DECLARE_TYPEINFO(sim::SimFrame, Q_RELOCATABLE_TYPE);
