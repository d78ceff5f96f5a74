#pragma once
// The port a transfer talks through. Two links exist: the program's current
// port (the port routines over the session's port descriptor) and the device object's own
// port (PrinterDevice). Transfers take the link as an argument, so one transfer can be
// pointed at either and tests can run it against a fake printer.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "downloads/Steps.h"
#include "printer_io/Connection.h"
#include "printer_io/ReplyWait.h"

namespace printer {
class PrinterDevice;
}  // namespace printer

namespace downloads {

class ITransferPort {
 public:
  virtual ~ITransferPort() = default;
  // False when the port cannot be opened; ErrText then holds the open-failure
  // text (and the standard error box was shown when the link shows boxes).
  virtual bool Open(QString& errText) = 0;
  virtual void Close() = 0;
  // Closes as a cancelled transfer does: a network port a second later, so
  // the printer has the last bytes. The default closes at once.
  virtual void CloseAfterPause() { Close(); }
  // The whole buffer in one write; the device status (0 = success).
  virtual std::int32_t Write(const QByteArray& bytes) = 0;
  // What the port takes at once of bytes from `from` on, never waiting;
  // written is how much. The default writes the rest whole.
  virtual std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written);
  // Bytes written that the printer has not taken yet; 0 when the port cannot tell.
  virtual int Unsent() const { return 0; }
  // Waits up to ms, ended as soon as no more than `mark` bytes are unsent;
  // true when they are. The default passes the whole pause, then looks.
  virtual bool WaitUnsentAtMost(int mark, int ms);
  // How long a write may go without the printer taking anything (0: the
  // port's writes never wait).
  virtual int WriteTimeoutMs() const { return 0; }
  // One read of up to cap bytes; it waits the device's read wait for a first byte.
  virtual std::int32_t Read(std::uint8_t* buf, int cap, int& got) = 0;
  // What has arrived, up to cap bytes; it never waits.
  virtual std::int32_t ReadAvailable(std::uint8_t* buf, int cap, int& got) = 0;
  virtual void DrainInput() = 0;
  // What has arrived, dropped without waiting and appended to `dropped` (at
  // most the stale-input cap in all); the number dropped.
  virtual std::int32_t DropWaiting(QByteArray& dropped) = 0;
  // The port descriptor: its kind chooses the pause before a reply is read.
  virtual QString Descriptor() const = 0;
  // Waits up to ms, ended as soon as the input waiting completes `end`
  // (printer::WaitForReply); true when it did. The default passes the whole
  // pause.
  virtual bool WaitForReply(int ms, const printer::ReplyEnd& end, printer::WaitKind kind);
  // The descriptor an event loop watches for input; -1 when there is none.
  virtual int ReadinessDescriptor() const { return -1; }
  // How long Read waits for a first byte.
  virtual int ReadWaitMs() const { return 0; }
};

// What the current port's link and the device object's link share: both work
// on the session's handle, so the partial writes, what has arrived, the waits
// and the descriptor are the session's. Neither records a status here.
class SessionPortLink : public ITransferPort {
 public:
  std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written) override;
  int Unsent() const override;
  bool WaitUnsentAtMost(int mark, int ms) override;
  int WriteTimeoutMs() const override;
  std::int32_t ReadAvailable(std::uint8_t* buf, int cap, int& got) override;
  std::int32_t DropWaiting(QByteArray& dropped) override;
  QString Descriptor() const override;
  bool WaitForReply(int ms, const printer::ReplyEnd& end, printer::WaitKind kind) override;
  int ReadinessDescriptor() const override;
  int ReadWaitMs() const override;
};

// The current port: OpenCurrentPort2 / CloseCurrentPort and the PrtLib calls.
// Every status also goes to the session's last status. A port its owner opened
// is handed over with Hold: the link then closes it through that connection.
class CurrentPortLink : public SessionPortLink {
 public:
  explicit CurrentPortLink(bool showOpenBox = true) : showOpenBox_(showOpenBox) {}
  bool Open(QString& errText) override;
  void Close() override;
  void CloseAfterPause() override;
  // Takes over the open port for the transfer, which closes it.
  void Hold(printer::Connection port) { held_ = std::move(port); }
  // The link opened the port, or was handed it, and has not closed it since.
  bool IsOpen() const { return opened_ || (held_ && held_->IsOpen()); }
  std::int32_t Write(const QByteArray& bytes) override;
  std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written) override;
  std::int32_t Read(std::uint8_t* buf, int cap, int& got) override;
  std::int32_t ReadAvailable(std::uint8_t* buf, int cap, int& got) override;
  void DrainInput() override;

 private:
  void CloseWith(const printer::CloseOptions& options);

  bool showOpenBox_;
  bool opened_ = false;
  std::optional<printer::Connection> held_;
};

// The device object's port (its handle and port name).
class DevicePortLink : public SessionPortLink {
 public:
  DevicePortLink(printer::PrinterDevice& device, bool showBoxes) : device_(device), showBoxes_(showBoxes) {}
  bool Open(QString& errText) override;
  void Close() override;
  std::int32_t Write(const QByteArray& bytes) override;
  std::int32_t Read(std::uint8_t* buf, int cap, int& got) override;
  void DrainInput() override;

 private:
  printer::PrinterDevice& device_;
  bool showBoxes_;
};

// The pause before a reply by the port kind: NET 250, LPT 300, else 20 ms for
// the tag "DL" and 50 ms for any other.
int ReplyWait(const ITransferPort& port, const QString& tag);

