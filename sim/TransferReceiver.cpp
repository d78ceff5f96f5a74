#include "TransferReceiver.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace sim {

namespace {

const QByteArray kMagic = QByteArray::fromHex("DDCCBBAA");
const QByteArray kEnd = QByteArrayLiteral("^END");
const QByteArray kDfuMagic = QByteArrayLiteral("FWHD");
constexpr int kDfuHeadSize = 76;
constexpr int kChunkFields = 12;
constexpr std::uint32_t kMaxChunk = 64u << 20;
constexpr int kMaxHeaderTail = 4096;
constexpr char kHeadAnswer = 0x06;

// Verdicts in byte 7 of a chunk acknowledgement.
constexpr char kChunkBadCrc = 0x01;
constexpr char kChunkBadOffset = 0x02;
constexpr char kChunkRejected = 0x03;

// Reflected CRC-32 of polynomial EDB88320 from the register value Start, the
// result inverted; one table lookup per byte.
std::uint32_t Crc(const QByteArray& data, std::uint32_t start) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = start;
  for (const char c : data) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::uint16_t Sum16(const char* bytes, qsizetype count) {
  std::uint32_t sum = 0;
  for (qsizetype i = 0; i < count; ++i) sum += static_cast<unsigned char>(bytes[i]);
  return static_cast<std::uint16_t>(sum);
}

bool PrefixOf(const QByteArray& whole, const QByteArray& part) {
  return part.size() < whole.size() && whole.startsWith(part);
}

QByteArray BlockAck(const QByteArray& echo8, char filler) {
  QByteArray ack = echo8.left(8) + QByteArray(1, filler) + QByteArray(1, '\0');
  const std::uint16_t sum = Sum16(ack.constData(), 10);
  ack += static_cast<char>(sum & 0xFF);
  ack += static_cast<char>(sum >> 8);
  return ack;
}

QByteArray ChunkAck(std::uint32_t offset, char verdict) {
  QByteArray ack = QByteArray::fromHex("1B1C26");
  char low[4];
  qToLittleEndian<std::uint32_t>(offset, low);
  ack.append(low, 4);
  ack += verdict;
  return ack;
}

// The line after the prefix, when the buffer holds it whole; its end is the index after CR LF.
std::optional<QByteArray> WholeLine(const QByteArray& buffer, qsizetype* end) {
  const qsizetype crlf = buffer.indexOf("\r\n", kSimPrefix.size());
  if (crlf < 0) return std::nullopt;
  *end = crlf + 2;
  return buffer.mid(kSimPrefix.size(), crlf - kSimPrefix.size());
}

SimFrame TextFrame(const QByteArray& bytes, QList<QByteArray> words) {
  SimFrame frame;
  frame.kind = FrameKind::TextCommand;
  frame.verb = "do";
  frame.words = std::move(words);
  frame.bytes = bytes;
  return frame;
}

SimFrame TransferFrame(const QByteArray& verb, const QByteArray& bytes, QList<QByteArray> words = {}) {
  SimFrame frame;
  frame.kind = FrameKind::Transfer;
  frame.verb = verb;
  frame.words = std::move(words);
  frame.bytes = bytes;
  return frame;
}

}  // namespace

std::uint32_t SimChunkCrc(const QByteArray& data) { return Crc(data, 0); }
std::uint32_t SimStandardCrc(const QByteArray& data) { return Crc(data, 0xFFFFFFFFu); }

QByteArray MakeDfuImage(const QByteArray& body) {
  QByteArray head(kDfuHeadSize, '\0');
  std::memcpy(head.data(), kDfuMagic.constData(), 4);
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(body.size()), head.data() + 4);
  qToLittleEndian<std::uint32_t>(SimStandardCrc(body), head.data() + 8);
  return head + body;
}

TransferReceiver::TransferReceiver() = default;

