/*
 * Answers lookups by object name from a list built in one pass over the window's tree. Walk stores
 * each named object and chains namesakes by index in search order; FirstNamesake starts that pass
 * when needed and repeats it when Stale finds the chain out of date.
 */
#include "main_window/ui/ComponentIndex.h"

namespace mainwindow {

bool ComponentIndex::Stale(int first, const QString& name) const {
  for (int i = first; i >= 0; i = entries_[size_t(i)].next) {
    const QPointer<QObject>& object = entries_[size_t(i)].object;
    if (object.isNull() || object->objectName() != name) return true;
  }
  return false;
}

int ComponentIndex::FirstNamesake(const QString& name) const {
  if (!walked_) Walk();
  int first = firstByName_.value(name, -1);
  // Walking again renumbers the entries, so the index found before is worthless and the name is
  // looked up anew.
  if (first >= 0 && Stale(first, name)) {
    Walk();
    first = firstByName_.value(name, -1);
  }
  return first;
}

void ComponentIndex::Walk() const {
  entries_.clear();
  firstByName_.clear();
  WalkChildren(root_);
  walked_ = true;
}

// findChild's order: a parent's children first, then each child's descendants in turn.
void ComponentIndex::WalkChildren(const QObject& parent) const {
  const QObjectList& children = parent.children();
  for (QObject* child : children) {
    const QString name = child->objectName();
    // Only the unnamed object is left out; the second loop still visits its descendants.
    if (name.isEmpty()) continue;
    const int index = int(entries_.size());
    entries_.push_back({child, -1});
    const auto first = firstByName_.constFind(name);
    if (first == firstByName_.constEnd()) {
      firstByName_.insert(name, index);
      continue;
    }
    // With namesakes at 2 and 5 and a new one at 9, this goes from 2 to 5 and links 5 to 9.
    int last = *first;
    while (entries_[size_t(last)].next >= 0) last = entries_[size_t(last)].next;
    entries_[size_t(last)].next = index;
  }
  for (const QObject* child : children) WalkChildren(*child);
}

}  // namespace mainwindow
