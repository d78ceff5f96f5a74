/*
 * Stateless checks on one UTF-16 unit; letters outside ASCII, such as 'é', fail the first and pass
 * the second.
 */
#include "program/KeyFilters.h"

namespace program {

bool IsLetterOrDigitKey(QChar key) {
  const char16_t c = key.unicode();
  return c == 8 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsNameChar(QChar key) { return key != u'"' && key != u';' && key != u'[' && key != u']'; }

}  // namespace program
