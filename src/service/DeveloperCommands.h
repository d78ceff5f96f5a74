#pragma once
// What the developer test window does at the printer: any named parameter read
// or written, a port probe, the delete of a stored template and the discard of
// pending input. A key the developer types passes the same check as every
// command before anything is sent.
#include <QByteArray>
#include <QString>
#include <optional>

#include "catalog/ModelProfile.h"
#include "core/Prompts.h"
#include "printer_io/Connection.h"
#include "printer_io/Session.h"

namespace service {

// A typed key (its double quotes included) in the ANSI code page; nothing
// when it would break the command line (a stray quote, CR or LF, no quotes).
std::optional<QByteArray> TypedCommandKey(const QString& text);

// The port the probe opens: the second USB printer, as the probe always did.
inline const QString kProbePortSetting = QStringLiteral("USB,lp1");
// Opens the probe's port, asks for the version and closes the port again;
// true when a reply came.
bool ProbeFixedPort(const catalog::ModelProfile& model);

// A label delete waiting for its reply: the port open, and held against all
// other work until the reply is dropped, so that nothing talks between the
// command and its reply or closes the port under it.
struct PendingLabelDelete {
  printer::Connection port;
  printer::PausedPortHold hold;  // given back before the port closes
};

// Opens the current port and sends the delete of the stored label Name; the
// port held open for the reply, nothing when the name fails
// printer::IsCommandSafeName (told through Prompts) or the port did not open.
// The reply is dropped by FinishLabelDelete, a second later, which closes the port.
std::optional<PendingLabelDelete> StartLabelDelete(core::Prompts& prompts, const QString& name);
inline constexpr int kLabelDeleteReplyMs = 1000;
void FinishLabelDelete(PendingLabelDelete pending);

// Opens the current port, drops up to 128 pending bytes and closes it.
void DropPendingInput();

}  // namespace service
