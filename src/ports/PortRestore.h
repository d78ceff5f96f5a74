#pragma once
// Which port a model starts on when it is applied: the port types it offers and
// the restore of the port remembered for it. Plain decisions; the port group
// widget carries them out.
#include <QString>
#include <QStringList>

#include "ports/DefaultPorts.h"
#include "ports/PortMemory.h"

namespace ports {

// The port-type words a model offers: only USB for a USB-only model, no LPT for
// a model without a parallel port.
QStringList OfferedPortTypeWords(bool usbOnly, bool hasParallelPort);

// The editions whose first model apply of a run starts on the default USB port
// instead of the remembered one (exact comparison of the edition code).
bool SkipsFirstPortRestore(const QString& oemCo);

struct PortRestorePlan {
  int kind = 0;           // the kind selected in the end, 1..4
  QString descriptor;     // the current port afterwards
  int defaultKind = 0;    // 2..4 when that kind's default takes the remembered descriptor
  QString defaultDescriptor;
};

// The remembered kind is taken when it is "1".."4" and the model offers its word;
// otherwise the model starts on the start kind of Defaults (USB unless set
// otherwise) with that kind's default, or on USB when the model does not
// offer the start kind. The remembered
// descriptor serves only when it names a port of the remembered kind; an empty
// one, or one of another kind, gives that kind's current default, which then
// stays as it is. A remembered COM, LPT or NET descriptor of its own kind also
// becomes that kind's default (the USB default never changes here).
PortRestorePlan PlanPortRestore(const QStringList& offeredWords, const RememberedPort& remembered,
                                const DefaultPorts& defaults);

}  // namespace ports
