/*
 * Turns user-typed text into a URL and asks the desktop to open it.
 */
#include "core/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace core {

bool ShellOpen(const QString& target) {
  const QUrl url = QUrl::fromUserInput(target);
  return QDesktopServices::openUrl(url);
}

}  // namespace core
