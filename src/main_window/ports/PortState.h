#pragma once
// The process-wide port choice besides the session's port descriptor: the current descriptor
// of each port kind, the kind numbers, their port-type words, and which kind a
// descriptor names. GUI thread only (port choice and model restore); workers
// read the session's port descriptor alone.
#include <QString>
#include <QStringList>

// The current descriptor of each kind: what choosing that kind makes current.
extern QString DefaultUsbPort;
extern QString DefaultComPort;
extern QString DefaultLptPort;
extern QString DefaultNetPort;

namespace ports {

enum PortKindId : int { kKindNone = 0, kKindUsb = 1, kKindCom = 2, kKindLpt = 3, kKindNet = 4 };

// What each kind's descriptor is until a port of that kind is chosen.
inline constexpr auto kInitialUsbPort = "USB";
inline constexpr auto kInitialComPort = "COM,BAUDRATE_9600";
inline constexpr auto kInitialLptPort = "LPT1";
inline constexpr auto kInitialNetPort = "NET,192.168.1.250";

// The four port-type words ("USB", "COM", "LPT", "ETH"), kind 1 first.
QStringList PortTypeWords();
// The word of kind 1..4; empty for any other kind.
QString PortTypeIndexToText(int kind);
// 1..4 for the four words (exact comparison), else 0.
int PortTypeTextToIndex(const QString& text);

// The global default of kind 1..4; nullptr for any other kind.
QString* DefaultPortOf(int kind);
// Start-up: the USB default goes back to "USB".
void ResetUsbDefaultPort();
// All four defaults back to their initial descriptors (a fresh run).
void ResetAllDefaultPorts();

// The kind a model without a remembered port starts on: USB, unless
// ApplyStartPortSetting chose another.
int StartPortKind();
// Start-up: the environment variable NV_DEFAULT_PORT, when it holds a
// descriptor the device layer accepts, becomes its kind's default and the kind
// a model without a remembered port starts on (the run command points it at the
// simulated printer). An unset or refused value leaves USB as the start.
void ApplyStartPortSetting();

// The kind a descriptor names by the device layer's rules; 0 when the device
// layer would refuse it (unknown form, bad address, a device it may not open).
int KindOfDescriptor(const QString& descriptor);

}  // namespace ports
