#pragma once
// The downloads' objects for the whole run: the transfer in progress and the
// tests' hook on the transfers' pauses.
namespace core {
class AppContext;
}

namespace downloads {

void MakeDownloadsObjects(core::AppContext& context);

}  // namespace downloads
