#include "core/CurrentLanguage.h"

#include "core/AppContext.h"

namespace core {

CurrentLanguage& Language() { return Context().Get<CurrentLanguage>(); }

}  // namespace core