void TransferReceiver::SetFaults(const TransferFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

TransferFaults TransferReceiver::Faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

void TransferReceiver::SetPackLength(std::uint32_t bytes) {
  std::lock_guard lock(mutex_);
  packLength_ = bytes;
}

void TransferReceiver::SetDefaultBlockSize(int bytes) {
  std::lock_guard lock(mutex_);
  defaultBlockSize_ = bytes;
}

QList<ReceivedFile> TransferReceiver::Files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

std::optional<ReceivedFile> TransferReceiver::Last(const QByteArray& method) const {
  std::lock_guard lock(mutex_);
  for (auto it = files_.crbegin(); it != files_.crend(); ++it)
    if (it->method == method) return *it;
  return std::nullopt;
}

QStringList TransferReceiver::Errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

bool TransferReceiver::InUpdateMode() const {
  std::lock_guard lock(mutex_);
  return updateMode_;
}

bool TransferReceiver::WaitForComplete(const QByteArray& method, int timeoutMs) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    return std::any_of(files_.cbegin(), files_.cend(),
                       [&](const ReceivedFile& f) { return f.method == method && f.complete; });
  });
}

void TransferReceiver::Clear() {
  std::lock_guard lock(mutex_);
  files_.clear();
  errors_.clear();
  current_ = -1;
  expect_ = Expect::Nothing;
  updateMode_ = false;
  chunksInUpdateMode_ = false;
  restartPending_ = false;
}

void TransferReceiver::ConnectionClosed() {
  std::lock_guard lock(mutex_);
  lastChunkOffset_ = lastStoredOffset_ = 0xFFFFFFFF;
  // A printer that took chunks in its update mode restarts into the new firmware.
  if (updateMode_ && chunksInUpdateMode_) {
    updateMode_ = false;
    chunksInUpdateMode_ = false;
  }
}

QByteArray TransferReceiver::PackLengthAnswer() const {
  std::lock_guard lock(mutex_);
  if (faults_.packLengthAnswer) return *faults_.packLengthAnswer;
  QByteArray answer(4, '\0');
  qToLittleEndian<std::uint32_t>(packLength_, answer.data());
  return answer;
}

void TransferReceiver::Error(const QString& text) { errors_ << text; }

ReceivedFile& TransferReceiver::Current(const QByteArray& method, bool fresh) {
  if (fresh || current_ < 0 || files_[current_].method != method || files_[current_].complete) {
    files_ << ReceivedFile{method, {}, {}, false, 0, 0};
    current_ = static_cast<int>(files_.size() - 1);
  }
  return files_[current_];
}

bool TransferReceiver::FileOpen() const {
  return current_ >= 0 && !files_[current_].complete && files_[current_].method != "block" &&
         files_[current_].method != "dfu";
}

// --- framing ---

Match TransferReceiver::Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  std::lock_guard lock(mutex_);
  if (expect_ == Expect::RawFirmware || expect_ == Expect::DfuHead || expect_ == Expect::DfuBody)
    return RecognizeExpected(buffer, frame, consumed);
  if (FileOpen() && (buffer.startsWith(kEnd) || PrefixOf(kEnd, buffer))) {
    if (buffer.size() < kEnd.size()) return Match::NeedMore;
    frame = TransferFrame("end", kEnd);
    consumed = kEnd.size();
    return Match::Yes;
  }
  if (expect_ == Expect::Blocks && (buffer.startsWith(kMagic) || PrefixOf(kMagic, buffer))) {
    const qsizetype size = 10 + blockSize_ + 2;
    if (buffer.size() < size) return Match::NeedMore;
    frame = TransferFrame("block", buffer.left(size));
    consumed = size;
    return Match::Yes;
  }
  if (buffer.startsWith(kSimPrefix)) return RecognizeLine(buffer, frame, consumed);
  return Match::No;
}

Match TransferReceiver::RecognizeExpected(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (expect_ == Expect::DfuHead) {
    if (buffer.size() < kDfuHeadSize) return Match::NeedMore;
    const QByteArray head = buffer.left(kDfuHeadSize);
    frame = TransferFrame("dfu_head", head);
    consumed = kDfuHeadSize;
    if (!head.startsWith(kDfuMagic)) {
      expect_ = Expect::Nothing;
      return Match::Yes;
    }
    rawSize_ = rawLeft_ = qFromLittleEndian<std::uint32_t>(head.constData() + 4);
    dfuBodyCrc_ = qFromLittleEndian<std::uint32_t>(head.constData() + 8);
    expect_ = rawLeft_ > 0 ? Expect::DfuBody : Expect::Nothing;
    return Match::Yes;
  }
  const qsizetype take = std::min<qsizetype>(buffer.size(), rawLeft_);
  frame = TransferFrame(expect_ == Expect::DfuBody ? "dfu_body" : "data", buffer.left(take));
  consumed = take;
  rawLeft_ -= take;
  if (rawLeft_ == 0) expect_ = Expect::Nothing;
  return Match::Yes;
}

