#include "platform/device/SerialFraming.h"

namespace platform::device {
namespace {

tcflag_t DataBitsFlag(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

}  // namespace

void ApplySerialFraming(termios& tio, const SerialSettings& s) {
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  // Mark or space parity left by an earlier user of the line (CMSPAR) would turn
  // even parity into space and odd into mark.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= DataBitsFlag(s.dataBits);
  if (s.parity != Parity::None) tio.c_cflag |= PARENB;
  if (s.parity == Parity::Odd) tio.c_cflag |= PARODD;
  if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (s.flow == FlowControl::RtsCts) tio.c_cflag |= CRTSCTS;
  if (s.flow == FlowControl::XonXoff) tio.c_iflag |= IXON | IXOFF;
  // The descriptor is non-blocking, so no read waits in the driver either way;
  // with VMIN 1 an empty line reads as EAGAIN and only a hung-up one as end of
  // file, which spares each empty read a poll() to tell the two apart.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
}

}  // namespace platform::device
