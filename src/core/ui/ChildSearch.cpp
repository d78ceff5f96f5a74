#include "core/ui/ChildSearch.h"

#include <QHash>

namespace core {
namespace {

class Walk {
 public:
  explicit Walk(const QList<ChildSearch>& searches) : searches_(searches), found_(searches.size(), nullptr) {
    for (qsizetype i = 0; i < searches.size(); ++i) byName_[searches[i].name].append(i);
    open_ = searches.size();
  }

  // findChild's order: every child of Parent is tried before any descendant.
  // True once every search has its object.
  bool Visit(const QObject& parent) {
    const QObjectList& children = parent.children();
    for (QObject* child : children)
      if (Try(child)) return true;
    for (const QObject* child : children)
      if (Visit(*child)) return true;
    return false;
  }

  QList<QObject*> Found() && { return std::move(found_); }

 private:
  bool Try(QObject* object) {
    const QString name = object->objectName();
    if (name.isEmpty()) return false;
    const auto asked = byName_.constFind(name);
    if (asked == byName_.constEnd()) return false;
    for (qsizetype i : *asked) {
      if (found_[i] != nullptr || searches_[i].type->cast(object) == nullptr) continue;
      found_[i] = object;
      --open_;
    }
    return open_ == 0;
  }

  const QList<ChildSearch>& searches_;
  QList<QObject*> found_;
  QHash<QString, QList<qsizetype>> byName_;
  qsizetype open_ = 0;
};

}  // namespace

QList<QObject*> FindChildrenByName(const QObject& root, const QList<ChildSearch>& searches) {
  Walk walk(searches);
  if (!searches.isEmpty()) walk.Visit(root);
  return std::move(walk).Found();
}

}  // namespace core
