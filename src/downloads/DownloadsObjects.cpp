/*
 * Puts the shared transfer state and pause hook into the context, each only if missing.
 */
#include "downloads/DownloadsObjects.h"

#include "core/AppContext.h"
#include "downloads/Steps.h"
#include "downloads/TransferState.h"

namespace downloads {

void MakeDownloadsObjects(core::AppContext& context) {
  context.EmplaceIfMissing<TransferState>();
  context.EmplaceIfMissing<StepPauseHook>();
}

}  // namespace downloads