Match TransferReceiver::RecognizeLine(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  qsizetype end = 0;
  const std::optional<QByteArray> line = WholeLine(buffer, &end);
  if (!line) return Match::No;  // the built-in line recognizer waits for the rest
  if (*line == "do \"dfu\"") {
    frame = TextFrame(buffer.left(end), {"dfu"});
    consumed = end;
    expect_ = Expect::DfuHead;
    return Match::Yes;
  }
  for (const char* key : {"ota", "file", "font_download"}) {
    if (*line == QByteArray("do \"") + key + '"') return RecognizeChunk(buffer, end, key, frame, consumed);
  }
  if (*line != "do \"update_firmware\"") return Match::No;
  // The header goes on with name "," size "," and no line end; the printer
  // answers before any data comes, so the header is the end of the buffer.
  const QByteArray tail = buffer.mid(end);
  const qsizetype last = tail.endsWith(',') ? tail.size() - 1 : -1;
  const qsizetype before = last > 0 ? tail.lastIndexOf(',', last - 1) : -1;
  const QByteArray digits = before >= 0 ? tail.mid(before + 1, last - before - 1) : QByteArray();
  bool numeric = !digits.isEmpty();
  for (const char c : digits) numeric = numeric && c >= '0' && c <= '9';
  if (!numeric) {
    if (tail.size() < kMaxHeaderTail) return Match::NeedMore;
    Error(QStringLiteral("update_firmware header without name and size"));
    frame = TextFrame(buffer.left(end), {"update_firmware"});
    consumed = end;
    return Match::Yes;
  }
  frame = TextFrame(buffer.left(end + last + 1), {"update_firmware", tail.left(before), digits});
  consumed = end + last + 1;
  if (faults_.updateFirmwareAnswer.startsWith("OK")) {
    rawSize_ = rawLeft_ = digits.toLongLong();
    expect_ = rawLeft_ > 0 ? Expect::RawFirmware : Expect::Nothing;
  }
  return Match::Yes;
}

Match TransferReceiver::RecognizeChunk(const QByteArray& buffer, qsizetype lineEnd, const QByteArray& key,
                                       SimFrame& frame, qsizetype& consumed) {
  if (key == "ota" && faults_.handOverRefuseMs != 0 && !updateMode_) {
    frame = TextFrame(buffer.left(lineEnd), {key});
    consumed = lineEnd;
    updateMode_ = true;
    restartPending_ = true;
    return Match::Yes;
  }
  const QByteArray rest = buffer.mid(lineEnd, kChunkFields);
  if (rest.isEmpty() || PrefixOf(kSimPrefix, rest)) return Match::NeedMore;
  if (rest.startsWith(kSimPrefix.left(rest.size())) && rest.size() >= kSimPrefix.size()) {
    frame = TextFrame(buffer.left(lineEnd), {key});  // the line alone, the next command follows
    consumed = lineEnd;
    return Match::Yes;
  }
  if (rest.size() < kChunkFields) return Match::NeedMore;
  const std::uint32_t length = qFromLittleEndian<std::uint32_t>(rest.constData() + 4);
  const qsizetype size = lineEnd + kChunkFields + (length > kMaxChunk ? 0 : length);
  if (buffer.size() < size) return Match::NeedMore;
  frame = TransferFrame("chunk", buffer.left(size), {key});
  consumed = size;
  return Match::Yes;
}

// --- what the printer does with the frames ---

