#pragma once
// The program folder and the per-user application-data root.
#include <QString>

namespace core {

QString GetAppDir();
QString GetPathDelim();
// The per-user application-data root (stands where LOCALAPPDATA would).
QString GetLocalAppDataDir();

}  // namespace core
