#pragma once
// What a value-list builder reads: everything that varies from one call to the
// next. The program fills one per call (program::ProgramListContext); tests fill
// their own. Every lookup function may be left empty: texts and options are
// then empty.
#include <QString>
#include <functional>
#include <optional>
#include <memory>

#include "catalog/ModelProfile.h"

namespace valuelists {

using TextReader = std::function<QString(const QString& key)>;

struct ValueListContext {
  catalog::ProfilePtr profile = std::make_shared<const catalog::ModelProfile>();  // the model the lists are for
  int paramProtocolMode = 0;        // 0 unknown, 1 binary key protocol, 2 text protocol
  int legacyDialectPermission = 0;  // 1: the companion library asks for the legacy dialect
  // Set by a page that picks its protocol by a rule of its own: its tokens
  // must be those of the protocol it speaks.
  std::optional<bool> keyDialect;
  bool factoryMode = false;
  QString langId;       // current LCID text, e.g. "1033"
  QString editionCode;  // the edition code ("Norvo_" + edition word)

  TextReader sharedText;   // shared UI text of the current language, by key
  TextReader fileText;     // text read from the current language file at build time
  TextReader displayName;  // language display name ("Lang_Word_EN" ...) of the main language file
  // Per-printer option value by value name and tag; empty when not set.
  std::function<QString(const QString& name, const QString& tag)> userOption;
};

QString SharedText(const ValueListContext& ctx, const QString& key);
QString FileText(const ValueListContext& ctx, const QString& key);
QString DisplayName(const ValueListContext& ctx, const QString& key);
QString UserOption(const ValueListContext& ctx, const QString& name, const QString& tag);
inline const catalog::MediaFacts& Media(const ValueListContext& ctx) { return ctx.profile->Media(); }
inline const catalog::InterfaceFacts& Interfaces(const ValueListContext& ctx) { return ctx.profile->Interfaces(); }
inline const catalog::LanguageFacts& Languages(const ValueListContext& ctx) { return ctx.profile->Languages(); }

// The protocol choice rule: numbers apply when the binary key protocol is in
// use, the model is in a key-protocol group, or the legacy dialect is asked for;
// a page's own rule wins.
bool IsKeyDialect(const ValueListContext& ctx);
// A few lists look only at the protocol mode.
inline bool IsProtocolModeKey(const ValueListContext& ctx) { return ctx.paramProtocolMode == 1; }

}  // namespace valuelists
