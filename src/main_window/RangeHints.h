#pragma once
// The range hints of the two print-offset rows of configuration page 2, by
// the model's profile.
#include <QString>
#include <functional>

#include "catalog/ModelProfile.h"

namespace mainwindow {

struct OffsetHints {
  QString horizontal;  // Label30
  QString vertical;    // Label32
};

// The first hint row the model has decides; a model with none gets
// "-30 to 30 dot". Text gives the current language's text of a key.
OffsetHints OffsetRangeHints(const catalog::ModelProfile& model,
                             const std::function<QString(const QString& key)>& text);

}  // namespace mainwindow
