#pragma once
// The port remembered per model in the user settings (section
// program::SettingsStore::LastPortSection, keys made from the model's display
// name), and making a chosen descriptor current. Handed the settings store;
// without one nothing is read or written.
#include <QString>

namespace program {
class SettingsStore;
}

namespace ports {

class DefaultPorts;

struct RememberedPort {
  QString kindText;    // "1" USB .. "4" NET; anything else means none
  QString descriptor;  // the descriptor last chosen for the model, may be empty
};

RememberedPort ReadRememberedPort(program::SettingsStore* settings, const QString& model);
// Writes "<model>_LastPrt" = model and "<model>_LastPortTypeId" = kind; false
// when the settings file refused a write (no store writes nothing and is no failure).
bool SaveLastPort(program::SettingsStore* settings, const QString& model, int kind);
// Writes "<model>_LastPrtPort" = descriptor; false as above.
bool SaveLastPortDescriptor(program::SettingsStore* settings, const QString& model, const QString& descriptor);

// Makes Descriptor the port every open uses: the session's port descriptor.
void MakePortCurrent(const QString& descriptor);

// A confirmed port dialog of kind 2..4: the kind's default in Defaults, the
// current port and the model's remembered descriptor take Descriptor, and the port is no
// longer held open for the companion library. The remembered kind is not
// written here. A COM name is bound to ShownDevice, the path of the device the
// dialog showed for it (PinComPort). False when the descriptor or that binding
// could not be remembered; the port is current all the same.
bool StoreConfirmedPort(DefaultPorts& defaults, program::SettingsStore* settings, int kind, const QString& model,
                        const QString& descriptor, const QString& shownDevice);

}  // namespace ports
