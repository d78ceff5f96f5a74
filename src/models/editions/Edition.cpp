#include "models/editions/Edition.h"

#include "platform/AppPaths.h"

void Edition::CreateUserDataDir() {
  // Per user and independent of the current folder, so nobody else can plant
  // settings there; a failure leaves the name set and the settings writes fail.
  UserDataDir = platform::paths::UserDataDir() + QStringLiteral("Config") + PathDelim + QStringLiteral("OcUserData") +
                PathDelim;
  platform::paths::EnsurePrivateDir(UserDataDir);
}
