/*
 * Makes identifiers from a random UUID or from the clock plus a random offset.
 */
#include "core/Identifiers.h"

#include <QDate>
#include <QRandomGenerator>
#include <QUuid>

#include "platform/Clock.h"

namespace core {

QString NewGuidHex32() {
  // Id128 leaves out braces and hyphens, hence 32 digits.
  return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

std::int64_t NewTimeSerial() {
  const QDateTime now = platform::Clock().Now();
  const QDate d = now.date();
  const QTime t = now.time();
  // Computed in 32 bits (wrapping) and widened with its sign, as stored serials expect.
  std::uint32_t v = static_cast<std::uint32_t>(d.year() - 1990);
  v = v * 12 + static_cast<std::uint32_t>(d.month());
  v = v * 31 + static_cast<std::uint32_t>(d.day());
  v = v * 24 + static_cast<std::uint32_t>(t.hour());
  v = v * 60 + static_cast<std::uint32_t>(t.minute());
  v = v * 60 + static_cast<std::uint32_t>(t.second());
  // Adds 0 to 999998, so serials of the same second usually differ; the offset outweighs over
  // eleven days of seconds, so serials do not sort by time.
  v += QRandomGenerator::global()->bounded(999999u);
  return static_cast<std::int32_t>(v);
}

}  // namespace core
