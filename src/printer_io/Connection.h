#pragma once
// The current port held open for one piece of work. Made on a session, a
// Connection opens the session's current port (a failure reported as its
// open options say) and closes it when it goes, on every way out, with its
// close options; Close() closes earlier. It is the way a flow holds the port:
//
//   printer::Connection port = printer::ConnectCurrentPort();
//   if (!port.IsOpen()) return;
//   ... talk through the session's routines ...
//
// A flow that keeps the port open past its scope (until a timer's tick, over
// a worker's run, while a transfer runs) moves the connection to whoever
// finishes the work; a moved-from connection closes nothing. Connections do
// not nest: the device layer keeps one open port per handle, so an inner
// connection's close would close it for the outer one too.
//
// A failed open leaves nothing to close; when it had taken the printer task
// lock before it failed, the lock is given back at once, so no other program
// waits on a port nobody holds.
#include <QString>
#include <cstdint>

#include "printer_io/CurrentPort.h"
#include "printer_io/Reply.h"

namespace printer {

class Session;

class Connection {
 public:
  Connection(Session& session, const OpenOptions& open = {}, const CloseOptions& close = {});
  // A connection on a port that the routines of the scope open themselves (the
  // OpenSendDoCmd family opens the current port first): it opens nothing, and
  // closes the port when it goes as if it had opened it.
  static Connection ForPortOpenedInScope(Session& session, const CloseOptions& close = {});
  ~Connection();
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // True while this connection holds the port: it will close it.
  bool IsOpen() const { return holdsPort_; }
  // The open's device status, and its failure text (empty when it opened).
  Status OpenStatus() const { return Status(openStatus_); }
  const QString& OpenError() const { return openError_; }
  // The session the connection works on: its last device status, the task lock.
  Session& WorkSession() const { return *session_; }

  // Closes now with the connection's close options (nothing when it holds no
  // port); the close status, 0 when there was nothing to close.
  std::int32_t Close();
  // Closes now with other options (a reconnection closes as CloseCurrentPortEth).
  std::int32_t Close(const CloseOptions& options);

 private:
  Connection(Session& session, const CloseOptions& close);

  Session* session_;
  CloseOptions close_;
  bool holdsPort_ = false;
  std::int32_t openStatus_ = 0;
  QString openError_;
};

// The current session's port, opened for one scope: the named routines'
// connection.
Connection ConnectCurrentPort(const OpenOptions& open = {}, const CloseOptions& close = {});
// The current session's port for a scope whose routines open it themselves.
Connection ConnectPortOpenedInScope(const CloseOptions& close = {});

}  // namespace printer
