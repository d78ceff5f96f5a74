#include "service/WifiServerSettings.h"

#include <vector>

#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterIoTexts.h"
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

bool TextModel(const ServiceEnv& env) { return env.model->Interfaces().wifiEapByText; }
bool FramedByUnlockAndSave(const ServiceEnv& env) {
  return env.model->Interfaces().wifiEapUnlockSave || printer::CurrentSession().ProtocolMode() == 1;
}

// The current port for one exchange; a failed open shows its error.
printer::Connection ConnectPort(const ServiceEnv& env) {
  printer::Connection port = printer::ConnectCurrentPort({.report = false});
  if (!port.IsOpen()) env.Tell(core::Notice::ErrorLiteral(port.OpenError()));
  return port;
}

// The field into Settings when the printer gave it (a text model's empty reply
// is its value); a question the line failed gives its status.
printer::Status ReadField(const ServiceEnv& env, const EapField& field, EapServerSettings& settings) {
  printer::Session& session = printer::CurrentSession();
  if (TextModel(env)) {
    const printer::Reply<QString> reply = printer::AskValue(session, *field.textKey);
    if (!reply.status.LineFailed()) settings.*field.member = reply.value;
    return reply.status;
  }
  const printer::Reply<QByteArray> reply = printer::GetKey(session, env.zone, field.keyNumber, printer::KeyTextSize);
  if (reply.Ok()) settings.*field.member = printer::BytesToTextSkipNul(reply.value);
  return reply.status;
}

bool WriteField(const ServiceEnv& env, const EapField& field, const QString& text) {
  bool ok = false;
  if (!TextModel(env)) {
    printer::NumKeySetText(kTextSelector, ok, false, env.zone, field.keyNumber, text, false, printer::KeyTextSize);
    return ok;
  }
  return printer::SendSetVal3(*field.textKey, platform::ToAnsi(text)) == 0;
}

// The key of the tip for the first field the secret type needs and lacks.
std::optional<QString> MissingFieldKey(int secretType, const EapServerSettings& s) {
  if (secretType == kEapPeap && s.userName.trimmed().isEmpty()) return QStringLiteral("usernameEmptyTip");
  if (secretType == kEapPeap && s.password.trimmed().isEmpty()) return QStringLiteral("passwordEmptyTip");
  if (secretType == kEapTls && s.identity.trimmed().isEmpty()) return QStringLiteral("domianEmptyTip");
  return std::nullopt;
}

// A field the ANSI code page cannot hold would reach the printer with '?'.
bool HoldsTextNotInCodePage(const EapServerSettings& s) {
  for (const EapField& field : kFields)
    if (!platform::AnsiCanHold(s.*field.member)) return true;
  return false;
}

// A text line cannot carry a field that would break it (a double quote, a line
// break); found before anything goes out, so the printer is neither unlocked
// without the save nor left with only some of the fields. Nothing of it is logged.
bool HoldsTextTheLineCannotCarry(const ServiceEnv& env, const EapServerSettings& s) {
  if (!TextModel(env)) return false;
  for (const EapField& field : kFields) {
    const QString& text = s.*field.member;
    if (!text.trimmed().isEmpty() && !printer::IsSafeCommandValue(platform::ToAnsi(text))) return true;
  }
  return false;
}

bool WriteAll(const ServiceEnv& env, int secretType, const EapServerSettings& settings) {
  const bool framed = FramedByUnlockAndSave(env);
  if (framed && env.zone == 0 && printer::SendDoCmd(printer::CmdName_unlock_para) != 0) return false;
  for (const EapField& field : kFields) {
    const QString& text = settings.*field.member;
    if (!text.trimmed().isEmpty() && !WriteField(env, field, text)) return false;
  }
  bool ok = false;
  printer::NumKeySetByte(kByteSelector, ok, false, env.zone, printer::KeyNo_wlan_eap_mode,
                         static_cast<std::uint8_t>(secretType));
  if (!ok) return false;
  return !framed || printer::SendDoCmd(printer::CmdName_save_param_zone) == 0;
}

}  // namespace

std::optional<EapServerSettings> ReadEapServerSettings(const ServiceEnv& env, int secretType) {
  EapServerSettings settings;
  printer::Status lost;
  {  // the port is closed before a box shows
    const printer::Connection port = ConnectPort(env);
    if (!port.IsOpen()) return std::nullopt;
    printer::DrainPortInput();
    std::vector<const EapField*> fields;
    if (secretType == kEapTls) fields = {&kFields[2]};
    if (secretType == kEapPeap) fields = {&kFields[0], &kFields[1]};
    // A question the line fails is no answer: nothing more is asked.
    for (const EapField* field : fields) {
      const printer::Status status = ReadField(env, *field, settings);
      if (status.LineFailed()) {
        lost = status;
        break;
      }
    }
  }
  if (!lost.Ok()) printer::ReportFailedQuestion(printer::CurrentSession(), lost);
  return settings;
}

EapWrite WriteEapServerSettings(const ServiceEnv& env, int secretType, const EapServerSettings& settings) {
  std::optional<QString> missing;
  bool notInCodePage = false;
  bool breaksLine = false;
  bool written = false;
  {  // the port is closed before a box shows
    const printer::Connection port = ConnectPort(env);
    if (!port.IsOpen()) return EapWrite::NotOpened;
    missing = MissingFieldKey(secretType, settings);
    notInCodePage = !missing && HoldsTextNotInCodePage(settings);
    breaksLine = !missing && !notInCodePage && HoldsTextTheLineCannotCarry(env, settings);
    if (!missing && !notInCodePage && !breaksLine) written = WriteAll(env, secretType, settings);
  }
  if (missing) {
    env.Tell(core::Notice::Error(*missing));
    return EapWrite::FieldMissing;
  }
  if (notInCodePage) {
    env.Tell(core::Notice::Error(QStringLiteral("Lang_Err_TextNotInCodePage")));
    return EapWrite::TextNotInCodePage;
  }
  if (breaksLine) {
    env.Tell(core::Notice::Error(QStringLiteral("Lang_Err_TextNotSendable")));
    return EapWrite::TextNotSendable;
  }
  if (!written) {
    env.Tell(core::Notice::Error(QStringLiteral("_Err_WriteData")));
    return EapWrite::WriteFailed;
  }
  env.Tell(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("msgSSC")));
  return EapWrite::Written;
}

}  // namespace service
