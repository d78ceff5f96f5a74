/*
 * Takes the platform clock's wall time and shifts it by the zone's standard offset to get UTC.
 */
#include "core/LocalTime.h"

#include <QTimeZone>

#include "platform/Clock.h"

namespace core {

QDateTime Now() { return platform::Clock().Now(); }

QDateTime NowUtc(int* biasMinutes) {
  const QDateTime local = Now();
  const int offsetSecs = QTimeZone::systemTimeZone().standardTimeOffset(local);
  // One hour east of UTC, 3600 seconds give -60.
  if (biasMinutes != nullptr) *biasMinutes = -offsetSecs / 60;  // UTC = local + bias
  return QDateTime(local.date(), local.time(), Qt::UTC).addSecs(-offsetSecs);
}

}  // namespace core
