#include "FrameDecoder.h"

#include <QtEndian>

#include "ByteRoom.h"

namespace sim {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
constexpr qsizetype kVerbLen = 6;  // "getkey" / "setkey"
constexpr qsizetype kKeyHeader = 19;

// True when the buffer could still become the prefix (it is a part of it).
bool PrefixStart(const QByteArray& buffer) {
  return buffer.size() < kSimPrefix.size() && kSimPrefix.startsWith(buffer);
}

Match KeyPacket(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (PrefixStart(buffer)) return Match::NeedMore;
  if (!buffer.startsWith(kSimPrefix)) return Match::No;
  const QByteArray rest = buffer.mid(kSimPrefix.size(), kVerbLen + 2);
  const QByteArray get = QByteArrayLiteral("getkey\r\n");
  const QByteArray set = QByteArrayLiteral("setkey\r\n");
  if (!get.startsWith(rest) && !set.startsWith(rest)) return Match::No;
  if (buffer.size() < kKeyHeader) return Match::NeedMore;
  const bool isSet = rest == set;
  const auto size = static_cast<std::uint8_t>(buffer[18]);
  const qsizetype total = kKeyHeader + (isSet ? size : 0);
  if (buffer.size() < total) return Match::NeedMore;
  frame.kind = isSet ? FrameKind::KeySet : FrameKind::KeyGet;
  frame.verb = isSet ? "setkey" : "getkey";
  frame.zone = static_cast<std::uint8_t>(buffer[15]);
  frame.key = qFromLittleEndian<quint16>(buffer.constData() + 16);
  frame.size = size;
  frame.value = isSet ? buffer.mid(kKeyHeader, size) : QByteArray();
  frame.bytes = buffer.left(total);
  consumed = total;
  return Match::Yes;
}

Match PrefixedLine(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (PrefixStart(buffer)) return Match::NeedMore;
  if (!buffer.startsWith(kSimPrefix)) return Match::No;
  const qsizetype end = buffer.indexOf(kCrLf, kSimPrefix.size());
  // Past the line limit without CR LF it is no command: the raw line takes it.
  if (end < 0) return buffer.size() < FrameDecoder::kMaxLine ? Match::NeedMore : Match::No;
  const QByteArray line = buffer.mid(kSimPrefix.size(), end - kSimPrefix.size());
  const qsizetype blank = line.indexOf(' ');
  frame.kind = FrameKind::TextCommand;
  frame.verb = blank < 0 ? line : line.left(blank);
  frame.words = blank < 0 ? QList<QByteArray>() : SplitCommandWords(line.mid(blank + 1));
  frame.bytes = buffer.left(end + 2);
  consumed = end + 2;
  return Match::Yes;
}

// The parameter zone byte that follows do "clr_param_zone": one byte 0 or 1
// written alone. A command coming right behind it must not be swallowed into a
// raw line, so the byte is a frame of its own as soon as the next bytes start
// a command; a byte left alone becomes a raw frame after the quiet gap.
Match ZoneByte(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (buffer.size() < 2 || (buffer[0] != '\0' && buffer[0] != '\x01')) return Match::No;
  const QByteArray rest = buffer.mid(1);
  if (PrefixStart(rest)) return Match::NeedMore;
  if (!rest.startsWith(kSimPrefix)) return Match::No;
  frame.kind = FrameKind::RawLine;
  frame.bytes = buffer.left(1);
  frame.words = {frame.bytes};
  consumed = 1;
  return Match::Yes;
}

Match RawLine(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  const qsizetype end = buffer.indexOf(kCrLf);
  if (end < 0 && buffer.size() < FrameDecoder::kMaxLine) return Match::NeedMore;
  const qsizetype length = end < 0 ? buffer.size() : end + 2;
  frame.kind = FrameKind::RawLine;
  frame.bytes = buffer.left(length);
  frame.words = {end < 0 ? frame.bytes : buffer.left(end)};
  consumed = length;
  return Match::Yes;
}

}  // namespace

