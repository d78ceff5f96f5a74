#pragma once
// The print speeds a model is offered: every speed for the models whose
// feature says so, a fixed range for the two speed types, else "2" to "4"
// followed by the first speed line of the printer's resolution that holds the
// model's entry (a few lines replace the "2" to "4").
#include <QString>
#include <QStringList>
#include <vector>

#include "catalog/FactRows.h"

namespace catalog {

class SpeedOffer {
 public:
  static SpeedOffer Build(const Membership& in);
  // Every list and feature the offer is built from.
  static std::vector<FactSource> Sources();

  // The speeds at the resolution ("203", "300", "600").
  QStringList ItemsAt(const QString& dpiText) const;

 private:
  bool anyDpi_ = false;
  bool type1_ = false, type2_ = false;
  bool split8_ = false, split6_ = false;
  std::vector<bool> lines_;  // one per speed line
};

}  // namespace catalog
