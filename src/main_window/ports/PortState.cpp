/*
 * Holds one default port descriptor per port kind and the kind to start with, and converts between
 * kinds, their words and descriptors. The defaults are globals that DefaultPortOf hands out by
 * address, so a write through that pointer is seen by all their readers.
 */
#include "main_window/ports/PortState.h"

#include "core/AppContext.h"
#include "core/SharedTexts.h"
#include "platform/device/PortDescriptor.h"

QString DefaultUsbPort = QString::fromLatin1(ports::kInitialUsbPort);
QString DefaultComPort = QString::fromLatin1(ports::kInitialComPort);
QString DefaultLptPort = QString::fromLatin1(ports::kInitialLptPort);
QString DefaultNetPort = QString::fromLatin1(ports::kInitialNetPort);

namespace ports {
namespace {

int startPortKind = kKindUsb;

}  // namespace

QStringList PortTypeWords() {
  const core::SharedTexts* texts = core::Context().Find<core::SharedTexts>();
  // A list of another length is passed over for the built-in words, since the callers index it by
  // kind and need four entries.
  if (texts != nullptr && texts->portTypeWords.size() == 4) return texts->portTypeWords;
  return {QStringLiteral("USB"), QStringLiteral("COM"), QStringLiteral("LPT"), QStringLiteral("ETH")};
}

QString PortTypeIndexToText(int kind) {
  // The range check guards the at() below: kinds count from 1, so kind 3 reads index 2, "LPT" in
  // the built-in list.
  if (kind < kKindUsb || kind > kKindNet) return {};
  return PortTypeWords().at(kind - 1);
}

// The match is exact, including case, and depends on the words in use at that moment.
int PortTypeTextToIndex(const QString& text) {
  const int index = static_cast<int>(PortTypeWords().indexOf(text));
  return index < 0 ? kKindNone : index + 1;
}

QString* DefaultPortOf(int kind) {
  switch (kind) {
    case kKindUsb: return &DefaultUsbPort;
    case kKindCom: return &DefaultComPort;
    case kKindLpt: return &DefaultLptPort;
    case kKindNet: return &DefaultNetPort;
    default: return nullptr;
  }
}

void ResetUsbDefaultPort() { DefaultUsbPort = QString::fromLatin1(kInitialUsbPort); }

void ResetAllDefaultPorts() {
  ResetUsbDefaultPort();
  DefaultComPort = QString::fromLatin1(kInitialComPort);
  DefaultLptPort = QString::fromLatin1(kInitialLptPort);
  DefaultNetPort = QString::fromLatin1(kInitialNetPort);
  startPortKind = kKindUsb;
}

int StartPortKind() { return startPortKind; }

void ApplyStartPortSetting() {
  const QString descriptor = qEnvironmentVariable("NV_DEFAULT_PORT").trimmed();
  const int kind = KindOfDescriptor(descriptor);
  // Leaves before the dereference below, which would meet a null pointer for kKindNone. An
  // accepted descriptor replaces the default of its own kind only; a later ResetAllDefaultPorts
  // undoes it.
  if (kind == kKindNone) return;
  *DefaultPortOf(kind) = descriptor;
  startPortKind = kind;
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
