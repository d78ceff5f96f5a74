// TCP to a network printer (raw port, 9100 by default).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"
#include "platform/device/FdTransport.h"

namespace platform::device {
namespace {

constexpr TransportTimeouts kTcpTimeouts{
    .openMs = 3000, .writeMs = 5000, .readWaitMs = 50, .quietGapMs = 50, .readToEndMs = 2000, .closeMs = 2000};

// Adds only the connecting; FdTransport holds fd_ and supplies the rest of the interface.
class TcpTransport : public FdTransport {
 public:
  TcpTransport(PortDescriptor d, const TransportTimeouts& timeouts)
      : FdTransport(timeouts, true), d_(std::move(d)) {}

  // Parses the address, starts a connect that does not block, then lets poll bound the wait for
  // its outcome by openMs (3000 with the default waits). A connect that succeeds at once skips the
  // wait.
  std::int32_t Open() override {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(d_.tcpPort);
    // inet_pton takes dotted IPv4 numbers only, so a host name or an empty host is refused before
    // a socket exists.
    if (::inet_pton(AF_INET, d_.host.toLatin1().constData(), &addr.sin_addr) != 1) return kErrBadDescriptor;
    // Non-blocking, because a blocking connect would last as long as the system keeps retrying,
    // whatever openMs says.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return kErrOpenFailed;
    const int one = 1;
    // Command lines are small and each waits for its reply: send them at once.
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return kOk;
    if (errno != EINPROGRESS) return FailConnect(errno);
    pollfd p{fd_, POLLOUT, 0};
    int ready = 0;
    do {
      ready = ::poll(&p, 1, Timeouts().openMs);
    } while (ready < 0 && errno == EINTR);
    // poll returning 0 sets no errno, so the reason is supplied here.
    if (ready == 0) return FailConnect(ETIMEDOUT);
    int error = 0;
    socklen_t len = sizeof error;
    // POLLOUT wakes for a refused connection as well as for an established one; SO_ERROR tells
    // them apart, 0 meaning connected.
    if (ready < 0 || ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return FailConnect(errno);
    return error != 0 ? FailConnect(error) : kOk;
  }

 private:
  // The report names the printer's address and why the connection failed.
  std::int32_t FailConnect(int error) {
    openFailure_.device = QStringLiteral("%1:%2").arg(d_.host).arg(d_.tcpPort);
    openFailure_.connectError = error;
    return FailOpen();
  }

  PortDescriptor d_;
};

}  // namespace

TransportPtr MakeTcpTransport(const PortDescriptor& descriptor) { return MakeTcpTransport(descriptor, kTcpTimeouts); }

TransportPtr MakeTcpTransport(const PortDescriptor& descriptor, const TransportTimeouts& timeouts) {
  return std::make_unique<TcpTransport>(descriptor, timeouts);
}

const TransportTimeouts& TcpTimeouts() { return kTcpTimeouts; }

}  // namespace platform::device