QList<QByteArray> TransferReceiver::Handle(const SimFrame& frame, int* restartMs) {
  std::lock_guard lock(mutex_);
  QList<QByteArray> replies;
  if (frame.kind == FrameKind::TextCommand) {
    const QByteArray key = frame.Key();
    if (key == "dfu") {
      Current("dfu", true);
    } else if (key == "update_firmware") {
      ReceivedFile& file = Current("update_firmware", true);
      file.name = frame.words.value(1);
      if (!faults_.updateFirmwareAnswer.isEmpty()) replies << faults_.updateFirmwareAnswer;
    } else if (key == "ota" && restartPending_) {
      restartPending_ = false;
      *restartMs = faults_.handOverRefuseMs;
    } else if (key == "download" || key == "font_download_quick") {
      replies = OnStart(frame);
    }
  } else if (frame.verb == "block") {
    replies = OnBlock(frame);
  } else if (frame.verb == "chunk") {
    replies = OnChunk(frame);
  } else if (frame.verb == "data") {
    OnRaw(frame);
  } else if (frame.verb == "end") {
    OnEnd();
  } else if (frame.verb == "dfu_head") {
    replies = OnDfuHead(frame);
  } else if (frame.verb == "dfu_body") {
    replies = OnDfuBody(frame);
  }
  changed_.notify_all();
  return replies;
}

QList<QByteArray> TransferReceiver::OnStart(const SimFrame& frame) {
  const bool library = frame.Key() == "font_download_quick";
  blockSize_ = library ? 4096 : defaultBlockSize_;
  blockPad_ = library ? '\xFF' : '\0';
  expect_ = Expect::Blocks;
  ReceivedFile& file = Current("block", true);
  file.name = frame.words.size() > 1 ? frame.words.last() : frame.Key();
  return {QByteArrayLiteral("OK")};
}

QList<QByteArray> TransferReceiver::OnBlock(const SimFrame& frame) {
  const QByteArray& packet = frame.bytes;
  const std::uint32_t index = qFromLittleEndian<std::uint32_t>(packet.constData() + 4);
  const int n = qFromLittleEndian<std::uint16_t>(packet.constData() + 8);
  const std::uint16_t sum = qFromLittleEndian<std::uint16_t>(packet.constData() + 10 + blockSize_);
  ReceivedFile& file = Current("block", false);
  QString problem;
  if (sum != Sum16(packet.constData(), 10 + blockSize_))
    problem = QStringLiteral("block %1: wrong sum").arg(index);
  else if (n > blockSize_)
    problem = QStringLiteral("block %1: length %2 above the block size").arg(index).arg(n);
  else if (index != static_cast<std::uint32_t>(file.packets))
    problem = QStringLiteral("block %1 where %2 was due").arg(index).arg(file.packets);
  else if (packet.mid(10 + n, blockSize_ - n) != QByteArray(blockSize_ - n, blockPad_))
    problem = QStringLiteral("block %1: padding is not %2").arg(index).arg(static_cast<int>(blockPad_) & 0xFF);
  if (!problem.isEmpty()) {
    Error(problem);
    return {BlockAck(packet, 1)};
  }
  file.data += packet.mid(10, n);
  ++file.packets;
  if (n < blockSize_) {
    file.complete = true;
    expect_ = Expect::Nothing;
  }
  using Ack = TransferFaults::Ack;
  if (faults_.faultyBlock >= 0 && static_cast<std::uint32_t>(faults_.faultyBlock) != index) return {BlockAck(packet, 0)};
  QByteArray echo = packet.left(8);
  switch (faults_.blockAck) {
    case Ack::Good: return {BlockAck(echo, 0)};
    case Ack::Missing: return {};
    case Ack::WrongEcho: echo[4] = static_cast<char>(echo[4] + 1); return {BlockAck(echo, 0)};
    case Ack::NonZeroFiller: return {BlockAck(echo, 1)};
    case Ack::Short: return {BlockAck(echo, 0).left(11)};
    case Ack::WrongSum: {
      QByteArray ack = BlockAck(echo, 0);
      ack[10] = static_cast<char>(ack[10] + 1);
      return {ack};
    }
  }
  return {};
}

QList<QByteArray> TransferReceiver::OnChunk(const SimFrame& frame) {
  const QByteArray ack = ChunkAnswer(frame);
  if (ack.isEmpty()) return {};
  return faults_.duplicateChunkAcks ? QList<QByteArray>{ack, ack} : QList<QByteArray>{ack};
}

