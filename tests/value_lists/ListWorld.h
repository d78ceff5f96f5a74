#pragma once
// A small world for the value-list tests: one model, the features it has and
// the model lists that hold it. Texts name their source ("S:" shared text,
// "F:" language-file text, "D:" display name) unless a test gives its own.
#include <QHash>
#include <QStringList>
#include <ostream>

#include "program/value_lists/ValueListContext.h"
#include "support/ProfileFixture.h"
#include "support/QtPrinters.h"

namespace listworld {

struct World {
  QString model = QStringLiteral("M1");
  QString defName = QStringLiteral("M1 Display");
  int mode = 2;
  QStringList features;  // feature keys the model has
  QStringList lists;     // model lists that hold the model
  QString lang = QStringLiteral("1033");
  QString edition = QStringLiteral("Norvo_Base");
  bool factory = false;
  int legacy = 0;
  QStringList defNameLists;        // model lists that hold the display name
  QHash<QString, QString> texts;   // overrides by key, any source
  QString option;                  // the per-printer auto-support option
};

inline std::set<std::string> Names(const QStringList& list) {
  std::set<std::string> names;
  for (const QString& name : list) names.insert(name.toStdString());
  return names;
}

inline valuelists::ValueListContext Context(const World& w) {
  valuelists::ValueListContext ctx;
  std::set<std::string> held = Names(w.lists);
  held.merge(Names(w.features));
  ctx.profile = testprofile::ProfileIn({held, {}, Names(w.defNameLists)}, {w.model, w.defName, w.defName});
  ctx.paramProtocolMode = w.mode;
  ctx.legacyDialectPermission = w.legacy;
  ctx.factoryMode = w.factory;
  ctx.langId = w.lang;
  ctx.editionCode = w.edition;
  const auto text = [texts = w.texts](const char* prefix) {
    return [texts, prefix = QString::fromLatin1(prefix)](const QString& key) {
      return texts.contains(key) ? texts.value(key) : prefix + key;
    };
  };
  ctx.sharedText = text("S:");
  ctx.fileText = text("F:");
  ctx.displayName = text("D:");
  ctx.userOption = [w](const QString& name, const QString& tag) {
    return name == u"ProtocolType_Auto_Support_Para1" && tag == u"ProtocolType_Auto_Support" ? w.option : QString();
  };
  return ctx;
}

// Case tables print their case name in failure messages (a test file brings it
// in with `using listworld::PrintTo;`).
template <typename Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace listworld
