/*
 * Both accessors hold the same mutex, and the getter returns a copy.
 */
#include "config_pages/LengthUnit.h"

namespace config {

QString LengthUnit::Name() const {
  std::lock_guard lock(mutex_);
  return name_;
}

void LengthUnit::SetName(const QString& name) {
  std::lock_guard lock(mutex_);
  name_ = name;
}

}  // namespace config
