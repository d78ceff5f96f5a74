#pragma once
// What an exchange with the printer gives back, in one convention for the
// whole layer: a Status that is Ok on success and otherwise holds the code of
// what went wrong, and for a reader a Reply with the value that came. The
// codes are the device layer's (DeviceStatus.h), the layer's own refusals
// (CmdRefusedUnsafeText, ReplyOverrun) and the two below.
//
// The routines known by name keep the int results their callers know; each
// derives it from a Status the same way: 0 on success, -1 otherwise.
#include <cstdint>

namespace printer {

// A reader's question went out but no reply came within its polls.
inline constexpr std::int32_t NoReply = 7103;
// Part of a reply of known size came, not all of it.
inline constexpr std::int32_t IncompleteReply = 7104;
// Nothing was sent: the request itself was unusable (a size out of range, a
// routine called with another type's selector).
inline constexpr std::int32_t NotSent = 7105;
// The port failed under a question and could not be opened again; the open
// has reported why.
inline constexpr std::int32_t PortReopenFailed = 7106;

class Status {
 public:
  constexpr Status() = default;
  constexpr explicit Status(std::int32_t code) : code_(code) {}

  constexpr bool Ok() const { return code_ == 0; }
  constexpr std::int32_t Code() const { return code_; }
  // The exchange failed for another reason than a printer that said nothing
  // or stopped short: the line (a refused write, a device error, a reply given
  // up, the port gone) or the request itself.
  constexpr bool LineFailed() const { return !Ok() && code_ != NoReply && code_ != IncompleteReply; }
  // The result of the routines known by name.
  constexpr int Result() const { return Ok() ? 0 : -1; }

  friend constexpr bool operator==(Status, Status) = default;

 private:
  std::int32_t code_ = 0;
};

template <typename T>
struct Reply {
  T value{};
  Status status;
  // How many bytes the reader took as the reply (a key reply: of its value).
  int received = 0;

  bool Ok() const { return status.Ok(); }
};

}  // namespace printer
