#include "core/ui/CoreUiObjects.h"

#include "core/AppContext.h"
#include "core/ui/ProgressText.h"

namespace core {

void MakeCoreUiObjects(AppContext& context) { context.EmplaceIfMissing<ShownProgressText>(); }

}  // namespace core
