#include "main_window/ui/UnknownComponents.h"

#include "core/AppContext.h"

namespace mainwindow {

void ReportUnknownComponent(const QString& name, const char* pass) {
  const UnknownComponentCheck* check = core::Context().Find<UnknownComponentCheck>();
  if (check != nullptr && check->onUnknown) check->onUnknown(name, pass);
}

}  // namespace mainwindow