// Takes the chunk (or not) and answers its acknowledgement; empty: no answer.
QByteArray TransferReceiver::ChunkAnswer(const SimFrame& frame) {
  const QByteArray& bytes = frame.bytes;
  const qsizetype lineEnd = bytes.indexOf("\r\n") + 2;
  const std::uint32_t offset = qFromLittleEndian<std::uint32_t>(bytes.constData() + lineEnd);
  const std::uint32_t length = qFromLittleEndian<std::uint32_t>(bytes.constData() + lineEnd + 4);
  const std::uint32_t crc = qFromLittleEndian<std::uint32_t>(bytes.constData() + lineEnd + 8);
  const QByteArray data = bytes.mid(lineEnd + kChunkFields);
  if (updateMode_) chunksInUpdateMode_ = true;
  chunkSends_ = offset == lastChunkOffset_ ? chunkSends_ + 1 : 1;
  lastChunkOffset_ = offset;
  if (faults_.chunkAckMissing) return {};
  if (faults_.refuseShortChunk && length < packLength_) return ChunkAck(offset, kChunkRejected);
  if (chunkSends_ <= faults_.rejectEachChunk) return ChunkAck(offset, kChunkRejected);
  if (length > kMaxChunk || static_cast<std::uint32_t>(data.size()) != length) {
    Error(QStringLiteral("chunk at %1: length %2 for %3 bytes").arg(offset).arg(length).arg(data.size()));
    return ChunkAck(offset, kChunkBadCrc);
  }
  if (SimChunkCrc(data) != crc) {
    Error(QStringLiteral("chunk at %1: wrong CRC").arg(offset));
    return ChunkAck(offset, kChunkBadCrc);
  }
  ReceivedFile& file = Current(frame.Key(), offset == 0 && lastStoredOffset_ != 0);
  if (offset == lastStoredOffset_ && file.data.size() == static_cast<qsizetype>(offset) + data.size()) {
    file.data.replace(offset, data.size(), data);  // sent again after a lost answer
    ++file.resends;
  } else if (static_cast<qsizetype>(offset) == file.data.size()) {
    file.data += data;
    ++file.packets;
    if (chunkSends_ > 1) ++file.resends;
  } else {
    Error(QStringLiteral("chunk at %1 where %2 was due").arg(offset).arg(file.data.size()));
    return ChunkAck(offset, kChunkBadOffset);
  }
  lastStoredOffset_ = offset;
  return ChunkAck(offset, 0);
}

void TransferReceiver::OnRaw(const SimFrame& frame) {
  ReceivedFile& file = Current("update_firmware", false);
  file.data += frame.bytes;
}

void TransferReceiver::OnEnd() {
  if (current_ < 0) return;
  ReceivedFile& file = files_[current_];
  if (file.method == "update_firmware" && file.data.size() != rawSize_)
    Error(QStringLiteral("end marker after %1 of %2 bytes").arg(file.data.size()).arg(rawSize_));
  file.complete = true;
  lastChunkOffset_ = 0xFFFFFFFF;
  lastStoredOffset_ = 0xFFFFFFFF;
}

QList<QByteArray> TransferReceiver::OnDfuHead(const SimFrame& frame) {
  ReceivedFile& file = Current("dfu", false);
  file.name = frame.bytes.left(4);
  if (!frame.bytes.startsWith(kDfuMagic)) Error(QStringLiteral("DFU head without its mark"));
  QList<QByteArray> replies;
  if (faults_.dfuHeadAnswered) replies << QByteArray(1, kHeadAnswer);
  if (frame.bytes.startsWith(kDfuMagic) && rawSize_ == 0) {
    file.complete = true;
    replies << QByteArray(1, static_cast<char>(faults_.dfuResult >= 0 ? faults_.dfuResult : 0));
  }
  return replies;
}

QList<QByteArray> TransferReceiver::OnDfuBody(const SimFrame& frame) {
  ReceivedFile& file = Current("dfu", false);
  file.data += frame.bytes;
  if (file.data.size() < rawSize_) return {};
  file.complete = true;
  const bool sound = SimStandardCrc(file.data) == dfuBodyCrc_;
  if (!sound) Error(QStringLiteral("DFU body: wrong CRC"));
  const int result = faults_.dfuResult >= 0 ? faults_.dfuResult : (sound ? 0 : 1);
  return {QByteArray(1, static_cast<char>(result))};
}

}  // namespace sim
