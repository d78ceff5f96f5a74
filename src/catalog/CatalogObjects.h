#pragma once
// The catalogue's objects for the whole run: the model catalogue (read from its
// file when first asked) and the selected model.
namespace core {
class AppContext;
}

namespace catalog {

// Makes those the context does not hold yet.
void MakeCatalogObjects(core::AppContext& context);

}  // namespace catalog
