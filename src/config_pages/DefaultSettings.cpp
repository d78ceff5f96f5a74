#include "config_pages/DefaultSettings.h"

#include "config_pages/LangTexts.h"
#include "config_pages/ParamFileKeys.h"
#include "config_pages/ParameterFile.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace config {
namespace {

constexpr char kLockName[] = "Norvo_DefaultSettings_Lock";
constexpr int kLockWaitMs = 3000;
const QString kRibbonKey = QStringLiteral("_Ribbon");
const QString kLanguageKey = QStringLiteral("_PPL");
const QString kPage2Prefix = QStringLiteral("page2_");

}  // namespace

DefaultSettings::DefaultSettings(std::function<QString()> pathSource)
    : pathSource_(std::move(pathSource)), lock_(QString::fromLatin1(kLockName)) {}

const QString& DefaultSettings::Path() const {
  if (path_.isEmpty() && pathSource_) path_ = pathSource_();
  if (path_.isEmpty()) path_ = platform::paths::UserConfigDir() + QStringLiteral("DefaultSettings.ini");
  return path_;
}

bool DefaultSettings::Save(const QString& model, const ControlValues& values, QString* error) {
  QList<platform::IniEntry> entries;
  for (const ParamKey& key : DefaultSettingsKeys()) {
    const QString value = values.value(key.control, key.index ? QStringLiteral("-1") : QString());
    if (const QString why = ParamValueProblem(key, value); !why.isEmpty()) {
      *error = BadKeyText(key.key, why);
      return false;
    }
    entries << platform::IniEntry{model, key.key, value};
  }
  platform::NamedLockGuard guard(lock_, kLockWaitMs);
  if (!guard.Owned()) {
    const QString text = LangFormat(QStringLiteral("ParamFile_FileBusy"), {Path()});
    *error = text.isEmpty() ? QStringLiteral("%1 is in use by another instance of the program.").arg(Path()) : text;
    return false;
  }
  platform::IniFile ini(Path());
  ini.SetOwnerOnly(true);  // it may hold the Wi-Fi and Bluetooth passwords
  if (ini.WriteStrings(entries)) return true;
  *error = ini.LastError();
  return false;
}

DefaultSettings::Loaded DefaultSettings::Load(const QString& model) const {
  Loaded loaded;
  const platform::IniFile ini(Path());
  if (ini.ReadString(model, kRibbonKey).isEmpty()) return loaded;
  for (const ParamKey& key : DefaultSettingsKeys()) {
    if (key.key == kLanguageKey) continue;
    QString value = ini.ReadString(model, key.key);
    if (key.key.startsWith(kPage2Prefix) && value.isEmpty()) continue;
    if (EmptyIndexMeansFirst(key) && value.isEmpty()) value = QStringLiteral("0");
    if (const QString why = ParamValueProblem(key, value); !why.isEmpty()) {
      loaded.outcome = Loaded::Outcome::Bad;
      loaded.problem = BadKeyText(key.key, why);
      loaded.values.clear();
      return loaded;
    }
    loaded.values.insert(key.control, value);
  }
  loaded.outcome = Loaded::Outcome::Loaded;
  return loaded;
}

}  // namespace config
