#pragma once
// A window's components by object name, gathered in one walk of its object
// tree instead of a search of the whole tree at every lookup. Find<T>(Name)
// answers what Root.findChild<T*>(Name) answers: among namesakes the first in
// findChild's search order (a parent's children before their descendants).
//
// The walk runs at the first lookup and again after Invalidate() (the window
// calls it once its parts are added). An entry whose object was destroyed or
// renamed makes the next lookup walk again; a name the walk did not see is
// searched for in the tree, and when that finds it (a component made after the
// walk) the index walks again. A namesake made after the walk of a name the
// index holds is not seen until the next walk. GUI thread only.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace mainwindow {

class ComponentIndex {
 public:
  explicit ComponentIndex(QObject& root) : root_(root) {}
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  QObject& Root() const { return root_; }

  // The next lookup walks the tree again.
  void Invalidate() { walked_ = false; }

  template <typename T>
  T* Find(const QString& name) const {
    const QList<QPointer<QObject>>* namesakes = Namesakes(name);
    if (namesakes == nullptr) return Searched<T>(name);
    for (const QPointer<QObject>& object : *namesakes)
      if (auto* typed = qobject_cast<T*>(object.data())) return typed;
    return nullptr;
  }

 private:
  // The objects named Name in search order, all alive and still so named;
  // null when the walk did not see the name.
  const QList<QPointer<QObject>>* Namesakes(const QString& name) const;
  void Walk() const;
  void WalkChildren(const QObject& parent) const;

  template <typename T>
  T* Searched(const QString& name) const {
    T* found = root_.findChild<T*>(name);
    if (found != nullptr) walked_ = false;
    return found;
  }

  QObject& root_;
  mutable QHash<QString, QList<QPointer<QObject>>> byName_;
  mutable bool walked_ = false;
};

}  // namespace mainwindow
