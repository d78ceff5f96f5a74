#pragma once
// The port names the user picks, COM1..COM256 and LPT1..LPT4, and the devices
// they stand for. A setting in Platform.ini ([Serial] COMn, [Parallel] LPTn)
// names the device of its port. A COM name without a setting takes the next
// serial device of the machine (SerialListing.h order) that no setting names,
// so COM1 is the first adapter found; with fewer devices than names the rest
// stand for nothing. An LPT name without a setting stands for /dev/lp<n-1>.
// Read afresh at every call: devices come and go.
#include <QList>
#include <QString>

namespace platform::device {

inline constexpr int kComPortCount = 256;
inline constexpr int kLptPortCount = 4;

struct NamedPort {
  QString name;     // "COM1", "LPT1"
  QString path;     // what opens it; empty when no device stands for the name
  QString device;   // the device as the system names it (/dev/ttyUSB0 behind a by-id link)
  QString product;  // empty when the system does not tell
  QString error;    // why the setting for the name cannot serve; the name is then unusable
};

QList<NamedPort> ComPorts();  // COM1 first
// Binds a COM name the user confirmed to Path, the device the user's list
// showed for it, as a [Serial] setting of the user's Platform.ini: other
// devices coming or going later move the names that are not bound, never this
// one, so a remembered "COM1" cannot come to open another printer. Path is
// taken as shown, never looked up again: another adapter may hold the name by
// now. A name a setting already binds, or an empty Path, is left as it is.
// False when the setting could not be written.
bool PinComPort(const QString& name, const QString& path);
QList<NamedPort> LptPorts();  // LPT1 first
// The number n of "COMn" or "LPTn" (prefix without case) when it is 1..count; 0 otherwise.
int PortNumber(const QString& name, const QString& prefix, int count);

// What a list shows for a port: "COM1: /dev/ttyUSB0 (FT232R USB UART)", the
// product left out when unknown, the name alone when no device stands for it.
QString PortCaption(const QString& name, const QString& device, const QString& product);

}  // namespace platform::device
