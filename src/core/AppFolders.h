#pragma once
// The program folder.
#include <QString>

namespace core {

QString GetAppDir();

}  // namespace core
