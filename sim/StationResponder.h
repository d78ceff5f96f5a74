#pragma once
// The simulated printer's side of the production-line station. A request is
// the tag, a 16-bit command code and data whose length only the code tells:
// the machine code runs up to its 0A byte (at most 16 bytes before it), the
// font CRC carries two 4-byte numbers, every other code nothing. Each known
// code answers a Boolean, a number or (the machine code) the stored code as
// text. Thread-safe: tests set readings and faults while the server runs.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>

#include "FrameDecoder.h"
#include "SimFrame.h"

namespace sim {

inline const QByteArray kStationTag = QByteArrayLiteral("\x12\xB9\x57\x45\x54\x50\x4D\x54\x43");

// One way of answering wrongly, for the requests it matches.
struct StationFault {
  enum class Kind {
    Silent,         // no answer
    WrongTag,       // the first tag byte changed
    ShortPayload,   // the last payload byte missing
    WrongType,      // type byte 4
    TrailingBytes,  // two bytes more after the payload
    Failing,        // a valid answer that fails: false, or `value` for a number
    Late,           // the good answer, lateMs later
  };
  Kind kind = Kind::Silent;
  int command = -1;  // -1: every command
  int fromTry = 1;   // the n-th request of the command (counted from 1) ...
  int toTry = INT_MAX;
  std::uint32_t value = 0;
  int lateMs = 0;
};

class StationResponder {
 public:
  StationResponder();

  void SetNumber(std::uint16_t command, std::uint32_t value);
  void SetBool(std::uint16_t command, bool value);
  // The first matching fault decides a request's answer.
  void SetFaults(const QList<StationFault>& faults);
  // The last machine code written (the bytes before 0A).
  QByteArray MachineCode() const;
  // The start address and length of the last font CRC request.
  std::pair<std::uint32_t, std::uint32_t> FontRange() const;
  // Requests of the command so far.
  int Requests(std::uint16_t command) const;
  // The commands in the order received.
  QList<std::uint16_t> Commands() const;

  // --- used by the frame recognizer and the handler ---
  Match Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) const;
  // The answer (empty: none) and its extra delay.
  QByteArray Handle(const SimFrame& frame, int* extraDelayMs);

 private:
  enum class Answer { Bool, Number, Text };
  std::optional<Answer> AnswerOf(std::uint16_t command) const;
  QByteArray GoodReply(std::uint16_t command, const QByteArray& data, const StationFault* fault);

  mutable std::mutex mutex_;
  QHash<std::uint16_t, std::uint32_t> numbers_;
  QHash<std::uint16_t, bool> bools_;
  QList<StationFault> faults_;
  QHash<std::uint16_t, int> tries_;
  QList<std::uint16_t> commands_;
  QByteArray machineCode_;
  std::pair<std::uint32_t, std::uint32_t> fontRange_{0, 0};
};

}  // namespace sim
