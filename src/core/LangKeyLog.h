#pragma once
// The keys asked of the language files while a log is in the context. A check
// of the shipped language files puts one there, opens the windows and so learns
// which keys the program reads; without one nothing is recorded. Reads come
// from the GUI thread and from workers, so the log locks.
#include <QSet>
#include <QString>
#include <mutex>

namespace core {

class LangKeyLog {
 public:
  void Record(const QString& section, const QString& key);
  // The keys asked of Section so far.
  QSet<QString> KeysOf(const QString& section) const;

 private:
  mutable std::mutex mutex_;
  QHash<QString, QSet<QString>> keys_;
};

// Whether the context holds a log now: a reader that serves one pass asks
// once, and without a log (the normal run) records nothing.
bool LangKeysLogged();
// Records one read in the context's log when there is one.
void RecordLangRead(const QString& section, const QString& key);

}  // namespace core
