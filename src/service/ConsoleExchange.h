#pragma once
// The console's port exchanges through the printer layer: bytes written as the
// user gave them (no protocol framing) and reply bytes read back. Each routine
// blocks while it waits for the printer, so the console runs them on its job
// thread (PortJobRunner.h), one at a time.
//
// A send whose reply is read is a question (printer_io/StaleInput.h): the
// input waiting before it is dropped first, and a printer that will not stop
// sending is not written to (the write status is then printer::ReplyOverrun).
// The reads are bounded by their length and by the printer layer's readers'
// deadline. A read without a send drops nothing: what waits is its answer.
#include <QByteArray>
#include <cstdint>
#include <optional>

namespace printer {
class Connection;
}  // namespace printer

namespace service {

// How a reply after a send is read.
enum class ReplyRead {
  Collect,  // the pause before a reply (tag "DL"), then reads until the reply ends (the console page)
  Once,     // the pause before a reply (no tag), then one read (the separate console dialog)
};

struct ExchangeOptions {
  bool openAndClose = false;  // holds the current port for the exchange (a failed open reported)
  bool openStatusInText = false;  // the open failure names the device status
  std::optional<int> replyLength = std::nullopt;  // read a reply of up to this many bytes once the write succeeded
  ReplyRead replyRead = ReplyRead::Collect;
};

struct ExchangeOutcome {
  bool opened = true;               // false: the open failed, nothing was written
  std::int32_t writeStatus = -1;    // the device status of the write (0: written)
  QByteArray reply;
  bool Written() const { return opened && writeStatus == 0; }
};

// One write of Bytes (an empty write too); the status becomes the session's last status.
std::int32_t WriteConsoleBytes(const QByteArray& bytes);
ExchangeOutcome RunExchange(const QByteArray& bytes, const ExchangeOptions& options);

// Reading without a send: the current port opened (a failure reported, or
// ignored), the bytes that come, the port closed. Nothing when the open failed
// and was reported.
struct PendingReadOptions {
  bool reportOpen = true;  // false: the open's status is ignored
  bool timedReads = false;  // two reads 100 ms apart instead of reading until the reply ends
};
std::optional<QByteArray> ReadPendingReply(int length, const PendingReadOptions& options);

// Closes the port Port holds (a network port a second later) and opens the
// current port again in its place without a box; true when it is open.
bool ReopenCurrentPortQuietly(printer::Connection& port);

}  // namespace service
