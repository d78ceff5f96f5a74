#include "main_window/PrinterPanelIo.h"

#include "config_pages/ParamAccess.h"
#include "main_window/PrinterState.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace mainwindow {

namespace {

constexpr int kSelWord = 2;  // the key protocol's do sender
constexpr int kSelText = 4;
constexpr int kAfterPanelResetMs = 10;

// One getval of the read on the reader its query names, with how it went.
printer::Reply<QString> Ask(printer::Session& session, const ValueQuery& query) {
  return printer::AskValue(session, query.key, {.slowPollsFromTwelfth = !query.shortPoll});
}

bool SendKeyDo(const QByteArray& name) {
  bool ok = false;
  printer::NumKeySendDoCmd(kSelWord, ok, false, name);
  return ok;
}

// The serial number the plan reads: none when the model reads none or the key
// protocol's value did not all come (the text path gives an empty text too).
printer::Reply<std::optional<QString>> ReadSerialNo(printer::Session& session, SerialRead how, std::uint8_t zone) {
  switch (how) {
    case SerialRead::None:
      return {};
    case SerialRead::Text: {
      const printer::Reply<QString> reply = Ask(session, {printer::CmdName_serial_no});
      return {.value = reply.value, .status = reply.status};
    }
    case SerialRead::Key: {
      const printer::Reply<QByteArray> reply =
          printer::GetKey(session, zone, printer::KeyNo_serial_no, printer::KeyTextSize);
      return {.value = reply.Ok() ? std::optional(printer::BytesToTextSkipNul(reply.value)) : std::nullopt,
              .status = reply.status};
    }
  }
  return {};
}

// What the printer would not keep of Text as typed, in the protocol that
// carries it; Written when it keeps all of it.
SerialWrite SerialNoRefusal(const QString& text, bool textProtocol) {
  if (textProtocol) {
    return printer::IsSafeCommandValue(platform::ToAnsi(text)) ? SerialWrite::Written : SerialWrite::Unsendable;
  }
  return platform::ToAnsi(text.trimmed()).size() > printer::KeyTextSize ? SerialWrite::TooLong : SerialWrite::Written;
}

// The value line of the serial number in the protocol the writers use.
bool SendSerialNo(const QString& text, bool textProtocol, const PanelRun& run) {
  if (textProtocol) return printer::SendSetVal3(printer::CmdName_serial_no, platform::ToAnsi(text)) == 0;
  bool ok = false;
  printer::NumKeySetText(kSelText, ok, false, run.zone, printer::KeyNo_serial_no, text.trimmed(), false,
                         printer::KeyTextSize);
  return ok;
}

}  // namespace

VersionPlan VersionPlanFor(const catalog::ModelProfile& model) {
  const catalog::ProtocolFacts& p = model.Protocol();
  if (p.versionDecidesProtocol) return {{printer::CmdName_printer_version}, 0};
  if (p.binaryProtocol) {
    if (p.keyGroupA) return {{printer::CmdName_version, true}, 1};
    if (p.customerVersion) return {{printer::CmdName_customer_version, true}, 1};
    return {{printer::CmdName_printer_version}, 1};
  }
  if (p.keyGroupB) return {{printer::CmdName_version, true}, 1};
  return {{printer::CmdName_version}, 2};
}

InfoPlan InfoPlanFor(int mode, const catalog::ModelProfile& model) {
  const bool keyModelsA = model.Protocol().keyGroupA;
  const bool quorra = model.Protocol().quorraFamily;
  InfoPlan plan;
  if (mode == 1 || keyModelsA) plan.serial = SerialRead::Key;
  else if (quorra) plan.serial = SerialRead::None;
  if (model.Protocol().cutCounter) {
    if (keyModelsA) plan.cutCount = ValueQuery{printer::CmdName_cutter_cnt};
    else if (mode == 1) plan.cutCount = ValueQuery{printer::CmdName_get_counter_cut};
    else if (quorra) plan.cutCount = ValueQuery{printer::CmdName_mileage_reset};
    else plan.cutCount = ValueQuery{printer::CmdName_cutter_cnt};
    plan.cutCountCommaRule = !keyModelsA && mode != 1 && quorra;
  }
  if (keyModelsA) {
    plan.mileage = {printer::CmdName_mileage};
  } else if (mode == 1) {
    plan.mileage = {printer::CmdName_get_counter_heat};
    plan.mileageCount = MileageCount::Millimetres;
  } else if (quorra) {
    plan.mileage = {printer::CmdName_mileage, true};
    plan.mileageCount = MileageCount::InchesCommaRule;
  } else {
    plan.mileage = {printer::CmdName_mileage};
  }
  return plan;
}

