#pragma once
// The range hints of the two print-offset rows of configuration page 2, by
// model list.
#include <QString>
#include <functional>

namespace mainwindow {

struct OffsetHints {
  QString horizontal;  // Label30
  QString vertical;    // Label32
};

// The first model list that holds Model decides; a model in none gets
// "-30 to 30 dot". Text gives the current language's text of a key.
OffsetHints OffsetRangeHints(const QString& model, const std::function<QString(const QString& key)>& text);

}  // namespace mainwindow
