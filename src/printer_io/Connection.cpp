/*
 * Turns the outcome of an open into an ownership flag and lets that flag decide each close. One
 * constructor takes the flag from OpenPort, the other sets it outright, and a move hands it on.
 * The destructor and both forms of Close end in the overload with options.
 */
#include "printer_io/Connection.h"

#include <utility>

#include "printer_io/Session.h"

namespace printer {

Connection::Connection(Session& session, const OpenOptions& open, const CloseOptions& close)
    : session_(&session), close_(close) {
  PortOpening opening = OpenPort(session, open);
  holdsPort_ = opening.open;
  openStatus_ = opening.status;
  openError_ = std::move(opening.errorText);
}

Connection::Connection(Session& session, const CloseOptions& close)
    : session_(&session), close_(close), holdsPort_(true) {}

Connection Connection::ForPortOpenedInScope(Session& session, const CloseOptions& close) {
  return Connection(session, close);
}

Connection::~Connection() { Close(); }

Connection::Connection(Connection&& other) noexcept
    : session_(std::exchange(other.session_, nullptr)),
      close_(other.close_),
      holdsPort_(std::exchange(other.holdsPort_, false)),
      openStatus_(other.openStatus_),
      openError_(std::move(other.openError_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this == &other) return *this;
  // The port held so far must close before the members are overwritten, since closing needs the
  // old session and the old options.
  Close();
  session_ = std::exchange(other.session_, nullptr);
  close_ = other.close_;
  holdsPort_ = std::exchange(other.holdsPort_, false);
  openStatus_ = other.openStatus_;
  openError_ = std::move(other.openError_);
  return *this;
}

std::int32_t Connection::Close() { return Close(close_); }

std::int32_t Connection::Close(const CloseOptions& options) {
  if (session_ == nullptr || !holdsPort_) return 0;
  // Cleared before the port is closed, so a later Close or the destructor returns 0 and does not
  // close again, whatever status comes back.
  holdsPort_ = false;
  return ClosePort(*session_, options);
}

Connection ConnectCurrentPort(const OpenOptions& open, const CloseOptions& close) {
  return Connection(CurrentSession(), open, close);
}

Connection ConnectPortOpenedInScope(const CloseOptions& close) {
  return Connection::ForPortOpenedInScope(CurrentSession(), close);
}

}  // namespace printer
