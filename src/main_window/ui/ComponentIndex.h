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
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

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
    const int first = FirstNamesake(name);
    if (first < 0) return Searched<T>(name);
    for (int i = first; i >= 0; i = entries_[size_t(i)].next)
      if (auto* typed = qobject_cast<T*>(entries_[size_t(i)].object.data())) return typed;
    return nullptr;
  }

 private:
  // A named object the walk saw, and the next of its namesakes in search order.
  struct Entry {
    QPointer<QObject> object;
    int next = -1;
  };

  // The first of the objects named Name in search order, their chain all alive
  // and still so named; -1 when the walk did not see the name.
  int FirstNamesake(const QString& name) const;
  bool Stale(int first, const QString& name) const;
  void Walk() const;
  void WalkChildren(const QObject& parent) const;

  template <typename T>
  T* Searched(const QString& name) const {
    T* found = root_.findChild<T*>(name);
    if (found != nullptr) walked_ = false;
    return found;
  }

  QObject& root_;
  // One flat list and one number per name: most names have one object, and a
  // list per name would cost an allocation each.
  mutable std::vector<Entry> entries_;
  mutable QHash<QString, int> firstByName_;
  mutable bool walked_ = false;
};

}  // namespace mainwindow
