#include "service/WifiServerSettings.h"

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/StartSwitches.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace service {

namespace {

constexpr int kTextSelector = 4;
constexpr int kByteSelector = 1;

struct EapField {
  QString EapServerSettings::* member;
  const QByteArray* textKey;
  std::uint16_t keyNumber;
};

// In the order they are written.
constexpr EapField kFields[] = {
    {&EapServerSettings::userName, &printer::CmdName_wlan_eap_username, printer::KeyNo_wlan_eap_username},
    {&EapServerSettings::password, &printer::CmdName_wlan_key, printer::KeyNo_wlan_key2},
    {&EapServerSettings::identity, &printer::CmdName_wlan_eap_identify, printer::KeyNo_wlan_eap_identify},
};

QString CurrentModel() { return core::Context().Get<catalog::SelectedModel>().GetPrtName(); }
bool TextModel() { return catalog::ModelInList(CurrentModel(), QStringLiteral("WifiEapTextModels")); }
bool FramedByUnlockAndSave() {
  return catalog::ModelInList(CurrentModel(), QStringLiteral("WifiEapUnlockSaveModels")) ||
         printer::CurrentSession().ProtocolMode() == 1;
}
std::uint8_t Zone() { return static_cast<std::uint8_t>(core::Switches().paramZone); }

// The current port for one exchange; a failed open shows its error.
printer::Connection ConnectPort() {
  printer::Connection port = printer::ConnectCurrentPort({.report = false});
  if (!port.IsOpen()) platform::ShowError(core::Language().msgTitleError, port.OpenError());
  return port;
}

void ReadField(const EapField& field, EapServerSettings& settings) {
  QString text;
  if (TextModel()) {
    int count = 0;
    printer::GetVal(*field.textKey, count, text);
    settings.*field.member = text;
    return;
  }
  bool ok = false;
  printer::NumKeyGetText(kTextSelector, ok, false, Zone(), field.keyNumber, printer::KeyTextSize, text);
  if (ok) settings.*field.member = text;
}

// A text line whose value would break it is not sent (nor logged): the
// password may hold anything.
bool WriteField(const EapField& field, const QString& text) {
  bool ok = false;
  if (!TextModel()) {
    printer::NumKeySetText(kTextSelector, ok, false, Zone(), field.keyNumber, text, false, printer::KeyTextSize);
    return ok;
  }
  const QByteArray value = platform::ToAnsi(text);
  if (!printer::IsSafeCommandValue(value)) return false;
  return printer::SendSetVal3(*field.textKey, value) == 0;
}

std::optional<QString> MissingFieldText(int secretType, const EapServerSettings& s) {
  if (secretType == kEapPeap && s.userName.trimmed().isEmpty()) return core::LangCurrentText("usernameEmptyTip");
  if (secretType == kEapPeap && s.password.trimmed().isEmpty()) return core::LangCurrentText("passwordEmptyTip");
  if (secretType == kEapTls && s.identity.trimmed().isEmpty()) return core::LangCurrentText("domianEmptyTip");
  return std::nullopt;
}

bool WriteAll(int secretType, const EapServerSettings& settings) {
  const bool framed = FramedByUnlockAndSave();
  if (framed && Zone() == 0 && printer::SendDoCmd(printer::CmdName_unlock_para) != 0) return false;
  for (const EapField& field : kFields) {
    const QString& text = settings.*field.member;
    if (!text.trimmed().isEmpty() && !WriteField(field, text)) return false;
  }
  bool ok = false;
  printer::NumKeySetByte(kByteSelector, ok, false, Zone(), printer::KeyNo_wlan_eap_mode,
                         static_cast<std::uint8_t>(secretType));
  if (!ok) return false;
  return !framed || printer::SendDoCmd(printer::CmdName_save_param_zone) == 0;
}

}  // namespace

std::optional<EapServerSettings> ReadEapServerSettings(int secretType) {
  const printer::Connection port = ConnectPort();
  if (!port.IsOpen()) return std::nullopt;
  printer::DrainPortInput();
  EapServerSettings settings;
  if (secretType == kEapTls) ReadField(kFields[2], settings);
  if (secretType == kEapPeap) {
    ReadField(kFields[0], settings);
    ReadField(kFields[1], settings);
  }
  return settings;
}

EapWrite WriteEapServerSettings(int secretType, const EapServerSettings& settings) {
  std::optional<QString> missing;
  bool written = false;
  {  // the port is closed before a box shows
    const printer::Connection port = ConnectPort();
    if (!port.IsOpen()) return EapWrite::NotOpened;
    missing = MissingFieldText(secretType, settings);
    if (!missing) written = WriteAll(secretType, settings);
  }
  if (missing) {
    platform::ShowError(core::Language().msgTitleError, *missing);
    return EapWrite::FieldMissing;
  }
  if (!written) {
    platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData);
    return EapWrite::WriteFailed;
  }
  platform::ShowInfo(core::Language().msgTitleMessage, core::LangCurrentText("msgSSC"));
  return EapWrite::Written;
}

}  // namespace service
