#pragma once
// A transport over one file descriptor: writes bounded by the link's progress,
// polled reads and the close; the kind of port only says how the descriptor is
// opened.
#include <vector>

#include "platform/device/Transport.h"

namespace platform::device {

class FdTransport : public ITransport {
 public:
  // Sockets are written with send() so a closed peer raises no SIGPIPE, and
  // closed so that nothing sent is lost (fdio::CloseSocket).
  FdTransport(const TransportTimeouts& timeouts, bool isSocket);
  ~FdTransport() override;

  void Close() final;
  // Waits for room a step at a time; any byte the device takes, or a shrinking
  // system queue (the link carrying what was written before), starts the
  // write timeout over.
  std::int32_t Write(const std::uint8_t* data, int len) final;
  std::int32_t WriteSome(const std::uint8_t* data, int len, int& written) final;
  int Unsent() const override;
  // A socket wakes the wait as soon as its pending bytes fall to the mark; a
  // terminal, which has no such event, passes the whole wait.
  std::int32_t WaitUnsentAtMost(int mark, int waitMs, bool& reached) final;
  std::int32_t Read(std::uint8_t* buf, int cap, int waitMs, int& read) final;
  std::int32_t Discard(std::uint8_t* kept, int cap, int& discarded) final;
  // poll(2) on the descriptor; what arrives meanwhile is held for the reads.
  std::int32_t WaitForReply(int waitMs, const ReplyEnd& end, bool& complete) final;
  int ReadinessDescriptor() const final { return fd_; }
  OpenFailure LastOpenFailure() const final { return openFailure_; }
  const TransportTimeouts& Timeouts() const final { return timeouts_; }

 protected:
  // Closes the half-opened descriptor at once and answers kErrOpenFailed.
  std::int32_t FailOpen();
  // Before the close: lets output the device has taken but not yet sent go
  // out, when closing would drop it; not after a write that timed out.
  virtual void FinishOutput() {}
  // The device took bytes of a write (a serial line times them).
  virtual void Took(int /*bytes*/) {}

  int fd_ = -1;
  OpenFailure openFailure_;  // set by the subclass's Open()

 private:
  // Hands out held input first; true when that filled the buffer.
  bool TakeHeld(std::uint8_t* buf, int cap, int& read);

  const TransportTimeouts timeouts_;
  const bool isSocket_;
  std::vector<std::uint8_t> held_;  // read while waiting for a reply, not yet handed out
  bool writeStalled_ = false;       // the last write timed out: the line stopped taking bytes
};

}  // namespace platform::device
