#include "service/DeveloperCommands.h"

#include <utility>

#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/StoredNameRule.h"
#include "printer_io/TextCommands.h"

namespace service {

namespace {

constexpr int kDropBytes = 128;

void DropUpTo128Bytes() {
  QByteArray buffer(kDropBytes, '\0');
  std::int32_t read = 0;
  printer::CurrentSession().SetLastStatus(printer::PrtLibReadDataExist(buffer.data(), 0, kDropBytes, 0, 0, read));
}

}  // namespace

std::optional<QByteArray> TypedCommandKey(const QString& text) {
  const QByteArray key = platform::ToAnsi(text);
  return printer::IsSafeCommandKey(key) ? std::optional(key) : std::nullopt;
}

bool ProbeFixedPort(const catalog::ModelProfile& model) {
  printer::CurrentSession().SetLastStatus(printer::PrtLibOpenPort(kProbePortSetting));
  int count = 0;
  QString reply;
  if (model.Protocol().keyGroupA)
    printer::GetVal2(printer::CmdName_version, count, reply);
  else
    printer::GetVal(printer::CmdName_version, count, reply);
  printer::CurrentSession().SetLastStatus(printer::PrtLibClosePort());
  return count > 0 || !reply.isEmpty();
}

std::optional<PendingLabelDelete> StartLabelDelete(core::Prompts& prompts, const QString& name) {
  if (const char* refusal = printer::RefusedNameKey({name})) {
    prompts.Show(core::Notice::Error(QLatin1String(refusal)));
    return std::nullopt;
  }
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return std::nullopt;
  printer::OpenSendDoCmdArgValue(printer::CmdName_delete, printer::CmdName_labels, platform::ToAnsi(name));
  printer::Session& session = port.WorkSession();
  return PendingLabelDelete{std::move(port), printer::PausedPortHold(session)};
}

void FinishLabelDelete(PendingLabelDelete pending /*its port closed as it goes*/) {
  pending.hold.Release();
  DropUpTo128Bytes();
}

void DropPendingInput() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (port.IsOpen()) DropUpTo128Bytes();
}

}  // namespace service
