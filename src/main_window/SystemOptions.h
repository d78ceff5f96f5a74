#pragma once
// The system options: the two firmware-check settings of the user settings
// file ("1" or "0") and, for a model that offers it, the per-printer option
// that offers the automatic command language (empty, "1" or "2").
#include <QString>
#include <optional>

namespace program {
class SettingsStore;
}

namespace mainwindow {

inline const QString kProtocolAutoSupportName = QStringLiteral("ProtocolType_Auto_Support_Para1");
inline const QString kProtocolAutoSupportTag = QStringLiteral("ProtocolType_Auto_Support");

// One token per setting; nothing leaves the setting as it is (a combo whose
// text is no item of its list).
struct SystemOptionTokens {
  std::optional<QString> checkWhenRun;
  std::optional<QString> checkWhenSelPrt;
  std::optional<QString> protocolAutoSupport;  // only for a model that offers the option
};

// The stored values; the automatic-language option only when OfferProtocolAuto.
SystemOptionTokens StoredSystemOptions(program::SettingsStore& settings, bool offerProtocolAuto);

// Each given token goes to the settings in memory and to its file. False when
// a file was not written: the settings then hold for this run only.
bool StoreSystemOptions(program::SettingsStore& settings, const SystemOptionTokens& tokens);

}  // namespace mainwindow
