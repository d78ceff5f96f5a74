#pragma once
// Several findChild lookups answered by one walk of the tree. Each search asks
// for the first object of a type with a name (not empty), as Root.findChild<T*>(Name)
// would: among matches the first in findChild's order (a parent's children
// before their descendants). The walk stops once every search has its object.
// A caller that changes no object's name, parent or existence between the
// walk and its use of the answers gets what its separate findChild calls
// would have given; a window-wide search costs a touch of every object's
// name, so several of them in a row are worth sharing.
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

namespace core {

struct ChildSearch {
  QString name;
  const QMetaObject* type = &QObject::staticMetaObject;
};

// The answer of each search, in the order asked; null where none matched.
QList<QObject*> FindChildrenByName(const QObject& root, const QList<ChildSearch>& searches);

// One type for every name.
template <typename T>
QList<T*> FindChildrenByName(const QObject& root, const QList<QString>& names) {
  QList<ChildSearch> searches;
  searches.reserve(names.size());
  for (const QString& name : names) searches.append({name, &T::staticMetaObject});
  QList<T*> found;
  found.reserve(names.size());
  for (QObject* object : FindChildrenByName(root, searches)) found.append(static_cast<T*>(object));
  return found;
}

}  // namespace core
