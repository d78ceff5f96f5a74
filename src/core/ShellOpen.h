#pragma once
// Files and addresses handed to the desktop.
#include <QString>

namespace core {

// Opens a file or address with the desktop's default handler; false when refused.
bool ShellOpen(const QString& target);

}  // namespace core