std::optional<QString> DetectProtocolAndVersion(const catalog::ModelProfile& model) {
  printer::Session& session = printer::CurrentSession();
  const VersionPlan plan = VersionPlanFor(model);
  const printer::Reply<QString> version = Ask(session, plan.query);
  if (!version.Ok()) {
    printer::ReportFailedQuestion(session, version.status);
    return std::nullopt;
  }
  session.SetProtocolMode(plan.mode != 0 ? plan.mode : ProtocolFromVersionText(version.value));
  return version.value;
}

std::optional<PrinterInfo> ReadPrinterInfo(const catalog::ModelProfile& model, const PanelRun& run) {
  PrinterInfo info;
  std::optional<QString> version = DetectProtocolAndVersion(model);
  if (!version) return std::nullopt;
  info.version = std::move(*version);
  printer::Session& session = printer::CurrentSession();
  const InfoPlan plan = InfoPlanFor(session.ProtocolMode(), model);
  // A question the line fails is no answer: it is said once and ends the read.
  const auto lostAt = [&session, &info](InfoQuestion question, const printer::Status& status) {
    if (!status.LineFailed()) return false;
    printer::ReportFailedQuestion(session, status);
    info.lineFailedAt = question;
    return true;
  };
  const printer::Reply<std::optional<QString>> serial = ReadSerialNo(session, plan.serial, run.zone);
  if (lostAt(InfoQuestion::SerialNo, serial.status)) return info;
  info.serialNo = serial.value;
  if (plan.cutCount) {
    const printer::Reply<QString> count = Ask(session, *plan.cutCount);
    if (lostAt(InfoQuestion::CutCount, count.status) || count.value.isEmpty()) return info;
    info.cutCount = plan.cutCountCommaRule ? CommaRule(count.value) : count.value;
  }
  const printer::Reply<QString> mileage = Ask(session, plan.mileage);
  if (lostAt(InfoQuestion::Mileage, mileage.status)) return info;
  if (!mileage.value.isEmpty()) info.mileage = MileageMetres(mileage.value, plan.mileageCount);
  return info;
}

std::optional<QStringList> ReadPrinterState(const catalog::ModelProfile& model) {
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return std::nullopt;
  printer::DrainPortInput();
  printer::Session& session = printer::CurrentSession();
  const StateTable table = ChooseStateTable(session.ProtocolMode(), model.Protocol().alternativeStates);
  // A refused question is not read after: the line failed, and that is said.
  const printer::Reply<QByteArray> reply =
      printer::AskReplyOnce(session, printer::BuildGetValCmd(printer::CmdName_printer_status), kStateReplyBytes, false);
  if (printer::ReportIfLineFailed(session, reply.status)) return std::nullopt;
  return StateKeys(table, reply.value, model.Protocol().statusBit20);
}

SerialWrite WriteSerialNumber(const QString& text, const catalog::ModelProfile& model, const PanelRun& run) {
  if (text.trimmed().isEmpty()) return SerialWrite::NothingToWrite;
  if (!platform::AnsiCanHold(text)) return SerialWrite::NotInCodePage;
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return SerialWrite::PortNotOpened;
  // The mode is kept even when the version probe went unanswered; a probe the
  // line failed has said so, and nothing is written on a guessed protocol.
  const std::optional<int> asked = TakeParamProtocol(model);
  if (!asked) return SerialWrite::NotAsked;
  const int mode = *asked;
  const bool textProtocol = !model.UsesKeyProtocol(mode, run.legacyDialect);
  if (const SerialWrite refusal = SerialNoRefusal(text, textProtocol); refusal != SerialWrite::Written) return refusal;
  // A write the line did not take ends the writing: the restart would open the
  // port again and restart the printer for a number it never got.
  if ((model.Protocol().unlocksParameters || mode == 1) && run.FactoryZone() &&
      !SendKeyDo(printer::CmdName_unlock_para))
    return SerialWrite::Failed;
  if (!SendSerialNo(text, textProtocol, run)) return SerialWrite::Failed;
  if ((model.Protocol().savesParameterZone || mode == 1) && !SendKeyDo(printer::CmdName_save_param_zone))
    return SerialWrite::Failed;
  const bool restarted = printer::OpenSendDoCmd(printer::CmdName_reset_printer) == 0;
  platform::Clock().Sleep(kAfterPanelResetMs);
  port.Close();
  return restarted ? SerialWrite::Written : SerialWrite::Failed;
}

}  // namespace mainwindow
