#pragma once
// The environment a probe process starts in: offscreen, with its own XDG
// folders below Home, so no run sees another's settings or the user's.
#include <QProcessEnvironment>
#include <QString>

namespace bench {

inline QProcessEnvironment ProbeEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    env.insert(QLatin1String(var), home + u'/' + QLatin1String(var));
  return env;
}

}  // namespace bench
