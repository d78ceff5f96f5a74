#include "main_window/ports/PortMemory.h"

#include "core/AppContext.h"
#include "main_window/ports/PortState.h"
#include "models/SettingsStore.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"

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

void MakePortCurrent(const QString& descriptor) {
  CurrentPortString = descriptor;
  if (PrinterDevice* device = core::Context().Find<PrinterDevice>()) device->PortName = descriptor;
}

void StoreConfirmedPort(int kind, const QString& model, const QString& descriptor) {
  if (QString* def = DefaultPortOf(kind)) *def = descriptor;
  MakePortCurrent(descriptor);
  SaveLastPortDescriptor(model, descriptor);
  PortOpenFlag = 0;
}

}  // namespace ports
