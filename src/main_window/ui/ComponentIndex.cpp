#include "main_window/ui/ComponentIndex.h"

#include <algorithm>

namespace mainwindow {

namespace {

bool Stale(const QList<QPointer<QObject>>& namesakes, const QString& name) {
  return std::any_of(namesakes.begin(), namesakes.end(), [&name](const QPointer<QObject>& object) {
    return object.isNull() || object->objectName() != name;
  });
}

}  // namespace

const QList<QPointer<QObject>>* ComponentIndex::Namesakes(const QString& name) const {
  if (!walked_) Walk();
  auto it = byName_.constFind(name);
  if (it != byName_.constEnd() && Stale(*it, name)) {
    Walk();
    it = byName_.constFind(name);
  }
  return it != byName_.constEnd() ? &*it : nullptr;
}

void ComponentIndex::Walk() const {
  byName_.clear();
  WalkChildren(root_);
  walked_ = true;
}

// findChild's order: a parent's children first, then each child's descendants in turn.
void ComponentIndex::WalkChildren(const QObject& parent) const {
  const QObjectList& children = parent.children();
  for (QObject* child : children) {
    const QString name = child->objectName();
    if (!name.isEmpty()) byName_[name].append(child);
  }
  for (const QObject* child : children) WalkChildren(*child);
}

}  // namespace mainwindow
