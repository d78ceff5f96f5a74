/*
 * Converts between kind numbers, port-type words and descriptors. The order of the word list
 * carries the numbering: word i stands for kind i + 1, so reordering the list would renumber the
 * kinds.
 */
#include "ports/PortKinds.h"

#include "platform/device/PortDescriptor.h"

namespace ports {

QStringList PortTypeWords() {
  return {QStringLiteral("USB"), QStringLiteral("COM"), QStringLiteral("LPT"), QStringLiteral("ETH")};
}

QString PortTypeIndexToText(int kind) {
  if (kind < kKindUsb || kind > kKindNet) return {};
  // Kind 2 reads index 1, "COM"; the range check above keeps at() inside the list.
  return PortTypeWords().at(kind - 1);
}

int PortTypeTextToIndex(const QString& text) {
  const int index = static_cast<int>(PortTypeWords().indexOf(text));
  return index < 0 ? kKindNone : index + 1;
}

int KindOfDescriptor(const QString& descriptor) {
  using Kind = platform::device::PortDescriptor::Kind;
  const auto parsed = platform::device::ParsePortDescriptor(descriptor);
  if (!parsed) return kKindNone;
  switch (parsed->kind) {
    case Kind::Usb: return kKindUsb;
    case Kind::Serial: return kKindCom;
    case Kind::Parallel: return kKindLpt;
    case Kind::Net: return kKindNet;
  }
  return kKindNone;
}

}  // namespace ports
