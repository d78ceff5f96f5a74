/*
 * Gives the list builders one guarded way to read the context: texts and options come through
 * readers that may be unset, and the token dialect is settled in one place.
 */
#include "program/value_lists/ValueListContext.h"


namespace valuelists {

namespace {
// Calling an empty std::function throws std::bad_function_call, hence the test.
QString Read(const TextReader& reader, const QString& key) { return reader ? reader(key) : QString(); }
}  // namespace

QString SharedText(const ValueListContext& ctx, const QString& key) { return Read(ctx.sharedText, key); }
QString FileText(const ValueListContext& ctx, const QString& key) { return Read(ctx.fileText, key); }
QString DisplayName(const ValueListContext& ctx, const QString& key) { return Read(ctx.displayName, key); }

QString UserOption(const ValueListContext& ctx, const QString& name, const QString& tag) {
  return ctx.userOption ? ctx.userOption(name, tag) : QString();
}

bool IsKeyDialect(const ValueListContext& ctx) {
  // A stored false decides here as well; only an unset value goes on to the profile, which must
  // not be null.
  if (ctx.keyDialect) return *ctx.keyDialect;
  return ctx.profile->UsesKeyProtocol(ctx.paramProtocolMode, ctx.legacyDialectPermission == 1);
}

}  // namespace valuelists
