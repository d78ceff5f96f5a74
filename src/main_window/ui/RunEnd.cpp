/*
 * Tears down from the window layer inwards: the port dialogs, then two objects held by the
 * application context, the global objects last.
 */
#include "main_window/ui/RunEnd.h"

#include "core/AppContext.h"
#include "core/Startup.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/SharedStartUp.h"

namespace mainwindow {

void FreeRunObjects() {
  portgroup::FreePortDialogs();
  core::AppContext& context = core::Context();
  context.Free<ModelSession>();
  context.Free<SharedStartUpState>();
  core::FreeGlobalObjects();
}

}  // namespace mainwindow
