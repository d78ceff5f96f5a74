/*
 * Answers the builders' questions about texts, options, features and model lists from the context.
 * Each lookup uses the function the caller supplied, or else an empty text or the program's
 * catalogue, so builders need not check which functions are set.
 */
#include "models/value_lists/ValueListContext.h"

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "core/TextLists.h"

namespace valuelists {

namespace {
// Calling an empty std::function throws, hence the test before the call.
QString Read(const TextReader& reader, const QString& key) { return reader ? reader(key) : QString(); }
}  // namespace

QString SharedText(const ValueListContext& ctx, const QString& key) { return Read(ctx.sharedText, key); }
QString FileText(const ValueListContext& ctx, const QString& key) { return Read(ctx.fileText, key); }
QString DisplayName(const ValueListContext& ctx, const QString& key) { return Read(ctx.displayName, key); }

QString UserOption(const ValueListContext& ctx, const QString& name, const QString& tag) {
  return ctx.userOption ? ctx.userOption(name, tag) : QString();
}

bool HasFtn(const ValueListContext& ctx, const QString& key) {
  // A supplied function receives only the key, so it must know the model itself; the fallback
  // passes prtName.
  return ctx.hasFeature ? ctx.hasFeature(key) : catalog::FtnLookup(key, ctx.prtName);
}

bool NameIn(const ValueListContext& ctx, const QString& name, const QString& listName) {
  return core::InCommaList(name, ctx.modelList ? ctx.modelList(listName) : catalog::CatalogText(listName));
}

bool ModelIn(const ValueListContext& ctx, const QString& listName) { return NameIn(ctx, ctx.prtName, listName); }

bool IsKeyDialect(const ValueListContext& ctx) {
  // One condition is enough: a model in either list counts as key dialect even in mode 2.
  return ctx.paramProtocolMode == 1 || ModelIn(ctx, QStringLiteral("KeyProtocolModelsA")) ||
         ModelIn(ctx, QStringLiteral("KeyProtocolModelsB")) || ctx.legacyDialectPermission == 1;
}

}  // namespace valuelists