Match RecognizeKeyDownload(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  static const QByteArray line = kSimPrefix + QByteArrayLiteral("do \"rsa_key_download\"\r\n");
  // A part of the prefix alone is the built-in recognizers' to wait for.
  if (buffer.size() < line.size())
    return buffer.size() > kSimPrefix.size() && line.startsWith(buffer) ? Match::NeedMore : Match::No;
  if (!buffer.startsWith(line)) return Match::No;
  if (buffer.size() < line.size() + 2) return Match::NeedMore;
  const qsizetype length = qFromLittleEndian<quint16>(buffer.constData() + line.size());
  const qsizetype total = line.size() + 2 + length;
  if (buffer.size() < total) return Match::NeedMore;
  frame.kind = FrameKind::Transfer;
  frame.verb = "rsa_key";
  frame.words = {"rsa_key_download"};
  frame.value = buffer.mid(line.size() + 2, length);
  frame.bytes = buffer.left(total);
  consumed = total;
  return Match::Yes;
}

QList<QByteArray> SplitCommandWords(const QByteArray& text) {
  QList<QByteArray> words;
  qsizetype i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == ',') {
      ++i;
      continue;
    }
    if (c == '"') {
      const qsizetype close = text.indexOf('"', i + 1);
      const qsizetype end = close < 0 ? text.size() : close;
      words << text.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != ',') ++end;
    words << text.mid(i, end - i);
    i = end;
  }
  return words;
}

FrameDecoder::FrameDecoder() : builtIn_{KeyPacket, PrefixedLine, ZoneByte, RawLine} {}

void FrameDecoder::AddRecognizer(FrameRecognizer recognizer) { custom_ << std::move(recognizer); }

std::optional<SimFrame> FrameDecoder::TakeQuiet() {
  if (buffer_.isEmpty() || buffer_.startsWith(kSimPrefix)) return std::nullopt;
  for (const FrameRecognizer& recognize : custom_) {
    SimFrame unused;
    qsizetype consumed = 0;
    if (recognize(buffer_, unused, consumed) != Match::No) return std::nullopt;
  }
  SimFrame frame;
  frame.kind = FrameKind::RawLine;
  frame.bytes = buffer_;
  frame.words = {buffer_};
  buffer_.clear();
  return frame;
}

namespace {

// A frame holds its own bytes: none of them may point into the decoder's
// buffer, which the next bytes reuse. Bytes that are the whole buffer (a raw
// run, one large command) share it instead of a copy; the buffer lets go of
// them once they are taken.
void OwnBytes(SimFrame& frame, const QByteArray& buffer) {
  const char* const begin = buffer.constData();
  const char* const end = begin + buffer.size();
  auto own = [&buffer, begin, end](QByteArray& bytes) {
    if (bytes.constData() < begin || bytes.constData() >= end) return;
    bytes = bytes.constData() == begin && bytes.size() == buffer.size() ? buffer
                                                                         : QByteArray(bytes.constData(), bytes.size());
  };
  own(frame.bytes);
  own(frame.verb);
  own(frame.value);
  for (QByteArray& word : frame.words) own(word);
}

}  // namespace

QList<SimFrame> FrameDecoder::Feed(const QByteArray& bytes) {
  buffer_ += bytes;
  QList<SimFrame> frames;
  // Frames are taken from the front by moving a start, and the buffer drops
  // what they took once at the end: each byte is looked at and moved a fixed
  // number of times however many frames one read brings. The recognizers see
  // the rest of the buffer in place, without a copy.
  qsizetype start = 0;
  qsizetype roomAhead = 0;  // the length of the frame still coming, when its recognizer knows it
  while (start < buffer_.size()) {
    const QByteArray rest = QByteArray::fromRawData(buffer_.constData() + start, buffer_.size() - start);
    SimFrame frame;
    qsizetype consumed = 0;
    Match outcome = Match::No;
    // The first recognizer that claims the rest (a frame, or a frame still
    // coming) decides; the raw line claims anything.
    for (const QList<FrameRecognizer>* group : {&custom_, &builtIn_}) {
      for (const FrameRecognizer& recognize : *group) {
        outcome = recognize(rest, frame, consumed);
        if (outcome != Match::No) break;
      }
      if (outcome != Match::No) break;
    }
    if (outcome != Match::Yes) {
      if (outcome == Match::NeedMore) roomAhead = consumed;
      break;
    }
    OwnBytes(frame, buffer_);
    frames << frame;
    start += consumed;
  }
  if (start == buffer_.size())
    buffer_.clear();
  else
    buffer_.remove(0, start);
  // A long frame still coming: one allocation for all of it.
  if (roomAhead > buffer_.size() && roomAhead <= kMostRoomAhead) ReserveRoom(buffer_, roomAhead);
  return frames;
}

}  // namespace sim
