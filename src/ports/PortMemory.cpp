#include "ports/PortMemory.h"

#include "ports/DefaultPorts.h"
#include "program/SettingsStore.h"
#include "printer_io/Session.h"

namespace ports {

RememberedPort ReadRememberedPort(program::SettingsStore* settings, const QString& model) {
  if (settings == nullptr) return {};
  return {settings->ReadSysPm(settings->LastPortSection, program::SettingsStore::LastPortTypeIdKey(model)),
          settings->ReadSysPm(settings->LastPortSection, program::SettingsStore::LastPrtPortKey(model))};
}

void SaveLastPort(program::SettingsStore* settings, const QString& model, int kind) {
  if (settings == nullptr) return;
  settings->WriteSysPm(settings->LastPortSection, program::SettingsStore::LastPrtKey(model), model);
  settings->WriteSysPm(settings->LastPortSection, program::SettingsStore::LastPortTypeIdKey(model),
                       QString::number(kind));
}

void SaveLastPortDescriptor(program::SettingsStore* settings, const QString& model, const QString& descriptor) {
  if (settings == nullptr) return;
  settings->WriteSysPm(settings->LastPortSection, program::SettingsStore::LastPrtPortKey(model), descriptor);
}

void MakePortCurrent(const QString& descriptor) { printer::CurrentSession().SetPortDescriptor(descriptor); }

void StoreConfirmedPort(DefaultPorts& defaults, program::SettingsStore* settings, int kind, const QString& model,
                        const QString& descriptor) {
  defaults.Set(kind, descriptor);
  MakePortCurrent(descriptor);
  SaveLastPortDescriptor(settings, model, descriptor);
  printer::CurrentSession().SetCompanionPortFlag(0);
}

}  // namespace ports
