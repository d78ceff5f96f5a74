#pragma once
// The enterprise Wi-Fi server settings (user name, password, identity and the
// EAP mode): text lines for the models of WifiEapTextModels, 32-byte key
// packets for the others, framed by "unlock_para" and "save_param_zone" where
// the model or the protocol asks for it. Failures show their box and the port
// is closed on every path.
#include <QString>
#include <optional>

#include "service/ServiceEnv.h"

namespace service {

// The security types of the Wi-Fi page that open the certificate dialog.
inline constexpr int kEapTls = 1;
inline constexpr int kEapPeap = 2;

struct EapServerSettings {
  QString userName;  // txtUsername, EAP-PEAP
  QString password;  // txtPassword, EAP-PEAP
  QString identity;  // txtDomain, EAP-TLS
};

// The fields the security type shows; a field the printer did not give stays
// empty, and so do the fields from one whose question the line failed (said
// once, with the port closed; nothing more is asked). Nothing when the port
// does not open (its box shown).
std::optional<EapServerSettings> ReadEapServerSettings(const ServiceEnv& env, int secretType);

enum class EapWrite { Written, NotOpened, FieldMissing, TextNotInCodePage, TextNotSendable, WriteFailed };

// The non-empty fields, then the EAP mode; "msgSSC" when every write went out.
// A field the ANSI code page cannot hold, or on a text model one holding a
// double quote or a line break, sends nothing and says so.
EapWrite WriteEapServerSettings(const ServiceEnv& env, int secretType, const EapServerSettings& settings);

}  // namespace service
