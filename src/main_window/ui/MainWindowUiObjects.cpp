#include "main_window/ui/MainWindowUiObjects.h"

#include "core/AppContext.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindowFactory.h"
#include "main_window/ui/UnknownComponents.h"
#include "main_window/ui/WindowParts.h"

namespace mainwindow {

void MakeMainWindowUiObjects(core::AppContext& context) {
  context.EmplaceIfMissing<WindowPartRegistry>();
  context.EmplaceIfMissing<DialogOpeners>();
  context.EmplaceIfMissing<CompactWindowFrame>();
  context.EmplaceIfMissing<UnknownComponentCheck>();
}

}  // namespace mainwindow
