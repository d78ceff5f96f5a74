#pragma once
// The content of the pages' controls as parameter files and the per-model
// defaults keep it, by control name: a combo's item index in decimal ("-1" for
// no selection), an edit's text.
#include <QHash>
#include <QString>

namespace config {

using ControlValues = QHash<QString, QString>;

}  // namespace config
