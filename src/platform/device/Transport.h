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
  int writeMs;      // the device must take the whole buffer within this time
  int readWaitMs;   // a plain read waits this long for the first byte
  int quietGapMs;   // a read-to-end stops after this long without a byte
  int readToEndMs;  // and never runs longer than this in all
  int closeMs;      // a close waits at most this long for the device to take what was sent
};

class ITransport {
 public:
  virtual ~ITransport() = default;
  // A status of DeviceStatus.h.
  virtual std::int32_t Open() = 0;
  virtual void Close() = 0;
  // Sends the whole buffer (looping over partial writes) or fails.
  virtual std::int32_t Write(const std::uint8_t* data, int len) = 0;
  // Takes up to cap bytes that have arrived, waiting at most waitMs for the
  // first one (0: only what is there); read is 0 when nothing came in time.
  virtual std::int32_t Read(std::uint8_t* buf, int cap, int waitMs, int& read) = 0;
  // Drops up to cap bytes that have arrived, never waiting; discarded is how
  // many. They are copied to `kept` when it is not null (for a log). The
  // default reads them without a wait.
  virtual std::int32_t Discard(std::uint8_t* kept, int cap, int& discarded);
  virtual const TransportTimeouts& Timeouts() const = 0;
};

using TransportPtr = std::unique_ptr<ITransport>;

// The transport for a parsed descriptor (not yet open).
TransportPtr MakeTransport(const PortDescriptor& descriptor);
TransportPtr MakeTcpTransport(const PortDescriptor& descriptor);
TransportPtr MakeSerialTransport(const PortDescriptor& descriptor);
TransportPtr MakeUsbPrinterTransport(const PortDescriptor& descriptor);
TransportPtr MakeParallelTransport(const PortDescriptor& descriptor);

}  // namespace platform::device
