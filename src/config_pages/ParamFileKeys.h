#pragma once
// The keys of the parameter files (*.prt) and of the per-model defaults, each
// with the control whose content it keeps: a combo's item index in decimal
// ("-1": no selection) or an edit's text.
#include <QList>
#include <QString>

#include "config_pages/ControlValues.h"

namespace config {

struct ParamKey {
  QString key;
  QString control;
  bool index = false;  // a combo's item index; otherwise an edit's text
};

// In the parameter file's order, without "_PrintMode" and "_Unit".
const QList<ParamKey>& ParameterFileKeys();
// The per-model defaults' order: the same, "_BTName" and "_BTPWD" right after "_StopBits".
QList<ParamKey> DefaultSettingsKeys();

// Only the list choices (combo item indexes) among Values, by control name.
ControlValues ListChoicesOf(const ControlValues& values);

// The keys that hold a password.
bool IsPasswordKey(const ParamKey& key);
// An index key may lack its value: the cutter retreat (files older than its
// key) selects its first item.
bool EmptyIndexMeansFirst(const ParamKey& key);

// Why Value cannot be kept under Key: an index that is no whole number from -1
// on, or a text holding a double quote or a control character (CR, LF, tab,
// ...), which could change a command line. Empty when it can. The reason never
// quotes the value, which may be a password.
QString ParamValueProblem(const ParamKey& key, const QString& value);
// The same check for a text of its own (the model name, the unit).
QString ParamTextProblem(const QString& value);

}  // namespace config
