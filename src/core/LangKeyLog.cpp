/*
 * Collects the language keys read, grouped by section, in the log that the context holds at the
 * moment of each read.
 */
#include "core/LangKeyLog.h"

#include "core/AppContext.h"

namespace core {

void LangKeyLog::Record(const QString& section, const QString& key) {
  std::lock_guard lock(mutex_);
  // The first key creates the section's set; repeated keys change nothing.
  keys_[section].insert(key);
}

QSet<QString> LangKeyLog::KeysOf(const QString& section) const {
  std::lock_guard lock(mutex_);
  // An unknown section gives an empty set and is not added.
  return keys_.value(section);
}

namespace {

LangKeyLog* InstalledLog() { return Context().Find<LangKeyLog>(); }

}  // namespace

bool LangKeysLogged() { return InstalledLog() != nullptr; }

void RecordLangRead(const QString& section, const QString& key) {
  if (LangKeyLog* log = InstalledLog()) log->Record(section, key);
}

}  // namespace core
