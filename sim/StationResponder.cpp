#include "StationResponder.h"

#include <QtEndian>
#include <utility>

#include "HandlerRegistry.h"

namespace sim {
namespace {

constexpr qsizetype kHeader = 11;  // tag and command code
constexpr std::uint16_t kMachineCode = 237;
constexpr std::uint16_t kFontCrc = 242;
constexpr qsizetype kMachineCodeMax = 16;
constexpr std::uint8_t kBoolType = 1, kNumberType = 2, kTextType = 3, kUnknownType = 4;

// Readings a healthy printer gives; the firmware CRCs lie above 2^31.
constexpr std::pair<std::uint16_t, std::uint32_t> kNumbers[] = {
    {3, 1},      {5, 2400},   {4, 35},     {24, 3000}, {23, 400},         {255, 2600},        {26, 2800},
    {25, 500},   {256, 2300}, {18, 2900},  {6, 450},   {257, 2450},       {204, 0xC0FFEE12u}, {503, 0x8BADF00Du},
    {242, 0x1234ABCDu}};
constexpr std::uint16_t kBools[] = {202, 561, 36, 31, 30, 218, 217, 352, 353, 55, 56, 8, 27, 43, 9, 42};

bool Matches(const StationFault& f, std::uint16_t command, int attempt) {
  return (f.command < 0 || f.command == command) && attempt >= f.fromTry && attempt <= f.toTry;
}

QByteArray Frame(std::uint16_t command, std::uint8_t type, const QByteArray& payload) {
  QByteArray bytes = kStationTag;
  char code[2];
  qToLittleEndian(command, code);
  bytes.append(code, 2);
  bytes.append(static_cast<char>(type));
  return bytes + payload;
}

QByteArray Dword(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

}  // namespace

StationResponder::StationResponder() {
  for (const auto& [command, value] : kNumbers) numbers_.insert(command, value);
  for (std::uint16_t command : kBools) bools_.insert(command, true);
}

void StationResponder::SetNumber(std::uint16_t command, std::uint32_t value) {
  std::lock_guard lock(mutex_);
  numbers_.insert(command, value);
}

void StationResponder::SetBool(std::uint16_t command, bool value) {
  std::lock_guard lock(mutex_);
  bools_.insert(command, value);
}

void StationResponder::SetFaults(const QList<StationFault>& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

QByteArray StationResponder::MachineCode() const {
  std::lock_guard lock(mutex_);
  return machineCode_;
}

std::pair<std::uint32_t, std::uint32_t> StationResponder::FontRange() const {
  std::lock_guard lock(mutex_);
  return fontRange_;
}

int StationResponder::Requests(std::uint16_t command) const {
  std::lock_guard lock(mutex_);
  return tries_.value(command);
}

QList<std::uint16_t> StationResponder::Commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

Match StationResponder::Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) const {
  if (buffer.size() < kStationTag.size()) return kStationTag.startsWith(buffer) ? Match::NeedMore : Match::No;
  if (!buffer.startsWith(kStationTag)) return Match::No;
  if (buffer.size() < kHeader) return Match::NeedMore;
  const auto command = qFromLittleEndian<quint16>(buffer.constData() + kStationTag.size());
  qsizetype length = kHeader;
  if (command == kFontCrc) {
    length += 8;
  } else if (command == kMachineCode) {
    const qsizetype end = buffer.indexOf('\n', kHeader);
    // No 0A within reach: the request is taken as it stands and not answered.
    if (end < 0) {
      if (buffer.size() <= kHeader + kMachineCodeMax) return Match::NeedMore;
      length = kHeader + kMachineCodeMax + 1;
    } else {
      length = end + 1;
    }
  }
  if (buffer.size() < length) return Match::NeedMore;
  frame.kind = FrameKind::Station;
  frame.key = command;
  frame.bytes = buffer.left(length);
  frame.value = buffer.mid(kHeader, length - kHeader);
  consumed = length;
  return Match::Yes;
}

std::optional<StationResponder::Answer> StationResponder::AnswerOf(std::uint16_t command) const {
  if (command == kMachineCode) return Answer::Text;
  if (numbers_.contains(command)) return Answer::Number;
  if (bools_.contains(command)) return Answer::Bool;
  return std::nullopt;
}

QByteArray StationResponder::GoodReply(std::uint16_t command, const QByteArray& data, const StationFault* fault) {
  const bool failing = fault && fault->kind == StationFault::Kind::Failing;
  switch (*AnswerOf(command)) {
    case Answer::Bool:
      return Frame(command, kBoolType, QByteArray(1, failing ? 0 : (bools_.value(command) ? 1 : 0)));
    case Answer::Number:
      if (command == kFontCrc && data.size() == 8)
        fontRange_ = {qFromLittleEndian<quint32>(data.constData()), qFromLittleEndian<quint32>(data.constData() + 4)};
      return Frame(command, kNumberType, Dword(failing ? fault->value : numbers_.value(command)));
    case Answer::Text: {
      if (!data.endsWith('\n')) return {};
      machineCode_ = data.chopped(1);
      const QByteArray text = failing ? machineCode_ + 'X' : machineCode_;
      return Frame(command, kTextType, static_cast<char>(text.size()) + text);
    }
  }
  return {};
}

QByteArray StationResponder::Handle(const SimFrame& frame, int* extraDelayMs) {
  std::lock_guard lock(mutex_);
  const std::uint16_t command = frame.key;
  const int attempt = ++tries_[command];
  commands_ << command;
  if (!AnswerOf(command)) return {};
  const StationFault* fault = nullptr;
  for (const StationFault& f : faults_)
    if (Matches(f, command, attempt)) {
      fault = &f;
      break;
    }
  QByteArray reply = GoodReply(command, frame.value, fault);
  if (reply.isEmpty() || !fault) return reply;
  switch (fault->kind) {
    case StationFault::Kind::Silent:
      return {};
    case StationFault::Kind::WrongTag:
      reply[0] = static_cast<char>(reply[0] ^ 0xFF);
      break;
    case StationFault::Kind::ShortPayload:
      reply.chop(1);
      break;
    case StationFault::Kind::WrongType:
      reply[kHeader] = static_cast<char>(kUnknownType);
      break;
    case StationFault::Kind::TrailingBytes:
      reply += QByteArrayLiteral("\xAA\x55");
      break;
    case StationFault::Kind::Late:
      *extraDelayMs = fault->lateMs;
      break;
    case StationFault::Kind::Failing:
      break;
  }
  return reply;
}

void RegisterStationHandlers(HandlerRegistry& registry, std::shared_ptr<StationResponder> responder) {
  registry.On(FrameKind::Station, {}, {}, [responder](SimContext& ctx) {
    int extraDelayMs = 0;
    const QByteArray reply = responder->Handle(ctx.frame, &extraDelayMs);
    if (!reply.isEmpty()) ctx.ReplyLate(reply, extraDelayMs);
  });
}

}  // namespace sim
