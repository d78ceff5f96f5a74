#pragma once
// The unit the pages show lengths in: "mm" or "Inch", as the unit buttons of
// the main window choose ("mm" at start). Owned by the application context;
// the GUI thread sets it while a reading thread may convert lengths with it,
// hence the lock.
#include <QString>

#include "core/Guarded.h"

namespace config {

class LengthUnit {
 public:
  QString Name() const { return name_.Get(); }
  void SetName(const QString& name) { name_.Set(name); }

 private:
  core::Guarded<QString> name_{QStringLiteral("mm")};
};

}  // namespace config
