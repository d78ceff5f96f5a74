#pragma once
// Plays a SimPrinter over real endpoints: a TCP listener (loopback by default,
// any port or an ephemeral one) and a pseudo-terminal that programs open as a
// serial port. One thread serves every connection; replies leave at the times
// the printer asked for, in order per connection.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "SimPrinter.h"
#include "WireRecord.h"

namespace sim {

class SimServer {
 public:
  explicit SimServer(SimPrinter& printer);
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  // Before ListenTcp: the connections' receive buffer, so that the program's
  // system cannot hand the printer more than that beyond what it has read
  // (0: the system's own size).
  void SetReceiveBuffer(int bytes) { receiveBuffer_ = bytes; }
  // Before Start. Port 0 takes an ephemeral port.
  bool ListenTcp(const QString& address = QStringLiteral("127.0.0.1"), quint16 port = 0);
  bool OpenPty();
  bool Start();
  void Stop();

  // Waits until every connection has sent all it had queued, with no filler,
  // stream or unfinished frame left, as a turn of the serving loop begun after
  // the call found it; false when that did not come within timeoutMs.
  bool WaitUntilIdle(int timeoutMs);

  quint16 TcpPort() const { return tcpPort_; }
  QString PtyPath() const { return ptyPath_; }
  QString LastError() const { return error_; }
  // Every byte the printer has read from its connections.
  qint64 BytesReceived() const { return bytesReceived_; }
  // What crosses the connections while it records.
  WireRecord& Wire() { return wire_; }

 private:
  struct Loop;
  void Run();
  void Wake();
  bool Listen(const QString& address, quint16 port);

  SimPrinter& printer_;
  int listener_ = -1;
  int ptyMaster_ = -1;
  int ptyKeeper_ = -1;  // our own open slave side, so the line stays up between the program's opens
  int wake_[2] = {-1, -1};
  quint16 tcpPort_ = 0;
  QString listenAddress_;
  QString ptyPath_;
  QString error_;
  int receiveBuffer_ = 0;
  std::atomic<qint64> bytesReceived_{0};
  WireRecord wire_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // What the last turn of the serving loop found, and how many turns ended.
  std::mutex turnMutex_;
  std::condition_variable turnEnded_;
  std::uint64_t turns_ = 0;
  bool idle_ = false;
};

// A simulated printer with its server, as tests and the program use it.
class SimulatedPrinter {
 public:
  explicit SimulatedPrinter(Personality personality);
  ~SimulatedPrinter();

  bool StartTcp(quint16 port = 0, const QString& address = QStringLiteral("127.0.0.1"));
  bool StartPty();

  // "NET,127.0.0.1,<port>" and "<pty path>,<baud>".
  QString NetDescriptor() const;
  QString PtyDescriptor(int baud = 9600) const;

  SimPrinter& Printer() { return *printer_; }
  EventLog& Log() { return printer_->Log(); }
  SimServer& Server() { return *server_; }

 private:
  std::unique_ptr<SimPrinter> printer_;
  std::unique_ptr<SimServer> server_;
};

}  // namespace sim
