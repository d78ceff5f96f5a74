#pragma once
// What a value-list builder reads: everything that varies from one call to the
// next. The program fills one per call (models::ProgramListContext); tests fill
// their own.
// Every lookup function may be left empty: model lists then come from the model
// catalogue, features from the feature lookup for `prtName`, texts and options
// are empty.
#include <QString>
#include <functional>

namespace valuelists {

using TextReader = std::function<QString(const QString& key)>;

struct ValueListContext {
  QString prtName;     // the model of every model-list and feature test
  QString prtDefName;  // display name of the selected model
  int paramProtocolMode = 0;        // 0 unknown, 1 binary key protocol, 2 text protocol
  int legacyDialectPermission = 0;  // 1: the companion library asks for the legacy dialect
  bool factoryMode = false;
  QString langId;       // current LCID text, e.g. "1033"
  QString editionCode;  // the edition code ("Norvo_" + edition word)

  TextReader sharedText;   // shared UI text of the current language, by key
  TextReader fileText;     // text read from the current language file at build time
  TextReader displayName;  // language display name ("Lang_Word_EN" ...) of the main language file
  std::function<bool(const QString& key)> hasFeature;
  std::function<QString(const QString& listName)> modelList;
  // Per-printer option value by value name and tag; empty when not set.
  std::function<QString(const QString& name, const QString& tag)> userOption;
};

QString SharedText(const ValueListContext& ctx, const QString& key);
QString FileText(const ValueListContext& ctx, const QString& key);
QString DisplayName(const ValueListContext& ctx, const QString& key);
QString UserOption(const ValueListContext& ctx, const QString& name, const QString& tag);
bool HasFtn(const ValueListContext& ctx, const QString& key);
// The current model (or Name) is in the named model list; exact comma-list test.
bool ModelIn(const ValueListContext& ctx, const QString& listName);
bool NameIn(const ValueListContext& ctx, const QString& name, const QString& listName);

// The protocol choice rule: numbers apply when the binary key protocol is in
// use, the model is in a key-protocol list, or the legacy dialect is asked for.
bool IsKeyDialect(const ValueListContext& ctx);
// A few lists look only at the protocol mode.
inline bool IsProtocolModeKey(const ValueListContext& ctx) { return ctx.paramProtocolMode == 1; }

}  // namespace valuelists
