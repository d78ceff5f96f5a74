/*
 * Keeps the chosen port in three places: the settings per printer model, the default ports per
 * kind, and the current session. Settings are looked up anew on each call, and without a store the
 * reads come back empty and the saves do nothing.
 */
#include "main_window/ports/PortMemory.h"

#include "core/AppContext.h"
#include "main_window/ports/DefaultPorts.h"
#include "models/SettingsStore.h"
#include "printer_io/Session.h"

namespace ports {

namespace {
models::SettingsStore* Settings() { return core::Context().Find<models::SettingsStore>(); }
}  // namespace

RememberedPort ReadRememberedPort(const QString& model) {
  models::SettingsStore* settings = Settings();
  if (settings == nullptr) return {};
  return {settings->ReadSysPm(settings->LastPortSection, models::SettingsStore::LastPortTypeIdKey(model)),
          settings->ReadSysPm(settings->LastPortSection, models::SettingsStore::LastPrtPortKey(model))};
}

// Writes the kind as decimal text but not the descriptor; ReadRememberedPort gives a complete pair
// only once SaveLastPortDescriptor has run for the same model.
void SaveLastPort(const QString& model, int kind) {
  models::SettingsStore* settings = Settings();
  if (settings == nullptr) return;
  settings->WriteSysPm(settings->LastPortSection, models::SettingsStore::LastPrtKey(model), model);
  settings->WriteSysPm(settings->LastPortSection, models::SettingsStore::LastPortTypeIdKey(model),
                       QString::number(kind));
}

void SaveLastPortDescriptor(const QString& model, const QString& descriptor) {
  models::SettingsStore* settings = Settings();
  if (settings == nullptr) return;
  settings->WriteSysPm(settings->LastPortSection, models::SettingsStore::LastPrtPortKey(model), descriptor);
}

void MakePortCurrent(const QString& descriptor) { printer::CurrentSession().SetPortDescriptor(descriptor); }

// The default and the session change even when there is no settings store. The kind is not saved
// for the model here; that takes SaveLastPort.
void StoreConfirmedPort(int kind, const QString& model, const QString& descriptor) {
  core::Context().Get<DefaultPorts>().Set(kind, descriptor);
  MakePortCurrent(descriptor);
  SaveLastPortDescriptor(model, descriptor);
  printer::CurrentSession().SetCompanionPortFlag(0);
}

}  // namespace ports
