/*
 * Reads and writes the port remembered for a model, and carries a confirmed choice to the
 * defaults, the session and the settings. The kind and the descriptor are stored under separate
 * keys by separate functions, so a caller that changes both has to call both.
 */
#include "ports/PortMemory.h"

#include "platform/device/NamedPorts.h"
#include "platform/device/PortDescriptor.h"
#include "ports/DefaultPorts.h"
#include "program/SettingsStore.h"
#include "printer_io/Session.h"

namespace ports {

RememberedPort ReadRememberedPort(program::SettingsStore* settings, const QString& model) {
  if (settings == nullptr) return {};
  return {settings->ReadSysPm(settings->LastPortSection, program::SettingsStore::LastPortTypeIdKey(model)),
          settings->ReadSysPm(settings->LastPortSection, program::SettingsStore::LastPrtPortKey(model))};
}

bool SaveLastPort(program::SettingsStore* settings, const QString& model, int kind) {
  if (settings == nullptr) return true;
  const bool name = settings->WriteSysPm(settings->LastPortSection, program::SettingsStore::LastPrtKey(model), model);
  // Written even when the first write failed, so one refusal does not drop the other value; the
  // results are combined only afterwards.
  const bool type = settings->WriteSysPm(settings->LastPortSection, program::SettingsStore::LastPortTypeIdKey(model),
                                         QString::number(kind));
  return name && type;
}

bool SaveLastPortDescriptor(program::SettingsStore* settings, const QString& model, const QString& descriptor) {
  if (settings == nullptr) return true;
  return settings->WriteSysPm(settings->LastPortSection, program::SettingsStore::LastPrtPortKey(model), descriptor);
}

void MakePortCurrent(const QString& descriptor) { printer::CurrentSession().SetPortDescriptor(descriptor); }

bool StoreConfirmedPort(DefaultPorts& defaults, program::SettingsStore* settings, int kind, const QString& model,
                        const QString& descriptor, const QString& shownDevice) {
  defaults.Set(kind, descriptor);
  MakePortCurrent(descriptor);
  const bool saved = SaveLastPortDescriptor(settings, model, descriptor);
  printer::CurrentSession().SetCompanionPortFlag(0);
  // A COM name keeps the device the dialog showed, whatever comes or goes later.
  const auto parsed = platform::device::ParsePortDescriptor(descriptor);
  // The tests short-circuit: a descriptor that does not parse or is not serial counts as pinned
  // without a call of PinComPort, so for those ports only the settings write can make the result
  // false.
  const bool pinned = !parsed || parsed->kind != platform::device::PortDescriptor::Kind::Serial ||
                      platform::device::PinComPort(parsed->portName, shownDevice);
  return saved && pinned;
}

}  // namespace ports
