#pragma once
// The port kinds: their numbers, the descriptor each starts with, their
// port-type words, and which kind a descriptor names.
#include <QString>
#include <QStringList>

namespace ports {

enum PortKindId : int { kKindNone = 0, kKindUsb = 1, kKindCom = 2, kKindLpt = 3, kKindNet = 4 };

// What each kind's descriptor is until a port of that kind is chosen.
inline constexpr auto kInitialUsbPort = "USB";
inline constexpr auto kInitialComPort = "COM,BAUDRATE_9600";
inline constexpr auto kInitialLptPort = "LPT1";
inline constexpr auto kInitialNetPort = "NET,192.168.1.250";

// The four port-type words ("USB", "COM", "LPT", "ETH"), kind 1 first: the
// same in every language.
QStringList PortTypeWords();
// The word of kind 1..4; empty for any other kind.
QString PortTypeIndexToText(int kind);
// 1..4 for the four words (exact comparison), else 0.
int PortTypeTextToIndex(const QString& text);

// The kind a descriptor names by the device layer's rules; 0 when the device
// layer would refuse it (unknown form, bad address, a device it may not open).
int KindOfDescriptor(const QString& descriptor);

}  // namespace ports
