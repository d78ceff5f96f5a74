#include "ports/PortMemory.h"

#include "ports/DefaultPorts.h"
#include "models/SettingsStore.h"
#include "printer_io/Session.h"

namespace ports {

RememberedPort ReadRememberedPort(models::SettingsStore* settings, const QString& model) {
  if (settings == nullptr) return {};
  return {settings->ReadSysPm(settings->LastPortSection, models::SettingsStore::LastPortTypeIdKey(model)),
          settings->ReadSysPm(settings->LastPortSection, models::SettingsStore::LastPrtPortKey(model))};
}

void SaveLastPort(models::SettingsStore* settings, const QString& model, int kind) {
  if (settings == nullptr) return;
  settings->WriteSysPm(settings->LastPortSection, models::SettingsStore::LastPrtKey(model), model);
  settings->WriteSysPm(settings->LastPortSection, models::SettingsStore::LastPortTypeIdKey(model),
                       QString::number(kind));
}

void SaveLastPortDescriptor(models::SettingsStore* settings, const QString& model, const QString& descriptor) {
  if (settings == nullptr) return;
  settings->WriteSysPm(settings->LastPortSection, models::SettingsStore::LastPrtPortKey(model), descriptor);
}

void MakePortCurrent(const QString& descriptor) { printer::CurrentSession().SetPortDescriptor(descriptor); }

void StoreConfirmedPort(DefaultPorts& defaults, models::SettingsStore* settings, int kind, const QString& model,
                        const QString& descriptor) {
  defaults.Set(kind, descriptor);
  MakePortCurrent(descriptor);
  SaveLastPortDescriptor(settings, model, descriptor);
  printer::CurrentSession().SetCompanionPortFlag(0);
}

}  // namespace ports
