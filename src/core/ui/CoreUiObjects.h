#pragma once
// The core widget library's object for the whole run: the progress label shown last.
namespace core {

class AppContext;

void MakeCoreUiObjects(AppContext& context);

}  // namespace core
