#pragma once
// The current time of the platform clock, local and as UTC.
#include <QDateTime>

namespace core {

QDateTime Now();
// UTC built from local time and the zone's standard bias (no daylight saving).
QDateTime NowUtc(int* biasMinutes = nullptr);

}  // namespace core
