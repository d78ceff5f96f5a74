#include "main_window/ports/PortMemory.h"

#include "core/AppContext.h"
#include "main_window/ports/DefaultPorts.h"
#include "models/mdlQeltVar.h"
#include "printer_io/Session.h"

namespace ports {

RememberedPort ReadRememberedPort(const QString& model) {
  if (QeltVar == nullptr) return {};
  return {QeltVar->ReadSysPm(QeltVar->LastPortSection, TQeltVar::LastPortTypeIdKey(model)),
          QeltVar->ReadSysPm(QeltVar->LastPortSection, TQeltVar::LastPrtPortKey(model))};
}

void SaveLastPort(const QString& model, int kind) {
  if (QeltVar == nullptr) return;
  QeltVar->WriteSysPm(QeltVar->LastPortSection, TQeltVar::LastPrtKey(model), model);
  QeltVar->WriteSysPm(QeltVar->LastPortSection, TQeltVar::LastPortTypeIdKey(model), QString::number(kind));
}

void SaveLastPortDescriptor(const QString& model, const QString& descriptor) {
  if (QeltVar == nullptr) return;
  QeltVar->WriteSysPm(QeltVar->LastPortSection, TQeltVar::LastPrtPortKey(model), descriptor);
}

void MakePortCurrent(const QString& descriptor) { printer::CurrentSession().SetPortDescriptor(descriptor); }

void StoreConfirmedPort(int kind, const QString& model, const QString& descriptor) {
  core::Context().Get<DefaultPorts>().Set(kind, descriptor);
  MakePortCurrent(descriptor);
  SaveLastPortDescriptor(model, descriptor);
  printer::CurrentSession().SetCompanionPortFlag(0);
}

}  // namespace ports
