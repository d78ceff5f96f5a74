#pragma once
// One open connection to a printer. Each transport (TCP, serial, USB printer
// class, parallel port) implements this small interface in a file of its own;
// the device library above it keeps handles, the lock and the read rules.
#include <cstdint>
#include <memory>

#include "platform/device/PortDescriptor.h"

namespace platform::device {

// The waits of one transport, kept together so each transport names its own.
struct TransportTimeouts {
  int openMs;       // connecting or opening the device
  int writeMs;      // a write fails once the device has taken nothing of it for this long
  int readWaitMs;   // a plain read waits this long for the first byte
  int quietGapMs;   // a read-to-end stops after this long without a byte
  int readToEndMs;  // and never runs longer than this in all
  int closeMs;      // a close waits at most this long for the device to take what was sent
};

// What makes the input waiting one whole reply, so that a wait for it can end
// as soon as it is there: at least `bytes` bytes, or a NUL among them. With
// neither, nothing but the time ends the wait.
struct ReplyEnd {
  int bytes = 0;
  bool nul = false;
  bool Known() const { return bytes > 0 || nul; }
  bool CompletedBy(const std::uint8_t* data, int size) const;
};

// Why the last open of a transport failed, where the device layer can tell
// more than its status: a device this user may not open (kErrPermission), one
// that is not there (kErrNoDevice), or a network printer the connection did
// not reach (kErrOpenFailed with the system's reason).
struct OpenFailure {
  std::int32_t status = 0;
  QString device;  // the device, the port name no device stands for, or "address:port"; empty when unknown
  QString group;   // kErrPermission: the group that owns the device; empty when unknown
  int connectError = 0;  // a connection that failed: its errno (ETIMEDOUT when it was not answered in time)
  bool operator==(const OpenFailure&) const = default;
};

// Input a wait holds for the reads, at most: no reply comes near it, and a
// printer that floods the line cannot make the program hold more.
inline constexpr int kMaxHeldInput = 64 * 1024;

class ITransport {
 public:
  virtual ~ITransport() = default;
  // A status of DeviceStatus.h.
  virtual std::int32_t Open() = 0;
  // What the last Open() found, when it failed and the transport can say more.
  virtual OpenFailure LastOpenFailure() const { return {}; }
  virtual void Close() = 0;
  // Sends the whole buffer (looping over partial writes) or fails. A large
  // write over a slow link takes as long as the link needs: it fails only
  // when the device takes nothing of it for the write timeout.
  virtual std::int32_t Write(const std::uint8_t* data, int len) = 0;
  // Hands the device what it takes at once and never waits; written is how
  // much (possibly 0). The default writes the whole buffer.
  virtual std::int32_t WriteSome(const std::uint8_t* data, int len, int& written);
  // Bytes written that the device has not taken yet: still queued by the
  // system, unacknowledged by the peer, or not yet carried by a serial line
  // at its rate. 0 when the transport cannot tell.
  virtual int Unsent() const { return 0; }
  // Waits up to waitMs until no more than `mark` of the bytes written are
  // still unsent (Unsent()), ending as soon as the queue has shrunk to it;
  // `reached` tells whether it did. The default, for a transport with no event
  // for it, passes the whole wait on platform::Clock() and looks once.
  virtual std::int32_t WaitUnsentAtMost(int mark, int waitMs, bool& reached);
  // Takes up to cap bytes that have arrived, waiting at most waitMs for the
  // first one (0: only what is there); read is 0 when nothing came in time.
  virtual std::int32_t Read(std::uint8_t* buf, int cap, int waitMs, int& read) = 0;
  // Drops up to cap bytes that have arrived, never waiting; discarded is how
  // many. They are copied to `kept` when it is not null (for a log). The
  // default reads them without a wait.
  virtual std::int32_t Discard(std::uint8_t* kept, int cap, int& discarded);
  // Waits until the input waiting completes `end` or holds kMaxHeldInput
  // bytes, or until waitMs passed; `complete` tells which. The bytes looked at
  // stay the input of the reads that follow. The default, for a transport that
  // cannot look ahead, passes the whole wait on platform::Clock().
  virtual std::int32_t WaitForReply(int waitMs, const ReplyEnd& end, bool& complete);
  // A descriptor that turns readable when input arrives, so an event loop can
  // watch it; -1 when there is none.
  virtual int ReadinessDescriptor() const { return -1; }
  virtual const TransportTimeouts& Timeouts() const = 0;
};

using TransportPtr = std::unique_ptr<ITransport>;

// The transport for a parsed descriptor (not yet open).
TransportPtr MakeTransport(const PortDescriptor& descriptor);
TransportPtr MakeTcpTransport(const PortDescriptor& descriptor);
TransportPtr MakeSerialTransport(const PortDescriptor& descriptor);
// The same with other waits (tests shorten the write timeout).
TransportPtr MakeTcpTransport(const PortDescriptor& descriptor, const TransportTimeouts& timeouts);
TransportPtr MakeSerialTransport(const PortDescriptor& descriptor, const TransportTimeouts& timeouts);
const TransportTimeouts& TcpTimeouts();
const TransportTimeouts& SerialTimeouts();
TransportPtr MakeUsbPrinterTransport(const PortDescriptor& descriptor);
TransportPtr MakeParallelTransport(const PortDescriptor& descriptor);

}  // namespace platform::device
