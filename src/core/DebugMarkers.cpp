/*
 * Looks for marker files on disk at each call and keeps no answer between calls. IsDebugMode turns
 * to the markers only while the context holds no decided start-up choice.
 */
#include "core/DebugMarkers.h"

#include <QFileInfo>

#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "platform/AppPaths.h"

namespace core {

bool DebugMarkerExists() {
  return QFileInfo::exists(platform::paths::DebugMarkerDir() + platform::paths::DebugMarkerFileName());
}

bool DebugMarkerExists2() { return DebugMarkerExists(); }

bool AppMarkerExists() {
  return QFileInfo::exists(platform::paths::ProgramDir() + platform::paths::AppMarkerFileName());
}

QString GetTestMarkerPrefix() {
  QString stem = platform::paths::DebugMarkerFileName();
  // The test is case-sensitive: "a.txt" becomes "a", while "a.TXT" stays whole.
  // TestModeMarkerExists appends its tail to the result.
  if (stem.endsWith(QLatin1String(".txt"))) stem.chop(4);
  return platform::paths::DebugMarkerDir() + stem;
}

bool TestModeMarkerExists() { return QFileInfo::exists(GetTestMarkerPrefix() + platform::paths::TestMarkerTail()); }

QString GetTestModeCaptionTag() { return QStringLiteral("(NAOY_ZOQY0QQBOFCMVQ)"); }

bool IsDebugMode() {
  // Found, not made: asking must not add the switches to the context out of start-up order.
  if (const StartSwitches* switches = Context().Find<StartSwitches>(); switches && switches->debugModeDecided)
    return switches->debugModeChoice;
  // Both files are needed; the second is looked up only when the first exists.
  return DebugMarkerExists() && AppMarkerExists();
}

}  // namespace core