// The watch of a pause on a reply of this port: it ends once the input waiting
// completes `end`.
class PortReplyWatch : public ReplyWatch {
 public:
  explicit PortReplyWatch(ITransferPort& port, printer::ReplyEnd end = {}) : port_(port), end_(end) {}
  // A pause before a reply, or (ReadWait) a waiting read's own wait.
  void Expect(printer::ReplyEnd end, printer::WaitKind kind = printer::WaitKind::Pause) {
    end_ = end;
    kind_ = kind;
  }
  bool Wait(int ms) override { return port_.WaitForReply(ms, end_, kind_); }
  int Descriptor() const override { return port_.ReadinessDescriptor(); }

 private:
  ITransferPort& port_;
  printer::ReplyEnd end_;
  printer::WaitKind kind_ = printer::WaitKind::Pause;
};

// Sends bytes as steps, so the thread that drives them never waits in a
// write: what the port takes at once, then short pauses while it takes the
// rest, then until the printer has taken every byte or its answer has begun
// to come. The wait for an answer thus starts only when the question is
// there, however slow the link. Status is the port's; a write on which the
// printer takes nothing for the port's write timeout fails with the device's
// timeout, however long the whole takes on a slow link.
Steps Send(ITransferPort& port, QByteArray bytes, std::int32_t* status);
// Send, with `meanwhile` run once the bytes are with the port: at the send's
// first pause (the printer is taking or answering them) or, when it makes
// none, after it went well. Work that needs no answer (the next packet) then
// runs while the printer works on this one.
Steps SendWhile(ITransferPort& port, QByteArray bytes, std::int32_t* status, std::function<void()> meanwhile);
// A piece of a stream without answers: done once no more than inFlight bytes
// are still on their way (0: all taken, as before a success or a result), so
// the next piece follows while this one travels and a count of what the
// printer has stays within inFlight.
Steps SendPiece(ITransferPort& port, QByteArray bytes, std::int32_t* status, int inFlight);
// A command no answer follows and nothing waits for (a switch into the boot
// loader, a reset): handed over without waiting for the printer to take it.
Steps SendWithoutWaiting(ITransferPort& port, QByteArray bytes, std::int32_t* status);
// What a stream keeps on its way: enough that a printer's system, which
// acknowledges late while little arrives, never holds the next piece back,
// and little enough that a stop leaves little behind.
inline constexpr int kStreamBytesInFlight = 256 * 1024;

// What a stream of small pieces has on its way, kept without asking the port
// after every piece: an upper bound (what was on its way at the last look and
// everything written since), looked at again once it could pass the stream's
// limit or another kStreamLookBytes have gone. What the printer has taken,
// counted as written less the bound, is thus never overstated.
class StreamWindow {
 public:
  static constexpr int kStreamLookBytes = 64 * 1024;

  explicit StreamWindow(int inFlight = kStreamBytesInFlight) : inFlight_(std::max(0, inFlight)) {}
  int InFlight() const { return inFlight_; }
  qint64 Bound() const { return bound_; }
  bool NeedsLook() const { return bound_ > inFlight_ || sinceLook_ >= kStreamLookBytes; }
  void Wrote(qint64 bytes) {
    bound_ += bytes;
    sinceLook_ += bytes;
  }
  void Looked(int unsent) {
    bound_ = std::max(unsent, 0);
    sinceLook_ = 0;
  }

 private:
  int inFlight_;
  qint64 bound_ = 0;
  qint64 sinceLook_ = 0;
};
// SendPiece for a stream that keeps its window: the port is asked what is on
// its way only when the window needs a look.
Steps SendPiece(ITransferPort& port, QByteArray bytes, std::int32_t* status, StreamWindow& window);

// Collects up to count bytes in at most `tries` reads `intervalMs` apart, each
// asking only for the bytes still missing, and no further read once more than
// tries * intervalMs have passed. Got is the total, Status the last read's.
// With waitingReads each read waits the device's read wait for a first byte,
// as a pause of the steps (a GUI thread never blocks in it). The pauses
// between the reads end once the missing bytes have come.
Steps ReadTimed(ITransferPort& port, std::uint8_t* buf, int count, int tries, int intervalMs, bool waitingReads,
                int* got, std::int32_t* status);

// Before a packet or question whose answer is read: drops what earlier answers
// left, so the next answer read is this one's, pausing (as steps) for a quiet
// moment when there was some, within the bounds of printer::ClearStaleInput.
// Quiet is false when the printer would not stop sending: no answer could be
// told apart. `dropped` (may be null) receives the bytes.
Steps ClearStaleInput(ITransferPort& port, QByteArray* dropped, bool* quiet);

// Before a packet or question whose answer is read: ClearStaleInput, then
// Send (SendWhile with `meanwhile`, which may be empty). Sent is false when no
// answer could be told apart (nothing is written then) or the write failed.
Steps ClearAndSend(ITransferPort& port, QByteArray bytes, bool* sent, std::function<void()> meanwhile = {});

// Asks "pack_length" with ClearAndSend and, after the pause before a reply,
// takes the size from the bytes waiting (StatedChunkSizeFromReply, fallback
// for an answer it refuses). Sent is false when the question did not go; size
// is then untouched.
Steps AskStatedChunkSize(ITransferPort& port, int fallback, int* size, bool* sent);

// Closes the port when it goes out of scope, unless released first.
class PortCloser {
 public:
  explicit PortCloser(ITransferPort& port) : port_(&port) {}
  ~PortCloser() {
    if (port_ != nullptr) port_->Close();
  }
  PortCloser(const PortCloser&) = delete;
  PortCloser& operator=(const PortCloser&) = delete;
  void Release() { port_ = nullptr; }
  void CloseNow() {
    if (port_ != nullptr) port_->Close();
    port_ = nullptr;
  }

 private:
  ITransferPort* port_;
};

}  // namespace downloads
