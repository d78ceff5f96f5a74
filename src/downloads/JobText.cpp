/*
 * Escapes the characters that would break out of a ZPL field or a TSPL string.
 */
#include "downloads/JobText.h"

namespace downloads {

QString ZplFieldData(const QString& text) {
  if (!text.contains(u'^') && !text.contains(u'~')) return QStringLiteral("^FD") + text;
  QString hex = text;
  // The underscore goes first; later it would also escape the underscores of the new "_5E" and
  // "_7E".
  hex.replace(u'_', QStringLiteral("_5F")).replace(u'^', QStringLiteral("_5E")).replace(u'~', QStringLiteral("_7E"));
  return QStringLiteral("^FH^FD") + hex;
}

QString TsplStringContent(const QString& text) { return QString(text).replace(u'"', QStringLiteral("\\[\"]")); }

}  // namespace downloads
