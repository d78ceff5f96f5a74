/*
 * Moves a length between the printer's dots and the text of an edit, in both directions.
 */
#include "config_pages/LengthFields.h"

#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/Units.h"

namespace config {

bool ShowDots(EditField& edit, const QString& dots, const LengthFormat& format) {
  QString shown;
  // When the conversion fails the edit is left as it was.
  if (!CcC(dots, shown, format)) return false;
  edit.ShowRead(dots, shown);
  return true;
}

std::optional<qint64> DotsToSend(const EditField& edit, WritePlan& plan, const QString& label,
                                 const LengthFormat& format) {
  const QString text = edit.text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  QString dots = text;
  // An untouched edit sends the value as read, so the shown text is not converted back.
  if (edit.Untouched()) dots = *edit.readRaw;
  else if (!BbB(text, dots, format)) dots.clear();
  bool number = false;
  const qint64 value = dots.toLongLong(&number);
  if (!number) {
    plan.Refuse(label, NotWholeNumberText(text));
    return std::nullopt;
  }
  return value;
}

}  // namespace config
